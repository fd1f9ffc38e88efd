// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorHost.h"

#include <QTemporaryDir>

// The program around the editor window in tests: settings the test sets, no main window.
class TTestEditorHost : public IEditorHost
{
public:
    TTestEditorHost()
    {
        Settings.ScreenshotDefaults = TScreenshotDefaults::Defaults();
        // Automatic and quick saves land here, never in the user's pictures.
        Settings.ScreenshotSaveDirectory = SaveFolder.path() + u'/';
    }

    const TWindowsSettings &WindowsSettings() const override { return Settings; }
    bool IsTerminating() const override { return false; }
    QWidget *MainWindowWidget() const override { return nullptr; }
    QString WatermarkText() const override { return QStringLiteral("capturo.example"); }

    QTemporaryDir SaveFolder;
    TWindowsSettings Settings;
};
