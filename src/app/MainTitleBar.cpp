// SPDX-License-Identifier: MIT
#include "app/MainTitleBar.h"

#include "foundation/DpiScale.h"
#include "foundation/GlyphButton.h"
#include "foundation/ProductLogo.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr int BarHeight = 40;
constexpr int ButtonWidth = 46;
constexpr int LogoHeight = 24;

} // namespace

TMainTitleBar::TMainTitleBar(QWidget *parent)
    : QWidget(parent)
    , FPalette(CurrentPalette())
    , FPpi(logicalDpiY() > 0 ? logicalDpiY() : 96)
{
    setObjectName(QStringLiteral("pnlWindowTitle"));

    FLogo = new QLabel(this);
    FLogo->setObjectName(QStringLiteral("imgLogo"));
    FLogo->setAlignment(Qt::AlignCenter);
    FLogo->setCursor(Qt::PointingHandCursor);
    FLogo->installEventFilter(this);

    FMinimize = new TWindowControlButton(TWindowControlButton::wcMinimize, this);
    FMinimize->setObjectName(QStringLiteral("btnWinMin"));
    FClose = new TWindowControlButton(TWindowControlButton::wcClose, this);
    FClose->setObjectName(QStringLiteral("btnWinClose"));
    connect(FMinimize, &QAbstractButton::clicked, this, &TMainTitleBar::MinimizeClick);
    connect(FClose, &QAbstractButton::clicked, this, &TMainTitleBar::CloseClick);

    setFixedHeight(ScaleForPpi(BarHeight, FPpi));
    UpdateLogo();
    LayoutParts();
}

void TMainTitleBar::SetPpi(int ppi)
{
    if (ppi <= 0 || ppi == FPpi)
        return;
    FPpi = ppi;
    setFixedHeight(ScaleForPpi(BarHeight, FPpi));
    UpdateLogo();
    LayoutParts();
}

void TMainTitleBar::SetCompanionMode(bool companionMode)
{
    if (companionMode == FCompanionMode)
        return;
    FCompanionMode = companionMode;
    UpdateLogo();
}

void TMainTitleBar::ApplyColors(const TColorPalette &palette)
{
    FPalette = palette;
    UpdateLogo();
    // The window-control buttons draw from the applied scheme themselves.
    FMinimize->update();
    FClose->update();
    update();
}

bool TMainTitleBar::IsLogoVisible() const
{
    return FLogo->isVisibleTo(this);
}

void TMainTitleBar::UpdateLogo()
{
    // The companion mark comes in a light and a dark variant; what counts is the bar it sits on,
    // not which scheme happens to be applied.
    const bool dark = FPalette.Chrome.lightnessF() < 0.5;
    FLogo->setPixmap(
        ProductLogo(ScaleForPpi(LogoHeight, FPpi), devicePixelRatioF(), FCompanionMode, dark));
}

void TMainTitleBar::LayoutParts()
{
    const int barHeight = height();
    const int buttonWidth = ScaleForPpi(ButtonWidth, FPpi);
    FClose->setGeometry(width() - buttonWidth, 0, buttonWidth, barHeight);
    FMinimize->setGeometry(width() - 2 * buttonWidth, 0, buttonWidth, barHeight);

    // Centred on the whole window rather than on the free space, so the logo lines up with the
    // content below; where that would run under the buttons it is left out.
    const int logoSize = ScaleForPpi(LogoHeight, FPpi);
    const QRect logo((width() - logoSize) / 2, (barHeight - logoSize) / 2, logoSize, logoSize);
    FLogo->setGeometry(logo);
    FLogo->setVisible(logo.left() >= 0 && logo.x() + logo.width() <= FMinimize->x());
}

bool TMainTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FLogo) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Taken here, so that a press on the logo does not start moving the window.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton
                && FLogo->rect().contains(mouse->position().toPoint())) {
                Q_EMIT LogoClick();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TMainTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FPalette.Chrome);
}

void TMainTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayoutParts();
}

void TMainTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWidget *form = window();
    // The window manager's own move snaps to edges and works on Wayland; not every platform
    // offers it, and there the window follows the pointer until the button is let go.
    if (form->windowHandle() && form->windowHandle()->startSystemMove())
        return;
    FDragging = true;
    FDragOffset = event->globalPosition().toPoint() - form->pos();
}

void TMainTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!FDragging || !(event->buttons() & Qt::LeftButton)) {
        FDragging = false;
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    window()->move(event->globalPosition().toPoint() - FDragOffset);
}

void TMainTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FDragging = false;
    QWidget::mouseReleaseEvent(event);
}
