// SPDX-License-Identifier: MIT
#include "platform/DesktopAppearance.h"

#include <QAtomicInteger>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");

const QString GnomeInterfaceSchema = QStringLiteral("org.gnome.desktop.interface");

std::optional<bool> ReadPortal(const QDBusConnection &bus, int timeoutMs)
{
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalService, PortalPath, PortalSettingsInterface, QStringLiteral("Read"));
    call << AppearanceNamespace << ColorSchemeKey;
    // Blocking without an event loop: nothing else may run while the start-up waits here.
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;

    // Read() wraps the value in a second variant (its successor ReadOne() does not); accept
    // either, but not without bound.
    QVariant value = reply.arguments().constFirst();
    for (int depth = 0; depth < 4 && value.metaType() == QMetaType::fromType<QDBusVariant>();
         ++depth)
        value = qvariant_cast<QDBusVariant>(value).variant();
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    switch (value.toUInt()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

// One gsettings value of the interface schema; nothing when the run fails in any way.
std::optional<QString> ReadGSetting(const QString &program, const QProcessEnvironment &environment,
    const QString &key, const QDeadlineTimer &deadline)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {QStringLiteral("get"), GnomeInterfaceSchema, key}, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(deadline.remainingTime())))
        return std::nullopt;
    if (!process.waitForFinished(static_cast<int>(deadline.remainingTime()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return ParseGSettingsString(process.readAllStandardOutput());
}

} // namespace

std::optional<bool> PortalPrefersDark()
{
    return ReadPortal(QDBusConnection::sessionBus(), PortalTimeoutMs);
}

std::optional<bool> PortalPrefersDark(const QString &busAddress, int timeoutMs)
{
    // A private connection, so that the shared session connection of the process stays as it is
    // and this one can be closed again at once.
    static QAtomicInteger<int> counter;
    const QString name = QStringLiteral("capturo-appearance-%1").arg(counter.fetchAndAddRelaxed(1));
    std::optional<bool> result;
    {
        const QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
        result = ReadPortal(bus, timeoutMs);
    }
    QDBusConnection::disconnectFromBus(name);
    return result;
}

std::optional<QString> ParseGSettingsString(const QByteArray &output)
{
    const QString text = QString::fromUtf8(output).trimmed();
    if (text.size() < 2)
        return std::nullopt;
    const QChar quote = text.front();
    if ((quote != u'\'' && quote != u'"') || text.back() != quote)
        return std::nullopt;
    return text.mid(1, text.size() - 2);
}

std::optional<bool> GnomePrefersDark()
{
    return GnomePrefersDark(
        QStringLiteral("gsettings"), QProcessEnvironment::systemEnvironment(), GSettingsTimeoutMs);
}

std::optional<bool> GnomePrefersDark(
    const QString &gsettingsProgram, const QProcessEnvironment &environment, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    const std::optional<QString> scheme
        = ReadGSetting(gsettingsProgram, environment, ColorSchemeKey, deadline);
    if (scheme == QStringLiteral("prefer-dark"))
        return true;
    // Many users still pick a dark theme by name only, and GNOME keeps 'default' then.
    const std::optional<QString> theme
        = ReadGSetting(gsettingsProgram, environment, QStringLiteral("gtk-theme"), deadline);
    if (theme)
        return theme->endsWith(QStringLiteral("-dark"), Qt::CaseInsensitive);
    if (scheme)
        return false;
    return std::nullopt;
}

bool DesktopPrefersDark()
{
    if (const std::optional<bool> portal = PortalPrefersDark())
        return *portal;
    if (const std::optional<bool> gnome = GnomePrefersDark())
        return *gnome;
    return false;
}
