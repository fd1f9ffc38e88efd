// SPDX-License-Identifier: MIT
#include "AuxiliaryWindow.h"

#include "ColorScheme.h"
#include "GlyphButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

TOV9AuxiliaryWindow::TOV9AuxiliaryWindow(QWidget *form)
    : QObject(form)
    , FForm(form)
{
    Q_ASSERT(form && form->isWindow());
    // The size is read before the frame is added, so the content keeps it. Resize then adds two
    // border widths and the title height: a 400 x 300 form becomes 402 x 342.
    const QSize clientSize = form->size();

    FTitle = new QWidget(form);
    FTitle->setObjectName(QStringLiteral("pnlWindowTitle"));
    FTitle->setAttribute(Qt::WA_StyledBackground, false);
    // The title is filtered for its own painting, for double-clicks that toggle maximising and for
    // left presses that start a system move.
    FTitle->installEventFilter(this);
    auto *titleLayout = new QHBoxLayout(FTitle);
    titleLayout->setContentsMargins(12, 0, 0, 0);
    titleLayout->setSpacing(0);
    FCaption = new QLabel(FTitle);
    FCaption->setObjectName(QStringLiteral("lblWindowCaption"));
    // The caption lets presses through, so a drag that begins on the text still reaches the
    // title's filter and moves the window.
    FCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    FCaption->setTextFormat(Qt::PlainText);
    titleLayout->addWidget(FCaption, 1, Qt::AlignVCenter);
    FMaximize = new TWindowControlButton(TWindowControlButton::wcMaximize, FTitle);
    FClose = new TWindowControlButton(TWindowControlButton::wcClose, FTitle);
    titleLayout->addWidget(FMaximize);
    titleLayout->addWidget(FClose);
    connect(FClose, &QAbstractButton::clicked, form, &QWidget::close);
    connect(FMaximize, &QAbstractButton::clicked, this, [this] { SetMaximized(!FMaximized); });

    form->setWindowFlag(Qt::FramelessWindowHint, true);
    // The form's events drive Refresh, the native-window hook and the frame painting in
    // eventFilter.
    form->installEventFilter(this);
    ApplyFrameMargins();
    form->resize(clientSize.width() + 2 * FrameBorderWidth,
        clientSize.height() + TitleHeight + 2 * FrameBorderWidth);

    connect(&TColorSchemeNotifier::Instance(), &TColorSchemeNotifier::SchemeChanged, this,
        &TOV9AuxiliaryWindow::Refresh);
    connect(&TWindowStyleNotifier::Instance(), &TWindowStyleNotifier::StyleChanged, this,
        [this](const TWindowStyleFlags &flags) { SetStandardFrame(flags.StandardFrame); });
    // The notifier only reports later changes, so a standard frame that is already chosen is
    // applied here.
    if (TWindowStyleNotifier::Instance().Flags().StandardFrame)
        SetStandardFrame(true);
    Refresh();
}

TOV9AuxiliaryWindow::~TOV9AuxiliaryWindow() = default;

void TOV9AuxiliaryWindow::ApplyFrameMargins()
{
    if (!FForm)
        return;
    // The margins reserve the border and the title strip, so the form's own layout places its
    // children below the title and inside the border.
    if (FStandardFrame)
        FForm->setContentsMargins(0, 0, 0, 0);
    else
        FForm->setContentsMargins(
            FrameBorderWidth, FrameBorderWidth + TitleHeight, FrameBorderWidth, FrameBorderWidth);
}

void TOV9AuxiliaryWindow::Refresh()
{
    // FUpdating keeps a Refresh that starts while another Refresh is running from doing the work a
    // second time.
    if (FUpdating || !FForm)
        return;
    FUpdating = true;
    const TColorPalette &palette = CurrentPalette();
    // The title spans the inner width, one border width from the top: a form 402 wide gets a title
    // 400 wide at (1, 1).
    FTitle->setGeometry(
        FrameBorderWidth, FrameBorderWidth, FForm->width() - 2 * FrameBorderWidth, TitleHeight);
    FTitle->setVisible(!FStandardFrame);
    FTitle->raise();
    QPalette captionPalette = FCaption->palette();
    captionPalette.setColor(QPalette::WindowText, palette.Text);
    FCaption->setPalette(captionPalette);
    FCaption->setText(FForm->windowTitle());
    FMaximize->SetRestoreSymbol(FMaximized);
    FTitle->update();
    FForm->update();
    FUpdating = false;
}

void TOV9AuxiliaryWindow::SetMaximized(bool maximized)
{
    // With the standard frame the desktop handles maximising, so this call does nothing.
    if (!FForm || maximized == FMaximized || FStandardFrame)
        return;
    const QScreen *screen = FForm->screen();
    if (maximized) {
        // The normal geometry is saved before the work area replaces it, so restoring returns to
        // it; an invalid saved rectangle leaves the geometry as it is.
        FNormalGeometry = FForm->geometry();
        FMaximized = true;
        // Frameless windows are not kept off the panels by every window manager; the work area
        // is set explicitly.
        if (screen)
            FForm->setGeometry(screen->availableGeometry());
    } else {
        FMaximized = false;
        if (FNormalGeometry.isValid())
            FForm->setGeometry(FNormalGeometry);
    }
    Refresh();
}

void TOV9AuxiliaryWindow::SetStandardFrame(bool standardFrame)
{
    if (!FForm || standardFrame == FStandardFrame)
        return;
    // Maximising is undone first, because SetMaximized returns at once after FStandardFrame
    // becomes true.
    if (standardFrame && FMaximized)
        SetMaximized(false);
    FStandardFrame = standardFrame;
    const bool wasVisible = FForm->isVisible();
    // Changing the frame recreates the native window, which hides it.
    FForm->setWindowFlag(Qt::FramelessWindowHint, !standardFrame);
    ApplyFrameMargins();
    if (wasVisible)
        FForm->show();
    Refresh();
}

// Left is tested before right and top before bottom, so a window narrower than two zones reports
// only the left edge. With zone 6 and size 400 x 300, position (2, 297) gives Left | Bottom.
Qt::Edges TOV9AuxiliaryWindow::ResizeEdgesAt(QPoint position, QSize size, int zone)
{
    Qt::Edges edges;
    if (position.x() < zone)
        edges |= Qt::LeftEdge;
    else if (position.x() >= size.width() - zone)
        edges |= Qt::RightEdge;
    if (position.y() < zone)
        edges |= Qt::TopEdge;
    else if (position.y() >= size.height() - zone)
        edges |= Qt::BottomEdge;
    return edges;
}

bool TOV9AuxiliaryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The form's events are never consumed, so the form still handles resizes, title changes and
    // painting itself.
    if (watched == FForm) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowTitleChange:
        case QEvent::ScreenChangeInternal:
            Refresh();
            break;
        // A shown or re-created form may have a new native window, and the mouse filter must move
        // to it.
        case QEvent::Show:
        case QEvent::WinIdChange:
            WatchWindowHandle();
            Refresh();
            break;
        // The filter runs before the form's own paint handler, so the background and frame are
        // laid down first and the form paints over them.
        case QEvent::Paint:
            PaintFrame();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == FWatchedWindow)
        return HandleWindowMouse(event);
    if (watched == FTitle) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(FTitle);
            painter.fillRect(FTitle->rect(), CurrentPalette().Chrome);
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            SetMaximized(!FMaximized);
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            // The window manager carries out the drag; a maximised window is not moved.
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && FForm && FForm->windowHandle()
                && !FMaximized) {
                FForm->windowHandle()->startSystemMove();
                return true;
            }
        }
    }
    return false;
}

void TOV9AuxiliaryWindow::WatchWindowHandle()
{
    QWindow *window = FForm ? FForm->windowHandle() : nullptr;
    if (window == FWatchedWindow)
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = window;
    if (FWatchedWindow)
        FWatchedWindow->installEventFilter(this);
}

// Moves made with a button held are passed on, so drags inside the content are left alone, and
// only unpressed moves set the resize cursor.
bool TOV9AuxiliaryWindow::HandleWindowMouse(QEvent *event)
{
    // The native window sees every pointer move, whichever child is under the pointer, so the
    // resize zones work over the content as well as over the frame.
    if (!FForm || FStandardFrame || FMaximized)
        return false;
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseMove && mouse->buttons() != Qt::NoButton)
        return false;
    const Qt::Edges edges = ResizeEdgesAt(mouse->position().toPoint(), FForm->size(), ResizeZone);
    if (event->type() == QEvent::MouseMove) {
        // Top-left and bottom-right share one diagonal cursor, and top-right and bottom-left share
        // the other. A single side gives a horizontal or vertical cursor, and outside every zone
        // the cursor is cleared.
        if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
            FForm->setCursor(Qt::SizeFDiagCursor);
        else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
            FForm->setCursor(Qt::SizeBDiagCursor);
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            FForm->setCursor(Qt::SizeHorCursor);
        else if (edges)
            FForm->setCursor(Qt::SizeVerCursor);
        else
            FForm->unsetCursor();
        return false;
    }
    // A left press inside a zone hands the resize to the system and is consumed, so the child
    // under the pointer does not also receive it.
    if (edges && mouse->button() == Qt::LeftButton) {
        FWatchedWindow->startSystemResize(edges);
        return true;
    }
    return false;
}

void TOV9AuxiliaryWindow::PaintFrame()
{
    if (!FForm)
        return;
    const TColorPalette &palette = CurrentPalette();
    QPainter painter(FForm);
    painter.fillRect(FForm->rect(), palette.Background);
    if (FStandardFrame)
        return;
    // A 1-px pen on a rectangle inset by half a pixel covers exactly the outermost row and column
    // of pixels on each side.
    painter.setPen(QPen(palette.WindowBorder, FrameBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(FForm->rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
