// SPDX-License-Identifier: MIT
#include "app/MainEditorHost.h"

#include "app/MainForm.h"
#include "app/MainKeyboard.h"
#include "foundation/ProductBranding.h"

#include <QUrl>

const TWindowsSettings &TMainEditorHost::WindowsSettings() const
{
    return FMainForm.WindowsSettings();
}

bool TMainEditorHost::IsTerminating() const
{
    return static_cast<const IMainKeyboardHost &>(FMainForm).IsShuttingDown();
}

QWidget *TMainEditorHost::MainWindowWidget() const
{
    return &FMainForm;
}

QString TMainEditorHost::WatermarkText() const
{
    // Inside the companion suite the picture carries the suite's name rather than an address.
    if (FMainForm.IPCMode())
        return ProductDisplayName();
    return QUrl(FMainForm.ProductWebSite()).host();
}
