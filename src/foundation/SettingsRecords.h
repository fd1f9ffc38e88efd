// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

// What a capture tile does when clicked. Stored as its number, so the order is fixed.
enum TCaptureAction : quint8
{
    caCapture = 0, // capture at once
    caDelay = 1, // capture after the delay
    caShortcut = 2, // wait for the capture shortcut
    caOptions = 3, // open the capture options
    caShareCopy = 4, // capture, upload and copy the link
    caShareOpen = 5 // capture, upload and open the link
};

// What happens with a capture's share link; travels with the capture to the editor.
enum TCaptureShareAction : quint8
{
    csaNone = 0,
    csaCopyURL = 1,
    csaOpenURL = 2
};

// The command template used when the user has not chosen an external editor: the desktop's own
// image application. "{file}" stands for the image file.
inline constexpr const char *DefaultImageEditorCommand = "xdg-open \"{file}\"";

// The capture tiles' actions and delays: "Free" is the rectangle capture, "Window" the window
// capture.
struct TCaptureDefaults
{
    static constexpr int MinDelay = 1;
    static constexpr int MaxDelay = 99;

    TCaptureAction FreeAction = caCapture;
    TCaptureAction WindowAction = caCapture;
    int FreeDelay = 5; // seconds
    int WindowDelay = 5; // seconds

    static TCaptureDefaults Defaults();
    void Normalize();

    bool operator==(const TCaptureDefaults &other) const = default;
};

// The picture options a new capture starts with.
struct TScreenshotDefaults
{
    static constexpr int DefaultBackgroundIndex = 16; // "Rainbow aurora"
    static constexpr int MaxBackgroundIndex = 20;
    static constexpr int MaxBackgroundWidth = 150;
    static constexpr int MaxPadding = 100;
    static constexpr int DefaultPaddingColor = 0x212121;
    static constexpr int MaxCornerRadius = 100;
    static constexpr int MaxShadowSize = 50;

    bool ApplyBackground = true;
    int BackgroundIndex = DefaultBackgroundIndex;
    int BackgroundWidth = 30; // pixels
    int Padding = 3; // pixels
    int PaddingColor = DefaultPaddingColor; // 0x00BBGGRR
    bool PaddingRainbow = false;
    int CornerRadius = 3; // pixels
    int ShadowSize = 3; // pixels
    bool AutoCrop = true;

    static TScreenshotDefaults Defaults();
    // Field by field in declaration order: the corner radius is limited by the padding and the
    // shadow by the background width, each after that one was clamped itself.
    void Normalize();

    bool operator==(const TScreenshotDefaults &other) const = default;
};

// The user's settings as a whole.
struct TWindowsSettings
{
    bool AutoSave = true;
    QString ScreenshotSaveDirectory; // ends with "/"
    QString ImageEditorCaption; // empty: chosen from the command
    QString ImageEditorCommand;
    bool ImageEditorCustomized = false;
    bool AutoRedact = false;
    bool NoWatermark = false;
    bool NoHints = false;
    bool NoConfirmations = false;
    QString LanguageName; // empty: the language chosen at start
    TScreenshotDefaults ScreenshotDefaults;
    TCaptureDefaults CaptureDefaults;
    bool StartWithWindows = false; // start when the user logs in
    bool KeepRunningInTray = false;
    bool HotkeyEnabled = false;
    quint32 HotkeyModifiers = 6; // bits: 1 Alt, 2 Ctrl, 4 Shift, 8 Super
    quint32 HotkeyKey = 83; // virtual-key code, "S"

    static TWindowsSettings Defaults();

    bool operator==(const TWindowsSettings &other) const = default;
};

// "Capturo/" in the user's Pictures folder; the Desktop folder when there is no Pictures
// folder, and the home folder when there is neither. Ends with "/".
QString DefaultScreenshotSaveDirectory();
