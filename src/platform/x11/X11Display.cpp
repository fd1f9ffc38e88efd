// SPDX-License-Identifier: MIT
#include "platform/x11/X11Display.h"

#include "platform/x11/X11Xcb.h"

#include <cstring>

TX11Display::TX11Display(const QString &displayName)
{
    int screenNumber = 0;
    const QByteArray name = displayName.toLocal8Bit();
    const QByteArray shownName = name.isEmpty() ? qgetenv("DISPLAY") : name;
    // An empty name passes nullptr, so libxcb reads DISPLAY itself; shownName serves only the
    // message.
    FConnection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (xcb_connection_has_error(FConnection)) {
        // A failed connection object must still be freed before throwing.
        xcb_disconnect(FConnection);
        FConnection = nullptr;
        throw EX11Error("Unable to connect to the X display "
            + (shownName.isEmpty() ? std::string("(DISPLAY is not set)") : shownName.toStdString())
            + ".");
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(FConnection));
    // The screen number comes from the display name, for example 1 from ":0.1"; rem reaches 0 when
    // the server has fewer screens.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(FConnection);
        FConnection = nullptr;
        throw EX11Error("The X display has no such screen.");
    }
    FRoot = screens.data->root;
}

TX11Display::~TX11Display()
{
    if (FConnection)
        xcb_disconnect(FConnection);
}

void TX11Display::CheckConnection() const
{
    if (xcb_connection_has_error(FConnection))
        throw EX11Error("The connection to the X display was lost.");
}

void TX11Display::Sync() const
{
    // Any request with a reply serves: the server handles requests in order, so its reply means
    // everything sent earlier is done.
    XcbReply(FConnection, xcb_get_input_focus(FConnection), xcb_get_input_focus_reply);
    CheckConnection();
}

QSize TX11Display::ScreenSize() const
{
    const auto geometry
        = XcbReply(FConnection, xcb_get_geometry(FConnection, FRoot), xcb_get_geometry_reply);
    // Checked before the null reply, so a lost connection is reported as lost rather than as an
    // unreadable size.
    CheckConnection();
    if (!geometry)
        throw EX11Error("Unable to read the size of the X screen.");
    return {geometry->width, geometry->height};
}

quint32 TX11Display::Atom(const char *name) const
{
    // Only-if-exists is set, so no atom is created; an unknown name comes back as 0, and a failed
    // request gives 0 too.
    const auto reply = XcbReply(FConnection,
        xcb_intern_atom(FConnection, 1, static_cast<uint16_t>(std::strlen(name)), name),
        xcb_intern_atom_reply);
    return reply ? reply->atom : 0;
}
