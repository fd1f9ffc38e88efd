// SPDX-License-Identifier: MIT
// The settings dialog as the main window makes it: its About page asks the service host, here a
// real HTTPS server on 127.0.0.1 named through the environment.
#include "app/MainSettingsFormHost.h"
#include "IdleEditor.h"
#include "app/MainForm.h"
#include "app/settings/AboutPage.h"
#include "app/settings/SettingsForm.h"
#include "support/LocalHttpsServer.h"
#include "support/PrivateUserFolders.h"
#include "support/QtWait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class TScopedEnvironment
{
public:
    TScopedEnvironment(const char *name, const QString &value)
        : FName(name)
        , FSaved(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~TScopedEnvironment() { FSaved.isNull() ? qunsetenv(FName) : qputenv(FName, FSaved); }
    TScopedEnvironment(const TScopedEnvironment &) = delete;
    TScopedEnvironment &operator=(const TScopedEnvironment &) = delete;

private:
    const char *FName;
    QByteArray FSaved;
};

// The main window with private folders, as the program makes it.
class TMainWindow
{
public:
    explicit TMainWindow(const QString &webAddress = ProductWebAddress())
        : FUserFolders(FFolder.path())
    {
        TMainFormServices services;
        services.EditorFactory = &FEditors;
        services.WebAddress = webAddress;
        Form = std::make_unique<TMainForm>(TCommandLine({QStringLiteral("capturo")}), services);
        Form->FormCreate();
    }

    std::unique_ptr<TMainForm> Form;

private:
    QTemporaryDir FFolder;
    TPrivateUserFolders FUserFolders;
    TIdleEditorFactory FEditors;
};

// Clicks the About page's check button and waits for the check's end: the button given back.
bool CheckAndWait(TAboutPage &about, int timeoutMs = 30000)
{
    about.CheckButton()->click();
    return WaitUntil([&about] { return about.CheckButton()->isEnabled(); }, timeoutMs);
}

TEST(MainSettingsFormHostTest, AboutPageAsksTheServiceHost)
{
    TLocalHttpsServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Problem().toStdString();
    TMainWindow main;
    TMainForm &form = *main.Form;
    ASSERT_FALSE(form.IsKilled());
    const TScopedEnvironment authority("CAPTURO_CA_FILE", server.CaFile());

    const QString failed
        = QStringLiteral("Failed to retrieve what is the currently latest version!");
    struct TCase
    {
        const char *Name;
        QString Route;
        QString Shown;
    };
    const TCase cases[] = {
        {"newer", QStringLiteral("say/%5B1.3%5D/"), QStringLiteral("Latest version: 1.3")},
        {"older, still named", QStringLiteral("say/%5B1.1%5D/"),
            QStringLiteral("Latest version: 1.1")},
        {"same", QStringLiteral("say/%5B1.2%5D/"), QStringLiteral("This is the latest version.")},
        {"moved", QStringLiteral("redirect/say/%5B1.4%5D/"), QStringLiteral("Latest version: 1.4")},
        {"blanks inside the brackets", QStringLiteral("say/%5B%201.3%20%5D/"), failed},
        {"not found", QStringLiteral("status/404/"), failed},
        {"created, not 200", QStringLiteral("status/201/"), failed},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const TScopedEnvironment address("CAPTURO_SERVICE_ADDRESS", server.Address(c.Route));
        const std::unique_ptr<QDialog> dialog = TMainSettingsFormHost::CreateDialog(form);
        auto *settings = qobject_cast<TSettingsForm *>(dialog.get());
        ASSERT_NE(settings, nullptr);
        QString error;
        settings->About()->ShowError = [&error](const QString &message) { error = message; };
        ASSERT_TRUE(CheckAndWait(*settings->About()));
        if (c.Shown == failed) {
            EXPECT_EQ(error.toStdString(), failed.toStdString()) << "an error box";
            EXPECT_TRUE(settings->About()->LatestVersionLabel()->isHidden()) << "nothing found yet";
        } else {
            EXPECT_TRUE(error.isEmpty());
            EXPECT_EQ(settings->About()->LatestVersionLabel()->text().toStdString(),
                c.Shown.toStdString());
        }
        EXPECT_TRUE(settings->About()->CheckButton()->isEnabled()) << "given back after the check";
    }
}

// A server that answers one byte at a time never lets an idle time-out run out. The check runs
// in the background: the dialog goes on handling events meanwhile, and the check still ends, with
// the failure, by its own deadline.
TEST(MainSettingsFormHostTest, AboutCheckLeavesTheDialogUsableWhileTheServerTrickles)
{
    TLocalHttpsServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Problem().toStdString();
    TMainWindow main;
    ASSERT_FALSE(main.Form->IsKilled());
    const TScopedEnvironment authority("CAPTURO_CA_FILE", server.CaFile());
    const TScopedEnvironment address(
        "CAPTURO_SERVICE_ADDRESS", server.Address(QStringLiteral("trickle/200/")));
    const std::unique_ptr<QDialog> dialog = TMainSettingsFormHost::CreateDialog(*main.Form);
    auto *settings = qobject_cast<TSettingsForm *>(dialog.get());
    ASSERT_NE(settings, nullptr);
    TAboutPage &about = *settings->About();
    QStringList errors;
    about.ShowError = [&errors](const QString &message) { errors.append(message); };

    // A timer of the dialog's thread that fires while the check waits for the server.
    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = about.IsCheckRunning(); });
    about.CheckButton()->click();
    EXPECT_TRUE(about.IsCheckRunning()) << "the click came back before the answer";
    EXPECT_FALSE(about.CheckButton()->isEnabled()) << "no second check meanwhile";
    EXPECT_TRUE(WaitUntil([&] { return timerFired; }, 2000))
        << "events are handled while the server trickles";
    about.CheckButton()->click(); // disabled: nothing
    EXPECT_TRUE(errors.isEmpty());

    // The deadline ends it; the bound here only catches a check that never ends.
    ASSERT_TRUE(WaitUntil([&] { return !about.IsCheckRunning(); }, 60000))
        << "a trickling answer must not hold the check forever";
    EXPECT_TRUE(about.CheckButton()->isEnabled());
    EXPECT_EQ(errors,
        QStringList {QStringLiteral("Failed to retrieve what is the currently latest version!")});
    EXPECT_TRUE(about.LatestVersionLabel()->isHidden());
}

// A build without a web address links to no site and asks no service: the page hides the site's
// link, the Support Us button and the check.
TEST(MainSettingsFormHostTest, AboutPageWithoutAWebAddressHidesItsLinksAndTheCheck)
{
    struct TCase
    {
        const char *Name;
        QString Address;
        bool Shown;
    };
    for (const TCase &c : {TCase {"the build's address", ProductWebAddress(), true},
             TCase {"no address", QString(), false}}) {
        SCOPED_TRACE(c.Name);
        TMainWindow main(c.Address);
        ASSERT_FALSE(main.Form->IsKilled());
        const std::unique_ptr<QDialog> dialog = TMainSettingsFormHost::CreateDialog(*main.Form);
        auto *settings = qobject_cast<TSettingsForm *>(dialog.get());
        ASSERT_NE(settings, nullptr);
        TAboutPage &about = *settings->About();
        EXPECT_EQ(about.CheckButton()->isVisibleTo(&about), c.Shown);
        EXPECT_EQ(about.SupportButton()->isVisibleTo(&about), c.Shown);
        EXPECT_EQ(about.WebSiteLabel()->isVisibleTo(&about), c.Shown);
        if (c.Shown) {
            EXPECT_TRUE(about.WebSiteLabel()->text().contains(c.Address));
        }
        bool asked = false;
        about.FetchLatestVersion = [&asked]() -> std::optional<QString> {
            asked = true;
            return std::nullopt;
        };
        about.ShowError = [](const QString &) {};
        about.CheckVersion();
        EXPECT_EQ(about.IsCheckRunning(), c.Shown);
        WaitUntil([&] { return !about.IsCheckRunning(); }, 10000);
        EXPECT_EQ(asked, c.Shown);
    }
}

} // namespace
