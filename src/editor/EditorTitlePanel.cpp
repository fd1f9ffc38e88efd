// SPDX-License-Identifier: MIT
#include "editor/EditorTitlePanel.h"

#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

// The title and the three window buttons are children of the panel, so the panel owns them.
TEditorTitlePanel::TEditorTitlePanel(QWidget *parent)
    : QWidget(parent)
    , FTitle(new QLabel(this))
    , FMinimize(new TWindowControlButton(TWindowControlButton::wcMinimize, this))
    , FMaximize(new TWindowControlButton(TWindowControlButton::wcMaximize, this))
    , FClose(new TWindowControlButton(TWindowControlButton::wcClose, this))
{
    setObjectName(QStringLiteral("pnlTitle"));
    setFixedHeight(PanelHeight);
    FClose->setObjectName(QStringLiteral("btnClose"));
    FMaximize->setObjectName(QStringLiteral("btnMaximize"));
    FMinimize->setObjectName(QStringLiteral("btnMinimize"));
    auto *layout = new QHBoxLayout(this);
    // A left margin of 12 and none on the right keep the close button flush with the right edge.
    // The stretching title pushes the buttons right.
    layout->setContentsMargins(12, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitle, 1);
    layout->addWidget(FMinimize);
    layout->addWidget(FMaximize);
    layout->addWidget(FClose);
    // Button clicks are re-emitted as the panel's own signals; the window decides what they do.
    connect(FMinimize, &QAbstractButton::clicked, this, &TEditorTitlePanel::MinimizeClicked);
    connect(FMaximize, &QAbstractButton::clicked, this, &TEditorTitlePanel::MaximizeClicked);
    connect(FClose, &QAbstractButton::clicked, this, &TEditorTitlePanel::CloseClicked);
}

void TEditorTitlePanel::SetTitle(const QString &title)
{
    FTitle->setText(title);
}

void TEditorTitlePanel::SetMaximizedLook(bool maximized)
{
    // Switches the maximize button's symbol to restore while the window is maximized.
    FMaximize->SetRestoreSymbol(maximized);
}

// Only the title text takes its colour from the palette. The background is painted from the
// current palette, so update() is enough for it.
void TEditorTitlePanel::UI_ApplyColorScheme()
{
    QPalette palette = FTitle->palette();
    palette.setColor(QPalette::WindowText, CurrentPalette().Text);
    FTitle->setPalette(palette);
    update();
}

void TEditorTitlePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills the whole panel with the chrome colour on every paint.
    painter.fillRect(rect(), CurrentPalette().Chrome);
}

void TEditorTitlePanel::mousePressEvent(QMouseEvent *event)
{
    // The window manager moves the window, so it snaps and stays on screen as the desktop likes.
    if (event->button() == Qt::LeftButton && window()->windowHandle()
        && !window()->isMaximized()) {
        window()->windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TEditorTitlePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A left double-click emits the same signal as the maximize button.
    if (event->button() == Qt::LeftButton) {
        Q_EMIT MaximizeClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
