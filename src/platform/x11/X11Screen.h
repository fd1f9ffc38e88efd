// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ScreenGrabber.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <memory>

class TX11Display;

// The X11 screen: the root window is the virtual screen. Reads it through MIT-SHM when the
// server offers it (a 4K screen in about 2 ms once the segment exists), else through GetImage,
// which copies the picture through the socket.
class TX11ScreenGrabber : public IScreenGrabber
{
public:
    // UseSharedMemory false forces the GetImage path (servers without MIT-SHM behave the same).
    explicit TX11ScreenGrabber(TX11Display &display, bool useSharedMemory = true);
    ~TX11ScreenGrabber() override;
    TX11ScreenGrabber(const TX11ScreenGrabber &) = delete;
    TX11ScreenGrabber &operator=(const TX11ScreenGrabber &) = delete;

    QRect VirtualScreenRect() override;
    void GrabScreenRect(const QRect &rect, QImage &bitmap) override;
    // Through shared memory, the picture is the segment itself (made opaque in place).
    QImage GrabScreen(const QRect &rect) override;

    // Whether grabs go through shared memory (the server has MIT-SHM and attaching worked).
    bool UsesSharedMemory() const { return FUseSharedMemory; }
    // The monitors of the RandR layout, in root coordinates; empty when RandR is missing.
    QList<QRect> Monitors() const;

private:
    class TSharedSegment;

    void CheckPixelFormat() const;
    // Pixels of Rect (overlay pixels of Bitmap) that no monitor shows, painted black.
    void BlackOutsideMonitors(const QRect &rect, const QRect &screen, QImage &bitmap) const;
    bool EnsureSegment(size_t size);
    void ReadArea(const QRect &area, QImage &bitmap, const QPoint &at);
    bool ReadAreaShared(const QRect &area, QImage &bitmap, const QPoint &at);

    TX11Display &FDisplay;
    bool FUseSharedMemory = false;
    bool FHasRandr = false;
    std::unique_ptr<TSharedSegment> FSegment;
};
