// SPDX-License-Identifier: MIT
#include "editor/TextEditorLayout.h"

#include "foundation/DpiScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Lengths for 96 pixels per inch. Gap, ButtonSize and the size limits go through ScaleForPpi; the
// two paddings are used unscaled.
constexpr int Gap = 4;
constexpr int ButtonSize = 32;
constexpr int MinimumWidth = 280;
constexpr int MinimumHeight = 90;
constexpr int MaximumHeight = 320;
// Room beside and below the lines for the box's own margins and a line to type into next.
constexpr int WidthPadding = 32;
constexpr int HeightPadding = 24;

constexpr int DarkTextLimit = 150000;

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TTextEditorLayout ComputeTextEditorLayout(const TTextEditorLayoutInput &input)
{
    const int g = ScaleForPpi(Gap, input.Ppi);
    const int b = ScaleForPpi(ButtonSize, input.Ppi);
    const QSize box = input.PaintBox;

    // Width is the larger of the scaled minimum and the widest line plus padding, then capped at
    // the paint box less a gap on each side, never below 1. Example with a minimum of 280 and g =
    // 4: a 300-pixel line gives 332, and an 800-wide box caps at 792.
    int width = std::max(ScaleForPpi(MinimumWidth, input.Ppi), input.WidestLine + WidthPadding);
    width = std::min(width, std::max(1, box.width() - 2 * g));
    // Height allows one line more than the text has, plus padding, then is capped by the scaled
    // maximum and half the paint box. Example: 3 lines of 20 give 4 × 20 + 24 = 104.
    int height = std::max(ScaleForPpi(MinimumHeight, input.Ppi),
        (input.LineCount + 1) * input.LineHeight + HeightPadding);
    height = std::min(height, std::min(ScaleForPpi(MaximumHeight, input.Ppi), box.height() / 2));
    height = std::max(height, 1);

    // The box is pulled inside the paint box, and y also leaves room below it for the button row
    // and its gaps; when the room is too small, the lower bound g wins.
    const int x
        = std::clamp(RoundHalfEven(input.TextPoint.x()), g, std::max(g, box.width() - width - g));
    const int y = std::clamp(
        RoundHalfEven(input.TextPoint.y()), g, std::max(g, box.height() - height - b - 2 * g));

    TTextEditorLayout layout;
    layout.TextBox = QRect(x, y, width, height);
    constexpr int count = TTextEditorLayout::ButtonCount;
    // The buttons share the box width, each at most b. Example: width 100 and g = 4 give (100 −
    // 12) / 4 = 22.
    const int button = std::max(1, std::min(b, (width - (count - 1) * g) / count));
    layout.IconSize = std::max(1, button - 2 * g);
    layout.ButtonPanel = QRect(x, y + height + g, (count - 1) * g + count * button, b);
    for (int index = 0; index < count; ++index)
        layout.Buttons[size_t(index)] = QRect(index * (button + g), 0, button, b);
    return layout;
}

QColor TextBoxBackground(const QColor &textColor)
{
    // Example: pure red gives 255 × 299 = 76245, which is at most 150000, so it counts as dark and
    // gets a white face.
    const int brightness = textColor.red() * 299 + textColor.green() * 587 + textColor.blue() * 114;
    return brightness <= DarkTextLimit ? QColor(Qt::white) : QColor(Qt::black);
}
