// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorHost.h"

// The editor's host for the benchmarks: the default picture options, no main window, a fixed
// watermark; the settings can be changed before the editor is made.
class TBenchHost : public IEditorHost
{
public:
    TBenchHost() { Settings.ScreenshotDefaults = TScreenshotDefaults::Defaults(); }
    const TWindowsSettings &WindowsSettings() const override { return Settings; }
    bool IsTerminating() const override { return false; }
    QWidget *MainWindowWidget() const override { return nullptr; }
    QString WatermarkText() const override { return QStringLiteral("capturo.example"); }
    TWindowsSettings Settings;
};
