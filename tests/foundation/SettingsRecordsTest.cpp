// SPDX-License-Identifier: MIT
#include "foundation/SettingsRecords.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(SettingsRecords, DefaultsAreTheDocumentedOnes)
{
    const TWindowsSettings settings = TWindowsSettings::Defaults();
    EXPECT_TRUE(settings.AutoSave);
    EXPECT_EQ(settings.ImageEditorCommand, QStringLiteral("xdg-open \"{file}\""));
    EXPECT_TRUE(settings.ImageEditorCaption.isEmpty());
    EXPECT_FALSE(settings.ImageEditorCustomized);
    EXPECT_FALSE(settings.HotkeyEnabled);
    EXPECT_EQ(settings.HotkeyModifiers, 6u);
    EXPECT_EQ(settings.HotkeyKey, 83u);
    // The nested records are compared with their own Defaults, so the outer defaults must be built
    // from them and not from separate values.
    EXPECT_EQ(settings.CaptureDefaults, TCaptureDefaults::Defaults());
    EXPECT_EQ(settings.ScreenshotDefaults, TScreenshotDefaults::Defaults());

    const TScreenshotDefaults picture = TScreenshotDefaults::Defaults();
    EXPECT_EQ(picture.BackgroundIndex, 16);
    EXPECT_EQ(picture.BackgroundWidth, 30);
    // 0x212121 is 2171169 in decimal, the value the PaddingColorNegative case expects after a
    // reset.
    EXPECT_EQ(picture.PaddingColor, 0x212121);
    const TCaptureDefaults capture = TCaptureDefaults::Defaults();
    EXPECT_EQ(capture.FreeAction, caCapture);
    EXPECT_EQ(capture.FreeDelay, 5);
}

TEST(SettingsRecords, DefaultSaveFolderIsCapturoInPictures)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The expected folder is built from the pictures location. Without one the test stops here
    // rather than comparing against a bare "/Capturo/".
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_EQ(TWindowsSettings::Defaults().ScreenshotSaveDirectory,
        pictures + QStringLiteral("/Capturo/"));
}

// Both mutators run on fresh defaults. Stored writes the raw values that Normalize then sees, and
// Expected writes only the fields whose result differs from the defaults.
struct TNormalizeCase
{
    const char *Name;
    std::function<void(TScreenshotDefaults &)> Stored;
    std::function<void(TScreenshotDefaults &)> Expected; // applied to the defaults
};

class ScreenshotDefaultsNormalize : public ::testing::TestWithParam<TNormalizeCase>
{
};

// EXPECT_EQ compares the whole record, so a Normalize that changes any field a case did not touch
// fails that case too.
TEST_P(ScreenshotDefaultsNormalize, ClampsInTableOrder)
{
    TScreenshotDefaults stored = TScreenshotDefaults::Defaults();
    GetParam().Stored(stored);
    stored.Normalize();
    TScreenshotDefaults expected = TScreenshotDefaults::Defaults();
    GetParam().Expected(expected);
    EXPECT_EQ(stored, expected);
}

// The cases bear out these ranges. BackgroundIndex 0..20 and PaddingColor 0..0xFFFFFF fall back to
// their defaults when out of range. BackgroundWidth 0..150, Padding 0..100, CornerRadius
// 0..min(Padding, 100) and ShadowSize 0..min(BackgroundWidth, 50) are clamped to the nearest edge
// instead.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotDefaultsNormalize,
    ::testing::Values(TNormalizeCase {"DefaultsStay", [](auto &) {}, [](auto &) {}},
        TNormalizeCase {"BackgroundAboveRange", [](auto &s) { s.BackgroundIndex = 21; },
            [](auto &s) { s.BackgroundIndex = 16; }},
        TNormalizeCase {"BackgroundBelowRange", [](auto &s) { s.BackgroundIndex = -1; },
            [](auto &s) { s.BackgroundIndex = 16; }},
        TNormalizeCase {"BackgroundEdges", [](auto &s) { s.BackgroundIndex = 20; },
            [](auto &s) { s.BackgroundIndex = 20; }},
        TNormalizeCase {"PaddingColorNegative", [](auto &s) { s.PaddingColor = -1; },
            [](auto &s) { s.PaddingColor = 2171169; }},
        TNormalizeCase {"PaddingColorTooLarge", [](auto &s) { s.PaddingColor = 0x1000000; },
            [](auto &s) { s.PaddingColor = 0x212121; }},
        TNormalizeCase {"PaddingColorWhiteStays", [](auto &s) { s.PaddingColor = 0xFFFFFF; },
            [](auto &s) { s.PaddingColor = 0xFFFFFF; }},
        TNormalizeCase {"CornerLimitedByPadding",
            [](auto &s) {
                // A corner of 50 is cut to the padding of 10, because the radius may not exceed
                // the padding.
                s.Padding = 10;
                s.CornerRadius = 50;
            },
            [](auto &s) {
                s.Padding = 10;
                s.CornerRadius = 10;
            }},
        TNormalizeCase {"CornerLimitedByClampedPadding",
            [](auto &s) {
                // Padding is clamped from 300 to 100 before the corner limit is taken, so the
                // corner is cut from 250 to 100. The limit comes from the clamped padding, not the
                // stored 300.
                s.Padding = 300;
                s.CornerRadius = 250;
            },
            [](auto &s) {
                s.Padding = 100;
                s.CornerRadius = 100;
            }},
        TNormalizeCase {"CornerWithNegativePadding",
            [](auto &s) {
                // The padding of -4 becomes 0, and that zero then caps the corner radius of 3 down
                // to 0.
                s.Padding = -4;
                s.CornerRadius = 3;
            },
            [](auto &s) {
                s.Padding = 0;
                s.CornerRadius = 0;
            }},
        TNormalizeCase {"ShadowLimitedByWidth",
            [](auto &s) {
                // The shadow of 40 is capped at the background width of 20.
                s.BackgroundWidth = 20;
                s.ShadowSize = 40;
            },
            [](auto &s) {
                s.BackgroundWidth = 20;
                s.ShadowSize = 20;
            }},
        TNormalizeCase {"ShadowLimitedToFifty",
            [](auto &s) {
                // The width of 500 is clamped to 150, and the shadow is then capped at min(150,
                // 50) = 50.
                s.BackgroundWidth = 500;
                s.ShadowSize = 80;
            },
            [](auto &s) {
                s.BackgroundWidth = 150;
                s.ShadowSize = 50;
            }},
        // The lower edge of every clamped field stays; one below it does not.
        TNormalizeCase {"LowerEdgesStay",
            [](auto &s) {
                s.BackgroundIndex = 0;
                s.BackgroundWidth = 0;
                s.Padding = 0;
                s.PaddingColor = 0;
                s.CornerRadius = 0;
                s.ShadowSize = 0;
            },
            [](auto &s) {
                s.BackgroundIndex = 0;
                s.BackgroundWidth = 0;
                s.Padding = 0;
                s.PaddingColor = 0;
                s.CornerRadius = 0;
                s.ShadowSize = 0;
            }},
        TNormalizeCase {"PaddingBelowRange", [](auto &s) { s.Padding = -1; },
            [](auto &s) {
                // Raising the padding to 0 also caps the default corner radius at 0, so the
                // expected record sets both fields.
                s.Padding = 0;
                s.CornerRadius = 0;
            }},
        TNormalizeCase {"CornerBelowRange", [](auto &s) { s.CornerRadius = -1; },
            [](auto &s) { s.CornerRadius = 0; }},
        TNormalizeCase {"ShadowBelowRange", [](auto &s) { s.ShadowSize = -1; },
            [](auto &s) { s.ShadowSize = 0; }},
        // The upper edge of every clamped field stays.
        TNormalizeCase {"UpperEdgesStay",
            [](auto &s) {
                s.BackgroundIndex = 20;
                s.BackgroundWidth = 150;
                s.Padding = 100;
                s.PaddingColor = 0xFFFFFF;
                s.CornerRadius = 100;
                s.ShadowSize = 50;
            },
            [](auto &s) {
                s.BackgroundIndex = 20;
                s.BackgroundWidth = 150;
                s.Padding = 100;
                s.PaddingColor = 0xFFFFFF;
                s.CornerRadius = 100;
                s.ShadowSize = 50;
            }},
        TNormalizeCase {"CornerAboveItsOwnLimit",
            [](auto &s) {
                // 101 is above both the padding of 100 and the radius's own upper edge, so the
                // result is 100.
                s.Padding = 100;
                s.CornerRadius = 101;
            },
            [](auto &s) {
                s.Padding = 100;
                s.CornerRadius = 100;
            }},
        TNormalizeCase {"NegativesBecomeZero",
            [](auto &s) {
                s.BackgroundWidth = -1;
                s.ShadowSize = -1;
            },
            [](auto &s) {
                // With the width clamped to 0, the shadow's cap is 0 as well.
                s.BackgroundWidth = 0;
                s.ShadowSize = 0;
            }}),
    [](const auto &info) { return std::string(info.param.Name); });

// Unlike the picture fields, a delay out of range is clamped to the nearer edge and never reset to
// its default. For example 0 becomes 1 and 100 becomes 99.
TEST(SettingsRecords, CaptureDelaysAreClampedToOneToNinetyNine)
{
    const struct
    {
        int Stored;
        int Expected;
    } cases[] = {{0, 1}, {-7, 1}, {1, 1}, {2, 2}, {42, 42}, {98, 98}, {99, 99}, {100, 99}};
    for (const auto &c : cases) {
        TCaptureDefaults capture = TCaptureDefaults::Defaults();
        // Both delays get the same value, so one Normalize call checks that both follow the same
        // 1..99 range.
        capture.FreeDelay = c.Stored;
        capture.WindowDelay = c.Stored;
        capture.Normalize();
        EXPECT_EQ(capture.FreeDelay, c.Expected) << c.Stored;
        EXPECT_EQ(capture.WindowDelay, c.Expected) << c.Stored;
    }
}

TEST(SettingsRecords, EqualitySeesNestedFields)
{
    TWindowsSettings a = TWindowsSettings::Defaults();
    TWindowsSettings b = a;
    EXPECT_EQ(a, b);
    b.ScreenshotDefaults.ShadowSize = 4;
    EXPECT_NE(a, b);
    // Resetting b from a before the second change means each inequality comes from one nested
    // field alone.
    b = a;
    b.CaptureDefaults.WindowAction = caShareOpen;
    EXPECT_NE(a, b);
}

} // namespace
