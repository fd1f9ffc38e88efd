// SPDX-License-Identifier: MIT
#include "WindowSnipper.h"

#include "ScreenMapping.h"
#include "platform/ScreenGrabber.h"
#include "platform/DesktopWindows.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>

bool UseLiveWindowPicture(Qt::KeyboardModifiers shiftState, bool smartWindowSelection)
{
    const Qt::KeyboardModifiers keys = shiftState
        & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (keys == Qt::ControlModifier)
        return true;
    if (keys == Qt::ShiftModifier)
        return false;
    return smartWindowSelection;
}

TWindowSnipper::TWindowSnipper(TSnipperContext &context, QWidget *owner)
    : TSnipper(context, owner)
{
}

void TWindowSnipper::ResetSnip()
{
    FWindows.reset();
    ClearSelection();
    FLitRect = QRect();
    ShiftState = Qt::NoModifier;
}

const TDesktopWindow *TWindowSnipper::WindowAtPoint(const QPoint &screenPoint)
{
    if (!FWindows) {
        try {
            if (!FContext.Windows)
                throw std::runtime_error("No X display is available.");
            FWindows = FContext.Windows->VisibleWindows(effectiveWinId());
        } catch (const std::exception &error) {
            ReportError(error, QStringLiteral("GSS"));
            return nullptr; // asked again at the next move
        }
    }
    // A window narrower than its own shadows has nothing to show and hides nothing below it.
    // (QRect::contains would also take a rectangle of negative size for the one it spans.)
    for (const TDesktopWindow &window : std::as_const(*FWindows))
        if (!window.Bounds.isEmpty() && window.Bounds.contains(screenPoint))
            return &window;
    return nullptr;
}

void TWindowSnipper::ClearSelection()
{
    FSnippingWindow = 0;
    FSnippingScreenRect = QRect();
    _SnippingRect = QRect();
}

void TWindowSnipper::SelectWindow(const TDesktopWindow *window)
{
    if (!window || window->Bounds.isEmpty()) {
        ClearSelection();
        return;
    }
    FSnippingWindow = window->Id;
    FSnippingScreenRect = window->Bounds;
    _SnippingRect = window->Bounds.translated(-FScreenOrigin);
    // Only the old and the new highlight change; the rest of the overlay stays dimmed.
    const QRect old = FLitRect;
    FLitRect = _SnippingRect & QRect(0, 0, FScreenWidth, FScreenHeight);
    RepaintPixels(old);
    RepaintPixels(FLitRect);
}

void TWindowSnipper::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint screenPoint = ToScreenPixels(*event) + FScreenOrigin;
    const TDesktopWindow *window = WindowAtPoint(screenPoint);
    if ((window ? window->Id : 0) != FSnippingWindow)
        SelectWindow(window);
}

void TWindowSnipper::mouseReleaseEvent(QMouseEvent *event)
{
    ShiftState = event->modifiers();
    if (event->button() == Qt::LeftButton)
        Click();
}

void TWindowSnipper::Click()
{
    // A click before the pointer moved: pick what is under it now.
    if (!FSnippingWindow || _SnippingRect.isEmpty()) {
        const QPoint screenPoint = LogicalToPhysical(QCursor::pos());
        if (const TDesktopWindow *window = WindowAtPoint(screenPoint))
            SelectWindow(window);
    }
    bool exists = false;
    try {
        exists = FSnippingWindow && FContext.Windows && FContext.Windows->Exists(FSnippingWindow);
    } catch (const std::exception &error) {
        ReportError(error, QStringLiteral("SSS"));
    }
    // A window that closed after it was highlighted is not taken.
    if (exists && !_SnippingRect.isEmpty())
        Accept();
}

void TWindowSnipper::ComposeArea(const QRect &area, QImage &target)
{
    ComposeDimmedAndBright(area, FLitRect, target);
}

void TWindowSnipper::GetSnippedImageNT(QImage &bitmap)
{
    if (!FSnippingWindow || FSnippingScreenRect.isEmpty() || !FContext.Windows
        || !FContext.Grabber) {
        bitmap = QImage();
        return;
    }
    FContext.Windows->Activate(FSnippingWindow);
    QCoreApplication::processEvents();
    // Converted from the grab itself: one copy of the window's pixels.
    bitmap
        = FContext.Grabber->GrabScreen(FSnippingScreenRect).convertToFormat(QImage::Format_RGB888);
}
