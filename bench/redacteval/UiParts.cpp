// SPDX-License-Identifier: MIT
#include "redacteval/UiParts.h"

#include "redacteval/SampleText.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace UiParts {

namespace {

QColor Mix(QColor a, QColor b, qreal t)
{
    // Linear interpolation per channel in floating point: t 0 returns a, t 1 returns b, and t 0.5
    // between black and white gives 0.5 grey. The result is always opaque, because fromRgbF is
    // called without an alpha.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
        a.greenF() + (b.greenF() - a.greenF()) * t, a.blueF() + (b.blueF() - a.blueF()) * t);
}

void TopBar(TSceneCanvas &canvas, TEvalRandom &r, qreal height)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    const qreal width = canvas.Size().width();
    p.fillRect(QRectF(0, 0, width, height), theme.Bar);
    const QFont font = canvas.Font(0.95, true);
    const qreal baseline = canvas.Baseline(font, 0, height);
    // The left label comes first, then a clock centred on the full bar width: x = round((width -
    // text width) / 2).
    canvas.Text(
        {14, baseline}, r.Pick({"Activities", "Applications", "Places"}), font, theme.BarText);
    const QString clock = r.Pick({"Mon", "Tue", "Wed", "Thu", "Fri"}) + QLatin1Char(' ')
        + QString::number(r.Between(1, 28)) + QLatin1Char(' ')
        + r.Pick({"Mar", "May", "Jun", "Sep", "Nov"}) + QStringLiteral("  ") + SampleText::Time(r);
    canvas.Text({std::round((width - canvas.Advance(font, clock)) / 2), baseline}, clock, font,
        theme.BarText);
    // The right-hand items are placed right to left from 16 px before the edge. Each one subtracts
    // its own width before it is drawn.
    qreal x = width - 16;
    // 60% of bars show a battery percentage; the 10 px gap after it is only added when it is
    // drawn.
    if (r.Percent(60)) {
        const QString battery = QString::number(r.Between(12, 100)) + QStringLiteral(" %");
        x -= canvas.Advance(font, battery);
        canvas.Text({x, baseline}, battery, font, theme.BarText);
        x -= 10;
    }
    // Shapes 3, 8 and 6 are the bell, lock and menu lines in Icon. They are placed right to left,
    // so the bell sits rightmost. Each icon is 0.55 of the bar height, starting 0.22 down, which
    // leaves about equal margins above and below.
    for (const int shape : {3, 8, 6}) {
        x -= height * 0.55 + 10;
        Icon(canvas, QRectF(x, height * 0.22, height * 0.55, height * 0.55), shape, theme.BarText);
    }
}

void Dock(TSceneCanvas &canvas, TEvalRandom &r, qreal top, qreal width)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    const qreal bottom = canvas.Size().height() - 12;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // A translucent black rounded panel runs from top down to 12 px above the bottom of the
    // canvas.
    p.drawRoundedRect(QRectF(6, top, width - 12, bottom - top), 12, 12);
    static const QColor colours[] = {QColor("#e66100"), QColor("#3584e4"), QColor("#2ec27e"),
        QColor("#c061cb"), QColor("#f6d32d"), QColor("#e01b24"), QColor("#865e3c")};
    // The tiles are square, width minus 28 wide, and stacked with a 12 px gap.
    const qreal tile = width - 28;
    for (int i = 0, n = r.Between(5, 8); i < n; ++i) {
        const QRectF box(14, top + 12 + i * (tile + 12), tile, tile);
        p.setPen(Qt::NoPen);
        // The colour index adds a random offset to i and wraps modulo 7, the size of colours, so
        // it stays in range.
        p.setBrush(colours[(i + r.Between(0, 6)) % 7]);
        p.drawRoundedRect(box, 8, 8);
        // The glyph is inset a quarter of the tile on each side, so it covers the middle half.
        Icon(canvas, box.adjusted(tile * 0.25, tile * 0.25, -tile * 0.25, -tile * 0.25),
            r.Between(0, IconShapes - 1), QColor(Qt::white));
    }
    Q_UNUSED(theme);
}

} // namespace

QRectF Desktop(TSceneCanvas &canvas, TEvalRandom &r, const QString &title)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    const QSizeF size = canvas.Size();
    // The gradient runs from the top-left to a point 30% across the bottom, so it falls slightly
    // diagonally.
    QLinearGradient wallpaper(0, 0, size.width() * 0.3, size.height());
    wallpaper.setColorAt(0, theme.WallpaperTop);
    wallpaper.setColorAt(1, theme.WallpaperBottom);
    p.fillRect(QRectF(QPointF(0, 0), size), wallpaper);
    // The bar height scales with the base font size: 14 px gives 29.4, which rounds to 29.
    const qreal barHeight = std::round(canvas.Fonts().Pixels * 2.1);
    TopBar(canvas, r, barHeight);

    QRectF frame(0, barHeight, size.width(), size.height() - barHeight);
    // 55% of windows float with a random margin and a shadow. The rest fill everything below the
    // bar with square corners.
    const bool floating = r.Percent(55);
    if (floating) {
        const qreal dock = r.Percent(50) ? 72 : 0;
        if (dock > 0)
            Dock(canvas, r, barHeight + 40, dock);
        // With a dock, the window starts to its right. The random margins keep the window inside
        // the canvas with some wallpaper showing.
        frame = QRectF(dock + r.Between(24, 70), barHeight + r.Between(18, 40),
            size.width() - dock - r.Between(60, 140),
            size.height() - barHeight - r.Between(50, 90));
        // A soft shadow: a few widening translucent outlines.
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 8; ++i) {
            // Eight outlines, each 1 px wider and more transparent than the last: alpha 23 for i 1
            // down to 2 for i 8. All are shifted 3 px down.
            p.setPen(QPen(QColor(0, 0, 0, 26 - 3 * i), 2));
            p.drawRoundedRect(frame.adjusted(-i, -i + 3, i, i + 3), 10 + i, 10 + i);
        }
    }
    const qreal radius = floating ? 10 : 0;
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    p.fillPath(outline, theme.Window);
    const qreal titleHeight = std::round(canvas.Fonts().Pixels * 2.8);
    QPainterPath titleBar;
    // The title path is radius taller than the bar. The clip below cuts it at titleHeight, so only
    // the top corners are rounded and the lower edge stays straight. save/restore removes the clip
    // again.
    titleBar.addRoundedRect(
        QRectF(frame.left(), frame.top(), frame.width(), titleHeight + radius), radius, radius);
    p.save();
    p.setClipRect(QRectF(frame.left(), frame.top(), frame.width(), titleHeight));
    p.fillPath(titleBar, theme.TitleBar);
    p.restore();
    p.setPen(QPen(theme.Border, 1));
    // The -0.5 puts the 1 px divider on a pixel centre so it renders sharp.
    p.drawLine(QPointF(frame.left(), frame.top() + titleHeight - 0.5),
        QPointF(frame.right(), frame.top() + titleHeight - 0.5));
    p.setBrush(Qt::NoBrush);
    // The outline is stroked after both fills so the border stays visible on top of them.
    p.drawPath(outline);

    const QFont font = canvas.Font(1.0, true);
    const qreal baseline = canvas.Baseline(font, frame.top(), titleHeight);
    canvas.Text({std::round(frame.center().x() - canvas.Advance(font, title) / 2), baseline}, title,
        font, theme.TitleText);
    // Window buttons: minimise, maximise, close.
    const qreal button = std::round(titleHeight * 0.5);
    qreal x = frame.right() - 14 - button;
    // i counts from the right edge: 0 is the cross, 1 the square and 2 the low line. Each button
    // moves button + 10 px further left.
    for (int i = 0; i < 3; ++i, x -= button + 10) {
        const QRectF box(x, frame.top() + (titleHeight - button) / 2, button, button);
        p.setPen(Qt::NoPen);
        // The cross button's circle is mixed 18% towards the title text, so it stands out slightly
        // against the other two at 10%.
        p.setBrush(Mix(theme.TitleBar, theme.TitleText, i == 0 ? 0.18 : 0.1));
        p.drawEllipse(box);
        p.setPen(QPen(theme.TitleText, 1.4));
        const QRectF glyph
            = box.adjusted(button * 0.32, button * 0.32, -button * 0.32, -button * 0.32);
        if (i == 0) {
            p.drawLine(glyph.topLeft(), glyph.bottomRight());
            p.drawLine(glyph.topRight(), glyph.bottomLeft());
        } else if (i == 1) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(glyph);
        } else {
            p.drawLine(QPointF(glyph.left(), glyph.bottom()), glyph.bottomRight());
        }
    }
    // The left side of the title bar gets a menu-lines icon of the same size as the buttons.
    Icon(canvas,
        QRectF(frame.left() + 14, frame.top() + (titleHeight - button) / 2, button, button), 6,
        theme.TitleText);
    const QRectF client(
        frame.left(), frame.top() + titleHeight, frame.width(), frame.height() - titleHeight);
    // The client rectangle is passed to canvas.SetTextArea before being returned, so callers get
    // the same rectangle the canvas was given.
    canvas.SetTextArea(client);
    return client;
}

void Icon(TSceneCanvas &canvas, const QRectF &box, int shape, QColor colour)
{
    QPainter &p = canvas.Painter();
    // save/restore keeps this pen and brush from leaking into the caller's drawing.
    p.save();
    // The stroke scales with the box but never drops below 1.2: a 24 px box gives 2.4.
    p.setPen(
        QPen(colour, std::max(1.2, box.width() / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QRectF b = box;
    const QPointF c = b.center();
    const qreal w = b.width(), h = b.height();
    switch (shape) {
    case 0: // gear
        // Eight spokes, 45 degrees apart, run from 0.32 to 0.5 of the width around a ring of
        // radius 0.3.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * w * 0.32,
                c + QPointF(std::cos(a), std::sin(a)) * w * 0.5);
        }
        p.drawEllipse(c, w * 0.3, h * 0.3);
        break;
    case 1: // envelope
        p.drawRect(b.adjusted(0, h * 0.15, 0, -h * 0.15));
        p.drawPolyline(QList<QPointF> {b.topLeft() + QPointF(0, h * 0.15), c + QPointF(0, h * 0.05),
            b.topRight() + QPointF(0, h * 0.15)});
        break;
    case 2: // magnifier
        p.drawEllipse(QRectF(b.left(), b.top(), w * 0.68, h * 0.68));
        p.drawLine(b.topLeft() + QPointF(w * 0.6, h * 0.6), b.bottomRight());
        break;
    case 3: // bell
        // Qt arc angles are in sixteenths of a degree, so 180 * 16 draws the upper half-circle as
        // the bell's dome.
        p.drawArc(b.adjusted(w * 0.15, 0, -w * 0.15, h * 0.3), 0, 180 * 16);
        p.drawLine(QPointF(b.left() + w * 0.15, c.y() + h * 0.05),
            QPointF(b.left() + w * 0.15, b.bottom() - h * 0.2));
        p.drawLine(QPointF(b.right() - w * 0.15, c.y() + h * 0.05),
            QPointF(b.right() - w * 0.15, b.bottom() - h * 0.2));
        p.drawLine(
            QPointF(b.left(), b.bottom() - h * 0.2), QPointF(b.right(), b.bottom() - h * 0.2));
        p.drawPoint(QPointF(c.x(), b.bottom()));
        break;
    case 4: // folder
        p.drawPolygon(QList<QPointF> {b.topLeft() + QPointF(0, h * 0.15),
            b.topLeft() + QPointF(w * 0.4, h * 0.15), b.topLeft() + QPointF(w * 0.5, h * 0.3),
            b.topRight() + QPointF(0, h * 0.3), b.bottomRight() - QPointF(0, h * 0.1),
            b.bottomLeft() - QPointF(0, h * 0.1)});
        break;
    case 5: // person
        p.drawEllipse(QPointF(c.x(), b.top() + h * 0.3), w * 0.2, h * 0.2);
        p.drawArc(QRectF(b.left() + w * 0.1, b.top() + h * 0.58, w * 0.8, h * 0.8), 0, 180 * 16);
        break;
    case 6: // menu lines
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(b.left(), b.top() + h * (0.2 + 0.3 * i)),
                QPointF(b.right(), b.top() + h * (0.2 + 0.3 * i)));
        break;
    case 7: { // star
        QList<QPointF> points;
        // Ten points alternate between outer radius 0.5 and inner radius 0.22 of the width. They
        // start straight up at -π/2, which gives a five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const qreal radius = (i % 2 ? 0.22 : 0.5) * w;
            points.append(c + QPointF(std::cos(a), std::sin(a)) * radius);
        }
        p.drawPolygon(points);
        break;
    }
    case 8: // lock
        p.drawRect(b.adjusted(w * 0.15, h * 0.45, -w * 0.15, 0));
        p.drawArc(b.adjusted(w * 0.28, 0, -w * 0.28, -h * 0.3), 0, 180 * 16);
        break;
    case 9: // paper clip
        p.drawRoundedRect(b.adjusted(w * 0.3, 0, -w * 0.3, 0), w * 0.2, w * 0.2);
        p.drawLine(QPointF(c.x(), b.top() + h * 0.25), QPointF(c.x(), b.bottom() - h * 0.25));
        break;
    case 10: // chevron
        p.drawPolyline(QList<QPointF> {QPointF(b.left() + w * 0.3, b.top() + h * 0.2),
            QPointF(b.right() - w * 0.3, c.y()),
            QPointF(b.left() + w * 0.3, b.bottom() - h * 0.2)});
        break;
    // Any shape number outside 0 to 10, negative ones included, draws a plus.
    default: // plus
        p.drawLine(QPointF(c.x(), b.top()), QPointF(c.x(), b.bottom()));
        p.drawLine(QPointF(b.left(), c.y()), QPointF(b.right(), c.y()));
        break;
    }
    p.restore();
}

void Button(TSceneCanvas &canvas, const QRectF &box, const QString &caption, bool primary)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    // A primary button is filled with Accent and has no border. Others use a faint tint, 6%
    // towards the text colour, with a field border.
    p.setPen(primary ? Qt::NoPen : QPen(theme.FieldBorder, 1));
    p.setBrush(primary ? theme.Accent : Mix(theme.Window, theme.Text, 0.06));
    p.drawRoundedRect(box, 6, 6);
    const QFont font = canvas.Font(1.0, primary);
    canvas.Text({std::round(box.center().x() - canvas.Advance(font, caption) / 2),
                    canvas.Baseline(font, box.top(), box.height())},
        caption, font, primary ? theme.AccentText : theme.Text);
}

void Field(TSceneCanvas &canvas, const QRectF &box, bool focused)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    p.setPen(QPen(focused ? theme.Accent : theme.FieldBorder, focused ? 2 : 1));
    p.setBrush(theme.Field);
    p.drawRoundedRect(box, 5, 5);
}

void Toggle(TSceneCanvas &canvas, const QRectF &box, bool on)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    p.setPen(Qt::NoPen);
    p.setBrush(on ? theme.Accent : Mix(theme.Window, theme.Text, 0.25));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setBrush(QColor(Qt::white));
    const qreal knob = box.height() - 4;
    // The pill's corner radius is half its height. The knob is the height minus 4, inset 2 px, and
    // sits right when on: a 24 px box gives a 20 px knob.
    p.drawEllipse(QRectF(on ? box.right() - knob - 2 : box.left() + 2, box.top() + 2, knob, knob));
}

void CheckBox(TSceneCanvas &canvas, const QRectF &box, bool checked)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    p.setPen(QPen(checked ? theme.Accent : theme.FieldBorder, 1.2));
    p.setBrush(checked ? theme.Accent : theme.Field);
    p.drawRoundedRect(box, 3, 3);
    if (checked) {
        p.setPen(QPen(theme.AccentText, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's three points are fractions of the box, so it scales with any box size.
        p.drawPolyline(
            QList<QPointF> {box.topLeft() + QPointF(box.width() * 0.22, box.height() * 0.52),
                box.topLeft() + QPointF(box.width() * 0.42, box.height() * 0.72),
                box.topLeft() + QPointF(box.width() * 0.78, box.height() * 0.3)});
    }
}

void Avatar(TSceneCanvas &canvas, const QRectF &box, const QString &name)
{
    QPainter &p = canvas.Painter();
    static const QColor colours[] = {QColor("#c0392b"), QColor("#8e44ad"), QColor("#2980b9"),
        QColor("#16a085"), QColor("#d35400"), QColor("#2c3e50")};
    const QStringList parts = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    // Takes the first letter of up to two words, uppercased: "ada lovelace king" gives "AL". An
    // empty or all-space name gives no initials.
    for (const QString &part : parts.mid(0, 2))
        initials.append(part.at(0).toUpper());
    p.setPen(Qt::NoPen);
    int hash = 0;
    for (const QChar c : name)
        hash = (hash * 31 + c.unicode()) % 9973;
    p.setBrush(colours[hash % 6]);
    p.drawEllipse(box);
    // The scale is relative to Fonts().Pixels, keeping the initials near 38% of the box height: a
    // 40 px box with a 16 px base gives 0.95.
    const QFont font = canvas.Font(box.height() / canvas.Fonts().Pixels * 0.38, true);
    canvas.Text({std::round(box.center().x() - canvas.Advance(font, initials) / 2),
                    canvas.Baseline(font, box.top(), box.height())},
        initials, font, QColor(Qt::white));
}

void Separator(TSceneCanvas &canvas, QPointF from, QPointF to)
{
    // Leaves the painter's pen set to the 1 px border pen after drawing.
    canvas.Painter().setPen(QPen(canvas.Theme().Border, 1));
    canvas.Painter().drawLine(from, to);
}

} // namespace UiParts
