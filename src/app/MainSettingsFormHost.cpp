// SPDX-License-Identifier: MIT
#include "app/MainSettingsFormHost.h"

#include "app/MainForm.h"
#include "app/settings/AboutPage.h"
#include "app/settings/SettingsForm.h"
#include "foundation/ColorScheme.h"
#include "foundation/TranslationEngine.h"
#include "output/VersionCheck.h"

namespace {

// The dialog with its host, which lives exactly as long.
class THostedSettingsForm : public TSettingsForm
{
public:
    THostedSettingsForm(std::unique_ptr<TMainSettingsFormHost> host, QWidget *parent)
        : TSettingsForm(*host, parent)
        , FHost(std::move(host))
    {
    }

private:
    std::unique_ptr<TMainSettingsFormHost> FHost;
};

} // namespace

const TWindowsSettings &TMainSettingsFormHost::WindowsSettings() const
{
    return FMain.WindowsSettings();
}

void TMainSettingsFormHost::ApplyWindowsSettings(const TWindowsSettings &settings)
{
    FMain.ApplyWindowsSettings(settings);
}

void TMainSettingsFormHost::RestoreDefaultSettings()
{
    FMain.RestoreDefaultSettings();
}

int TMainSettingsFormHost::StoredColorMode() const
{
    bool ok = false;
    const int mode = FMain.Setting_Load(QString::fromLatin1(ColorModeSettingName), QStringLiteral("1")).toInt(&ok);
    return ok ? mode : 1;
}

void TMainSettingsFormHost::ApplyColorMode(int mode)
{
    SetColorMode(mode, FMain.InstallKind() == ikSuite, FMain.IPCMode(),
        [this](const QString &name, const QString &value) { FMain.Setting_Save(name, value); });
}

bool TMainSettingsFormHost::SuiteDecides() const
{
    return FMain.InstallKind() == ikSuite || FMain.IPCMode();
}

QString TMainSettingsFormHost::CurrentLanguage() const
{
    return static_cast<const ISettingsEffects &>(FMain).CurrentLanguage();
}

QStringList TMainSettingsFormHost::KnownLanguages() const
{
    return RegisteredLanguageNames();
}

bool TMainSettingsFormHost::DevelopmentMode() const
{
    return FMain.IsDevelopmentMode();
}

std::unique_ptr<QDialog> TMainSettingsFormHost::CreateDialog(TMainForm &main)
{
    auto dialog = std::make_unique<THostedSettingsForm>(
        std::make_unique<TMainSettingsFormHost>(main), &main);
    // The About page asks the service host itself, in the background, with its own short
    // time-outs; a build without a web address has none to ask.
    dialog->About()->SetWebAddress(main.WebAddress());
    dialog->About()->FetchLatestVersion = []() -> std::optional<QString> {
        const QString latest = ::FetchLatestVersion();
        if (latest.isEmpty())
            return std::nullopt;
        return latest;
    };
    // A language the companion suite switches to while the dialog is open reaches it too.
    QObject::connect(
        &main, &TMainForm::LanguageChanged, dialog.get(), &TSettingsForm::UI_SetStrings);
    return dialog;
}
