// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QString>

class QWidget;

// What the editor window asks of the program that opens it: the settings, whether the program
// is ending, the main window (whose monitor sizes the editor) and the watermark's text.
class IEditorHost
{
public:
    virtual ~IEditorHost() = default;
    virtual const TWindowsSettings &WindowsSettings() const = 0;
    virtual bool IsTerminating() const = 0;
    virtual QWidget *MainWindowWidget() const = 0;
    // The product's web address, or in the companion suite its own name.
    virtual QString WatermarkText() const = 0;
};
