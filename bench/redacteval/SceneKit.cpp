// SPDX-License-Identifier: MIT
#include "redacteval/Scenes.h"

#include <QPainter>

namespace Scenes {

QList<TTextRun> LabelledRuns(const SampleText::TLabelledValue &value, const QString &kind,
    QColor labelColour, QColor valueColour)
{
    // The label is always ordinary words. With a "KEY=" label containing no space, the value is
    // glued straight after the "=", whereas "api_key =" keeps a space.
    const TTextRun label = Words(value.Label, labelColour);
    // "KEY=value" is written without a space after the "=".
    const bool tight
        = value.Label.endsWith(QLatin1Char('=')) && !value.Label.contains(QLatin1Char(' '));
    if (!value.Quoted) {
        const TTextRun secret = Secret(kind, value.Value, valueColour);
        return {label, tight ? Glued(secret) : secret};
    }
    const QString quote = QStringLiteral("\"");
    // In quoted form, both quotes are ordinary tokens that are drawn but not recorded as words.
    // The value is glued between them, so its recorded box covers only the value.
    return {label, tight ? Glued(Words(quote, valueColour)) : Words(quote, valueColour),
        Glued(Secret(kind, value.Value, valueColour)), Glued(Words(quote, valueColour))};
}

QList<TTextRun> SerialRuns(
    const SampleText::TLabelledSerial &serial, QColor labelColour, QColor valueColour)
{
    const TTextRun value = Secret(QStringLiteral("serial"), serial.Value, valueColour);
    // The self-describing SN form has no label, so the whole value is the only run.
    if (serial.Label.isEmpty())
        return {value};
    return {Words(serial.Label, labelColour), value};
}

void Card(TSceneCanvas &canvas, const QRectF &box)
{
    const TTheme &theme = canvas.Theme();
    QPainter &p = canvas.Painter();
    const QColor a = theme.Window, b = theme.Text;
    // The panel is the window colour moved toward the text colour by t: a white window with black
    // text at t = 0.025 gives 0.975 in each channel.
    const qreal t = theme.Dark ? 0.05 : 0.025;
    p.setPen(QPen(theme.Border, 1));
    p.setBrush(QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
        a.greenF() + (b.greenF() - a.greenF()) * t, a.blueF() + (b.blueF() - a.blueF()) * t));
    p.drawRoundedRect(box, 8, 8);
}

} // namespace Scenes
