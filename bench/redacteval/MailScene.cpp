// SPDX-License-Identifier: MIT
// An e-mail client: folders, the message list and an open message whose headers, body and
// signature hold addresses, phone numbers, account details or a licence key.
#include "redacteval/Scenes.h"
#include "redacteval/UiParts.h"

#include <QFontMetricsF>

#include <cmath>

namespace Scenes {

namespace {

// Fills the sidebar, then draws the Compose button and the account address, then one row per
// folder, top to bottom.
void Folders(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &area, const QString &account)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    canvas.Painter().fillRect(area, theme.Sidebar);
    UiParts::Button(canvas, QRectF(area.left() + 14, area.top() + 14, area.width() - 28, px * 2.8),
        QStringLiteral("Compose"), true);
    const QFont font = canvas.Font(), small = canvas.Font(0.85);
    // The account address is drawn through Value with the "email" kind, unlike the plain Text
    // labels around it.
    canvas.Value(QStringLiteral("email"), {area.left() + 16, area.top() + px * 5.4}, account, small,
        theme.Muted);
    // Starred, Sent, Archive and Trash are fixed at zero, so they never show a count badge.
    const QList<std::pair<QString, int>> folders = {{QStringLiteral("Inbox"), r.Between(2, 40)},
        {QStringLiteral("Starred"), 0}, {QStringLiteral("Sent"), 0},
        {QStringLiteral("Drafts"), r.Between(0, 3)}, {QStringLiteral("Archive"), 0},
        {QStringLiteral("Spam"), r.Between(0, 9)}, {QStringLiteral("Trash"), 0}};
    const qreal row = std::round(px * 2.4);
    qreal y = area.top() + px * 6.6;
    // The icon shapes are matched to the folders by index, and both lists hold seven entries.
    const int shapes[] = {1, 7, 10, 9, 4, 3, 11};
    // The loop stops at the end of the list or when a whole row would pass the sidebar's bottom,
    // whichever comes first.
    for (int i = 0; i < folders.size() && y + row < area.bottom(); ++i, y += row) {
        const QRectF item(area.left() + 8, y, area.width() - 16, row);
        QColor text = theme.SidebarText;
        // Only the first folder, Inbox, is drawn selected: it gets a rounded highlight, the
        // selection text colour and a bold name.
        if (i == 0) {
            canvas.Painter().setPen(Qt::NoPen);
            canvas.Painter().setBrush(theme.Selection);
            canvas.Painter().drawRoundedRect(item, 6, 6);
            text = theme.SelectionText;
        }
        UiParts::Icon(canvas,
            QRectF(item.left() + 10, item.center().y() - px * 0.45, px * 0.9, px * 0.9), shapes[i],
            text);
        const qreal baseline = canvas.Baseline(font, item.top(), row);
        canvas.Text({item.left() + 18 + px, baseline}, folders[i].first,
            i == 0 ? canvas.Font(1.0, true) : font, text);
        if (folders[i].second > 0)
            canvas.TextRight(
                {item.right() - 10, baseline}, QString::number(folders[i].second), small, text);
    }
}

void MessageList(TSceneCanvas &canvas, TEvalRandom &r, const QRectF &area, const QString &sender,
    const QString &subject)
{
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    const QFont bold = canvas.Font(1.0, true), font = canvas.Font(), small = canvas.Font(0.85);
    const QRectF search(area.left() + 12, area.top() + 12, area.width() - 24, px * 2.5);
    UiParts::Field(canvas, search);
    canvas.Text({search.left() + 12, canvas.Baseline(font, search.top(), search.height())},
        QStringLiteral("Search mail"), font, theme.Faint);
    // Rows are five text heights tall. The loop has no count limit and keeps adding rows until the
    // next one would pass the area's bottom.
    const qreal row = std::round(px * 5);
    qreal y = search.bottom() + 8;
    for (int i = 0; y + row <= area.bottom(); ++i, y += row) {
        const QRectF item(area.left(), y, area.width(), row);
        QColor text = theme.Text, muted = theme.Muted;
        // The second row is the open message. It is the only row that shows the sender and subject
        // passed in; the other rows draw fresh random ones.
        if (i == 1) {
            canvas.Painter().fillRect(item, theme.Selection);
            text = muted = theme.SelectionText;
        }
        UiParts::Separator(
            canvas, {item.left(), item.bottom() - 0.5}, {item.right(), item.bottom() - 0.5});
        const qreal x = item.left() + 16;
        // The name, subject and preview baselines sit at 32%, 58% and 84% of the row height.
        canvas.Text(
            {x, item.top() + row * 0.32}, i == 1 ? sender : SampleText::FullName(r), bold, text);
        canvas.TextRight(
            {item.right() - 12, item.top() + row * 0.32}, SampleText::Date(r), small, muted);
        canvas.Text(
            {x, item.top() + row * 0.58}, i == 1 ? subject : SampleText::Subject(r), font, text);
        const QString preview = SampleText::Sentence(r);
        const QFontMetricsF metrics(small);
        // The preview is cut with an ellipsis to the row width minus 40 pixels, so it never runs
        // past the row.
        canvas.Text({x, item.top() + row * 0.84},
            metrics.elidedText(preview, Qt::ElideRight, item.width() - 40), small, muted);
    }
}

// The body: a greeting, sentences, the sensitive part and a signature. The signature's lines
// follow each other without a paragraph's gap; its first line is the closing.
struct TBody
{
    // Each paragraph is a list of runs, which may be plain words or secrets.
    QList<QList<TTextRun>> Paragraphs;
    // Signature is the index of the closing line. That paragraph and every one after it count as
    // signature lines.
    qsizetype Signature = 0;
};

// recipient is the reader's first name and is used in the greeting and in the username. The
// sender's names go into the signature and its address.
TBody Body(
    TEvalRandom &r, const QString &recipient, const QString &senderFirst, const QString &senderLast)
{
    using namespace SampleText;
    TBody body;
    QList<QList<TTextRun>> &paragraphs = body.Paragraphs;
    paragraphs.append({Words(QStringLiteral("Hi ") + recipient + QLatin1Char(','))});
    paragraphs.append({Words(Sentence(r) + QLatin1Char(' ') + Sentence(r))});
    // The card block is optional and separate from the switch below, so one body can hold card
    // details as well as another secret.
    if (r.Percent(40)) {
        paragraphs.append(
            {Words(QStringLiteral("Here are the card details for the hotel booking:"))});
        paragraphs.append(
            {Words(QStringLiteral("Card:")), Secret(QStringLiteral("card"), CardNumber(r))});
        paragraphs.append({Words(QStringLiteral("Expiry:")),
            Secret(QStringLiteral("card_expiry"), ExpiryDate(r)), Words(QStringLiteral("CVC:")),
            Secret(QStringLiteral("card_cvc"), SecurityCode(r))});
    }
    // Each case adds one kind of sensitive content. The default covers every value other than 0, 1
    // and 2.
    switch (r.Between(0, 3)) {
    case 0: {
        paragraphs.append(
            {Words(QStringLiteral("Your account is ready. You can sign in with these details:"))});
        paragraphs.append({Words(QStringLiteral("Username:")),
            Secret(QStringLiteral("labelled"),
                recipient.toLower() + QLatin1Char('.') + LastName(r).toLower())});
        paragraphs.append({Words(QStringLiteral("Temporary password:")),
            Secret(QStringLiteral("labelled"), Password(r))});
        break;
    }
    case 1: {
        const TLabelledSerial serial = Serial(r);
        paragraphs.append({Words(QStringLiteral("Thank you for your purchase. Keep this message, "
                                                "you will need it to activate the software."))});
        paragraphs.append(SerialRuns(serial));
        paragraphs.append({Words(QStringLiteral("Activation code:")),
            Secret(QStringLiteral("code"), DashCode(r))});
        break;
    }
    case 2: {
        paragraphs.append(
            {Words(QStringLiteral("The staging server is up again. The new credentials are below, "
                                  "please do not forward them."))});
        paragraphs.append(LabelledRuns(LabelledValue(r), QStringLiteral("labelled")));
        paragraphs.append(LabelledRuns(LabelledValue(r), QStringLiteral("labelled")));
        break;
    }
    default:
        paragraphs.append(
            {Words(Sentence(r)), Words(QStringLiteral("If you have questions, write to")),
                Secret(QStringLiteral("email"), Email(r)), Words(QStringLiteral("or call")),
                Secret(QStringLiteral("phone"), Phone(r)), Glued(Words(QStringLiteral(".")))});
        break;
    }
    paragraphs.append({Words(Sentence(r))});
    // Signature is recorded before the closing is appended, so it holds the closing's index.
    body.Signature = paragraphs.size();
    paragraphs.append({Words(r.Pick({"Best regards,", "Thanks,", "Cheers,", "Kind regards,"}))});
    paragraphs.append({Words(senderFirst + QLatin1Char(' ') + senderLast)});
    paragraphs.append({Words(
        r.Pick({"Head of Operations", "Support Team", "Account Manager", "Office Coordinator"})
        + QStringLiteral(" | ") + Company(r))});
    // Email is given the sender's names here, so most of its patterns spell them.
    paragraphs.append({Words(r.Pick({"Tel.", "Phone", "Mobile"})),
        Secret(QStringLiteral("phone"), Phone(r)), Words(QStringLiteral("|")),
        Secret(QStringLiteral("email"), Email(r, senderFirst, senderLast))});
    paragraphs.append({Words(WebAddress(r))});
    return body;
}

} // namespace

// Lays out three columns from left to right: the folders, the message list and the reading pane.
// Each column starts after the previous one's width and its one-pixel separator.
void Mail(TSceneCanvas &canvas, TEvalRandom &r)
{
    const QRectF client = UiParts::Desktop(canvas, r, QStringLiteral("Inbox – Mail"));
    const TTheme &theme = canvas.Theme();
    const int px = canvas.Fonts().Pixels;
    // me and myLast are the reader who owns the account. first and last are the sender of the open
    // message.
    const QString me = SampleText::FirstName(r), myLast = SampleText::LastName(r);
    const QString account = SampleText::Email(r, me, myLast);
    const QString first = SampleText::FirstName(r), last = SampleText::LastName(r);
    const QString subject = SampleText::Subject(r);

    // The sidebar is 15 text heights wide and the list 26, both rounded, which is 210 and 364
    // pixels at a 14-pixel font. The reading pane takes the rest of the client width.
    const qreal folders = std::round(px * 15), list = std::round(px * 26);
    Folders(canvas, r, QRectF(client.left(), client.top(), folders, client.height()), account);
    UiParts::Separator(canvas, {client.left() + folders + 0.5, client.top()},
        {client.left() + folders + 0.5, client.bottom()});
    MessageList(canvas, r, QRectF(client.left() + folders + 1, client.top(), list, client.height()),
        first + QLatin1Char(' ') + last, subject);
    const qreal paneLeft = client.left() + folders + list + 1;
    UiParts::Separator(canvas, {paneLeft + 0.5, client.top()}, {paneLeft + 0.5, client.bottom()});

    // The toolbar and the headers of the open message.
    const QRectF pane(paneLeft + 1, client.top(), client.right() - paneLeft - 1, client.height());
    qreal x = pane.left() + 20;
    // Each toolbar button is as wide as its caption plus two text heights, and the buttons are
    // placed 8 pixels apart.
    for (const char *action : {"Reply", "Reply all", "Forward", "Archive", "Delete"}) {
        const QString caption = QString::fromLatin1(action);
        const qreal width = canvas.Advance(canvas.Font(), caption) + px * 2;
        UiParts::Button(canvas, QRectF(x, pane.top() + 12, width, px * 2.4), caption, false);
        x += width + 8;
    }
    qreal y = pane.top() + px * 5.4;
    const qreal left = pane.left() + 24;
    canvas.Text({left, y}, subject, canvas.Font(1.4, true), theme.Text);
    y += px * 2.6;
    const qreal avatar = px * 3;
    UiParts::Avatar(canvas, QRectF(left, y - px, avatar, avatar), first + QLatin1Char(' ') + last);
    const qreal textLeft = left + avatar + 12;
    const QString from = SampleText::Email(r, first, last);
    // Runs returns the x where the from line ends, and the date check below uses it.
    const qreal fromEnd = canvas.Runs({textLeft, y + px * 0.2},
        {Words(first + QLatin1Char(' ') + last, theme.Text),
            Words(QStringLiteral("<"), theme.Muted),
            Glued(Secret(QStringLiteral("email"), from, theme.Muted)),
            Glued(Words(QStringLiteral(">"), theme.Muted))},
        canvas.Font(1.0, true), theme.Text);
    const QString date = SampleText::Date(r) + QStringLiteral(", ") + SampleText::Time(r);
    // On a narrow pane the date moves below the headers.
    const bool dateFits
        = fromEnd + px * 2 + canvas.Advance(canvas.Font(0.9), date) < pane.right() - 24;
    canvas.TextRight(
        {pane.right() - 24, y + px * (dateFits ? 0.2 : 1.7)}, date, canvas.Font(0.9), theme.Muted);
    canvas.Runs({textLeft, y + px * 1.7},
        {Words(QStringLiteral("To:")),
            Secret(QStringLiteral("email"), account, r.Percent(50) ? theme.Faint : theme.Muted)},
        canvas.Font(0.9), theme.Muted);
    y += px * 3.6;
    UiParts::Separator(canvas, {left, y}, {pane.right() - 24, y});
    y += px * 1.2;

    const QFont font = canvas.Font();
    // The line height is 1.3 times the font height, rounded. The text width is capped at 55 text
    // heights, so lines stay readable on a wide pane.
    const qreal lineHeight = std::round(QFontMetricsF(font).height() * 1.3);
    const qreal width = std::min(pane.width() - 48, px * 55.0);
    const TBody body = Body(r, me, first, last);
    for (qsizetype i = 0; i < body.Paragraphs.size(); ++i) {
        const TTextBlock block = canvas.Layout(body.Paragraphs[i], font, width, lineHeight);
        // Each paragraph is laid out before the fit check so its full height is known. The first
        // one that would reach within one text height of the pane's bottom ends the body, and
        // later paragraphs are dropped even if they are shorter.
        if (y + block.Size.height() > pane.bottom() - px)
            break;
        canvas.DrawBlock({left, y}, block, font, theme.Text);
        // Paragraphs before the signature are spaced by their height plus 0.7 text heights.
        // Signature lines advance by one line height each, with no gap.
        y += i >= body.Signature ? lineHeight : block.Size.height() + px * 0.7;
    }
}

} // namespace Scenes
