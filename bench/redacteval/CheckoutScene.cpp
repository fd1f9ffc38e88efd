// SPDX-License-Identifier: MIT
// A shop's checkout page in a browser: contact details, the card with its expiry date and
// security code (labels above their fields, or beside them across the page), and the order
// summary full of prices and small numbers.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

// Tabs, the address bar and a bookmarks bar; returns the page's area.
QRectF Browser(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &client, const QString &shop)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    QPainter &p = canvas.Painter();
    // The tab strip is 2.8 font pixels tall and is filled with the title bar colour before the
    // tabs are drawn.
    const qreal tabs = std::round(px * 2.8);
    p.fillRect(QRectF(client.left(), client.top(), client.width(), tabs), theme.TitleBar);
    const QFont font = canvas.Font(0.95);
    // The first title matches the window title that Checkout passes to Desktop.
    const QStringList titles = {QStringLiteral("Checkout – ") + shop, QStringLiteral("Inbox"),
        QStringLiteral("Weather forecast"), QStringLiteral("Release notes")};
    qreal x = client.left() + 8;
    for (int i = 0; i < titles.size(); ++i) {
        // Tabs have a fixed width of 15 font pixels and start 5 px below the strip's top.
        const QRectF tab(x, client.top() + 5, px * 15, tabs - 5);
        if (i == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme.Window);
            // The active tab's shape is extended 8 px downward into the toolbar. The toolbar is
            // filled afterwards in the same Window colour, which hides the tab's lower rounded
            // corners and joins the two.
            p.drawRoundedRect(tab.adjusted(0, 0, 0, 8), 8, 8);
        }
        UiParts::Icon(canvas,
            QRectF(tab.left() + 10, tab.center().y() - px * 0.45, px * 0.9, px * 0.9),
            (i * 3 + 7) % UiParts::IconShapes, theme.Muted);
        canvas.Text({tab.left() + 18 + px, canvas.Baseline(font, tab.top(), tab.height())},
            titles[i], font, i == 0 ? theme.Text : theme.Muted);
        // Each tab starts 4 px after the previous one ends.
        x = tab.right() + 4;
    }
    const qreal bar = std::round(px * 3.2);
    const QRectF toolbar(client.left(), client.top() + tabs, client.width(), bar);
    p.fillRect(toolbar, theme.Window);
    for (int i = 0; i < 3; ++i)
        UiParts::Icon(canvas,
            QRectF(toolbar.left() + 14 + i * 30, toolbar.center().y() - 8, 16, 16),
            i == 2 ? 11 : 10, theme.Muted);
    // The address bar leaves 110 px on the left for the three toolbar icons, the last of which
    // ends at 90 px, and 120 px on the right. A corner radius of half its height makes it a pill.
    const QRectF address(toolbar.left() + 110, toolbar.top() + 6, toolbar.width() - 230, bar - 12);
    p.setPen(Qt::NoPen);
    p.setBrush(theme.Sidebar);
    p.drawRoundedRect(address, address.height() / 2, address.height() / 2);
    UiParts::Icon(canvas,
        QRectF(address.left() + 14, address.center().y() - px * 0.45, px * 0.9, px * 0.9), 8,
        theme.Muted);
    // The host is the shop name lower-cased with its spaces removed, so "Blue Fox" gives
    // "bluefox.example.com".
    const QString host = shop.toLower().remove(QLatin1Char(' ')) + QStringLiteral(".example.com");
    canvas.Runs({address.left() + 24 + px, canvas.Baseline(font, address.top(), address.height())},
        {Words(QStringLiteral("https://") + host + QStringLiteral("/checkout/payment"))}, font,
        theme.Text);
    qreal y = toolbar.bottom();
    // The bookmarks bar is optional. Each label starts 18 px after its icon, and the next icon
    // starts at the value Text returns plus 22.
    if (r.Percent(50)) {
        const qreal marks = std::round(px * 2.2);
        x = client.left() + 14;
        for (const char *mark : {"News", "Maps", "Docs", "Recipes", "Travel"}) {
            UiParts::Icon(canvas, QRectF(x, y + marks / 2 - 6, 12, 12), 7, theme.Muted);
            x = canvas.Text({x + 18, canvas.Baseline(canvas.Font(0.9), y, marks)},
                    QString::fromLatin1(mark), canvas.Font(0.9), theme.Text)
                + 22;
        }
        // y ends below whichever bars were drawn, so the separator and the page always start under
        // the last bar.
        y += marks;
    }
    UiParts::Separator(canvas, {client.left(), y + 0.5}, {client.right(), y + 0.5});
    // The page begins one pixel under the separator and runs to the bottom of client.
    return QRectF(client.left(), y + 1, client.width(), client.bottom() - y - 1);
}

// A vertical layout cursor for one column from FLeft, FWidth wide. Each drawing call places its
// content at FY and then moves FY down. Callers use Fits before drawing to check that content
// still ends above FBottom.
class TForm
{
public:
    // The field height is rounded once and reused by every Fields row.
    TForm(TSceneCanvas &canvas, qreal left, qreal width, qreal top, qreal bottom)
        : FCanvas(canvas)
        , FLeft(left)
        , FWidth(width)
        , FY(top)
        , FBottom(bottom)
        , FPx(canvas.Fonts().Pixels)
        , FFieldHeight(std::round(FPx * 2.7))
    {
    }

    // The baseline at FY + ascent puts the top of the text at FY. The cursor then moves round(2.4
    // font pixels).
    void Heading(const QString &text)
    {
        const QFont font = FCanvas.Font(1.25, true);
        FCanvas.Text({FLeft, FY + QFontMetricsF(font).ascent()}, text, font, FCanvas.Theme().Text);
        FY += std::round(FPx * 2.4);
    }

    // Fields side by side, each with its label above it; the width shares are given.
    void Fields(const QList<std::pair<QString, TTextRun>> &fields, const QList<qreal> &shares)
    {
        const TTheme &theme = FCanvas.Theme();
        const QFont label = FCanvas.Font(0.9, true), font = FCanvas.Font();
        qreal x = FLeft;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Each field gets its share of FWidth, less a 12 px gap on all but the last. With
            // FWidth 600 and shares 0.58 and 0.42, the widths are 336 and 252. shares needs at
            // least one entry per field.
            const qreal width = FWidth * shares[i] - (i + 1 < fields.size() ? 12 : 0);
            FCanvas.Text(
                {x, FY + QFontMetricsF(label).ascent()}, fields[i].first, label, theme.Muted);
            // The label takes the first 1.5 font pixels, and the box goes below it.
            const QRectF box(x, FY + FPx * 1.5, width, FFieldHeight);
            UiParts::Field(FCanvas, box, false);
            TTextRun value = fields[i].second;
            // An empty value, such as the default TTextRun passed for a missing phone, shows a
            // faint "Optional" placeholder instead.
            if (value.Text.isEmpty())
                value = Words(QStringLiteral("Optional"), theme.Faint);
            FCanvas.Runs({box.left() + 12, FCanvas.Baseline(font, box.top(), box.height())},
                {value}, font, theme.Text);
            // x advances by the full share, so the 12 px gap falls at the right of each field.
            x += FWidth * shares[i];
        }
        // One row of fields takes 1.5 + the rounded 2.7 + 1.1, which is about 5.3 font pixels.
        // Checkout's Fits thresholds are built from this sum.
        FY += FPx * 1.5 + FFieldHeight + FPx * 1.1;
    }

    // A label and its value on one row, far apart, as a review page shows them.
    void Pair(const QString &label, const TTextRun &value)
    {
        const QFont font = FCanvas.Font();
        FCanvas.Text(
            {FLeft, FY + QFontMetricsF(font).ascent()}, label, font, FCanvas.Theme().Muted);
        // The value starts at 45% of the column, leaving a wide gap after the label.
        FCanvas.Runs({FLeft + FWidth * 0.45, FY + QFontMetricsF(font).ascent()}, {value}, font,
            FCanvas.Theme().Text);
        FY += std::round(FPx * 2.2);
    }

    // Moves the cursor by a number of body-text lines of FPx each, without drawing.
    void Space(qreal lines) { FY += FPx * lines; }
    // Whether lines of body text height still fit above the bottom.
    bool Fits(qreal lines) const { return FY + FPx * lines <= FBottom; }
    qreal Y() const { return FY; }

private:
    TSceneCanvas &FCanvas;
    qreal FLeft, FWidth, FY, FBottom;
    int FPx;
    qreal FFieldHeight;
};

QString SpacedExpiry(const QString &expiry)
{
    // Works on a copy, so expiry is unchanged: "04/27" becomes "04 / 27", and a value without a
    // slash is returned as is.
    return QString(expiry).replace(QLatin1Char('/'), QStringLiteral(" / "));
}

// Lists products, then the subtotal, shipping, tax and total, then a discount field if room is
// left, all inside box.
void Summary(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &box)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    Card(canvas, box);
    const QFont font = canvas.Font(), bold = canvas.Font(1.0, true),
                heading = canvas.Font(1.2, true);
    qreal y = box.top() + px * 1.6;
    const qreal left = box.left() + 20, right = box.right() - 20;
    canvas.Text({left, y + px * 0.6}, QStringLiteral("Order summary"), heading, theme.Text);
    y += px * 3;
    int cents = 0;
    // Items also stop once another row of 4 font pixels would not fit above the box's bottom. The
    // totals then cover only the items shown, and the subtotal is 0 if none fit.
    for (int i = 0, n = r.Between(2, 4); i < n && y + px * 4 < box.bottom(); ++i) {
        // Prices are in cents: whole dollars times 100 plus one ending from the list, so 12 and 99
        // give 1299, shown as $12.99.
        const int price = r.Between(4, 180) * 100 + r.Pick(QList<int> {0, 49, 90, 99});
        const int quantity = r.Between(1, 3);
        cents += price * quantity;
        const qreal thumb = px * 3;
        canvas.Painter().setPen(Qt::NoPen);
        canvas.Painter().setBrush(theme.Sidebar);
        canvas.Painter().drawRoundedRect(QRectF(left, y - px * 0.5, thumb, thumb), 6, 6);
        UiParts::Icon(canvas,
            QRectF(left + thumb * 0.25, y - px * 0.5 + thumb * 0.25, thumb / 2, thumb / 2), 7,
            theme.Muted);
        canvas.Text({left + thumb + 12, y + px * 0.4}, SampleText::Product(r), bold, theme.Text);
        canvas.Text({left + thumb + 12, y + px * 1.8},
            QStringLiteral("Qty %1 · %2")
                .arg(quantity)
                .arg(r.Pick({"Black", "Blue", "Large", "Pack of 2"})),
            canvas.Font(0.9), theme.Muted);
        // The line total is formatted from cents: 1299 × 2 = 2598 gives "$25." and 98 padded to
        // two digits, "$25.98"; a remainder of 5 shows as "05".
        canvas.TextRight({right, y + px * 0.4},
            QStringLiteral("$%1.%2")
                .arg(price * quantity / 100)
                .arg(price * quantity % 100, 2, 10, QLatin1Char('0')),
            font, theme.Text);
        y += px * 4;
    }
    const int shipping = r.Percent(50) ? 0 : 499;
    // Tax is a tenth of the subtotal, with integer division dropping the fraction: 2598 gives 259.
    const int tax = cents / 10;
    const QList<std::pair<QString, int>> lines
        = {{QStringLiteral("Subtotal"), cents}, {QStringLiteral("Shipping"), shipping},
            {QStringLiteral("Tax"), tax}, {QStringLiteral("Total"), cents + shipping + tax}};
    UiParts::Separator(canvas, {left, y}, {right, y});
    y += px * 1.6;
    for (const auto &[name, amount] : lines) {
        // Only the Total line is bold.
        const QFont &f = name == QLatin1String("Total") ? bold : font;
        canvas.Text({left, y}, name, f, theme.Text);
        canvas.TextRight({right, y},
            amount == 0 ? QStringLiteral("Free")
                        : QStringLiteral("$%1.%2")
                              .arg(amount / 100)
                              .arg(amount % 100, 2, 10, QLatin1Char('0')),
            f, theme.Text);
        y += px * 2;
    }
    // The discount field and its Apply button appear only if 4 font pixels remain below the
    // totals.
    if (y + px * 4 < box.bottom()) {
        const QRectF code(left, y, (right - left) * 0.65, px * 2.6);
        UiParts::Field(canvas, code);
        canvas.Text({code.left() + 10, canvas.Baseline(font, code.top(), code.height())},
            QStringLiteral("Gift card or discount"), font, theme.Faint);
        UiParts::Button(canvas,
            QRectF(code.right() + 10, code.top(), right - code.right() - 10, code.height()),
            QStringLiteral("Apply"), false);
    }
}

} // namespace

// Builds the browser window, then a form column on the left and an order summary to its right when
// there is room.
void Checkout(TSceneCanvas &canvas, TEvalRandom &r)
{
    const QString shop = SampleText::Company(r);
    const QRectF client = UiParts::Desktop(
        canvas, r, QStringLiteral("Checkout – ") + shop + QStringLiteral(" — Web Browser"));
    const QRectF page = Browser(canvas, r, client, shop);
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    const qreal column = std::min(page.width() * 0.5, px * 44.0);
    // Centres the column plus the 30-font-pixel summary and the 60 px gap between them, with at
    // least 40 px of margin. With a 1600 px page and px = 16, column = min(800, 704) = 704 and
    // left = page.left() + 178.
    const qreal left = page.left() + std::max(40.0, (page.width() - column - px * 30 - 60) / 2);

    canvas.Text({left, page.top() + px * 2.4}, shop, canvas.Font(1.5, true), theme.Text);
    canvas.Runs({left, page.top() + px * 4.2},
        {Words(QStringLiteral("Cart ›"), theme.Muted),
            Words(QStringLiteral("Shipping ›"), theme.Muted),
            Words(QStringLiteral("Payment"), theme.Accent)},
        canvas.Font(0.95), theme.Text);

    // The same names feed the email address, the shipping name and the upper-cased name on the
    // card.
    const QString first = SampleText::FirstName(r), last = SampleText::LastName(r);
    // The form may run down to one font pixel above the page's bottom.
    TForm form(canvas, left, column, page.top() + px * 6, page.bottom() - px);
    form.Heading(QStringLiteral("Contact"));
    form.Fields({{QStringLiteral("Email address"),
                     Secret(QStringLiteral("email"), SampleText::Email(r, first, last))},
                    {QStringLiteral("Phone"),
                        r.Percent(70) ? Secret(QStringLiteral("phone"), SampleText::Phone(r))
                                      : TTextRun()}},
        {0.58, 0.42});
    // What the payment part below needs, in lines of body text.
    constexpr qreal payment = 23;
    // 7.7 is a heading (2.4) plus one field row (5.3). The shipping block is drawn only if it
    // still leaves the payment part's 23 lines above the bottom.
    if (form.Fits(7.7 + payment)) {
        form.Heading(QStringLiteral("Shipping address"));
        form.Fields({{QStringLiteral("Full name"), Words(first + QLatin1Char(' ') + last)},
                        {QStringLiteral("City"), Words(SampleText::City(r))}},
            {0.6, 0.4});
    }
    // A single further field row takes 5.3 lines.
    if (r.Percent(60) && form.Fits(5.3 + payment))
        form.Fields({{QStringLiteral("Street"), Words(SampleText::Street(r))},
                        {QStringLiteral("Postcode"),
                            Words(r.Pick({"NW1 6XE", "10115", "69002", "78701", "EH1 1YZ"}))}},
            {0.7, 0.3});

    form.Heading(QStringLiteral("Payment"));
    const QString card = SampleText::CardNumber(r);
    const QString expiry = SampleText::ExpiryDate(r);
    // SecurityCode gets true when the card number is 15 or 17 characters long.
    const QString cvc = SampleText::SecurityCode(r, card.size() == 15 || card.size() == 17);
    // The two layouts differ in where labels sit relative to values, but the card number, expiry
    // and code always carry the same Secret kinds.
    if (r.Percent(65)) {
        // The usual form: labels above the fields.
        form.Fields({{QStringLiteral("Card number"), Secret(QStringLiteral("card"), card)}}, {1.0});
        form.Fields(
            {{QStringLiteral("Expiry date"),
                 Secret(
                     QStringLiteral("card_expiry"), r.Percent(40) ? SpacedExpiry(expiry) : expiry)},
                {r.Pick({"CVC", "CVV", "Security code"}), Secret(QStringLiteral("card_cvc"), cvc)},
                {QStringLiteral("Name on card"),
                    Words(first.toUpper() + QLatin1Char(' ') + last.toUpper())}},
            {0.3, 0.25, 0.45});
    } else {
        // A review page: every label at the left, its value across the gap.
        form.Pair(QStringLiteral("Card number:"), Secret(QStringLiteral("card"), card));
        // The review layout uses the expiry exactly as generated, never spaced.
        form.Pair(QStringLiteral("Expiry:"), Secret(QStringLiteral("card_expiry"), expiry));
        form.Pair(QStringLiteral("CVV:"), Secret(QStringLiteral("card_cvc"), cvc));
        form.Pair(QStringLiteral("Cardholder"), Words(first + QLatin1Char(' ') + last));
    }
    // The saved-card line needs its own 2.2 lines plus 7.5 for the checkbox, button and terms
    // drawn below. card.right(4) repeats the real number's last four characters.
    if (r.Percent(50) && form.Fits(2.2 + 7.5)) {
        // A saved card, written the short way.
        const QFont font = canvas.Font();
        // The baseline sits one font pixel below the cursor, and Space(2.2) then moves the cursor
        // past the line.
        canvas.Runs({left, form.Y() + px},
            {Words(r.Pick({"Visa", "Mastercard"}) + QStringLiteral(" ending in ") + card.right(4)
                 + QStringLiteral(" ·")),
                Words(QStringLiteral("Exp")),
                Secret(QStringLiteral("card_expiry"),
                    QStringLiteral("%1 %2")
                        .arg(r.Between(1, 12), 2, 10, QLatin1Char('0'))
                        .arg(r.Between(25, 31)))},
            font, theme.Muted);
        form.Space(2.2);
    }
    // The remaining items are placed relative to y without moving the cursor: the checkbox, its
    // text at y + px, a 3-font-pixel button at y + 2.4 px and the terms at y + 7 px.
    const qreal y = form.Y();
    UiParts::CheckBox(canvas, QRectF(left, y, px * 1.2, px * 1.2), r.Percent(50));
    canvas.Text({left + px * 2, y + px}, QStringLiteral("Save this card for faster checkout"),
        canvas.Font(), theme.Text);
    UiParts::Button(
        canvas, QRectF(left, y + px * 2.4, column, px * 3), QStringLiteral("Pay now"), true);
    canvas.Text({left, y + px * 7},
        QStringLiteral(
            "By placing your order you agree to our Terms of Service and Privacy Policy."),
        canvas.Font(0.8), theme.Faint);

    // The summary starts 60 px right of the column and is 30 font pixels wide. Its height is
    // capped at 34 font pixels or the page height less 8.
    const QRectF summary(left + column + 60, page.top() + px * 6, px * 30,
        std::min(page.height() - px * 8, px * 34.0));
    // If the summary would come within 20 px of the page's right edge, it is skipped entirely,
    // with none of its text drawn.
    if (summary.right() < page.right() - 20)
        Summary(canvas, r, summary);
}

} // namespace Scenes
