// SPDX-License-Identifier: MIT
// Forgets one xcb reply on the display in $DISPLAY and ends normally, so that LeakSanitizer
// reports it unless a suppression hides it. Prints "forgotten" when the reply arrived.
#include <xcb/xcb.h>

#include <cstdio>

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 2;
    const xcb_get_input_focus_reply_t *reply
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    std::printf("%s\n", reply ? "forgotten" : "no reply");
    std::fflush(stdout); // a leak report ends the process without flushing
    reply = nullptr; // the leak
    xcb_disconnect(connection);
    return 0;
}
