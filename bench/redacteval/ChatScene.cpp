// SPDX-License-Identifier: MIT
// A messenger: the contact list and a conversation in coloured bubbles, where people paste the
// things they should not: addresses, phone numbers, a password, sometimes a whole card.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

// One bubble of the conversation: Own puts it at the pane's right edge in the BubbleOut colours,
// otherwise at the left edge in the BubbleIn colours, and Runs is the text laid out inside it.
struct TMessage
{
    bool Own = false;
    QList<TTextRun> Runs;
};

// A message that carries something sensitive, in one of the ways people write it.
QList<TTextRun> SensitiveMessage(TEvalRandom &r)
{
    using namespace SampleText;
    // Each case joins lead-in words with one Secret run whose first argument names its kind. Every
    // value the switch does not list falls to default, and only that branch adds words after the
    // secret.
    switch (r.Between(0, 7)) {
    case 0:
        return {Words(r.Pick({"sure, my email is", "send it to", "use my other address:"})),
            Secret(QStringLiteral("email"), Email(r))};
    case 1:
        return {Words(r.Pick({"call me on", "my new number is", "you can reach her at"})),
            Secret(QStringLiteral("phone"), Phone(r))};
    case 2: {
        // The braces give value a scope of its own inside this case. The lead-in is built as an
        // explicit QList so that + can append the label and value runs that LabelledRuns returns.
        const TLabelledValue value = LabelledValue(r);
        return QList<TTextRun> {
                   Words(r.Pick({"here you go", "for the shared account", "as promised"}))}
        + LabelledRuns(value, QStringLiteral("labelled"));
    }
    case 3:
        return {Words(QStringLiteral("the wifi password:")),
            Secret(QStringLiteral("labelled"), Password(r))};
    case 4:
        return {Words(QStringLiteral("door code for tonight, PIN:")),
            Secret(QStringLiteral("labelled"), r.Digits(4))};
    case 5:
        return {
            Words(QStringLiteral("licence key:")), Secret(QStringLiteral("serial"), DashCode(r))};
    case 6:
        return {Words(QStringLiteral("tracking number")),
            Secret(QStringLiteral("code"), QStringLiteral("1Z") + r.Code(16))};
    default:
        return {Words(QStringLiteral("the session id was")),
            Secret(QStringLiteral("code"), LongCode(r)), Words(QStringLiteral("if that helps"))};
    }
}

// The card number always comes first, then an expiry in one of three forms, then a security code,
// all in reading order.
QList<TTextRun> CardMessage(TEvalRandom &r)
{
    using namespace SampleText;
    QList<TTextRun> runs
        = {Words(QStringLiteral("booking card:")), Secret(QStringLiteral("card"), CardNumber(r))};
    const int form = r.Between(0, 2);
    if (form == 0)
        runs
            += {Words(QStringLiteral("exp")), Secret(QStringLiteral("card_expiry"), ExpiryDate(r))};
    else if (form == 1)
        runs += {Glued(Words(QStringLiteral(","))),
            Secret(QStringLiteral("card_expiry"), ExpiryDate(r))};
    else
        runs += {Words(QStringLiteral("Exp")),
            Secret(QStringLiteral("card_expiry"),
                QStringLiteral("%1 %2")
                    .arg(r.Between(1, 12), 2, 10, QLatin1Char('0'))
                    .arg(r.Between(25, 31)))};
    runs += {Words(r.Pick({"cvv", "CVC", "security code"})),
        Secret(QStringLiteral("card_cvc"), SecurityCode(r, r.Percent(20)))};
    return runs;
}

// Fills area with the sidebar colour, draws a search field, then stacks contact rows below it. The
// second row is the open conversation named by current.
void ContactList(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &area, const QString &current)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    canvas.Painter().fillRect(area, theme.Sidebar);
    const QFont font = canvas.Font(), bold = canvas.Font(1.0, true), small = canvas.Font(0.9);
    // The search field is inset 12 px on every side except the bottom, and is 2.5 font pixels
    // tall.
    const QRectF search(area.left() + 12, area.top() + 12, area.width() - 24, px * 2.5);
    UiParts::Field(canvas, search);
    canvas.Text({search.left() + 12, canvas.Baseline(font, search.top(), search.height())},
        QStringLiteral("Search chats"), font, theme.Faint);
    // Rounded to whole pixels; with px = 16 a row is round(70.4) = 70.
    const qreal row = std::round(px * 4.4);
    qreal y = search.bottom() + 10;
    // Rows stop as soon as a whole row would cross the bottom, so no row is cut off. If not even
    // two rows fit, current never appears in the list.
    for (int i = 0; y + row <= area.bottom(); ++i, y += row) {
        // Row index 1 carries the same name as the conversation header. Every other row gets a
        // fresh random name.
        const QString name = i == 1 ? current : SampleText::FullName(r);
        QColor text = theme.SidebarText, muted = theme.Muted;
        const QRectF item(area.left() + 6, y, area.width() - 12, row - 2);
        if (i == 1) {
            canvas.Painter().setPen(Qt::NoPen);
            canvas.Painter().setBrush(theme.Selection);
            canvas.Painter().drawRoundedRect(item, 8, 8);
            // On the Selection fill, both the name and the preview line switch to SelectionText.
            text = muted = theme.SelectionText;
        }
        // The avatar is 62% of the row height and is centred vertically in the item.
        const qreal avatar = row * 0.62;
        UiParts::Avatar(
            canvas, QRectF(item.left() + 8, item.center().y() - avatar / 2, avatar, avatar), name);
        const qreal x = item.left() + 20 + avatar;
        // The name baseline sits at 42% of the row and the preview at 78%. The time is
        // right-aligned 10 px inside the item on the name's baseline.
        canvas.Text({x, item.top() + row * 0.42}, name, bold, text);
        canvas.Text({x, item.top() + row * 0.78}, SampleText::ChatLine(r), small, muted);
        canvas.TextRight(
            {item.right() - 10, item.top() + row * 0.42}, SampleText::Time(r), small, muted);
    }
}

} // namespace

void Chat(TSceneCanvas &canvas, TEvalRandom &r)
{
    const QRectF client = UiParts::Desktop(canvas, r, QStringLiteral("Messages"));
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    // The contact is drawn once and passed to both the list and the header, so the highlighted row
    // and the header name match.
    const QString contact = SampleText::FullName(r);
    const qreal listWidth = std::round(px * 24);
    ContactList(
        canvas, r, QRectF(client.left(), client.top(), listWidth, client.height()), contact);
    UiParts::Separator(canvas, {client.left() + listWidth + 0.5, client.top()},
        {client.left() + listWidth + 0.5, client.bottom()});

    // The conversation's header.
    const QRectF pane(client.left() + listWidth + 1, client.top(), client.width() - listWidth - 1,
        client.height());
    // The header avatar is 60% of the header height; (header - avatar) / 2 centres it vertically.
    const qreal header = std::round(px * 4.2);
    const qreal avatar = header * 0.6;
    UiParts::Avatar(canvas,
        QRectF(pane.left() + 16, pane.top() + (header - avatar) / 2, avatar, avatar), contact);
    canvas.Text({pane.left() + 28 + avatar, pane.top() + header * 0.45}, contact,
        canvas.Font(1.1, true), theme.Text);
    canvas.Text({pane.left() + 28 + avatar, pane.top() + header * 0.8},
        r.Percent(50) ? QStringLiteral("online")
                      : QStringLiteral("last seen today at ") + SampleText::Time(r),
        canvas.Font(0.9), theme.Muted);
    // Three icons run right to left, 36 px apart, with shapes (i * 5 + 2) % IconShapes. For i = 0,
    // 1, 2 that gives 2, 7, 12 before the modulo, which keeps each one in range.
    for (int i = 0; i < 3; ++i)
        UiParts::Icon(canvas,
            QRectF(pane.right() - 40 - i * 36, pane.top() + header / 2 - 9, 18, 18),
            (i * 5 + 2) % UiParts::IconShapes, theme.Muted);
    UiParts::Separator(canvas, {pane.left(), pane.top() + header + 0.5},
        {pane.right(), pane.top() + header + 0.5});

    // The message field at the bottom.
    const qreal inputHeight = px * 2.8;
    // The field stops 64 px short of the pane's right edge, leaving room for the icon placed 18 px
    // past its right end.
    const QRectF input(
        pane.left() + 16, pane.bottom() - inputHeight - 14, pane.width() - 80, inputHeight);
    UiParts::Field(canvas, input);
    canvas.Text({input.left() + 14, canvas.Baseline(canvas.Font(), input.top(), inputHeight)},
        QStringLiteral("Write a message"), canvas.Font(), theme.Faint);
    UiParts::Icon(
        canvas, QRectF(input.right() + 18, input.center().y() - 10, 20, 20), 10, theme.Accent);

    // The conversation, laid out from the bottom up as a scrolled window shows the latest
    // messages: ordinary lines with sensitive ones among them, and sometimes a card near the end.
    const int cardAt = r.Percent(45) ? r.Between(1, 4) : -1;
    const QFont font = canvas.Font();
    const QFont small = canvas.Font(0.8);
    const qreal lineHeight = std::round(QFontMetricsF(font).height() * 1.2);
    // A bubble's text is wrapped to the smaller of 55% of the pane and 42 font pixels.
    const qreal maxWidth = std::min(pane.width() * 0.55, px * 42.0);
    const qreal pad = std::round(px * 0.8);
    qreal bottom = input.top() - 16;
    const qreal top = pane.top() + header + 12;
    // Bubbles are stacked upward from bottom. The loop ends only when a new bubble's top would
    // cross top. That bubble is dropped undrawn, and if even the first one is too tall, no message
    // is shown.
    for (int i = 0;; ++i) {
        TMessage message;
        message.Own = r.Percent(50);
        if (i == cardAt)
            message.Runs = CardMessage(r);
        else if (r.Percent(30))
            message.Runs = SensitiveMessage(r);
        else
            message.Runs
                = {Words(r.Percent(30) ? SampleText::Sentence(r) : SampleText::ChatLine(r))};
        const TTextBlock block = canvas.Layout(message.Runs, font, maxWidth, lineHeight);
        const QString time = SampleText::Time(r);
        const qreal timeWidth = canvas.Advance(small, time);
        // The width is the wider of the text and the time stamp, plus padding on both sides. The
        // height adds a 1.1-pixel-unit strip for the stamp. With px = 16, pad = 13, a 200 × 44
        // text block and a 40 px time, the bubble is 226 × 87.6.
        const QSizeF size(std::max(block.Size.width(), timeWidth) + 2 * pad,
            block.Size.height() + 2 * pad + px * 1.1);
        // Own bubbles sit 24 px from the pane's right edge, others 24 px from its left.
        const QRectF bubble(message.Own ? pane.right() - 24 - size.width() : pane.left() + 24,
            bottom - size.height(), size.width(), size.height());
        if (bubble.top() < top)
            break;
        canvas.Painter().setPen(Qt::NoPen);
        canvas.Painter().setBrush(message.Own ? theme.BubbleOut : theme.BubbleIn);
        canvas.Painter().drawRoundedRect(bubble, 12, 12);
        const QColor text = message.Own ? theme.BubbleOutText : theme.BubbleInText;
        canvas.DrawBlock(bubble.topLeft() + QPointF(pad, pad), block, font, text);
        QColor stamp = text;
        stamp.setAlphaF(0.7);
        // The time is right-aligned inside the padding, with its baseline 0.6 pad above the
        // bubble's bottom. It uses the text colour at 70% opacity.
        canvas.Text(
            {bubble.right() - pad - timeWidth, bubble.bottom() - pad * 0.6}, time, small, stamp);
        // The next, older bubble ends 0.7 font pixels above this one's top.
        bottom = bubble.top() - std::round(px * 0.7);
    }
}

} // namespace Scenes
