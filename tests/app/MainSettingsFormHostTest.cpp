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

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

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

TEST(MainSettingsFormHostTest, AboutPageAsksTheServiceHost)
{
    TLocalHttpsServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Problem().toStdString();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TPrivateUserFolders userFolders(folder.path());
    TIdleEditorFactory editors;
    TMainFormServices services;
    services.EditorFactory = &editors;
    TMainForm form(TCommandLine({QStringLiteral("capturo")}), services);
    form.FormCreate();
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
        settings->About()->CheckButton()->click();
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

} // namespace
