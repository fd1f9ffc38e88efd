// SPDX-License-Identifier: MIT
#include "platform/wayland/PortalGlobalShortcuts.h"

#include "platform/HotkeyKeys.h"
#include "platform/wayland/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QRandomGenerator>

namespace {

// Shortcut ids are the prefix plus the decimal hotkey id, so id 3 becomes "hotkey-3". BoundIds and
// Activated parse the number back from the part after the prefix.
const QString ShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString ShortcutIdPrefix = QStringLiteral("hotkey-");
// The one thing the program's global key does; the desktop shows it beside the key.
const QString ShortcutDescription = QStringLiteral("Show Capturo");

// Session creation may wait a minute. The version probe is a blocking call that waits at most 5 s.
constexpr int SessionTimeoutMs = 60000;
// The desktop may let the user choose the key first.
constexpr int BindTimeoutMs = 600000;
constexpr int PropertyTimeoutMs = 5000;

// One entry of BindShortcuts' list: a(sa{sv}).
struct TPortalShortcut
{
    // Properties travels as a{sv}; Bind fills it with "description" and "preferred_trigger".
    QString Id;
    QVariantMap Properties;
};

// Marshals one entry as the struct (sa{sv}). Together with the matching extraction operator, this
// is what qDBusRegisterMetaType needs to send and read such lists.
QDBusArgument &operator<<(QDBusArgument &argument, const TPortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.Id << shortcut.Properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, TPortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.Id >> shortcut.Properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(TPortalShortcut)

namespace {

// The function-local static runs the registration only once, however many instances are built. The
// constructor calls it before any list is marshalled.
void RegisterShortcutTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<TPortalShortcut>();
        qDBusRegisterMetaType<QList<TPortalShortcut>>();
        return true;
    }();
    Q_UNUSED(registered);
}

// An object path may arrive as a QDBusObjectPath or as plain text; both are turned into text here.
QString ObjectPathText(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return qvariant_cast<QDBusObjectPath>(value).path();
    return value.toString();
}

// The ids of the answer's shortcuts that have a trigger.
QSet<int> BoundIds(const QVariantMap &results)
{
    QSet<int> ids;
    // A generically received a(sa{sv}) arrives as a QDBusArgument. Any other type, a missing entry
    // included, yields an empty set, so nothing counts as bound.
    const QVariant listing = results.value(QStringLiteral("shortcuts"));
    if (listing.userType() != qMetaTypeId<QDBusArgument>())
        return ids;
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(listing);
    QList<TPortalShortcut> shortcuts;
    argument >> shortcuts;
    for (const TPortalShortcut &shortcut : std::as_const(shortcuts)) {
        if (!shortcut.Id.startsWith(ShortcutIdPrefix))
            continue;
        // A desktop may list a shortcut the user left without a key; it is not bound then.
        const QVariant trigger = shortcut.Properties.value(QStringLiteral("trigger_description"));
        // An absent trigger_description does not disqualify an entry; only one present but blank
        // does.
        if (trigger.isValid() && trigger.toString().trimmed().isEmpty())
            continue;
        bool isNumber = false;
        // For "hotkey-7" this gives 7. For an id whose suffix is not a number, isNumber stays
        // false and the entry is dropped.
        const int id = shortcut.Id.mid(ShortcutIdPrefix.size()).toInt(&isNumber);
        if (isNumber)
            ids.insert(id);
    }
    return ids;
}

} // namespace

// The modifiers are always written in the order CTRL, ALT, SHIFT, LOGO, whatever the bit values.
// Modifiers 3 (Alt and Ctrl) with a key named "a" give "CTRL+ALT+a". A key HotkeyKeyOf does not
// know gives an empty string, which Register refuses.
QString PortalShortcutTrigger(quint32 modifiers, quint32 virtualKey)
{
    const std::optional<THotkeyKey> key = HotkeyKeyOf(virtualKey);
    if (!key)
        return {};
    QStringList parts;
    if (modifiers & 2)
        parts << QStringLiteral("CTRL");
    if (modifiers & 1)
        parts << QStringLiteral("ALT");
    if (modifiers & 4)
        parts << QStringLiteral("SHIFT");
    if (modifiers & 8)
        parts << QStringLiteral("LOGO");
    parts << key->Name;
    return parts.join(u'+');
}

// Probes the interface's "version" property. Any answer other than a normal reply, such as an
// error or a 5 s timeout, counts as no support.
bool PortalOffersGlobalShortcuts()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(PortalServiceName),
        QString::fromLatin1(PortalObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get.setArguments({ShortcutsInterface, QStringLiteral("version")});
    const QDBusMessage reply = bus.call(get, QDBus::Block, PropertyTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Activated is connected for every session of the portal, not just this one, so Activated itself
// filters by session.
TPortalGlobalShortcuts::TPortalGlobalShortcuts()
{
    RegisterShortcutTypes();
    QDBusConnection::sessionBus().connect(QString::fromLatin1(PortalServiceName),
        QString::fromLatin1(PortalObjectPath), ShortcutsInterface, QStringLiteral("Activated"), this,
        SLOT(Activated(QDBusMessage)));
}

TPortalGlobalShortcuts::~TPortalGlobalShortcuts()
{
    CloseSession();
}

// The key is checked before a session is opened, so an unnamed key never opens one. The whole
// bound set, with this id added or replaced, is bound again. If binding fails, a session opened
// here stays open and FBound is left as it was.
bool TPortalGlobalShortcuts::Register(int id, quint32 modifiers, quint32 virtualKey)
{
    if (PortalShortcutTrigger(modifiers, virtualKey).isEmpty() || !OpenSession())
        return false;
    QMap<int, TKey> wanted = FBound;
    wanted.insert(id, TKey {modifiers, virtualKey});
    // What the desktop left without a key is not bound, the old key of this id included.
    return BindAll(wanted) && FBound.contains(id);
}

// An id that is not bound changes nothing. The outcome of binding the rest is not checked: FBound
// has already lost the id, and BindAll leaves the others as they were when it fails.
void TPortalGlobalShortcuts::Unregister(int id)
{
    if (!FBound.remove(id))
        return;
    if (FBound.isEmpty()) {
        // The desktop lets go of a session's shortcuts with the session.
        CloseSession();
        return;
    }
    BindAll(FBound);
}

// FBound becomes those of Keys that the desktop reported bound. For keys {1,2} and an answer
// {2,5}, FBound is {2}; ids the desktop reports that were not asked for are ignored.
bool TPortalGlobalShortcuts::BindAll(QMap<int, TKey> keys)
{
    const std::optional<QSet<int>> bound = Bind(keys);
    if (!bound)
        return false;
    FBound.clear();
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        if (bound->contains(key.key()))
            FBound.insert(key.key(), key.value());
    return true;
}

// A cancelled or refused request, a portal error, or an answer without a session handle all give
// false and leave FSession empty. Only a usable handle gets the Closed signal connected.
bool TPortalGlobalShortcuts::OpenSession()
{
    if (!FSession.isEmpty())
        return true;
    const QString token
        = QStringLiteral("capturo%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    try {
        const TPortalResponse response = CallPortal(ShortcutsInterface, QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), token}}, SessionTimeoutMs);
        if (response.Code != TPortalResponse::Success)
            return false;
        FSession = ObjectPathText(response.Results.value(QStringLiteral("session_handle")));
    } catch (const EPortalError &) {
        return false;
    }
    if (FSession.isEmpty())
        return false;
    QDBusConnection::sessionBus().connect(QString::fromLatin1(PortalServiceName), FSession, SessionInterface,
        QStringLiteral("Closed"), this, SLOT(SessionClosed()));
    return true;
}

// Closed is disconnected before Close is sent, so a Closed that follows is not delivered to
// SessionClosed. The Close call does not wait for a reply, and the state is cleared either way.
void TPortalGlobalShortcuts::CloseSession()
{
    if (FSession.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.disconnect(QString::fromLatin1(PortalServiceName), FSession, SessionInterface, QStringLiteral("Closed"),
        this, SLOT(SessionClosed()));
    bus.call(QDBusMessage::createMethodCall(
                 QString::fromLatin1(PortalServiceName), FSession, SessionInterface, QStringLiteral("Close")),
        QDBus::NoBlock);
    FSession.clear();
    FBound.clear();
}

// Sends every key with its description and preferred trigger. The call's arguments are the session
// path, the list and an empty parent window, and CallPortal appends the options. A cancelled
// dialog counts as a refusal.
std::optional<QSet<int>> TPortalGlobalShortcuts::Bind(const QMap<int, TKey> &keys)
{
    QList<TPortalShortcut> shortcuts;
    for (auto key = keys.cbegin(); key != keys.cend(); ++key)
        shortcuts.append(TPortalShortcut {ShortcutIdPrefix + QString::number(key.key()),
            {{QStringLiteral("description"), ShortcutDescription},
                {QStringLiteral("preferred_trigger"),
                    PortalShortcutTrigger(key.value().Modifiers, key.value().VirtualKey)}}});
    try {
        const TPortalResponse response = CallPortal(ShortcutsInterface, QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(FSession)), QVariant::fromValue(shortcuts), QString()}, {},
            BindTimeoutMs);
        if (response.Code != TPortalResponse::Success)
            return std::nullopt;
        return BoundIds(response.Results);
    } catch (const EPortalError &) {
        return std::nullopt;
    }
}

void TPortalGlobalShortcuts::Activated(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    // The arguments are the session path and the shortcut id. Presses for another session, a
    // foreign id, or any message with fewer than two arguments are ignored.
    const QString session = ObjectPathText(arguments.at(0));
    const QString shortcutId = arguments.at(1).toString();
    if (FSession.isEmpty() || session != FSession || !shortcutId.startsWith(ShortcutIdPrefix))
        return;
    bool isNumber = false;
    const int id = shortcutId.mid(ShortcutIdPrefix.size()).toInt(&isNumber);
    // A suffix that does not parse looks up 0, but that result is thrown away by the isNumber
    // check. An id that is no longer bound, or a missing handler, ends the press silently.
    const auto key = FBound.constFind(id);
    if (!isNumber || key == FBound.cend() || !OnHotkey)
        return;
    OnHotkey(id, key->Modifiers, key->VirtualKey);
}

// The desktop's own Close notice clears the state without sending Close back.
void TPortalGlobalShortcuts::SessionClosed()
{
    // The desktop ended the session: its keys are gone with it.
    FSession.clear();
    FBound.clear();
}
