// SPDX-License-Identifier: MIT
#include "editor/panels/Swatches.h"

#include "backgrounds/RainbowBrush.h"
#include "controls/ImageFrame.h"
#include "drawing/GPGraphics.h"
#include "foundation/ColorScheme.h"

#include <QImage>

#include <cmath>

// Creates the square swatch tiles of the editor's panels and colours them. It also draws the
// rainbow swatch's picture and converts between QColor and the stored colour value, which keeps
// red in the low byte.
TImageFrame *NewSwatch(const QString &name, QSize size, bool sticky, QWidget *parent)
{
    auto *swatch = new TImageFrame(parent);
    swatch->setObjectName(name);
    swatch->SetBorderMargin(5);
    swatch->SetBorderCornerRadius(0);
    swatch->SetFocusBorderWidth(1);
    swatch->SetActiveBorderWidth(2);
    swatch->SetStickyActiveBorder(sticky);
    swatch->setFixedSize(size);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

void ApplySwatchScheme(TImageFrame *swatch, const TColorPalette &palette)
{
    swatch->SetColor(palette.Background);
    swatch->SetFocusBorderColor(palette.Accent);
    swatch->SetActiveBorderColor(palette.Accent);
}

QPixmap RainbowSwatchPicture(QSize size, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Sizes become device pixels of at least 1: a 20 by 20 picture at ratio 1.5 becomes 30 by 30.
    const int width = std::max(1, static_cast<int>(std::lround(size.width() * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(size.height() * ratio)));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        TGPGraphics graphics(&image);
        // The brush runs from the left edge to the right edge, so the colours spread across the
        // width.
        const auto brush
            = MakeRainbowBrush(TGPPointF {0, 0}, TGPPointF {static_cast<float>(width), 0});
        graphics.FillRectangle(*brush, TGPRect {0, 0, width, height});
    }
    QPixmap picture = QPixmap::fromImage(image);
    // With the ratio set, the pixmap is shown at its logical size, not its device size.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

TColor ToTColor(const QColor &color)
{
    // For example, red 0x12, green 0x34 and blue 0x56 give 0x563412. Alpha is not stored.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QColor FromTColor(TColor color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
