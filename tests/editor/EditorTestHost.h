// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorHost.h"

// The program around the editor window in tests: settings the test sets, no main window.
class TTestEditorHost : public IEditorHost
{
public:
    TTestEditorHost() { Settings.ScreenshotDefaults = TScreenshotDefaults::Defaults(); }

    const TWindowsSettings &WindowsSettings() const override { return Settings; }
    bool IsTerminating() const override { return false; }
    QWidget *MainWindowWidget() const override { return nullptr; }
    QString WatermarkText() const override { return QStringLiteral("capturo.example"); }

    TWindowsSettings Settings;
};
