// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings/SettingsFormHost.h"

#include <memory>

class QDialog;
class TMainForm;

// The settings dialog's view of the main window.
class TMainSettingsFormHost : public ISettingsFormHost
{
public:
    explicit TMainSettingsFormHost(TMainForm &main)
        : FMain(main)
    {
    }

    const TWindowsSettings &WindowsSettings() const override;
    void ApplyWindowsSettings(const TWindowsSettings &settings) override;
    void RestoreDefaultSettings() override;
    int StoredColorMode() const override;
    void ApplyColorMode(int mode) override;
    bool SuiteDecides() const override;
    QString CurrentLanguage() const override;
    QStringList KnownLanguages() const override;
    bool DevelopmentMode() const override;

    // The dialog for the main window's settings tile, owning its host.
    static std::unique_ptr<QDialog> CreateDialog(TMainForm &main);

private:
    TMainForm &FMain;
};
