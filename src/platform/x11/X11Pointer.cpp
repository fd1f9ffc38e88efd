// SPDX-License-Identifier: MIT
#include "platform/x11/X11Pointer.h"

#include <xcb/xcb.h>

#include <cstring>

namespace {

// XInput 2 device events (XIButtonPress, XIButtonRelease, XIMotion) as xcb delivers them: the
// protocol's xXIDeviceEvent with xcb's full_sequence inserted after the first 32 bytes. Read by
// offset because the xcb-xinput headers are not part of the build.
constexpr uint8_t XIExtensionEvent = XCB_GE_GENERIC;
constexpr uint16_t XIButtonPress = 4;
constexpr uint16_t XIButtonRelease = 5;
constexpr uint16_t XIMotion = 6;
constexpr size_t XIEventTypeOffset = 8;
constexpr size_t XITimeOffset = 12;
constexpr size_t XIRootXOffset = 36; // 16.16 fixed point
constexpr size_t XIRootYOffset = 40;

// memcpy reads a value at any byte offset without an unaligned or type-punned access; the buffer
// must hold at least offset + sizeof(T) bytes.
template <typename T> T Read(const uint8_t *bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The right shift drops the 16 fraction bits and rounds toward minus infinity: 0x0064C000 (100.75)
// gives 100, and -0.25 gives -1.
int FixedToPixel(int32_t value)
{
    return value >> 16; // floor: the pixel the hot spot is in
}

} // namespace

std::optional<TNativePointerEvent> DecodeX11PointerEvent(
    const QByteArray &eventType, const void *message)
{
    // Only xcb events are decoded; any other event type name, or a null message, gives nothing.
    if (eventType != "xcb_generic_event_t" || !message)
        return std::nullopt;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const auto *bytes = static_cast<const uint8_t *>(message);
    TNativePointerEvent result;
    // The mask clears the high bit that X sets on events delivered through SendEvent, so synthetic
    // events decode like real ones.
    switch (event->response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        const auto *button = static_cast<const xcb_button_press_event_t *>(message);
        result.Kind = (event->response_type & 0x7F) == XCB_BUTTON_PRESS ? TNativePointerEvent::Press
                                                                        : TNativePointerEvent::Release;
        result.Time = button->time;
        result.RootPosition = QPoint(button->root_x, button->root_y);
        return result;
    }
    // Kind is left as a default TNativePointerEvent has it; only the time and position are set.
    case XCB_MOTION_NOTIFY: {
        const auto *motion = static_cast<const xcb_motion_notify_event_t *>(message);
        result.Time = motion->time;
        result.RootPosition = QPoint(motion->root_x, motion->root_y);
        return result;
    }
    // The XI2 event type is read from the generic event's own type field; only press, release and
    // motion are decoded.
    case XIExtensionEvent: {
        const auto type = Read<uint16_t>(bytes, XIEventTypeOffset);
        if (type == XIButtonPress)
            result.Kind = TNativePointerEvent::Press;
        else if (type == XIButtonRelease)
            result.Kind = TNativePointerEvent::Release;
        else if (type == XIMotion)
            result.Kind = TNativePointerEvent::Motion;
        else
            return std::nullopt;
        // XI2 root coordinates are 16.16 fixed point, unlike the whole-pixel fields of core
        // events, so they are floored to pixels here.
        result.Time = Read<uint32_t>(bytes, XITimeOffset);
        result.RootPosition = QPoint(FixedToPixel(Read<int32_t>(bytes, XIRootXOffset)),
            FixedToPixel(Read<int32_t>(bytes, XIRootYOffset)));
        return result;
    }
    default:
        return std::nullopt;
    }
}
