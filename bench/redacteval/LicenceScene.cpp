// SPDX-License-Identifier: MIT
// An "About" window with its licence, and a system information page: serial numbers, product
// keys, device codes, next to versions, model names and sizes.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

// A table of two columns: the name on the left, the value across the gap.
class TTable
{
public:
    // FY starts at the top of the area and moves down one row for each drawn Row. FRow is fixed
    // once, when the table is constructed.
    TTable(TSceneCanvas &canvas, const QRectF &area)
        : FCanvas(canvas)
        , FArea(area)
        , FRow(RowHeight(canvas))
        , FY(area.top())
    {
    }

    static qreal RowHeight(const TSceneCanvas &canvas)
    {
        // A row is two and a half text heights, rounded to whole pixels, so a 14-pixel font gives
        // 35-pixel rows.
        return std::round(canvas.Fonts().Pixels * 2.5);
    }
    // The height of a card holding rows rows.
    static qreal Height(const TSceneCanvas &canvas, int rows)
    {
        // The 4 extra pixels match the 2 that callers trim from each of the card's top and bottom
        // before building a table. Five rows at 35 pixels therefore make a 179-pixel card.
        return RowHeight(canvas) * rows + 4;
    }

    // A row is drawn only if it fits entirely above the area's bottom.
    bool Room() const { return FY + FRow <= FArea.bottom(); }

    void Row(const QList<TTextRun> &name, const QList<TTextRun> &value)
    {
        // A row that does not fit returns without moving FY, so it and all later rows are dropped
        // silently instead of overflowing the card.
        if (!Room())
            return;
        const QFont font = FCanvas.Font();
        const qreal baseline = FCanvas.Baseline(font, FY, FRow);
        // The name starts 14 pixels in and is muted. The value starts at 38% of the width, so all
        // values line up in one column.
        FCanvas.Runs({FArea.left() + 14, baseline}, name, font, FCanvas.Theme().Muted);
        FCanvas.Runs(
            {FArea.left() + FArea.width() * 0.38, baseline}, value, font, FCanvas.Theme().Text);
        FY += FRow;
        // The separator sits half a pixel above the new FY, on the row's last pixel line, so a
        // one-pixel line lands on whole pixels.
        UiParts::Separator(FCanvas, {FArea.left() + 8, FY - 0.5}, {FArea.right() - 8, FY - 0.5});
    }

    qreal Bottom() const { return FY; }

private:
    TSceneCanvas &FCanvas;
    QRectF FArea;
    qreal FRow;
    qreal FY;
};

} // namespace

void Licence(TSceneCanvas &canvas, TEvalRandom &r)
{
    const QString product = r.Pick(
        {"PhotoStudio Pro", "Lumen Audio Suite", "CAD Designer", "Backup Manager", "Invoice Desk"});
    // Everything below is placed relative to the client rectangle that Desktop returns.
    const QRectF client = UiParts::Desktop(canvas, r, QStringLiteral("About ") + product);
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    QPainter &p = canvas.Painter();

    // The product's header: a big icon, name, version and licence holder.
    const qreal icon = px * 6;
    // The logo is 6 text heights square, set 3 in and 2.5 down. The glyph inside it is inset by
    // 22% on each side, so it fills the middle 56%.
    const QRectF logo(client.left() + px * 3, client.top() + px * 2.5, icon, icon);
    p.setPen(Qt::NoPen);
    p.setBrush(r.Percent(50) ? QColor("#e66100") : QColor("#3584e4"));
    p.drawRoundedRect(logo, 14, 14);
    UiParts::Icon(canvas, logo.adjusted(icon * 0.22, icon * 0.22, -icon * 0.22, -icon * 0.22),
        r.Pick(QList<int> {0, 7, 2, 4}), QColor(Qt::white));
    const qreal left = logo.right() + px * 2;
    // The three header lines sit at 1.8, 3.6 and 5.2 text heights below the logo's top, which
    // keeps them within its 6-height span.
    canvas.Text({left, logo.top() + px * 1.8}, product, canvas.Font(1.8, true), theme.Text);
    canvas.Text({left, logo.top() + px * 3.6},
        QStringLiteral("Version %1 (build %2)")
            .arg(SampleText::Version(r))
            .arg(r.Between(100, 9999)),
        canvas.Font(), theme.Muted);
    canvas.Text({left, logo.top() + px * 5.2},
        QStringLiteral("© 2024 ") + SampleText::Company(r)
            + QStringLiteral(". All rights reserved."),
        canvas.Font(0.9), theme.Faint);

    // The licence card.
    const qreal width = std::min(client.width() * 0.46, px * 46.0);
    qreal y = logo.bottom() + px * 2.2;
    canvas.Text(
        {client.left() + px * 3, y}, QStringLiteral("Licence"), canvas.Font(1.2, true), theme.Text);
    y += px;
    // The card is sized for five rows, matching the five Row calls below.
    const QRectF licence(client.left() + px * 3, y, width, TTable::Height(canvas, 5));
    Card(canvas, licence);
    TTable table(canvas, licence.adjusted(0, 2, 0, -2));
    table.Row({Words(QStringLiteral("Registered to"))}, {Words(SampleText::FullName(r))});
    table.Row({Words(QStringLiteral("Edition"))},
        {Words(r.Pick({"Professional", "Business, 5 seats", "Home"}))});
    const SampleText::TLabelledSerial serial = SampleText::Serial(r);
    // A serial with an empty label goes through SerialRuns for the value column. A labelled serial
    // puts its label in the name column and only the value as the secret.
    if (serial.Label.isEmpty())
        table.Row({Words(QStringLiteral("Licence"))}, SerialRuns(serial));
    else
        table.Row({Words(serial.Label)}, {Secret(QStringLiteral("serial"), serial.Value)});
    table.Row({Words(QStringLiteral("Activation code"))},
        {Secret(QStringLiteral("code"), SampleText::DashCode(r))});
    table.Row({Words(QStringLiteral("Updates until"))},
        {Words(r.Percent(50) ? SampleText::MonthYear(r) : SampleText::Date(r))});
    y = licence.bottom() + px * 1.6;
    UiParts::Button(canvas, QRectF(client.left() + px * 3, y, px * 10, px * 2.6),
        QStringLiteral("Deactivate"), false);
    UiParts::Button(canvas, QRectF(client.left() + px * 14, y, px * 10, px * 2.6),
        QStringLiteral("Check for updates"), false);
    y += px * 4.5;
    // The banner needs 4 text heights below y. It is 3 tall, and y then moves to 1.5 below it so
    // the footer lines start after it.
    if (r.Percent(60) && y + px * 4 < client.bottom()) {
        // The product key once more, written out in a notice on a coloured background.
        const QRectF banner(client.left() + px * 3, y, width, px * 3);
        p.setPen(Qt::NoPen);
        p.setBrush(theme.Banner);
        p.drawRoundedRect(banner, 6, 6);
        QStringList groups;
        for (int i = 0; i < 5; ++i)
            groups.append(r.Code(5));
        canvas.Runs(
            {banner.left() + 14, canvas.Baseline(canvas.Font(), banner.top(), banner.height())},
            {Words(QStringLiteral("Product key:")),
                Secret(QStringLiteral("serial"), groups.join(QLatin1Char('-')))},
            canvas.Font(), theme.BannerText);
        y = banner.bottom() + px * 1.5;
    }

    // The system information beside it.
    const qreal right = client.left() + px * 3 + width + px * 3;
    if (right + px * 30 < client.right()) {
        const qreal systemWidth = std::min(client.right() - right - px * 3, px * 46.0);
        qreal top = logo.bottom() + px * 2.2;
        canvas.Text(
            {right, top}, QStringLiteral("This computer"), canvas.Font(1.2, true), theme.Text);
        top += px;
        // The card's height is ten rows, or the space down to 2 text heights above the bottom if
        // that is smaller. With a shorter card, Room drops the rows that no longer fit.
        const QRectF system(right, top, systemWidth,
            std::min(client.bottom() - top - px * 2, TTable::Height(canvas, 10)));
        Card(canvas, system);
        TTable info(canvas, system.adjusted(0, 2, 0, -2));
        info.Row({Words(QStringLiteral("Model"))},
            {Words(r.Pick({"ThinkPad X1 Carbon Gen 11", "Framework Laptop 13", "XPS 15",
                "Precision 3581"}))});
        info.Row({Words(QStringLiteral("Processor"))},
            {Words(
                r.Pick({"Intel Core i7-1365U", "AMD Ryzen 7 7840U", "Intel Core Ultra 7 155H"}))});
        info.Row({Words(QStringLiteral("Memory"))},
            {Words(QStringLiteral("%1 GB").arg(r.Pick(QList<int> {8, 16, 32, 64})))});
        info.Row({Words(QStringLiteral("Disk capacity"))},
            {Words(QStringLiteral("%1 GB").arg(r.Pick(QList<int> {256, 512, 1000, 2000})))});
        info.Row({Words(QStringLiteral("Operating system"))},
            {Words(r.Pick(
                {"Debian GNU/Linux 12 (bookworm)", "Fedora Linux 40", "Ubuntu 24.04 LTS"}))});
        // The value mixes plain words and a secret, so only the code after the label counts as
        // sensitive.
        info.Row({Words(QStringLiteral("Hardware"))},
            {Words(QStringLiteral("S/N")), Secret(QStringLiteral("serial"), r.Code(8))});
        info.Row({Words(QStringLiteral("Device ID"))},
            {Secret(QStringLiteral("code"), SampleText::LongCode(r))});
        info.Row({Words(QStringLiteral("Battery"))},
            {Secret(QStringLiteral("serial"), QStringLiteral("SN") + r.Digits(8))});
        info.Row({Words(QStringLiteral("Support"))},
            {Secret(QStringLiteral("phone"), SampleText::Phone(r))});
        info.Row({Words(QStringLiteral("Firmware"))},
            {Words(SampleText::Version(r) + QStringLiteral(", ") + SampleText::Date(r))});
    }
    // The footer starts from y as left by the buttons or the banner, and is skipped when 3 text
    // heights or less remain.
    if (y + px * 3 < client.bottom()) {
        canvas.Text({client.left() + px * 3, y + px},
            QStringLiteral("Licensed under the terms shown at"), canvas.Font(0.9), theme.Muted);
        canvas.Text({client.left() + px * 3, y + px * 2.4}, SampleText::WebAddress(r),
            canvas.Font(0.9), theme.Accent);
    }
}

} // namespace Scenes
