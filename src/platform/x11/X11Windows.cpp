// SPDX-License-Identifier: MIT
#include "platform/x11/X11Windows.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/X11Xcb.h"

#include <QElapsedTimer>
#include <QList>
#include <QThread>

#include <vector>

namespace {

// How long the window manager gets to restack a window we asked it to activate, and how long a
// compositor needs to present the next frame after that.
constexpr int RaiseTimeoutMs = 300;
constexpr int PresentFrameMs = 34;
// Window managers nest a client one or two windows below the root.
constexpr int MaxFrameDepth = 16;

// A client's visible bounds: its frame (a child of the root, so in screen coordinates, with its
// border outside its size) less the shadows that client-side decorations draw inside the
// window and announce in _GTK_FRAME_EXTENTS.
QRect VisibleBounds(const xcb_get_geometry_reply_t *frame, const xcb_get_property_reply_t *extents)
{
    const int border = frame->border_width;
    QRect bounds(frame->x, frame->y, frame->width + 2 * border, frame->height + 2 * border);
    if (extents && extents->format == 32
        && xcb_get_property_value_length(const_cast<xcb_get_property_reply_t *>(extents)) == 16) {
        const auto *e = static_cast<const quint32 *>(
            xcb_get_property_value(const_cast<xcb_get_property_reply_t *>(extents)));
        // left, right, top, bottom
        bounds.adjust(static_cast<int>(e[0]), static_cast<int>(e[2]), -static_cast<int>(e[1]),
            -static_cast<int>(e[3]));
    }
    if (bounds.width() < 0 || bounds.height() < 0)
        bounds = QRect(bounds.topLeft(), QSize(0, 0));
    return bounds;
}

} // namespace

TX11DesktopWindows::TX11DesktopWindows(TX11Display &display)
    : FDisplay(display)
    , FClientListStacking(display.Atom("_NET_CLIENT_LIST_STACKING"))
    , FActiveWindow(display.Atom("_NET_ACTIVE_WINDOW"))
    , FFrameExtents(display.Atom("_GTK_FRAME_EXTENTS"))
{
}

QList<quint32> TX11DesktopWindows::StackingOrder() const
{
    xcb_connection_t *connection = FDisplay.Connection();
    QList<quint32> windows;
    if (FClientListStacking) {
        const auto property = XcbReply(connection,
            xcb_get_property(
                connection, 0, FDisplay.Root(), FClientListStacking, XCB_ATOM_WINDOW, 0, 65536),
            xcb_get_property_reply);
        if (property && property->format == 32 && property->type == XCB_ATOM_WINDOW) {
            const auto *ids = static_cast<const quint32 *>(xcb_get_property_value(property.get()));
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
    const int count = xcb_query_tree_children_length(tree.get());
    QList<xcb_get_window_attributes_cookie_t> cookies;
    for (int i = 0; i < count; ++i)
        cookies.append(xcb_get_window_attributes(connection, children[i]));
    for (int i = 0; i < count; ++i) {
        const auto attributes = XcbReply(connection, cookies[i], xcb_get_window_attributes_reply);
        if (attributes && !attributes->override_redirect)
            windows.append(children[i]);
    }
    return windows;
}

std::optional<quint32> TX11DesktopWindows::FrameOf(quint32 window) const
{
    xcb_connection_t *connection = FDisplay.Connection();
    quint32 current = window;
    for (int depth = 0; depth < MaxFrameDepth; ++depth) {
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

QList<TDesktopWindow> TX11DesktopWindows::VisibleWindows(quint64 excluded)
{
    FDisplay.CheckConnection();
    xcb_connection_t *connection = FDisplay.Connection();
    QList<quint32> clients = StackingOrder();
    clients.removeAll(static_cast<quint32>(excluded));
    const qsizetype count = clients.size();

    // Each step sends its requests for every window, then collects the answers: one round trip
    // per step instead of one per request and window. Windows that close meanwhile get no
    // answer and are left out.
    QList<xcb_get_window_attributes_cookie_t> clientAttributes;
    QList<xcb_get_property_cookie_t> extentsCookies;
    for (const quint32 client : std::as_const(clients)) {
        clientAttributes.append(xcb_get_window_attributes(connection, client));
        extentsCookies.append(FFrameExtents
                ? xcb_get_property(connection, 0, client, FFrameExtents, XCB_ATOM_CARDINAL, 0, 4)
                : xcb_get_property_cookie_t {0});
    }
    QList<bool> alive(count, true);
    std::vector<TXcbReply<xcb_get_property_reply_t>> extents(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const auto attributes
            = XcbReply(connection, clientAttributes[i], xcb_get_window_attributes_reply);
        alive[i] = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        if (FFrameExtents)
            extents[static_cast<size_t>(i)]
                = XcbReply(connection, extentsCookies[i], xcb_get_property_reply);
    }

    // The frames: walk up from every client at once until each has reached a child of the root.
    QList<quint32> frames = clients;
    QList<bool> done(count, false);
    for (int depth = 0; depth < MaxFrameDepth; ++depth) {
        QList<qsizetype> asked;
        QList<xcb_query_tree_cookie_t> cookies;
        for (qsizetype i = 0; i < count; ++i)
            if (alive[i] && !done[i]) {
                asked.append(i);
                cookies.append(xcb_query_tree(connection, frames[i]));
            }
        if (asked.isEmpty())
            break;
        for (qsizetype k = 0; k < asked.size(); ++k) {
            const qsizetype i = asked[k];
            const auto tree = XcbReply(connection, cookies[k], xcb_query_tree_reply);
            if (!tree)
                alive[i] = false;
            else if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
                done[i] = true;
            else
                frames[i] = tree->parent;
        }
    }

    QList<xcb_get_geometry_cookie_t> geometryCookies(count);
    QList<xcb_get_window_attributes_cookie_t> frameAttributes(count);
    for (qsizetype i = 0; i < count; ++i)
        if (alive[i] && done[i]) {
            geometryCookies[i] = xcb_get_geometry(connection, frames[i]);
            frameAttributes[i] = xcb_get_window_attributes(connection, frames[i]);
        }
    QList<TDesktopWindow> windows;
    for (qsizetype i = count - 1; i >= 0; --i) { // topmost first
        if (!alive[i] || !done[i])
            continue;
        const auto geometry = XcbReply(connection, geometryCookies[i], xcb_get_geometry_reply);
        const auto attributes
            = XcbReply(connection, frameAttributes[i], xcb_get_window_attributes_reply);
        if (!geometry || !attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        windows.append(
            {clients[i], VisibleBounds(geometry.get(), extents[static_cast<size_t>(i)].get())});
    }
    FDisplay.CheckConnection();
    return windows;
}

bool TX11DesktopWindows::Exists(quint64 window)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto attributes = XcbReply(connection,
        xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)),
        xcb_get_window_attributes_reply);
    FDisplay.CheckConnection();
    return attributes != nullptr;
}

std::optional<QRect> TX11DesktopWindows::Bounds(quint64 window)
{
    xcb_connection_t *connection = FDisplay.Connection();
    const auto client = static_cast<xcb_window_t>(window);
    const std::optional<quint32> frame = FrameOf(client);
    if (!frame)
        return std::nullopt;
    const auto geometryCookie = xcb_get_geometry(connection, *frame);
    const auto extentsCookie = FFrameExtents
        ? xcb_get_property(connection, 0, client, FFrameExtents, XCB_ATOM_CARDINAL, 0, 4)
        : xcb_get_property_cookie_t {0};
    const auto geometry = XcbReply(connection, geometryCookie, xcb_get_geometry_reply);
    const auto extents = FFrameExtents ? XcbReply(connection, extentsCookie, xcb_get_property_reply)
                                       : TXcbReply<xcb_get_property_reply_t>();
    if (!geometry)
        return std::nullopt;
    return VisibleBounds(geometry.get(), extents.get());
}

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
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Checked: an error of a window that closed meanwhile would otherwise stay in the
        // event queue of this connection, which nobody reads, for the life of the program.
        xcb_discard_reply(connection,
            xcb_send_event_checked(connection, 0, FDisplay.Root(),
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char *>(&event))
                .sequence);
    }
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    TXcbReply<xcb_generic_error_t> gone(xcb_request_check(connection,
        xcb_configure_window_checked(connection, client, XCB_CONFIG_WINDOW_STACK_MODE, &above)));
    FDisplay.CheckConnection();
    if (gone)
        return; // closed after it was picked: there is nothing to wait for

    // The window manager restacks asynchronously; wait until it lists the window on top.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < RaiseTimeoutMs) {
        const QList<quint32> windows = StackingOrder();
        if (windows.isEmpty() || windows.last() == client)
            break;
        QThread::msleep(10);
    }
    FDisplay.Sync();
    QThread::msleep(PresentFrameMs);
}
