// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorHost.h"

class TMainForm;

// Answers the editor window's questions from the main window.
class TMainEditorHost : public IEditorHost
{
public:
    explicit TMainEditorHost(TMainForm &mainForm)
        : FMainForm(mainForm)
    {
    }

    const TWindowsSettings &WindowsSettings() const override;
    bool IsTerminating() const override;
    QWidget *MainWindowWidget() const override;
    QString WatermarkText() const override;

private:
    TMainForm &FMainForm;
};
