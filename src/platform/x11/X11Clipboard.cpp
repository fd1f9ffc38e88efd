// SPDX-License-Identifier: MIT
#include "platform/x11/X11Clipboard.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Xcb.h"

#include <xcb/xcb.h>

bool ClipboardManagerRunning()
{
    try {
        TX11Display display;
        // Asked without creating it: an atom nobody has named yet has no owner either.
        const quint32 atom = display.Atom("CLIPBOARD_MANAGER");
        if (atom == 0)
            return false;
        const auto reply = XcbReply(display.Connection(),
            xcb_get_selection_owner(display.Connection(), atom), xcb_get_selection_owner_reply);
        return reply && reply->owner != XCB_NONE;
    } catch (const EX11Error &) {
        return false;
    }
}
