// SPDX-License-Identifier: MIT
// A system settings window: a side bar of pages and an account page whose rows put each value
// far from its label (a form layout), plus a block where the label stands above its value.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

qreal SideBar(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &client)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    // The bar width is rounded: 13 pixels gives 227.5, so 228. It is returned so the caller places
    // the page after it.
    const qreal width = std::round(px * 17.5);
    const QRectF bar(client.left(), client.top(), width, client.height());
    canvas.Painter().fillRect(bar, theme.Sidebar);
    const QFont font = canvas.Font();
    // A row is 2.6 text heights, rounded: 13 pixels gives 34.
    const qreal row = std::round(px * 2.6);
    qreal y = client.top() + 12;
    const QRectF search(bar.left() + 12, y, width - 24, row);
    UiParts::Field(canvas, search);
    UiParts::Icon(canvas,
        QRectF(search.left() + 9, search.center().y() - px * 0.45, px * 0.9, px * 0.9), 2,
        theme.Faint);
    canvas.Text({search.left() + 14 + px, canvas.Baseline(font, search.top(), row)},
        QStringLiteral("Search"), font, theme.Faint);
    y += row + 14;
    const QStringList pages = {QStringLiteral("Wi-Fi"), QStringLiteral("Bluetooth"),
        QStringLiteral("Network"), QStringLiteral("Displays"), QStringLiteral("Sound"),
        QStringLiteral("Notifications"), QStringLiteral("Online Accounts"), QStringLiteral("Users"),
        QStringLiteral("Privacy"), QStringLiteral("Keyboard"), QStringLiteral("Power"),
        QStringLiteral("Date & Time"), QStringLiteral("About")};
    // In the list below, pages 6 and 7 are "Online Accounts" and "Users".
    const int selected = r.Between(6, 7);
    // Pages stop being drawn once the next row would pass the client bottom, so in a short window
    // the later pages are dropped, and the selected one may be dropped too.
    for (int i = 0; i < pages.size() && y + row < client.bottom(); ++i, y += row) {
        const QRectF item(bar.left() + 8, y, width - 16, row);
        QColor text = theme.SidebarText;
        if (i == selected) {
            canvas.Painter().setPen(Qt::NoPen);
            canvas.Painter().setBrush(theme.Selection);
            canvas.Painter().drawRoundedRect(item, 6, 6);
            text = theme.SelectionText;
        }
        UiParts::Icon(canvas, QRectF(item.left() + 10, item.center().y() - px * 0.5, px, px),
            i % UiParts::IconShapes, text);
        canvas.Text(
            {item.left() + 20 + px, canvas.Baseline(font, item.top(), row)}, pages[i], font, text);
    }
    return width;
}

// One row of the account card: the label at the left edge, the value at valueX, far away.
void Row(TSceneCanvas &canvas, const QRectF &row, qreal valueX, const QList<TTextRun> &label,
    const QList<TTextRun> &value)
{
    // The label is drawn 16 pixels in, in the text colour, and the value starts at valueX in the
    // muted colour. A run with its own colour, such as the faint one, overrides that colour.
    const QFont font = canvas.Font();
    const qreal baseline = canvas.Baseline(font, row.top(), row.height());
    canvas.Runs({row.left() + 16, baseline}, label, font, canvas.Theme().Text);
    canvas.Runs({valueX, baseline}, value, font, canvas.Theme().Muted);
}

} // namespace

void Settings(TSceneCanvas &canvas, TEvalRandom &r)
{
    const QRectF client = UiParts::Desktop(canvas, r, QStringLiteral("Settings"));
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    const qreal side = SideBar(canvas, r, client);
    // The half-pixel offset centres a 1-pixel line on a pixel.
    UiParts::Separator(canvas, {client.left() + side + 0.5, client.top()},
        {client.left() + side + 0.5, client.bottom()});

    const qreal left = client.left() + side + std::round(px * 3);
    // The page width keeps a right margin of 3 text heights and is capped at 60: with 13 pixels,
    // the cap is 780.
    const qreal width = std::min(client.right() - left - px * 3, px * 60.0);
    qreal y = client.top() + px * 2;
    const QFont heading = canvas.Font(1.6, true);
    canvas.Text({left, y + QFontMetricsF(heading).ascent()},
        r.Pick({"Your Account", "Account", "Users"}), heading, theme.Text);
    y += canvas.LineHeight(heading);
    canvas.Text({left, y + px},
        QStringLiteral("Manage how you sign in and how others can reach you."), canvas.Font(0.95),
        theme.Muted);
    y += px * 2.2;

    if (r.Percent(60)) {
        // A coloured notice across the page.
        const QRectF banner(left, y, width, px * 2.8);
        canvas.Painter().setPen(Qt::NoPen);
        canvas.Painter().setBrush(theme.Banner);
        canvas.Painter().drawRoundedRect(banner, 6, 6);
        UiParts::Icon(canvas,
            QRectF(banner.left() + 12, banner.center().y() - px * 0.55, px * 1.1, px * 1.1), 3,
            theme.BannerText);
        canvas.Text({banner.left() + 24 + px,
                        canvas.Baseline(canvas.Font(), banner.top(), banner.height())},
            QStringLiteral("Two-factor authentication is off. Turn it on to protect your account."),
            canvas.Font(), theme.BannerText);
        y += banner.height() + px * 1.4;
    }

    // The account card: labels on the left, values in a column far to the right.
    const qreal row = std::round(px * 3.2);
    const QString first = SampleText::FirstName(r), last = SampleText::LastName(r);
    // The value column starts at 42 or 60 percent of the card: with a width of 780, that is left +
    // 327.6, rounded to left + 328, or left + 468.
    const qreal valueX = std::round(left + width * (r.Percent(50) ? 0.42 : 0.6));
    // An invalid colour leaves the email and phone values in Row's muted colour.
    const QColor faint = r.Percent(35) ? theme.Faint : QColor();
    struct TRow
    {
        QList<TTextRun> Label, Value;
    };
    QList<TRow> rows;
    // The name is ordinary words; the email below is built from the same first and last name.
    rows.append({{Words(QStringLiteral("Full name"))}, {Words(first + QLatin1Char(' ') + last)}});
    rows.append({{Words(QStringLiteral("Email"))},
        {Secret(QStringLiteral("email"), SampleText::Email(r, first, last), faint)}});
    rows.append({{Words(QStringLiteral("Phone"))},
        {Secret(QStringLiteral("phone"), SampleText::Phone(r), faint)}});
    // The username is the lowercased first name, optionally followed by "." and the lowercased
    // last name, recorded as "labelled" after a label with a colon.
    rows.append({{Words(QStringLiteral("Username:"))},
        {Secret(QStringLiteral("labelled"),
            first.toLower()
                + (r.Percent(50) ? QStringLiteral(".") + last.toLower() : QString()))}});
    // The password is either a labelled secret or a row of bullets under a label without a colon;
    // the bullets hold no letter or digit, so they are not recorded.
    if (r.Percent(40))
        rows.append({{Words(QStringLiteral("Password:"))},
            {Secret(QStringLiteral("labelled"), SampleText::Password(r))}});
    else
        rows.append({{Words(QStringLiteral("Password"))}, {Words(QStringLiteral("••••••••••"))}});
    if (r.Percent(50))
        rows.append({{Words(QStringLiteral("Recovery PIN:"))},
            {Secret(QStringLiteral("labelled"), r.Digits(r.Percent(70) ? 4 : 6))}});
    rows.append({{Words(QStringLiteral("Language"))},
        {Words(r.Pick({"English (UK)", "English (US)", "Deutsch", "Français"}))}});
    rows.append({{Words(QStringLiteral("Time zone"))},
        {Words(r.Pick({"Europe/London", "Europe/Berlin", "America/Chicago", "Asia/Tokyo"}))}});
    // MonthYear looks like an expiry date but is recorded as an ordinary word.
    rows.append({{Words(QStringLiteral("Member since"))},
        {Words(r.Percent(50) ? SampleText::MonthYear(r) : SampleText::Date(r))}});

    // The card's height is one row per entry, so it fits however many optional rows were added.
    const QRectF card(left, y, width, row * rows.size());
    Card(canvas, card);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QRectF line(left, y + i * row, width, row);
        // Separators go between rows, never above the first row.
        if (i > 0)
            UiParts::Separator(
                canvas, {line.left() + 1, line.top() + 0.5}, {line.right() - 1, line.top() + 0.5});
        Row(canvas, line, valueX, rows[i].Label, rows[i].Value);
    }
    y = card.bottom() + px * 1.8;

    // Toggles.
    QStringList switches = {QStringLiteral("Automatic sign-in"),
        QStringLiteral("Show my status to contacts"), QStringLiteral("Sync across devices")};
    // Toggles are dropped from the end until the rest fit with a margin of one text height above
    // the bottom; none may be left.
    while (!switches.isEmpty() && y + row * switches.size() > client.bottom() - px)
        switches.removeLast();
    const QRectF toggles(left, y, width, row * switches.size());
    // The card and the new y are only set when some toggle remains.
    if (!switches.isEmpty())
        Card(canvas, toggles);
    for (qsizetype i = 0; i < switches.size(); ++i) {
        const QRectF line(left, y + i * row, width, row);
        canvas.Text({line.left() + 16, canvas.Baseline(canvas.Font(), line.top(), row)},
            switches[i], canvas.Font(), theme.Text);
        UiParts::Toggle(canvas,
            QRectF(line.right() - 16 - px * 3.4, line.center().y() - px * 0.9, px * 3.4, px * 1.8),
            r.Percent(50));
    }
    if (!switches.isEmpty())
        y = toggles.bottom() + px * 1.8;

    // Developer access: the label stands above its value, which sits in a field.
    const QFont small = canvas.Font(0.95, true);
    // The developer block needs 9 text heights of room; otherwise it is left out.
    if (y + px * 9 < client.bottom()) {
        const bool token = r.Percent(50);
        canvas.Text({left, y + px},
            token ? QStringLiteral("Personal access token:") : QStringLiteral("API key:"), small,
            theme.Text);
        y += px * 1.6;
        const QRectF field(left, y, std::min(width * 0.75, px * 36.0), px * 2.6);
        UiParts::Field(canvas, field);
        // A token is "ghp_" followed by 30 characters; an API key is 32.
        const QString value = token ? QStringLiteral("ghp_") + r.Code(30, true) : r.Code(32, true);
        // The value goes in the monospaced font, on its own line inside the field under its label,
        // and is recorded as "labelled".
        canvas.Value(QStringLiteral("labelled"),
            {field.left() + 10, canvas.Baseline(canvas.Mono(0.95), field.top(), field.height())},
            value, canvas.Mono(0.95), r.Percent(50) ? theme.Faint : theme.Text);
        UiParts::Button(canvas, QRectF(field.right() + 12, field.top(), px * 7, field.height()),
            QStringLiteral("Copy"), false);
        y = field.bottom() + px;
        canvas.Text({left, y + px},
            QStringLiteral("Created ") + SampleText::Date(r) + QStringLiteral(" · never expires"),
            canvas.Font(0.9), theme.Muted);
        y += px * 2.5;
    }
    // Save sits at the right edge and Cancel ends one text height to its left; both are drawn only
    // when 3 text heights remain.
    if (y + px * 3 < client.bottom()) {
        UiParts::Button(canvas, QRectF(left + width - px * 9, y, px * 9, px * 2.6),
            QStringLiteral("Save"), true);
        UiParts::Button(canvas, QRectF(left + width - px * 19, y, px * 9, px * 2.6),
            QStringLiteral("Cancel"), false);
    }
}

} // namespace Scenes
