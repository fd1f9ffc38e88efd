// SPDX-License-Identifier: MIT
#include "platform/x11/DisplayProbe.h"

#include <xcb/xcb.h>

namespace {

// Turns an xcb_connection_has_error code into words; any code not listed here falls to the
// default.
QString ConnectionErrorText(int code)
{
    switch (code) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("the name is not a display name");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("the server has no such screen");
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return QStringLiteral("out of memory");
    default:
        // The server refused the connection (it has written its reason, if it gave one) or
        // nothing listens there.
        return QStringLiteral("the server refused the connection or is not running");
    }
}

} // namespace

QString X11DisplayProblem()
{
    const QByteArray name = qgetenv("DISPLAY");
    if (name.trimmed().isEmpty())
        return QStringLiteral("DISPLAY is not set");
    // libxcb returns a connection object even when connecting fails, so it is checked for its
    // error and disconnected in every case.
    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    // Zero means the connection was made; it is already closed again.
    if (error == 0)
        return {};
    return QStringLiteral("cannot open display \"%1\": %2")
        .arg(QString::fromLocal8Bit(name), ConnectionErrorText(error));
}
