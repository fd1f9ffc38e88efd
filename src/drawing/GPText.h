// SPDX-License-Identifier: MIT
#pragma once

#include "drawing/GdipTypes.h"

#include <QFont>
#include <QString>

#include <utility>
#include <vector>

enum TGPFontStyle : int
{
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};
enum class TGPStringAlignment
{
    StringAlignmentNear,
    StringAlignmentCenter,
    StringAlignmentFar
};
enum class TGPHotkeyPrefix
{
    HotkeyPrefixNone,
    HotkeyPrefixShow,
    HotkeyPrefixHide
};
enum TGPStringFormatFlags : int
{
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsNoFitBlackBox = 0x0004,
    StringFormatFlagsMeasureTrailingSpaces = 0x0800,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsLineLimit = 0x2000,
    StringFormatFlagsNoClip = 0x4000
};

class TGPFontFamily : public TGdiplusBase
{
public:
    // Raises FontFamilyNotFound when no installed family has that name.
    explicit TGPFontFamily(const QString &name);
    static IGPFontFamily GenericSansSerif();
    static IGPFontFamily GenericSerif();
    static IGPFontFamily GenericMonospace();

    const QString &GetFamilyName() const { return FName; }

private:
    QString FName;
};

class TGPFont : public TGdiplusBase
{
public:
    TGPFont(const QString &familyName, float emSize, int style = FontStyleRegular,
        TGPUnit unit = TGPUnit::UnitPoint);
    TGPFont(const IGPFontFamily &family, float emSize, int style = FontStyleRegular,
        TGPUnit unit = TGPUnit::UnitPoint);

    IGPFontFamily GetFamily() const { return FFamily; }
    float GetSize() const { return FSize; }
    int GetStyle() const { return FStyle; }
    TGPUnit GetUnit() const { return FUnit; }
    // The em size in pixels of a 96-DPI surface.
    float GetPixelSize() const;
    // Line spacing in pixels.
    float GetHeight() const;
    // A Qt font for the layout device of this layer (96 DPI, see GPTextLayout).
    QFont ToQFont() const;

private:
    IGPFontFamily FFamily;
    float FSize;
    int FStyle;
    TGPUnit FUnit;
};

struct TGPCharacterRange
{
    int First = 0;
    int Length = 0;
};

class TGPStringFormat : public TGdiplusBase
{
public:
    explicit TGPStringFormat(int flags = 0)
        : FFlags(flags)
    {
    }
    // The default format pads the measured box by a sixth of the em on each side; the
    // typographic one measures the glyphs alone and does not clip.
    static IGPStringFormat GenericDefault();
    static IGPStringFormat GenericTypographic();
    IGPStringFormat Clone() const;

    void SetAlignment(TGPStringAlignment a) { FAlign = a; }
    TGPStringAlignment GetAlignment() const { return FAlign; }
    void SetLineAlignment(TGPStringAlignment a) { FLineAlign = a; }
    TGPStringAlignment GetLineAlignment() const { return FLineAlign; }
    void SetFormatFlags(int flags) { FFlags = flags; }
    int GetFormatFlags() const { return FFlags; }
    void SetHotkeyPrefix(TGPHotkeyPrefix p) { FHotkeyPrefix = p; }
    TGPHotkeyPrefix GetHotkeyPrefix() const { return FHotkeyPrefix; }
    void SetMeasurableCharacterRanges(std::vector<TGPCharacterRange> ranges);
    const std::vector<TGPCharacterRange> &GetMeasurableCharacterRanges() const { return FRanges; }
    bool IsTypographic() const { return FTypographic; }

private:
    TGPStringAlignment FAlign = TGPStringAlignment::StringAlignmentNear;
    TGPStringAlignment FLineAlign = TGPStringAlignment::StringAlignmentNear;
    int FFlags = 0;
    TGPHotkeyPrefix FHotkeyPrefix = TGPHotkeyPrefix::HotkeyPrefixNone;
    std::vector<TGPCharacterRange> FRanges;
    bool FTypographic = false;
};
