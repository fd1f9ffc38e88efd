// SPDX-License-Identifier: MIT
#pragma once

#include "Snipper.h"
#include "platform/DesktopWindows.h"

#include <QList>
#include <QPoint>

#include <optional>

// Whether a picked window is taken live from the screen after raising it (true) or cut out of
// the frozen picture (false): exactly Ctrl at the click asks for the live picture, exactly Shift
// for the frozen one, anything else follows the "Use smart window selection" option.
bool UseLiveWindowPicture(Qt::KeyboardModifiers shiftState, bool smartWindowSelection);

// The window capture: the top-level window under the pointer is shown at full brightness over
// the dimmed desktop; a click picks it. The desktop's windows are listed once per capture, at the
// first pointer move: the picture is frozen, and asking the server on every move would cost
// several round trips per window.
class TWindowSnipper : public TSnipper
{
    Q_OBJECT

public:
    TWindowSnipper(TSnipperContext &context, QWidget *owner);

    // The frozen picture inside the window's bounds, with whatever covered it at capture time.
    void GetSnippedImageOT(QImage &bitmap) const { CopySelection(bitmap); }
    // The live picture inside the window's bounds after bringing it to the front, so that
    // windows lying over it are not in the picture. Called after the overlay has closed.
    void GetSnippedImageNT(QImage &bitmap);

    // The keyboard modifiers at the last mouse button release over the overlay.
    Qt::KeyboardModifiers ShiftState = Qt::NoModifier;

    quint64 SnippingWindow() const { return FSnippingWindow; }
    QRect SnippingScreenRect() const { return FSnippingScreenRect; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void ComposeArea(const QRect &area, QImage &target) override;
    void ResetSnip() override;

private:
    // The topmost listed window whose bounds contain ScreenPoint; lists the windows first when
    // that has not happened yet (or failed last time).
    const TDesktopWindow *WindowAtPoint(const QPoint &screenPoint);
    void ClearSelection();
    void SelectWindow(const TDesktopWindow *window);
    void Click();

    std::optional<QList<TDesktopWindow>> FWindows;
    quint64 FSnippingWindow = 0;
    QRect FSnippingScreenRect;
    // The part of the overlay currently shown bright; a cleared selection leaves it as it is.
    QRect FLitRect;
};
