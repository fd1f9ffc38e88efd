// SPDX-License-Identifier: MIT
#include "drawing/GdipTypes.h"
#include "drawing/GdipError.h"

#include <gtest/gtest.h>

TEST(GdipTypesTest, MakeColorPacksAlphaRedGreenBlue)
{
    // The four-argument form takes alpha, red, green, blue and packs them as 0xAARRGGBB; the
    // quint8 casts pick the three-argument form, which supplies alpha 0xFF.
    EXPECT_EQ(MakeColor(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    EXPECT_EQ(MakeColor(quint8(0x34), quint8(0x56), quint8(0x78)), 0xFF345678u);
    EXPECT_EQ(GetAlpha(0x80FF0000u), 0x80);
    EXPECT_EQ(GetRed(0x80FF0000u), 0xFF);
}

TEST(GdipTypesTest, InterfaceColourSwapsRedAndBlue)
{
    // 0x00BBGGRR: the border swatch 0x4878FF is red FF, green 78, blue 48.
    EXPECT_EQ(MakeColor(TColor(0x4878FF)), 0xFFFF7848u);
    // A second argument replaces the default 0xFF alpha, here with 0x40.
    EXPECT_EQ(MakeColor(TColor(0x4878FF), 0x40), 0x40FF7848u);
    // ColorToTColor drops the alpha and swaps the channels back, so the round trip returns the
    // original swatch value.
    EXPECT_EQ(ColorToTColor(0xFFFF7848u), TColor(0x4878FF));
}

TEST(GdipErrorTest, MessagesCarryTheStatusText)
{
    const struct
    {
        TGPStatus Status;
        const char *Text;
    } cases[] = {
        {TGPStatus::GenericError, "(GDI+ Error) Generic Error"},
        {TGPStatus::InvalidParameter,
            "(GDI+ Error) One of the arguments passed to the method was not valid"},
        {TGPStatus::WrongState, "(GDI+ Error) The object is in an invalid state"},
        {TGPStatus::FontFamilyNotFound, "(GDI+ Error) The specified font family cannot be found"},
        {TGPStatus::ProfileNotFound,
            "(GDI+ Error) The color profile required to save an image "
            "in CMYK format was not found"},
    };
    for (const auto &c : cases) {
        // Each message is the "(GDI+ Error) " prefix plus the status text, and what() must return
        // the same text as the Latin-1 literal.
        const EGdipError error(c.Status);
        EXPECT_EQ(error.Message(), QString::fromLatin1(c.Text));
        EXPECT_EQ(error.Status(), c.Status);
        EXPECT_STREQ(error.what(), c.Text);
    }
}

TEST(GdipErrorTest, SystemAndUnknownStatuses)
{
    // For Win32Error the given system message follows "Win32 Error: ".
    EXPECT_EQ(EGdipError(TGPStatus::Win32Error, QStringLiteral("Permission denied")).Message(),
        QStringLiteral("(GDI+ Error) Win32 Error: Permission denied"));
    // A number with no known status gets a generic text that names the number.
    EXPECT_EQ(GdipStatusText(22), QStringLiteral("Unknown error: 22"));
    // GdipCheck lets Ok pass and turns Aborted into an EGdipError.
    EXPECT_NO_THROW(GdipCheck(TGPStatus::Ok));
    EXPECT_THROW(GdipCheck(TGPStatus::Aborted), EGdipError);
}
