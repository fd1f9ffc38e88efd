// SPDX-License-Identifier: MIT
#include "editor/TextSelectOverlay.h"

#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"
#include "foundation/SvgIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The frame around the line of the button under the pointer.
const QColor HoverFrameColor(143, 170, 201);

// Nearest integer, with ties to even under the default rounding mode.
int RoundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

TTextSelectOverlay::TTextSelectOverlay() = default;

// FHover −1 means nothing is under the pointer.
void TTextSelectOverlay::Clear()
{
    FSections.clear();
    FButtons.clear();
    FHover = -1;
}

// Replacing the sections drops the old buttons, so Layout has to run again before any are shown.
void TTextSelectOverlay::SetSections(const QList<TOcrTextSection> &sections)
{
    Clear();
    FSections = sections;
}

// Each edge is scaled and rounded on its own, then right and bottom are made inclusive. Example:
// origin x 10, scale 2, left 3 and right 8 give columns 16 through 25, so 5 image pixels become
// 10.
QRect TTextSelectOverlay::ImageToView(const TOcrRect &rect) const
{
    const int left = RoundHalfEven(FOrigin.x() + rect.Left * FScale);
    const int top = RoundHalfEven(FOrigin.y() + rect.Top * FScale);
    const int right = RoundHalfEven(FOrigin.x() + rect.Right * FScale);
    const int bottom = RoundHalfEven(FOrigin.y() + rect.Bottom * FScale);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Places the buttons in view pixels and keeps the origin and scale for ImageToView in Paint.
// Nothing is placed when there are no sections, the scale is not positive, no part of the image is
// in the viewport, or the viewport is under 8 pixels.
void TTextSelectOverlay::Layout(QPointF origin, double scale, QSize imageSize, const QRect &viewport, int ppi)
{
    FButtons.clear();
    if (FSections.isEmpty() || scale <= 0)
        return;
    FOrigin = origin;
    FScale = scale;
    // Side is at least 28, and gap and inset at least 2, whatever MulDiv yields for the ppi; the
    // side then shrinks to fit the viewport.
    int side = std::max(28, MulDiv(28, ppi, 96));
    const int gap = std::max(2, MulDiv(4, ppi, 96));
    FInset = std::max(2, MulDiv(2, ppi, 96));
    const QRect visible = ImageToView({0, 0, imageSize.width(), imageSize.height()}).intersected(viewport);
    if (visible.isEmpty())
        return;
    side = std::min({side, viewport.width(), viewport.height()});
    if (side < 8)
        return;

    // With two or more sections there is one extra button, kept last, that copies all of them;
    // TextForButton maps index FSections.size() to it.
    const qsizetype count = FSections.size() + (FSections.size() >= 2 ? 1 : 0);
    FButtons.resize(count);
    const int lastLeft = std::max(viewport.left(), viewport.right() + 1 - side);
    const int lastTop = std::max(viewport.top(), viewport.bottom() + 1 - side);
    if (FSections.size() >= 2) {
        // The copy-all button sits at the visible image's top-right, inset by gap and kept inside
        // the viewport.
        const int x = std::clamp(visible.right() + 1 - side - gap, viewport.left(), viewport.right() + 1 - side);
        const int y = std::clamp(visible.top() + gap, viewport.top(), viewport.bottom() + 1 - side);
        FButtons.last() = QRect(x, y, side, side);
    }
    for (qsizetype i = 0; i < FSections.size(); ++i) {
        const QRect line = ImageToView(FSections[i].Bounds);
        // A line's button goes to the right of its line, or to its left if the right would leave
        // the viewport, and is then clamped inside.
        int x = line.right() + 1 + gap;
        if (x + side > viewport.right() + 1)
            x = line.left() - gap - side;
        x = std::clamp(x, viewport.left(), lastLeft);
        int y = std::clamp(line.top(), viewport.top(), lastTop);
        // Away from the buttons placed before: down below the one in the way, and at the foot of
        // the view back to its top one column further left.
        for (qsizetype tries = 0; tries <= 4 * count; ++tries) {
            const QRect candidate(x, y, side, side);
            const auto inTheWay = [&]() -> const QRect * {
                // Only buttons placed earlier (index below i) and the copy-all button are checked
                // against.
                for (qsizetype j = 0; j < i; ++j)
                    if (FButtons[j].intersects(candidate))
                        return &FButtons[j];
                if (FSections.size() >= 2 && FButtons.last().intersects(candidate))
                    return &FButtons.last();
                return nullptr;
            }();
            if (!inTheWay)
                break;
            y = inTheWay->bottom() + 1 + gap;
            if (y + side > viewport.bottom() + 1) {
                y = viewport.top();
                x -= side + gap;
                if (x < viewport.left())
                    x = viewport.right() + 1 - side;
            }
        }
        FButtons[i] = QRect(x, y, side, side);
    }
}

void TTextSelectOverlay::Paint(QPainter &painter, const TColorPalette &palette) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (FHover >= 0 && FHover < FSections.size()) {
        painter.setPen(QPen(HoverFrameColor, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(ImageToView(FSections[FHover].Bounds).adjusted(-2, -2, 2, 2)).adjusted(0.5, 0.5, 0.5, 0.5));
    }
    for (qsizetype i = 0; i < FButtons.size(); ++i) {
        const QRect &button = FButtons[i];
        painter.setPen(QPen(palette.Accent, 1));
        painter.setBrush(i == FHover ? palette.Hover : palette.Background);
        // The half-pixel inset keeps the 1-pixel outline inside the button on pixel centres.
        painter.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        // The inset is limited to a quarter of each side, so the icon area keeps at least half the
        // button.
        const int insetX = std::min(FInset, button.width() / 4), insetY = std::min(FInset, button.height() / 4);
        const QRect iconArea = button.adjusted(insetX, insetY, -insetX, -insetY);
        const int iconSide = std::min(iconArea.width(), iconArea.height());
        const QRect icon(iconArea.x() + (iconArea.width() - iconSide) / 2, iconArea.y() + (iconArea.height() - iconSide) / 2,
            iconSide, iconSide);
        // Every button shows the same copy glyph in the palette's text colour, at the device's
        // pixel ratio.
        painter.drawPixmap(icon, SvgIconPixmap(QStringLiteral("copy"), palette.Text, iconSide, painter.device()->devicePixelRatioF()));
    }
    painter.restore();
}

int TTextSelectOverlay::HitTest(QPoint point) const
{
    // Searched from last to first, so where buttons overlap, the one drawn last, and so on top,
    // wins.
    for (qsizetype i = FButtons.size() - 1; i >= 0; --i) {
        if (FButtons[i].contains(point))
            return int(i);
    }
    return -1;
}

// A negative or out-of-range index gives an empty string.
QString TTextSelectOverlay::TextForButton(int index) const
{
    if (index >= 0 && index < FSections.size())
        return FSections[index].Text;
    if (FSections.size() >= 2 && index == FSections.size())
        return JoinOcrSectionText(FSections);
    return {};
}
