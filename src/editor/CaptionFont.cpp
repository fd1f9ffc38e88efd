// SPDX-License-Identifier: MIT
#include "editor/CaptionFont.h"

#include "drawing/GdipError.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <algorithm>
#include <memory>

// Converts a caption font's stored height, style bits and colour into what the font button, Qt and
// the drawing layer use. Every conversion goes through PixelHeight, so a negative point-derived
// height and a positive cell height of the same magnitude give the same size.
QString TCaptionFont::DefaultName()
{
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

int TCaptionFont::SizeInPoints() const
{
    // Pixels back to points at 96 pixels per inch, rounded to nearest: a height of -32 gives (32 *
    // 72 + 48) / 96 = 24.
    return (PixelHeight() * 72 + 48) / 96;
}

int TCaptionFont::ColorNumber() const
{
    return Color.red() | (Color.green() << 8) | (Color.blue() << 16);
}

QFont TCaptionFont::ToQFont() const
{
    QFont font(Name);
    // The lower bound of 1 keeps a zero height from handing Qt a pixel size of 0.
    font.setPixelSize(std::max(1, PixelHeight()));
    font.setBold((Style & StyleBold) != 0);
    font.setItalic((Style & StyleItalic) != 0);
    font.setUnderline((Style & StyleUnderline) != 0);
    font.setStrikeOut((Style & StyleStrikeout) != 0);
    return font;
}

TGPFont TCaptionFont::ToGPFont() const
{
    IGPFontFamily family;
    try {
        family = std::make_shared<TGPFontFamily>(Name);
    } catch (const EGdipError &) {
        // A family chosen on another machine, or one since removed: measure and draw with the
        // family that stands in for it.
        family = TGPFontFamily::GenericSansSerif();
    }
    return TGPFont(
        family, static_cast<float>(std::max(1, PixelHeight())), Style, TGPUnit::UnitPixel);
}
