// SPDX-License-Identifier: MIT
#include "platform/x11/X11Screen.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Xcb.h"

#include <QRegion>

#include <xcb/randr.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

// OR-ed into each copied pixel to set the byte that Format_RGB32 expects as 0xFF, and written as
// is wherever no monitor shows the root.
constexpr uint32_t OpaqueBlack = 0xFF000000u;

// X leaves the padding byte of a 24-bit pixel undefined; Qt's RGB32 wants it 0xFF. Written with
// vector types because GCC's -O2 does not vectorise a loop of unknown length, and this one runs
// over 8 million pixels per 4K grab.
void CopyRowOpaque(const uint8_t *source, uint32_t *target, int count)
{
    using TVector = uint32_t __attribute__((vector_size(16)));
    constexpr int Lanes = 4;
    const TVector alpha = {OpaqueBlack, OpaqueBlack, OpaqueBlack, OpaqueBlack};
    int i = 0;
    // Four pixels per step, loaded and stored through memcpy so neither pointer needs 16-byte
    // alignment; with count 10 this loop covers pixels 0 to 7 and the tail loop covers 8 and 9.
    for (; i + Lanes <= count; i += Lanes) {
        TVector pixels;
        std::memcpy(&pixels, source + i * 4, sizeof pixels);
        pixels |= alpha;
        std::memcpy(target + i, &pixels, sizeof pixels);
    }
    for (; i < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, source + i * 4, 4);
        target[i] = pixel | OpaqueBlack;
    }
}

// Stride is the byte length of one source row; target rows start at column at.x() of row at.y() +
// y, so the bitmap must hold size from at onward.
void CopyArea(const uint8_t *data, int stride, const QSize &size, QImage &bitmap, const QPoint &at)
{
    for (int y = 0; y < size.height(); ++y)
        CopyRowOpaque(data + static_cast<size_t>(y) * stride,
            reinterpret_cast<uint32_t *>(bitmap.scanLine(at.y() + y)) + at.x(), size.width());
}

} // namespace

// A System V shared-memory segment attached to the X server. Marked for removal as soon as both
// sides are attached, so a crash never leaves it behind.
class TX11ScreenGrabber::TSharedSegment
{
public:
    TSharedSegment(xcb_connection_t *connection, size_t size)
        : FConnection(connection)
        , FSize(size)
    {
        // Each failure below returns with FAddress still null, which IsAttached reports; the
        // segment is readable and writable by this user only.
        const int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (id < 0)
            return;
        void *address = shmat(id, nullptr, 0);
        if (address == reinterpret_cast<void *>(-1)) {
            shmctl(id, IPC_RMID, nullptr);
            return;
        }
        const xcb_shm_seg_t segment = xcb_generate_id(connection);
        TXcbReply<xcb_generic_error_t> error(
            xcb_request_check(connection, xcb_shm_attach_checked(connection, segment, id, 0)));
        // xcb_request_check waits for the server's answer, so the attach has either happened or
        // failed before the id is marked for removal.
        shmctl(id, IPC_RMID, nullptr);
        if (error) { // a server on another machine cannot see our memory
            shmdt(address);
            return;
        }
        FAddress = static_cast<uint8_t *>(address);
        FSegment = segment;
    }
    ~TSharedSegment()
    {
        if (!FAddress)
            return;
        // Nobody reads this connection's events, where an unchecked error would stay for good.
        xcb_discard_reply(FConnection, xcb_shm_detach_checked(FConnection, FSegment).sequence);
        // Sends the detach at once instead of leaving it in the output buffer until some later
        // request.
        xcb_flush(FConnection);
        shmdt(FAddress);
    }
    TSharedSegment(const TSharedSegment &) = delete;
    TSharedSegment &operator=(const TSharedSegment &) = delete;

    bool IsAttached() const { return FAddress != nullptr; }
    size_t Size() const { return FSize; }
    uint8_t *Data() const { return FAddress; }
    xcb_shm_seg_t Segment() const { return FSegment; }

private:
    xcb_connection_t *FConnection;
    size_t FSize;
    uint8_t *FAddress = nullptr;
    xcb_shm_seg_t FSegment = 0;
};

TX11ScreenGrabber::TX11ScreenGrabber(TX11Display &display, bool useSharedMemory)
    : FDisplay(display)
{
    xcb_connection_t *connection = display.Connection();
    // Runs first and throws for any layout it refuses, so no grabber exists for a screen it cannot
    // copy.
    CheckPixelFormat();
    if (useSharedMemory) {
        const xcb_query_extension_reply_t *shm = xcb_get_extension_data(connection, &xcb_shm_id);
        // Shared memory is chosen only when the extension is present and answers a version query;
        // the segment itself is attached later, in EnsureSegment.
        FUseSharedMemory = shm && shm->present
            && XcbReply(connection, xcb_shm_query_version(connection), xcb_shm_query_version_reply);
    }
    const xcb_query_extension_reply_t *randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (randr && randr->present) {
        // Asks for 1.5 because GetMonitors needs it; with an older server FHasRandr stays false
        // and Monitors returns an empty list.
        const auto version = XcbReply(
            connection, xcb_randr_query_version(connection, 1, 5), xcb_randr_query_version_reply);
        FHasRandr = version
            && (version->major_version > 1
                || (version->major_version == 1 && version->minor_version >= 5));
    }
}

TX11ScreenGrabber::~TX11ScreenGrabber() = default;

void TX11ScreenGrabber::CheckPixelFormat() const
{
    // Every X server of a Linux desktop runs 24-bit colour in 32-bit pixels in the machine's byte
    // order; that is the only layout copied without conversion, so others are refused clearly.
    const xcb_setup_t *setup = xcb_get_setup(FDisplay.Connection());
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // Finds the screen whose root is the display's root; when none matches, depth 0 makes the
    // check below throw.
    for (; screens.rem > 0; xcb_screen_next(&screens))
        if (screens.data->root == FDisplay.Root())
            break;
    const int depth = screens.rem > 0 ? screens.data->root_depth : 0;
    int bitsPerPixel = 0;
    // The pixmap format for the root depth gives its bits per pixel: depth 24 stored in 32 bits
    // passes, depth 16 in 16 bits is refused.
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats))
        if (formats.data->depth == depth)
            bitsPerPixel = formats.data->bits_per_pixel;
    const bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    // True when server and host both put the lowest byte first, or both put it last.
    const bool nativeOrder = (setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) == littleEndian;
    if ((depth != 24 && depth != 32) || bitsPerPixel != 32 || !nativeOrder)
        throw EX11Error("The screen's pixel format is not supported (depth " + std::to_string(depth)
            + ", " + std::to_string(bitsPerPixel) + " bits per pixel).");
}

QRect TX11ScreenGrabber::VirtualScreenRect()
{
    // Asked at every capture: the connection outlives plugged monitors and mode changes.
    return {QPoint(0, 0), FDisplay.ScreenSize()};
}

QList<QRect> TX11ScreenGrabber::Monitors() const
{
    QList<QRect> monitors;
    if (!FHasRandr)
        return monitors;
    xcb_connection_t *connection = FDisplay.Connection();
    // The last argument asks only for active monitors.
    const auto reply = XcbReply(connection, xcb_randr_get_monitors(connection, FDisplay.Root(), 1),
        xcb_randr_get_monitors_reply);
    if (!reply)
        return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it))
        monitors.append(QRect(it.data->x, it.data->y, it.data->width, it.data->height));
    return monitors;
}

void TX11ScreenGrabber::GrabScreenRect(const QRect &rect, QImage &bitmap)
{
    FDisplay.CheckConnection();
    // The bitmap is reused when its size and format already match, so repeated grabs of one
    // rectangle allocate once.
    if (bitmap.size() != rect.size() || bitmap.format() != QImage::Format_RGB32)
        bitmap = QImage(rect.size(), QImage::Format_RGB32);
    // An empty rect gets its empty bitmap back before any request reaches the server.
    if (rect.isEmpty())
        return;
    if (bitmap.isNull())
        throw EX11Error("Not enough memory for the screen picture.");

    const QRect screen(QPoint(0, 0), FDisplay.ScreenSize());
    // Only the on-screen part is read, placed at its offset inside rect: rect (-10,0,100,50) on a
    // 1920x1080 screen reads (0,0,90,50) into bitmap column 10.
    const QRect area = rect & screen;
    if (!area.isEmpty())
        ReadArea(area, bitmap, area.topLeft() - rect.topLeft());
    // Runs even when nothing was read, painting what no monitor shows or, without RandR monitors,
    // everything off the screen.
    BlackOutsideMonitors(rect, screen, bitmap);
}

QImage TX11ScreenGrabber::GrabScreen(const QRect &rect)
{
    const QRect screen(QPoint(0, 0), FDisplay.ScreenSize());
    const size_t needed = static_cast<size_t>(rect.width()) * rect.height() * 4;
    // A rect that is empty or not wholly on the screen, or a segment that cannot be had, goes
    // through the base class GrabScreen; a failed EnsureSegment also turns shared memory off for
    // later grabs.
    if (!FUseSharedMemory || rect.isEmpty() || !screen.contains(rect) || !EnsureSegment(needed))
        return IScreenGrabber::GrabScreen(rect);
    const auto reply = XcbReply(FDisplay.Connection(),
        xcb_shm_get_image(FDisplay.Connection(), FDisplay.Root(), static_cast<int16_t>(rect.x()),
            static_cast<int16_t>(rect.y()), static_cast<uint16_t>(rect.width()),
            static_cast<uint16_t>(rect.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
            FSegment->Segment(), 0),
        xcb_shm_get_image_reply);
    FDisplay.CheckConnection();
    if (!reply)
        throw EX11Error("The X server did not deliver the screen picture.");
    // The view writes into the segment: the padding bytes made opaque, no second bitmap.
    QImage picture(
        FSegment->Data(), rect.width(), rect.height(), rect.width() * 4, QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto *row = reinterpret_cast<uint32_t *>(picture.scanLine(y));
        // Source and target are the same row, so the padding bytes are made opaque in place.
        CopyRowOpaque(reinterpret_cast<const uint8_t *>(row), row, rect.width());
    }
    BlackOutsideMonitors(rect, screen, picture);
    return picture;
}

void TX11ScreenGrabber::BlackOutsideMonitors(
    const QRect &rect, const QRect &screen, QImage &bitmap) const
{
    // Areas that no monitor shows hold stale or undefined pixels on the root window.
    const QList<QRect> monitors = Monitors();
    // Starts from all of rect and removes what monitors show; without RandR monitors, the part of
    // rect on the screen counts as shown.
    QRegion black(rect);
    if (!monitors.isEmpty()) {
        for (const QRect &monitor : monitors)
            black -= monitor;
    } else {
        black -= rect & screen;
    }
    for (const QRect &part : black)
        for (int y = part.top(); y <= part.bottom(); ++y) {
            // Region parts are in root coordinates, so rect's top-left is subtracted: with rect at
            // (100,50), root pixel (120,60) is bitmap row 10, column 20.
            auto *row = reinterpret_cast<uint32_t *>(bitmap.scanLine(y - rect.top()));
            std::fill(row + (part.left() - rect.left()), row + (part.right() + 1 - rect.left()),
                OpaqueBlack);
        }
}

bool TX11ScreenGrabber::EnsureSegment(size_t size)
{
    // A segment big enough is kept, so grabs of smaller areas reuse it; only a larger size
    // replaces it.
    if (FSegment && FSegment->Size() >= size)
        return true;
    // The old segment is detached and unmapped before the bigger one is made, so both never exist
    // at once.
    FSegment.reset();
    FSegment = std::make_unique<TSharedSegment>(FDisplay.Connection(), size);
    if (FSegment->IsAttached())
        return true;
    FSegment.reset();
    // One failed attach turns shared memory off for this grabber from then on, and later reads use
    // GetImage.
    FUseSharedMemory = false;
    return false;
}

void TX11ScreenGrabber::ReadArea(const QRect &area, QImage &bitmap, const QPoint &at)
{
    // Falls back to GetImage when shared memory is off or its segment cannot be had.
    if (FUseSharedMemory && ReadAreaShared(area, bitmap, at))
        return;
    xcb_connection_t *connection = FDisplay.Connection();
    // GetImage replies are limited by the request length only for requests, so one reply carries
    // a whole 4K screen; splitting would only add round trips.
    const auto reply = XcbReply(connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, FDisplay.Root(),
            static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
            static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()), ~0u),
        xcb_get_image_reply);
    FDisplay.CheckConnection();
    // At 32 bits per pixel, as CheckPixelFormat requires, Z-pixmap rows are exactly width * 4
    // bytes: a 1920x1080 area needs 8294400 bytes.
    const size_t needed = static_cast<size_t>(area.width()) * area.height() * 4;
    // A short reply is refused before CopyArea would read past its end.
    if (!reply || static_cast<size_t>(xcb_get_image_data_length(reply.get())) < needed)
        throw EX11Error("The X server did not deliver the screen picture.");
    CopyArea(xcb_get_image_data(reply.get()), area.width() * 4, area.size(), bitmap, at);
}

bool TX11ScreenGrabber::ReadAreaShared(const QRect &area, QImage &bitmap, const QPoint &at)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const size_t needed = static_cast<size_t>(area.width()) * area.height() * 4;
    // The segment must hold the whole area packed, width * height * 4 bytes.
    if (!EnsureSegment(needed))
        return false;
    const auto reply = XcbReply(connection,
        xcb_shm_get_image(connection, FDisplay.Root(), static_cast<int16_t>(area.x()),
            static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
            static_cast<uint16_t>(area.height()), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
            FSegment->Segment(), 0),
        xcb_shm_get_image_reply);
    FDisplay.CheckConnection();
    if (!reply)
        throw EX11Error("The X server did not deliver the screen picture.");
    // The server wrote the area into the segment with rows of width * 4 bytes, which are copied
    // into bitmap at the area's offset.
    CopyArea(FSegment->Data(), area.width() * 4, area.size(), bitmap, at);
    return true;
}
