// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <stdexcept>

// Where the desktop's portals answer on the session bus.
inline constexpr char PortalServiceName[] = "org.freedesktop.portal.Desktop";
inline constexpr char PortalObjectPath[] = "/org/freedesktop/portal/desktop";

// A desktop portal that is missing, refuses or does not answer. The message is for the user.
class EPortalError : public std::runtime_error
{
public:
    explicit EPortalError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// How a portal request ended (org.freedesktop.portal.Request's Response).
struct TPortalResponse
{
    enum TCode : uint
    {
        Success = 0,
        Cancelled = 1, // the user cancelled the desktop's dialog
        Ended = 2,     // refused or failed in another way
    };
    uint Code = Ended;
    QVariantMap Results;
};

// Calls Method of the portal Interface (org.freedesktop.portal.*) on the session bus with
// Arguments followed by Options, and waits for the request's Response, at most TimeoutMs: the
// desktop may ask the user first. A handle token of its own is added to Options and the answer
// is listened for before the call, so it cannot be missed. The wait runs the event loop.
// Throws EPortalError when there is no session bus, no portal or no such interface, or the
// wait ends without an answer (the request is closed then).
TPortalResponse CallPortal(const QString &interface, const QString &method, const QVariantList &arguments,
    QVariantMap options, int timeoutMs);

// The object path a request of the portal gets for the token: .../request/SENDER/TOKEN, the
// sender being the caller's unique bus name without its ':' and with '_' for every '.'.
QString PortalRequestPath(const QString &uniqueName, const QString &token);
