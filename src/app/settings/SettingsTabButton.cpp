// SPDX-License-Identifier: MIT
#include "app/settings/SettingsTabButton.h"

#include "foundation/ColorScheme.h"

#include <QPainter>

#include <algorithm>

namespace {

// The space kept on each side of the caption when the width is measured.
constexpr int Padding = 12;

} // namespace

TSettingsTabButton::TSettingsTabButton(QWidget *parent)
    : QPushButton(parent)
{
    // A checkable button, whose checked state marks the page that is shown. Turning off
    // auto-default keeps the tab from becoming the dialog's default button when it takes focus.
    setCheckable(true);
    setAutoDefault(false);
    // Needed so that entering and leaving the button repaint it, and the hover face follows the
    // mouse.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QFont TSettingsTabButton::CaptionFont(bool bold) const
{
    QFont caption = font();
    caption.setBold(bold);
    return caption;
}

QSize TSettingsTabButton::sizeHint() const
{
    // A plain button's size, so that the pages keep their place; wide enough for the bold
    // caption, so that a tab keeps its width when it becomes the shown one.
    const QSize button = QPushButton::sizeHint();
    const QFontMetrics metrics(CaptionFont(true));
    // Mnemonic markers are not drawn, so they are not measured: "&General" is measured as
    // "General".
    const int captionWidth = metrics.horizontalAdvance(QString(text()).remove(u'&')) + 2 * Padding;
    return {std::max(button.width(), captionWidth),
        std::max(button.height(), metrics.height() + 2 * BarHeight)};
}

void TSettingsTabButton::paintEvent(QPaintEvent *)
{
    const TColorPalette &palette = CurrentPalette();
    QPainter painter(this);
    QColor face = palette.Background;
    // Pressed wins over hover. A disabled tab never shows the hover face.
    if (isDown())
        face = palette.Pressed;
    else if (underMouse() && isEnabled())
        face = palette.Hover;
    painter.fillRect(rect(), face);

    const bool shown = isChecked();
    if (shown)
        painter.fillRect(QRect(0, height() - BarHeight, width(), BarHeight), palette.Text);
    painter.setFont(CaptionFont(shown));
    painter.setPen(shown ? palette.Text : palette.Muted);
    // The caption is centred in the area above the bar, not in the whole button.
    painter.drawText(
        rect().adjusted(0, 0, 0, -BarHeight), Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.Accent, 1.0));
        painter.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, so the outline stays sharp
        // and inside the button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
}
