// SPDX-License-Identifier: MIT
#include "platform/DesktopAppearance.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

// The texts below are plain string literals: Qt 6.4's moc misreads raw string literals and then
// misses the fake portal's Q_OBJECT.

namespace {

// A session bus of the test's own: no service files, so nothing is started on demand, and the
// developer's desktop session is never asked.
class TPrivateBus
{
public:
    // Every early return leaves the address empty, and the tests read an empty address as a reason
    // to skip rather than to fail.
    TPrivateBus()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return;
        QFile config(FFolder.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        // The bus listens on a socket in the temporary folder, and its policy allows every send
        // and every name, so the fake portal may own the portal's well-known name.
        config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC\n"
                           " \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig>\n"
                           "  <type>session</type>\n"
                           "  <listen>unix:dir=%1</listen>\n"
                           "  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n"
                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n"
                           "    <allow own=\"*\"/>\n"
                           "  </policy>\n"
                           "</busconfig>\n")
                .arg(FFolder.path())
                .toUtf8());
        config.close();
        // --nofork keeps the daemon a child that QProcess can stop, and --print-address makes it
        // write its address as a line on standard output.
        FDaemon.start(QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                QStringLiteral("--print-address")});
        if (!FDaemon.waitForStarted())
            return;
        // Reads until a whole line is there, waiting up to 5 s each time; if no line ever comes,
        // readLine yields nothing and the address stays empty.
        while (!FDaemon.canReadLine() && FDaemon.waitForReadyRead(5000)) { }
        FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    }

    // The daemon is asked to stop first and killed only when it is still running after 5 s.
    ~TPrivateBus()
    {
        if (FDaemon.state() != QProcess::NotRunning) {
            FDaemon.terminate();
            if (!FDaemon.waitForFinished(5000)) {
                FDaemon.kill();
                FDaemon.waitForFinished();
            }
        }
    }

    const QString &Address() const { return FAddress; }
    QString Folder() const { return FFolder.path(); }

private:
    QTemporaryDir FFolder;
    QProcess FDaemon;
    QString FAddress;
};

enum TPortalAnswer
{
    paWrapped, // the value in a variant in a variant, as Read() answers
    paPlain, // the value in one variant, as ReadOne() answers
    paText, // a string instead of a number
    paError,
    paSilent // never answers
};

// The desktop portal's settings interface, as far as the colour scheme goes.
class TFakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    TFakePortal(TPortalAnswer answer, uint value)
        : FAnswer(answer)
        , FValue(value)
    {
    }

public Q_SLOTS:
    // Only the appearance namespace's color-scheme key is served; any other key gets a NotFound
    // error. After sendErrorReply, QtDBus sends the error and ignores the returned value.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        const QString notFound = QStringLiteral("org.freedesktop.portal.Error.NotFound");
        if (nameSpace != QStringLiteral("org.freedesktop.appearance")
            || key != QStringLiteral("color-scheme")) {
            sendErrorReply(notFound, QStringLiteral("Requested setting not found"));
            return {};
        }
        switch (FAnswer) {
        case paWrapped:
            // The number is nested in two variants, the shape the portal's Read gives.
            return QDBusVariant(QVariant::fromValue(QDBusVariant(FValue)));
        case paPlain:
            return QDBusVariant(FValue);
        case paText:
            return QDBusVariant(QVariant::fromValue(QDBusVariant(QString::number(FValue))));
        case paError:
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                QStringLiteral("Not for you"));
            return {};
        case paSilent:
            // The reply is delayed and never sent, so the caller waits until its own limit (300 ms
            // in these tests) runs out.
            setDelayedReply(true);
            return {};
        }
        return {};
    }

private:
    TPortalAnswer FAnswer;
    uint FValue;
};

// Serves a fake portal on the bus from a thread of its own: the code under test blocks the
// main thread while it waits for the answer.
class TPortalService
{
public:
    // The portal is moved to its own thread before it is registered, so QtDBus runs its slots on
    // that thread while the main thread sits in the blocking call; the named connection is
    // separate from the one the code under test opens.
    TPortalService(const QString &busAddress, TPortalAnswer answer, uint value)
        : FPortal(std::make_unique<TFakePortal>(answer, value))
    {
        FPortal->moveToThread(&FThread);
        FThread.start();
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, ConnectionName);
        FRegistered = bus.isConnected()
            && bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))
            && bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), FPortal.get(),
                QDBusConnection::ExportAllSlots);
    }

    ~TPortalService()
    {
        // The connection is closed before the thread stops, so no call can arrive for a portal
        // whose thread has ended.
        QDBusConnection::disconnectFromBus(ConnectionName);
        FThread.quit();
        FThread.wait();
    }

    bool Registered() const { return FRegistered; }

private:
    static inline const QString ConnectionName = QStringLiteral("fake-portal");
    QThread FThread;
    std::unique_ptr<TFakePortal> FPortal;
    bool FRegistered = false;
};

struct TPortalCase
{
    const char *Name;
    TPortalAnswer Answer;
    uint Value;
    std::optional<bool> Expected;
};

void PrintTo(const TPortalCase &c, std::ostream *os)
{
    *os << c.Name;
}

class PortalTest : public ::testing::TestWithParam<TPortalCase>
{
};

TEST_P(PortalTest, ReadsTheColourScheme)
{
    const TPortalCase &c = GetParam();
    TPrivateBus bus;
    if (bus.Address().isEmpty())
        GTEST_SKIP() << "dbus-daemon is not available";
    TPortalService portal(bus.Address(), c.Answer, c.Value);
    ASSERT_TRUE(portal.Registered());
    // Each case gets a fresh daemon and portal, and 300 ms bounds how long the read may wait.
    EXPECT_EQ(PortalPrefersDark(bus.Address(), 300), c.Expected);
}

// Only a doubly or singly wrapped 1 (dark) or 2 (light) gives an answer; 0, an unknown number, a
// text, an error and silence all give none.
INSTANTIATE_TEST_SUITE_P(Answers, PortalTest,
    ::testing::Values(TPortalCase {"Dark", paWrapped, 1, true},
        TPortalCase {"Light", paWrapped, 2, false},
        TPortalCase {"NoPreference", paWrapped, 0, std::nullopt},
        TPortalCase {"UnknownValue", paWrapped, 7, std::nullopt},
        TPortalCase {"SingleVariant", paPlain, 1, true},
        TPortalCase {"TextValue", paText, 1, std::nullopt},
        TPortalCase {"Error", paError, 1, std::nullopt},
        TPortalCase {"NoAnswer", paSilent, 1, std::nullopt}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PortalTest, BusWithoutPortal)
{
    TPrivateBus bus;
    if (bus.Address().isEmpty())
        GTEST_SKIP() << "dbus-daemon is not available";
    // A working bus on which no one owns the portal's name gives no answer.
    EXPECT_EQ(PortalPrefersDark(bus.Address(), 300), std::nullopt);
}

TEST(PortalTest, NoBus)
{
    QTemporaryDir folder;
    // Neither a socket path that does not exist nor an empty address gives an answer.
    const QString missing = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("bus"));
    EXPECT_EQ(PortalPrefersDark(missing, 300), std::nullopt);
    EXPECT_EQ(PortalPrefersDark(QString(), 300), std::nullopt);
}

// gsettings run against a schema and a key file of the test's own, so neither the machine's
// schemas nor the developer's settings play a part.
class TGnomeSettings
{
public:
    // Schema: the interface schema to install, empty for none.
    TGnomeSettings(const QString &schema, const QString &keyFile)
    {
        const QDir root(FFolder.path());
        for (const char *sub : {"schemas", "data", "config/glib-2.0/settings"})
            root.mkpath(QString::fromLatin1(sub));
        // The key file backend reads this file below XDG_CONFIG_HOME, so the interface section
        // written here is all that gsettings sees.
        WriteFile(root.filePath(QStringLiteral("config/glib-2.0/settings/keyfile")), keyFile);
        if (!schema.isEmpty()) {
            WriteFile(
                root.filePath(QStringLiteral("schemas/org.gnome.desktop.interface.gschema.xml")),
                schema);
            // glib-compile-schemas compiles the XML into the same folder, and Ready is false if it
            // fails. Without a schema there is nothing to compile, so gsettings later finds no
            // interface schema, which is the "NoSchema" case.
            FReady = QProcess::execute(QStringLiteral("glib-compile-schemas"),
                         {root.filePath(QStringLiteral("schemas"))})
                == 0;
        } else {
            FReady = true;
        }
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        FEnvironment.insert(
            QStringLiteral("GSETTINGS_SCHEMA_DIR"), root.filePath(QStringLiteral("schemas")));
        FEnvironment.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("data")));
        FEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        FEnvironment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        FEnvironment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
        // The bus address is removed from the environment so that the gsettings run cannot reach a
        // session bus.
        FEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }

    bool Ready() const { return FReady; }
    const QProcessEnvironment &Environment() const { return FEnvironment; }

private:
    // A failed write is silent here; Ready reflects only the schema compilation.
    static void WriteFile(const QString &path, const QString &text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir FFolder;
    QProcessEnvironment FEnvironment;
    bool FReady = false;
};

// The enum maps the nicks "default", "prefer-dark" and "prefer-light" to 0, 1 and 2, and
// color-scheme defaults to "default".
const QString CurrentSchema = QStringLiteral(
    "<schemalist>\n"
    "  <enum id=\"org.gnome.desktop.GDesktopColorScheme\">\n"
    "    <value nick=\"default\" value=\"0\"/>\n"
    "    <value nick=\"prefer-dark\" value=\"1\"/>\n"
    "    <value nick=\"prefer-light\" value=\"2\"/>\n"
    "  </enum>\n"
    "  <schema id=\"org.gnome.desktop.interface\" path=\"/org/gnome/desktop/interface/\">\n"
    "    <key name=\"color-scheme\" enum=\"org.gnome.desktop.GDesktopColorScheme\">\n"
    "      <default>'default'</default>\n"
    "    </key>\n"
    "    <key name=\"gtk-theme\" type=\"s\"><default>'Adwaita'</default></key>\n"
    "  </schema>\n"
    "</schemalist>\n");

// GNOME before 42 has no colour-scheme key.
const QString OldSchema = QStringLiteral(
    "<schemalist>\n"
    "  <schema id=\"org.gnome.desktop.interface\" path=\"/org/gnome/desktop/interface/\">\n"
    "    <key name=\"gtk-theme\" type=\"s\"><default>'Adwaita'</default></key>\n"
    "  </schema>\n"
    "</schemalist>\n");

struct TGnomeCase
{
    const char *Name;
    const QString *Schema;
    const char *Settings; // the key file's interface section
    std::optional<bool> Expected;
};

void PrintTo(const TGnomeCase &c, std::ostream *os)
{
    *os << c.Name;
}

class GnomeTest : public ::testing::TestWithParam<TGnomeCase>
{
};

TEST_P(GnomeTest, ReadsTheSettings)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty())
        GTEST_SKIP() << "gsettings is not available";
    const TGnomeCase &c = GetParam();
    const TGnomeSettings settings(c.Schema ? *c.Schema : QString(),
        QStringLiteral("[org/gnome/desktop/interface]\n") + QString::fromUtf8(c.Settings));
    ASSERT_TRUE(settings.Ready());
    EXPECT_EQ(GnomePrefersDark(QStringLiteral("gsettings"), settings.Environment()), c.Expected);
}

// prefer-dark gives dark; a gtk-theme ending in "-dark", in any case, gives dark even over
// prefer-light. "Adwaita-darker" does not, and an empty key file, whose defaults are "default" and
// "Adwaita", gives light. Without the color-scheme key the theme name alone decides.
INSTANTIATE_TEST_SUITE_P(Settings, GnomeTest,
    ::testing::Values(
        TGnomeCase {"PreferDark", &CurrentSchema, "color-scheme='prefer-dark'\n", true},
        TGnomeCase {"DefaultsAreLight", &CurrentSchema, "", false},
        TGnomeCase {"DarkThemeName", &CurrentSchema,
            "color-scheme='default'\ngtk-theme='Adwaita-dark'\n", true},
        TGnomeCase {"DarkThemeOverPreferLight", &CurrentSchema,
            "color-scheme='prefer-light'\ngtk-theme='Yaru-DARK'\n", true},
        TGnomeCase {
            "ThemeNameOnlyContainingDark", &CurrentSchema, "gtk-theme='Adwaita-darker'\n", false},
        TGnomeCase {"OldGnomeDarkTheme", &OldSchema, "gtk-theme='Arc-Dark'\n", true},
        TGnomeCase {"OldGnomeLightTheme", &OldSchema, "gtk-theme='Arc'\n", false},
        TGnomeCase {"NoSchema", nullptr, "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(GnomeTest, MissingOrFailingToolGivesNothing)
{
    const TGnomeSettings settings(CurrentSchema, {});
    // One path cannot be started and "false" runs but exits with a failure, and neither gives an
    // answer.
    for (const char *program : {"/nonexistent/gsettings", "false"})
        EXPECT_EQ(
            GnomePrefersDark(QString::fromLatin1(program), settings.Environment()), std::nullopt)
            << program;
}

TEST(GnomeTest, ParsesQuotedStrings)
{
    // Both quote styles are accepted, with the trailing newline dropped; two quotes around nothing
    // give an empty string rather than none, while a missing closing quote, an unquoted word or no
    // output gives none.
    const struct
    {
        const char *Output;
        std::optional<QString> Expected;
    } cases[] = {
        {"'prefer-dark'\n", QStringLiteral("prefer-dark")},
        {"\"it's\"\n", QStringLiteral("it's")},
        {"''\n", QString()},
        {"prefer-dark\n", std::nullopt},
        {"'\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseGSettingsString(QByteArray(c.Output)), c.Expected) << c.Output;
}

} // namespace

#include "DesktopAppearanceTest.moc"
