// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalRequest.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <optional>

namespace {

const QString PortalService = QString::fromLatin1(PortalServiceName);
const QString PortalPath = QString::fromLatin1(PortalObjectPath);
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Receives one request's Response signal.
class TResponseListener : public QObject
{
    Q_OBJECT

public:
    // Stays empty until Receive runs, so CallPortal can tell an answer from a timeout.
    std::optional<TPortalResponse> Response;

Q_SIGNALS:
    void Answered();

public Q_SLOTS:
    // Matches Response's (ua{sv}) signature. Answered ends CallPortal's wait loop.
    void Receive(uint code, const QVariantMap &results)
    {
        Response = TPortalResponse {code, results};
        Q_EMIT Answered();
    }
};

bool Listen(QDBusConnection &bus, const QString &path, TResponseListener &listener)
{
    return bus.connect(PortalService, path, RequestInterface, QStringLiteral("Response"), &listener,
        SLOT(Receive(uint, QVariantMap)));
}

void Unlisten(QDBusConnection &bus, const QString &path, TResponseListener &listener)
{
    bus.disconnect(PortalService, path, RequestInterface, QStringLiteral("Response"), &listener,
        SLOT(Receive(uint, QVariantMap)));
}

// Example: a missing interface "org.freedesktop.portal.GlobalShortcuts" gives "This desktop offers
// no GlobalShortcuts portal.". Other errors, timeouts included, fall through to the last message.
QString CallFailureText(const QDBusMessage &reply, const QString &interface)
{
    const QString name = reply.errorName();
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return QStringLiteral("The desktop portal is not running (xdg-desktop-portal).");
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")
        || name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface")
        || name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject"))
        return QStringLiteral("This desktop offers no %1 portal.").arg(interface.section(u'.', -1));
    return QStringLiteral("The desktop portal refused the request: %1").arg(reply.errorMessage());
}

} // namespace

// Example: unique name ":1.42" and token "t1" give
// "/org/freedesktop/portal/desktop/request/1_42/t1".
QString PortalRequestPath(const QString &uniqueName, const QString &token)
{
    QString sender = uniqueName;
    if (sender.startsWith(u':'))
        sender.remove(0, 1);
    sender.replace(u'.', u'_');
    return PortalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

TPortalResponse CallPortal(const QString &interface, const QString &method, const QVariantList &arguments,
    QVariantMap options, int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw EPortalError(QStringLiteral("The desktop's session bus cannot be reached."));
    const QString token = QStringLiteral("capturo%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // Options is a copy, so the caller's map is untouched. A handle_token the caller passed is
    // replaced.
    options.insert(QStringLiteral("handle_token"), token);

    TResponseListener listener;
    QString path = PortalRequestPath(bus.baseService(), token);
    if (!Listen(bus, path, listener))
        throw EPortalError(QStringLiteral("The desktop portal's answer cannot be listened for."));

    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, interface, method);
    call.setArguments(arguments + QVariantList {options});
    // The blocking call and the wait after it each allow timeoutMs, so the whole call can take up
    // to twice that.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        Unlisten(bus, path, listener);
        throw EPortalError(CallFailureText(reply, interface));
    }
    // A portal older than the handle-token rule names its own path: follow it.
    const QString handle = qvariant_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    if (!handle.isEmpty() && handle != path) {
        Unlisten(bus, path, listener);
        path = handle;
        Listen(bus, path, listener);
    }

    // The nested event loop delivers other events too, so code elsewhere may run during the wait.
    // It ends on the answer or when the single-shot timer fires.
    if (!listener.Response) {
        QEventLoop loop;
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&listener, &TResponseListener::Answered, &loop, &QEventLoop::quit);
        deadline.start(timeoutMs);
        loop.exec();
    }
    Unlisten(bus, path, listener);
    // Without an answer, the portal is asked to close the request without waiting, and the message
    // gives whole seconds: 600000 ms gives 600.
    if (!listener.Response) {
        bus.call(QDBusMessage::createMethodCall(PortalService, path, RequestInterface, QStringLiteral("Close")),
            QDBus::NoBlock);
        throw EPortalError(QStringLiteral("The desktop portal did not answer within %1 seconds.").arg(timeoutMs / 1000));
    }
    // Cancelled and refused requests come back here as response codes, not as exceptions.
    return *listener.Response;
}

#include "PortalRequest.moc"
