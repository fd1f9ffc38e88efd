// SPDX-License-Identifier: MIT
#include "platform/x11/X11Hotkeys.h"

#include "platform/HotkeyKeys.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Xcb.h"

#include <QSocketNotifier>

#include <xcb/xproto.h>

namespace {

// The lock keys, whose modifiers a grab must allow for.
constexpr quint32 XK_Num_Lock = 0xff7f;
constexpr quint32 XK_Scroll_Lock = 0xff14;

constexpr quint8 BadAccess = 10;

quint16 XModifiersOf(quint32 modifiers)
{
    quint16 mask = 0;
    if (modifiers & 1)
        mask |= XCB_MOD_MASK_1; // Alt
    if (modifiers & 2)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & 8)
        mask |= XCB_MOD_MASK_4; // Super
    return mask;
}

} // namespace

quint32 KeysymOfVirtualKey(quint32 virtualKey)
{
    const std::optional<THotkeyKey> key = HotkeyKeyOf(virtualKey);
    return key ? key->Keysym : 0;
}

TX11Hotkeys::TX11Hotkeys(const QString &displayName, QObject *parent)
    : QObject(parent)
{
    try {
        FDisplay = std::make_unique<TX11Display>(displayName);
    } catch (const EX11Error &) {
        return; // no desktop to grab keys on: every Register fails
    }
    FindLockMasks();
    FNotifier = new QSocketNotifier(
        xcb_get_file_descriptor(FDisplay->Connection()), QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TX11Hotkeys::ReadEvents);
}

TX11Hotkeys::~TX11Hotkeys()
{
    if (!FDisplay)
        return;
    for (const auto &[id, grab] : FGrabs)
        if (grab.Keycode != 0)
            UngrabAll(grab);
    xcb_flush(FDisplay->Connection());
}

bool TX11Hotkeys::Register(int id, quint32 modifiers, quint32 virtualKey)
{
    Unregister(id);
    if (!FDisplay)
        return false;
    const quint8 keycode = KeycodeOfVirtualKey(virtualKey);
    if (keycode == 0)
        return false;
    const TGrab grab {keycode, XModifiersOf(modifiers), modifiers, virtualKey};
    if (!GrabAll(grab))
        return false;
    FGrabs[id] = grab;
    return true;
}

void TX11Hotkeys::Unregister(int id)
{
    const auto found = FGrabs.find(id);
    if (found == FGrabs.end())
        return;
    const TGrab grab = found->second;
    FGrabs.erase(found);
    // A key the keyboard lost is not grabbed (and keycode 0 would be "any key" to the server).
    if (grab.Keycode == 0)
        return;
    // Another id may hold the same combination: the server knows only one grab of it.
    for (const auto &[other, held] : FGrabs)
        if (held.Keycode == grab.Keycode && held.XModifiers == grab.XModifiers)
            return;
    UngrabAll(grab);
    xcb_flush(FDisplay->Connection());
}

bool TX11Hotkeys::GrabAll(const TGrab &grab)
{
    xcb_connection_t *connection = FDisplay->Connection();
    QList<xcb_void_cookie_t> cookies;
    for (const quint16 locks : LockVariants())
        cookies.append(xcb_grab_key_checked(connection, 1, FDisplay->Root(),
            quint16(grab.XModifiers | locks), grab.Keycode, XCB_GRAB_MODE_ASYNC,
            XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        TXcbReply<xcb_generic_error_t> error(xcb_request_check(connection, cookie));
        if (error)
            refused = true; // BadAccess: another program has it; anything else: no use either
    }
    if (refused) {
        // The variants that were granted must not stay grabbed.
        UngrabAll(grab);
        xcb_flush(connection);
    }
    return !refused;
}

void TX11Hotkeys::UngrabAll(const TGrab &grab)
{
    for (const quint16 locks : LockVariants())
        xcb_ungrab_key(FDisplay->Connection(), grab.Keycode, FDisplay->Root(),
            quint16(grab.XModifiers | locks));
}

QList<quint16> TX11Hotkeys::LockVariants() const
{
    QList<quint16> locks {0};
    for (const quint16 mask : {quint16(XCB_MOD_MASK_LOCK), FNumLockMask, FScrollLockMask}) {
        if (mask == 0)
            continue;
        const qsizetype count = locks.size();
        for (qsizetype i = 0; i < count; ++i)
            locks.append(quint16(locks[i] | mask));
    }
    return locks;
}

quint8 TX11Hotkeys::KeycodeOfVirtualKey(quint32 virtualKey) const
{
    const quint32 keysym = KeysymOfVirtualKey(virtualKey);
    return keysym ? KeycodeOf(keysym) : 0;
}

quint8 TX11Hotkeys::KeycodeOf(quint32 keysym) const
{
    xcb_connection_t *connection = FDisplay->Connection();
    const xcb_setup_t *setup = xcb_get_setup(connection);
    const quint8 first = setup->min_keycode;
    const quint8 count = quint8(setup->max_keycode - first + 1);
    const auto mapping = XcbReply(connection, xcb_get_keyboard_mapping(connection, first, count),
        xcb_get_keyboard_mapping_reply);
    if (!mapping)
        return 0;
    const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKeycode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code)
        for (int level = 0; level < perKeycode; ++level)
            if (keysyms[code * perKeycode + level] == keysym)
                return quint8(first + code);
    return 0;
}

void TX11Hotkeys::FindLockMasks()
{
    FNumLockMask = 0;
    FScrollLockMask = 0;
    xcb_connection_t *connection = FDisplay->Connection();
    const auto mapping = XcbReply(
        connection, xcb_get_modifier_mapping(connection), xcb_get_modifier_mapping_reply);
    if (!mapping)
        return;
    const quint8 numLock = KeycodeOf(XK_Num_Lock);
    const quint8 scrollLock = KeycodeOf(XK_Scroll_Lock);
    const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t code = keycodes[modifier * perModifier + i];
            if (code != 0 && code == numLock)
                FNumLockMask = quint16(1 << modifier);
            if (code != 0 && code == scrollLock)
                FScrollLockMask = quint16(1 << modifier);
        }
}

void TX11Hotkeys::FollowMappingChange()
{
    // The grabs were made with the old keycodes and lock masks: those go first.
    for (const auto &[id, grab] : FGrabs)
        if (grab.Keycode != 0)
            UngrabAll(grab);
    FindLockMasks();
    for (auto &[id, grab] : FGrabs) {
        grab.Keycode = KeycodeOfVirtualKey(grab.VirtualKey);
        // A key the new layout lacks, or whose new keycode another program holds, stays
        // registered without a grab, ready for the next change of the mapping.
        if (grab.Keycode != 0 && !GrabAll(grab))
            grab.Keycode = 0;
    }
    FDown.clear();
    xcb_flush(FDisplay->Connection());
}

void TX11Hotkeys::ReadEvents()
{
    xcb_connection_t *connection = FDisplay->Connection();
    bool mappingChanged = false;
    while (xcb_generic_event_t *raw = xcb_poll_for_event(connection)) {
        TXcbReply<xcb_generic_event_t> event(raw);
        const quint8 type = event->response_type & 0x7F;
        if (type == XCB_MAPPING_NOTIFY) {
            // The server tells every client when keys or modifiers get other meanings (xmodmap,
            // a layout switch; to a client that has not asked for XKB's own events, XKB's map
            // changes arrive like this too). The same letter may now sit on another key.
            const auto *mapping = reinterpret_cast<const xcb_mapping_notify_event_t *>(event.get());
            if (mapping->request == XCB_MAPPING_KEYBOARD
                || mapping->request == XCB_MAPPING_MODIFIER)
                mappingChanged = true;
        } else if (type == XCB_KEY_PRESS) {
            const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event.get());
            const bool repeated = FDown[press->detail]
                || (press->detail == FLastReleaseKeycode && press->time == FLastReleaseTime);
            FDown[press->detail] = true;
            if (!repeated)
                KeyPressed(press->detail, press->state);
        } else if (type == XCB_KEY_RELEASE) {
            const auto *release = reinterpret_cast<const xcb_key_release_event_t *>(event.get());
            FDown[release->detail] = false;
            FLastReleaseKeycode = release->detail;
            FLastReleaseTime = release->time;
        }
    }
    // Once per batch: a layout switch sends several notifications at once. The new grabs wait
    // for the server's replies, and events that come in meanwhile are queued without waking the
    // socket notifier again: they are read here.
    if (mappingChanged) {
        FollowMappingChange();
        ReadEvents();
    }
}

void TX11Hotkeys::KeyPressed(quint8 keycode, quint16 state)
{
    const quint16 locks = quint16(XCB_MOD_MASK_LOCK | FNumLockMask | FScrollLockMask);
    const quint16 modifiers = quint16(state & ~locks & 0xFF);
    for (const auto &[id, grab] : FGrabs) {
        if (grab.Keycode == keycode && grab.XModifiers == modifiers) {
            if (OnHotkey)
                OnHotkey(id, grab.Modifiers, grab.VirtualKey);
            return;
        }
    }
}
