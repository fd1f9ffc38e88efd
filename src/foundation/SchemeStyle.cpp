// SPDX-License-Identifier: MIT
#include "foundation/SchemeStyle.h"

#include "foundation/ColorMath.h"
#include "foundation/ColorScheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// The colour of a tick or dot on Face: the scheme's text or background colour, whichever
// contrasts more.
QColor MarkColor(const TColorPalette &palette, const QColor &face)
{
    // On equal contrast the text colour wins.
    return ContrastRatio(palette.Text, face) >= ContrastRatio(palette.Background, face)
        ? palette.Text
        : palette.Background;
}

} // namespace

// Fusion is the base style that draws everything this proxy does not redraw.
TSchemeStyle::TSchemeStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void TSchemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    // Only tooltips, check boxes and radio buttons are drawn here; every other primitive goes to
    // Fusion.
    switch (element) {
    case PE_PanelTipLabel:
        painter->save();
        painter->fillRect(option->rect, option->palette.toolTipBase());
        // A pen of width 0 is a cosmetic one-pixel line. Shrinking the rectangle by one pixel
        // keeps the right and bottom lines inside the tooltip's area.
        painter->setPen(QPen(CurrentPalette().ControlBorder, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    case PE_IndicatorCheckBox:
        DrawIndicator(false, option, painter);
        return;
    case PE_IndicatorRadioButton:
        DrawIndicator(true, option, painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TSchemeStyle::DrawIndicator(bool radio, const QStyleOption *option, QPainter *painter) const
{
    const TColorPalette &palette = CurrentPalette();
    const bool enabled = option->state & State_Enabled;
    const bool on = option->state & State_On;
    const bool partly = option->state & State_NoChange;
    // A square in the middle of the rectangle the widget gives, its 1-pixel edge on the middle
    // of the pixels so that it is sharp.
    const int side = std::min(option->rect.width(), option->rect.height());
    // Integer halving centres the square. A 20×16 rectangle gives a side of 16, moved 2 pixels to
    // the right.
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2,
        option->rect.y() + (option->rect.height() - side) / 2, side, side);
    // The half-pixel inset puts the one-pixel pen on pixel centres, so the antialiased edge stays
    // sharp.
    const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);

    QColor face = option->palette.color(QPalette::Base);
    QColor border = enabled ? palette.Muted : palette.ControlBorder;
    // A ticked or partly ticked box takes the accent for both its fill and its edge when enabled.
    // When disabled it is filled with the control-border colour and keeps that colour's edge.
    if ((on || partly) && enabled)
        face = border = palette.Accent;
    else if (on || partly)
        face = palette.ControlBorder;
    // Hover and focus: the accent edge, as on the program's buttons.
    if (enabled && !(on || partly) && (option->state & (State_MouseOver | State_HasFocus)))
        border = palette.Accent;
    // A disabled mark is always drawn in the muted colour, whatever the fill.
    const QColor mark = enabled ? MarkColor(palette, face) : palette.Muted;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, 1.0));
    painter->setBrush(face);
    if (radio)
        painter->drawEllipse(edge);
    else
        painter->drawRoundedRect(edge, 2, 2);

    // A radio button in the no-change state gets no dot, only its coloured fill. The dot is 40% of
    // the side, so 6.4 pixels for a side of 16.
    if (radio && on) {
        const qreal dot = side * 0.4;
        painter->setPen(Qt::NoPen);
        painter->setBrush(mark);
        painter->drawEllipse(box.center(), dot / 2, dot / 2);
    } else if (!radio && (on || partly)) {
        // The stroke grows with the box, at a side of 14 giving 2 pixels, but never thinner than
        // 1.5.
        QPen pen(mark, std::max<qreal>(1.5, side / 7.0));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Maps fractions of the square to points, so the marks scale with any box size.
        const auto at = [&](qreal x, qreal y) {
            return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
        };
        // The no-change state takes precedence over On and draws a dash across the middle half.
        if (partly) {
            painter->drawLine(at(0.25, 0.5), at(0.75, 0.5));
        } else {
            // The tick is a short stroke down to the lower point, then a long one up to the right.
            QPainterPath tick(at(0.24, 0.52));
            tick.lineTo(at(0.42, 0.70));
            tick.lineTo(at(0.76, 0.30));
            painter->drawPath(tick);
        }
    }
    painter->restore();
}
