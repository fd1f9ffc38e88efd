// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>

#include <optional>
#include <stdexcept>

class QScreen;

// The part of the screen picture that one output shows, where the overlay is one full-screen
// window per output: the picture pixel under the window's logical position P is
// Origin + P * Scale, in pixels from the virtual screen's top-left corner.
struct TOutputView
{
    QScreen *Screen = nullptr;
    QPointF Origin;
    qreal Scale = 1;
};

// The screen as the capture overlays need it: its extent and a copy of any part of it.
class IScreenGrabber
{
public:
    virtual ~IScreenGrabber() = default;
    // The bounding rectangle of all monitors in physical pixels (negative corners allowed).
    virtual QRect VirtualScreenRect() = 0;
    // Sizes Bitmap to Rect (QImage::Format_RGB32, reusing Bitmap's memory when it already has
    // that size) and fills it with the screen's pixels at full brightness; everything outside
    // every monitor is black. Throws std::exception (EX11Error) when the screen cannot be read.
    virtual void GrabScreenRect(const QRect &rect, QImage &bitmap) = 0;
    // A picture of what the user chose with the desktop's own picker (a window, an area), for a
    // desktop whose windows a program cannot list; nothing when the user cancelled. Throws
    // std::exception with a message for the user where the desktop has no such picker.
    virtual std::optional<QImage> GrabChosenByUser()
    {
        throw std::runtime_error("This desktop offers no way to choose what to capture.");
    }
    // Whether a grab reads the screen without the desktop taking part (no dialog, no flash, no
    // question to the user), so that one may be taken ahead of need to warm the memory up.
    virtual bool GrabsSilently() const { return true; }
    // Where a desktop does not let a program place its windows (Wayland), the overlay is one
    // full-screen window per output: their views of the picture, the primary output's first.
    // Empty where one window can be placed over the whole virtual screen (X11).
    virtual QList<TOutputView> OutputViews() { return {}; }
    // The same picture, possibly as a view of the grabber's own memory instead of a copy: valid
    // until the next grab. A screen-sized copy at 4K is 33 MB more to keep and to fault in.
    virtual QImage GrabScreen(const QRect &rect)
    {
        QImage bitmap;
        GrabScreenRect(rect, bitmap);
        return bitmap;
    }
};
