// SPDX-License-Identifier: MIT
#pragma once

#include "editor/CaptionFont.h"
#include "editor/CaptionLayout.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class TGPBrush;
class TGPGraphics;

// The top and bottom captions of the framed result and the arithmetic that places them, the
// screenshot, its frame and the watermark band. Without a display: text is measured, never shown.
class TEditorCaptions
{
public:
    // Height in pixels of the text wrapped at words into a box this wide, whole lines only.
    using TTextHeight
        = std::function<double(const QString &text, const TCaptionFont &font, int width)>;
    // How far the ink of the text reaches beyond its layout box, (sideways, up and down).
    using TInkOverhang = std::function<QPoint(const QString &text, const TCaptionFont &font)>;

    TEditorCaptions();

    void Assign(const TEditorCaptions &source);
    void Clear();
    bool HasText() const;
    // Changes whenever anything visible of the captions changes; empty without text.
    QString StateKey() const;

    TCaptionLayout Layout(QSize imageSize, QSize baseSize, int padding, int margin, int shadow,
        double ratio, QSize watermarkSize) const;
    // The same with the text engine given, so that the arithmetic can be followed exactly.
    TCaptionLayout Layout(QSize imageSize, QSize baseSize, int padding, int margin, int shadow,
        double ratio, QSize watermarkSize, const TTextHeight &textHeight,
        const TInkOverhang &inkOverhang) const;

    // Both texts, centred in their boxes; the brushes are the solid or rainbow ones of the result.
    void Draw(TGPGraphics &graphics, const TCaptionLayout &layout, const TGPBrush &topBrush,
        const TGPBrush &bottomBrush) const;

    // The text engine the program uses: the drawing layer's layout of wrapped text.
    static double MeasureTextHeight(const QString &text, const TCaptionFont &font, int width);
    // Vertical and side space around a caption of this font.
    static int Pad(const TCaptionFont &font);

    const TCaptionFont &TopFont() const { return FTopFont; }
    const TCaptionFont &BottomFont() const { return FBottomFont; }
    void SetTopFont(const TCaptionFont &font) { FTopFont = font; }
    void SetBottomFont(const TCaptionFont &font) { FBottomFont = font; }
    const QString &TopText() const { return FTopText; }
    void SetTopText(const QString &text) { FTopText = text; }
    const QString &BottomText() const { return FBottomText; }
    void SetBottomText(const QString &text) { FBottomText = text; }
    bool AutoAdjust() const { return FAutoAdjust; }
    void SetAutoAdjust(bool value) { FAutoAdjust = value; }
    bool TopRainbow() const { return FTopRainbow; }
    void SetTopRainbow(bool value) { FTopRainbow = value; }
    bool BottomRainbow() const { return FBottomRainbow; }
    void SetBottomRainbow(bool value) { FBottomRainbow = value; }

private:
    TCaptionFont FTopFont;
    TCaptionFont FBottomFont;
    QString FTopText;
    QString FBottomText;
    bool FAutoAdjust = true;
    bool FTopRainbow = false;
    bool FBottomRainbow = false;
};
