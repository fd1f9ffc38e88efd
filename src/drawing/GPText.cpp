// SPDX-License-Identifier: MIT
#include "drawing/GPText.h"

#include "drawing/GPTextLayout.h"
#include "drawing/GdipError.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

namespace {

// Asks QFontInfo which installed family Qt actually picks for the alias and style hint. The
// constructor then looks that name up again in the font database.
IGPFontFamily GenericFamily(QFont::StyleHint hint, const char *alias)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw EGdipError(TGPStatus::GdiplusNotInitialized);
    QFont font(QString::fromLatin1(alias));
    font.setStyleHint(hint);
    return std::make_shared<TGPFontFamily>(QFontInfo(font).family());
}

} // namespace

TGPFontFamily::TGPFontFamily(const QString &name)
{
    // Qt's font database lives in the GUI application object.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw EGdipError(TGPStatus::GdiplusNotInitialized);
    // Qt would silently substitute another family; callers rely on hearing about it.
    for (const QString &family : QFontDatabase::families()) {
        // The match ignores case, but the stored name is the database's own spelling.
        if (family.compare(name, Qt::CaseInsensitive) == 0) {
            FName = family;
            return;
        }
    }
    throw EGdipError(TGPStatus::FontFamilyNotFound);
}

IGPFontFamily TGPFontFamily::GenericSansSerif()
{
    return GenericFamily(QFont::SansSerif, "sans-serif");
}
IGPFontFamily TGPFontFamily::GenericSerif()
{
    return GenericFamily(QFont::Serif, "serif");
}
IGPFontFamily TGPFontFamily::GenericMonospace()
{
    return GenericFamily(QFont::Monospace, "monospace");
}

TGPFont::TGPFont(const QString &familyName, float emSize, int style, TGPUnit unit)
    : TGPFont(std::make_shared<TGPFontFamily>(familyName), emSize, style, unit)
{
}

TGPFont::TGPFont(const IGPFontFamily &family, float emSize, int style, TGPUnit unit)
    : FFamily(family)
    , FSize(emSize)
    , FStyle(style)
    , FUnit(unit)
{
    // Writing the test as !(emSize > 0) also rejects NaN. The display unit is refused because
    // GetPixelSize has no conversion for it.
    if (!family || !(emSize > 0) || unit == TGPUnit::UnitDisplay)
        throw EGdipError(TGPStatus::InvalidParameter);
}

// Converts the em size to pixels at 96 DPI. For example, 12 points give 12 * 96 / 72 = 16 pixels,
// and 300 document units (1/300 inch each) give 96 pixels. Pixel and any other unit pass through
// unchanged.
float TGPFont::GetPixelSize() const
{
    switch (FUnit) {
    case TGPUnit::UnitPoint:
        return FSize * 96.0f / 72.0f;
    case TGPUnit::UnitInch:
        return FSize * 96.0f;
    case TGPUnit::UnitDocument:
        return FSize * 96.0f / 300.0f;
    case TGPUnit::UnitMillimeter:
        return FSize * 96.0f / 25.4f;
    default:
        return FSize;
    }
}

QFont TGPFont::ToQFont() const
{
    QFont font(FFamily->GetFamilyName());
    // Point sizes keep the fractional pixel size that setPixelSize would round away.
    font.setPointSizeF(GetPixelSize() * 72.0 / 96.0);
    // Style bits combine, so style 3 (bold plus italic) sets both flags.
    font.setBold(FStyle & FontStyleBold);
    font.setItalic(FStyle & FontStyleItalic);
    font.setUnderline(FStyle & FontStyleUnderline);
    font.setStrikeOut(FStyle & FontStyleStrikeout);
    font.setKerning(true);
    // Unhinted outlines keep widths proportional to the size, so measuring scales.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

float TGPFont::GetHeight() const
{
    // The spacing of laid-out lines, which Qt may round, rather than the font's own figure.
    return float(
        TGPTextLayout(QStringLiteral("X"), *this, QRectF(), nullptr).BoundingBox().height());
}

IGPStringFormat TGPStringFormat::GenericDefault()
{
    return std::make_shared<TGPStringFormat>();
}

IGPStringFormat TGPStringFormat::GenericTypographic()
{
    // No clipping and whole lines only. The typographic mark also removes the one-sixth-em padding
    // in TGPTextLayout.
    auto format = std::make_shared<TGPStringFormat>(
        StringFormatFlagsNoClip | StringFormatFlagsLineLimit | StringFormatFlagsNoFitBlackBox);
    format->FTypographic = true;
    return format;
}

IGPStringFormat TGPStringFormat::Clone() const
{
    // Copies every field, including the typographic mark that the flags alone cannot carry.
    auto format = std::make_shared<TGPStringFormat>(FFlags);
    format->FAlign = FAlign;
    format->FLineAlign = FLineAlign;
    format->FHotkeyPrefix = FHotkeyPrefix;
    format->FRanges = FRanges;
    format->FTypographic = FTypographic;
    return format;
}

void TGPStringFormat::SetMeasurableCharacterRanges(std::vector<TGPCharacterRange> ranges)
{
    // Ranges are only checked for negative values; a range that runs past the end of the text is
    // accepted here.
    for (const TGPCharacterRange &r : ranges) {
        if (r.First < 0 || r.Length < 0)
            throw EGdipError(TGPStatus::InvalidParameter);
    }
    FRanges = std::move(ranges);
}
