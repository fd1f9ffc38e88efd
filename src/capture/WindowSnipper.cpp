// SPDX-License-Identifier: MIT
#include "WindowSnipper.h"

#include "platform/X11Windows.h"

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
    ClearSelection();
    FLitRect = QRect();
    ShiftState = Qt::NoModifier;
    // Shows the dimmed picture until the pointer first moves.
    ComposeDimmedAndBright(QRect(0, 0, FScreenWidth, FScreenHeight), QRect());
}

quint64 TWindowSnipper::WindowAtPoint(const QPoint &screenPoint)
{
    try {
        if (!FContext.Windows)
            throw std::runtime_error("No X display is available.");
        return FContext.Windows->WindowAt(screenPoint, effectiveWinId());
    } catch (const std::exception &error) {
        ReportError(error, QStringLiteral("GSS"));
        return 0;
    }
}

void TWindowSnipper::ClearSelection()
{
    FSnippingWindow = 0;
    FSnippingScreenRect = QRect();
    _SnippingRect = QRect();
}

void TWindowSnipper::SelectWindow(quint64 window)
{
    try {
        if (!window || !FContext.Windows || !FContext.Windows->Exists(window)) {
            ClearSelection();
            return;
        }
        const std::optional<QRect> bounds = FContext.Windows->Bounds(window);
        if (!bounds || bounds->isEmpty()) {
            ClearSelection();
            return;
        }
        FSnippingWindow = window;
        FSnippingScreenRect = *bounds;
        _SnippingRect = bounds->translated(-FScreenOrigin);
        // Only the old and the new highlight change; the rest of the buffer stays dimmed.
        const QRect old = FLitRect;
        FLitRect = _SnippingRect & QRect(0, 0, FScreenWidth, FScreenHeight);
        ComposeDimmedAndBright(old, FLitRect);
        ComposeDimmedAndBright(FLitRect, FLitRect);
        RepaintPixels(old);
        RepaintPixels(FLitRect);
    } catch (const std::exception &error) {
        ClearSelection();
        ReportError(error, QStringLiteral("SSS"));
    }
}

void TWindowSnipper::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint screenPoint = ToScreenPixels(*event) + FScreenOrigin;
    const quint64 window = WindowAtPoint(screenPoint);
    if (window != FSnippingWindow)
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
        const QPoint screenPoint = ToScreenPixels(mapFromGlobal(QCursor::pos())) + FScreenOrigin;
        if (const quint64 window = WindowAtPoint(screenPoint))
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

void TWindowSnipper::ComposeBuffer(const QRect &area)
{
    // The buffer is composed when the selection changes, not per paint.
    Q_UNUSED(area);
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
    GrabScreenRect(*FContext.Grabber, FSnippingScreenRect, bitmap);
    bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
}
