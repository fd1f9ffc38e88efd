// SPDX-License-Identifier: MIT
#include "editor/TextAnnotationDrawing.h"

#include "drawing/GPBrush.h"
#include "drawing/GPGraphics.h"
#include "drawing/GPText.h"

#include <QRegularExpression>

// The size goes through HeightForPoints(24), so it follows the font's sign rule for sizes rather
// than being a raw pixel count.
TTextFont DefaultTextFont()
{
    TTextFont font;
    font.Name = TTextFont::DefaultName();
    font.Height = TTextFont::HeightForPoints(24);
    font.Style = 0;
    font.Color = QColor(Qt::black);
    return font;
}

QStringList TextAnnotationLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    // CR LF is listed first so the alternation takes it as one break; otherwise "a\r\nb" would
    // split into three lines with an empty one in the middle. The expression is built once and
    // shared by every call.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|[\n\r\u2028\u2029]"));
    return text.split(lineBreak);
}

float TextAnnotationLineHeight(const TTextFont &font)
{
    return font.ToGPFont().GetHeight();
}

void DrawTextAnnotation(QImage &layer, const QString &text, const TTextFont &font, QPoint origin)
{
    const QStringList lines = TextAnnotationLines(text);
    // A null layer or an empty text draws nothing. A text made only of breaks still has lines, so
    // it only moves y.
    if (layer.isNull() || lines.isEmpty())
        return;
    const TGPFont gpFont = font.ToGPFont();
    // The typographic format measures and places the glyphs alone, without the padding of the
    // default one, so the text starts exactly where the user clicked.
    const IGPStringFormat format = TGPStringFormat::GenericTypographic()->Clone();
    format->SetFormatFlags(format->GetFormatFlags() | StringFormatFlagsNoWrap);
    QColor color = font.Color;
    // The alpha is forced to 255, so the text is opaque whatever alpha the font colour carries.
    color.setAlpha(255);
    const IGPBrush brush = TGPSolidBrush::Create(color.rgba());
    const float lineHeight = gpFont.GetHeight();

    TGPGraphics graphics(&layer);
    graphics.SetTextRenderingHint(TGPTextRenderingHint::TextRenderingHintAntiAliasGridFit);
    float y = static_cast<float>(origin.y());
    for (const QString &line : lines) {
        if (!line.isEmpty())
            graphics.DrawString(
                line, gpFont, TGPPointF {static_cast<float>(origin.x()), y}, format.get(), *brush);
        // y advances for empty lines too, so a blank line keeps its space between the lines around
        // it.
        y += lineHeight;
    }
}
