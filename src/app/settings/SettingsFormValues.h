// SPDX-License-Identifier: MIT
#pragma once

#include "foundation/SettingsRecords.h"

#include <QString>

#include <optional>

// The pages of the settings dialog, in the order of their tab buttons.
enum class TSettingsPage
{
    General,
    CaptureDefaults,
    EditorDefaults,
    About
};

// What the settings dialog's controls hold when Save is pressed, as plain values.
struct TSettingsFormValues
{
    TCaptureAction FreeAction = caCapture;
    TCaptureAction WindowAction = caCapture;
    // The delay fields as typed.
    QString FreeDelayText;
    QString WindowDelayText;

    TScreenshotDefaults ScreenshotDefaults;

    bool AutoSave = true;
    bool NoWatermark = false;
    bool NoHints = false;
    bool NoConfirmations = false;
    bool AutoRedact = false;
    // The language list is shown and an entry chosen.
    bool LanguageListVisible = false;
    QString SelectedLanguage;

    bool StartWithWindows = false;
    bool KeepRunningInTray = false;
    bool HotkeyChecked = false;
    // The modifier list's entry (its index is the modifier bits) and the key list's code; -1
    // when no entry is chosen.
    int ModifierEntry = -1;
    int KeyCode = -1;

    // The external editor's fields as typed, and as they were shown when the dialog was filled.
    QString EditorCaption;
    QString EditorCommand;
    QString DisplayedEditorCaption;
    QString DisplayedEditorCommand;

    QString SaveDirectory;
    // 1 automatic, 2 always dark, 3 never dark.
    int ColorMode = 1;
};

// The field a refusal puts the focus into.
enum class TSettingsField
{
    None,
    FreeDelay,
    WindowDelay,
    Modifiers,
    Keys,
    EditorCommand
};

// Why Save was refused: the message, the page to show and the field to focus.
struct TSettingsRefusal
{
    TSettingsPage Page = TSettingsPage::General;
    QString Message;
    TSettingsField Field = TSettingsField::None;
};

// The record Save hands over, or the first refusal of the checks (delays, hotkey, editor
// command), in the order the dialog makes them. Current is the settings in force. The save
// folder is taken as typed (made absolute and checked when it is applied).
struct TSettingsFromForm
{
    std::optional<TWindowsSettings> Settings;
    std::optional<TSettingsRefusal> Refusal;
};
TSettingsFromForm SettingsFromForm(const TSettingsFormValues &values, const TWindowsSettings &current);

// The save folder as it is stored: trimmed, a leading "~" expanded to the home folder, the
// default when empty, absolute, ending in "/".
QString NormalizedSaveDirectory(const QString &typed);
