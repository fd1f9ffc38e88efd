// SPDX-License-Identifier: MIT
#include "X11Windows.h"

#include "X11Display.h"
#include "X11Xcb.h"

#include <QElapsedTimer>
#include <QList>
#include <QThread>

namespace {

// How long the window manager gets to restack a window we asked it to activate, and how long a
// compositor needs to present the next frame after that.
constexpr int RaiseTimeoutMs = 300;
// RaiseTimeoutMs bounds the polling loop in Activate, and PresentFrameMs is then always slept on
// top of it. Activate therefore blocks the calling thread for at least 34 ms, and for up to about
// 334 ms plus round trips when the window never comes out on top.
constexpr int PresentFrameMs = 34;

} // namespace

// Each atom is looked up once here. A zero atom turns off the step that uses it: no stacking list
// (the root's children are read instead), no activation message, or no extents correction.
TX11DesktopWindows::TX11DesktopWindows(TX11Display &display)
    : FDisplay(display)
    , FClientListStacking(display.Atom("_NET_CLIENT_LIST_STACKING"))
    , FActiveWindow(display.Atom("_NET_ACTIVE_WINDOW"))
    , FFrameExtents(display.Atom("_GTK_FRAME_EXTENTS"))
{
}

// Returns top-level windows bottom to top. The length 65536 is counted in 32-bit units, so up to
// 65536 ids are read. When the property is missing or of another type, the root's children are
// listed instead, and a failed listing there throws EX11Error.
QList<quint32> TX11DesktopWindows::StackingOrder() const
{
    xcb_connection_t *connection = FDisplay.Connection();
    QList<quint32> windows;
    if (FClientListStacking) {
        const auto property = XcbReply(connection,
            xcb_get_property(
                connection, 0, FDisplay.Root(), FClientListStacking, XCB_ATOM_WINDOW, 0, 65536),
            xcb_get_property_reply);
        // A property that exists with the right format but is empty yields an empty list; it does
        // not fall back to the root's children.
        if (property && property->format == 32 && property->type == XCB_ATOM_WINDOW) {
            const auto *ids = static_cast<const quint32 *>(xcb_get_property_value(property.get()));
            // The value length is in bytes and each id takes 4, so 40 bytes give 10 windows.
            const int count = xcb_get_property_value_length(property.get()) / 4;
            for (int i = 0; i < count; ++i)
                windows.append(ids[i]);
            return windows;
        }
    }
    // No window manager: the root's children, bottom to top, as X stacks them.
    const auto tree
        = XcbReply(connection, xcb_query_tree(connection, FDisplay.Root()), xcb_query_tree_reply);
    FDisplay.CheckConnection();
    if (!tree)
        throw EX11Error("Unable to list the windows of the X display.");
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // This is one blocking round trip per child. A child that vanished gives no reply and is
        // left out, as are override-redirect children such as menus and tooltips.
        const auto attributes = XcbReply(connection,
            xcb_get_window_attributes(connection, children[i]), xcb_get_window_attributes_reply);
        if (attributes && !attributes->override_redirect)
            windows.append(children[i]);
    }
    return windows;
}

// Walks up the parents until the parent is the root. For a client C inside frame F under root R:
// the first query of C gives parent F, so current becomes F; the second gives parent R, so F is
// returned. A direct child of the root returns itself. A failed query (a destroyed window) or a
// chain deeper than 16 gives nothing.
std::optional<quint32> TX11DesktopWindows::FrameOf(quint32 window) const
{
    xcb_connection_t *connection = FDisplay.Connection();
    quint32 current = window;
    for (int depth = 0; depth < 16; ++depth) {
        const auto tree
            = XcbReply(connection, xcb_query_tree(connection, current), xcb_query_tree_reply);
        if (!tree)
            return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return current;
        current = tree->parent;
    }
    return std::nullopt;
}

// Viewable means mapped with all its ancestors mapped. A window that no longer exists gives no
// reply and counts as not viewable.
bool TX11DesktopWindows::IsViewable(quint32 window) const
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto attributes = XcbReply(
        connection, xcb_get_window_attributes(connection, window), xcb_get_window_attributes_reply);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Walks the stacking order from the top and returns the first window whose Bounds contain the
// point, or 0. Both the frame and the client must be viewable, so a client unmapped inside a
// still-mapped frame is passed over.
quint64 TX11DesktopWindows::WindowAt(const QPoint &screenPoint, quint64 excluded)
{
    FDisplay.CheckConnection();
    const QList<quint32> windows = StackingOrder();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (*it == excluded)
            continue;
        // Windows may close while we look; those are simply skipped.
        const std::optional<quint32> frame = FrameOf(*it);
        if (!frame || !IsViewable(*frame) || !IsViewable(*it))
            continue;
        const std::optional<QRect> bounds = Bounds(*it);
        if (bounds && bounds->contains(screenPoint))
            return *it;
    }
    FDisplay.CheckConnection();
    return 0;
}

// Any attributes reply means the id still names a window; an error reply leaves the result null.
bool TX11DesktopWindows::Exists(quint64 window)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto attributes = XcbReply(connection,
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
        xcb_get_window_attributes_reply);
    FDisplay.CheckConnection();
    return attributes != nullptr;
}

// Example: a frame at (100,50), 800x600, border 1 gives (100,50,802,602). Extents left 10, right
// 10, top 5, bottom 20 then give adjust(10,5,-10,-20): x 110, y 55, width 782, height 577.
std::optional<QRect> TX11DesktopWindows::Bounds(quint64 window)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto client = static_cast<xcb_window_t>(window);
    const std::optional<quint32> frame = FrameOf(client);
    if (!frame)
        return std::nullopt;
    const auto geometry
        = XcbReply(connection, xcb_get_geometry(connection, *frame), xcb_get_geometry_reply);
    if (!geometry)
        return std::nullopt;
    // The frame is a child of the root, so its position is already in screen coordinates; its
    // border lies outside its width and height.
    const int border = geometry->border_width;
    QRect bounds(
        geometry->x, geometry->y, geometry->width + 2 * border, geometry->height + 2 * border);

    // Client-side decorations draw their shadows inside the window and say how wide they are.
    if (FFrameExtents) {
        const auto extents = XcbReply(connection,
            xcb_get_property(connection, 0, client, FFrameExtents, XCB_ATOM_CARDINAL, 0, 4),
            xcb_get_property_reply);
        if (extents && extents->format == 32
            && xcb_get_property_value_length(extents.get()) == 16) {
            const auto *e = static_cast<const quint32 *>(xcb_get_property_value(extents.get()));
            // left, right, top, bottom
            bounds.adjust(static_cast<int>(e[0]), static_cast<int>(e[2]), -static_cast<int>(e[1]),
                -static_cast<int>(e[3]));
        }
    }
    // Extents wider than the frame would leave a negative size. The rect is collapsed to an empty
    // one at its top-left, which is what "empty for a window that is all border or shadow" rests
    // on.
    if (bounds.width() < 0 || bounds.height() < 0)
        bounds = QRect(bounds.topLeft(), QSize(0, 0));
    return bounds;
}

// Asks twice: the EWMH activation message reaches the window manager only through the root's
// substructure masks, and the direct restack is what works without one. Sync pushes both requests
// out before the polling starts.
void TX11DesktopWindows::Activate(quint64 window)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto client = static_cast<xcb_window_t>(window);
    if (FActiveWindow) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = client;
        event.type = FActiveWindow;
        event.data.data32[0] = 2; // from a pager-like tool: window managers obey without doubts
        // The timestamp is the current server time.
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, FDisplay.Root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&event));
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection, client, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    FDisplay.Sync();

    // The window manager restacks asynchronously; wait until it lists the window on top.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < RaiseTimeoutMs) {
        const QList<quint32> windows = StackingOrder();
        // The wait ends when the window is last, which is topmost, or when there is no list to
        // compare against. Otherwise it polls every 10 ms until RaiseTimeoutMs.
        if (windows.isEmpty() || windows.last() == client)
            break;
        QThread::msleep(10);
    }
    FDisplay.Sync();
    QThread::msleep(PresentFrameMs);
}
