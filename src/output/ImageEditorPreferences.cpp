// SPDX-License-Identifier: MIT
#include "output/ImageEditorPreferences.h"

#include "foundation/SettingsRecords.h"
#include "foundation/Translate.h"
#include "output/ImageEditorCommand.h"

// Detection runs on every call, and only when the user never customized the editor, gave no
// caption, and stored either no command or the standard one in any case. The Pinta caption is
// chosen only when detection finds something other than the standard command, so a command the
// user typed without a caption gets the default-app caption.
TImageEditorPreferences GetImageEditorPreferences(const TWindowsSettings &settings)
{
    TImageEditorPreferences preferences {settings.ImageEditorCaption, settings.ImageEditorCommand};
    const QString standard = QString::fromLatin1(DefaultImageEditorCommand);
    bool otherThanStandard = false;
    if (!settings.ImageEditorCustomized && preferences.Caption.isEmpty()
        && (preferences.CommandLine.isEmpty()
            || preferences.CommandLine.compare(standard, Qt::CaseInsensitive) == 0)) {
        preferences.CommandLine = DetectDefaultImageEditorCommand();
        otherThanStandard = preferences.CommandLine.compare(standard, Qt::CaseInsensitive) != 0;
    }
    if (preferences.Caption.isEmpty())
        preferences.Caption = otherThanStandard
            ? Translate(QStringLiteral("Edit in Pinta"), QStringLiteral("Capturo.edit-in-paint-net"))
            : Translate(
                QStringLiteral("Edit in default app"), QStringLiteral("Capturo.edit-in-paint"));
    return preferences;
}
