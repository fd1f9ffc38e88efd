// SPDX-License-Identifier: MIT
#include "CaptureOptionsView.h"

#include "foundation/DpiScale.h"
#include "controls/OptionCard.h"
#include "controls/StepEdit.h"
#include "foundation/ColorScheme.h"
#include "foundation/GlyphButton.h"
#include "foundation/Translate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// Sizes of the layout in unscaled pixels; CaptureOptionsGeometry passes each through ScaleForPpi
// for the screen's PPI.
constexpr int ViewWidth = 414;
constexpr int TextLeft = 36; // right of the Back button, which sits in the caption's margin
constexpr int InstructionsGap = 4;
constexpr int CardsGap = 18;
constexpr int CardSpacing = 10;
// The delay field sits inside the delay card, its left edge DelayFieldRightOffset from the card's
// right edge: with unscaled values a 414-wide card puts it at x 302, ending at 398, 16 short of
// the edge.
constexpr int DelayFieldWidth = 96;
constexpr int DelayFieldHeight = 36;
constexpr int DelayFieldRightOffset = 112;
// The card lays itself out in logical pixels, so its right margin stays 16 whatever the PPI.
constexpr int CardRightMargin = 16;
// The status row is at least this tall even when its text measures shorter.
constexpr int StatusMinHeight = 40;

// Plain text keeps translated words from being read as markup; word wrap lets heightForWidth
// report the wrapped height that LayoutCaptureOptions measures.
QLabel *NewLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Each card gets an object name and a glyph name; captions and descriptions come later from
// UpdateCaptureOptionTexts.
TOVZOptionCard *NewCard(const QString &name, const QString &glyph, QWidget *parent)
{
    auto *card = new TOVZOptionCard(parent);
    card->setObjectName(name);
    card->SetGlyphName(glyph);
    return card;
}

// Only the WindowText colour in the label's own palette changes; its other colours stay as they
// were.
void SetTextColor(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// The whole view's width, which is also the width of each card.
int CaptureOptionsWidth(int ppi)
{
    return ScaleForPpi(ViewWidth, ppi);
}

// The room right of the Back button: unscaled, 414 - 36 = 378.
int CaptureOptionsTextWidth(int ppi)
{
    return CaptureOptionsWidth(ppi) - ScaleForPpi(TextLeft, ppi);
}

// Stacks the parts top-down from measured heights: Back in the caption's margin, the heading and
// instructions at TextLeft, then the three full-width cards and an optional status. Unscaled, with
// a heading of 24, instructions of 40 and cards of 60, the instructions start at 28, the cards at
// 86, 156 and 226, and the height is 286.
TCaptureOptionsGeometry CaptureOptionsGeometry(int ppi, const TCaptureOptionsHeights &heights)
{
    const auto s = [ppi](int value) { return ScaleForPpi(value, ppi); };
    TCaptureOptionsGeometry geometry;
    geometry.Width = CaptureOptionsWidth(ppi);
    geometry.KindFontPixels = s(18);
    geometry.InstructionsFontPixels = s(14);
    geometry.CardFontPixels = s(16);
    geometry.DelayFontPixels = s(14);

    geometry.Back = QRect(0, s(4), s(24), s(30));
    geometry.BackGlyphSize = s(20);
    geometry.Kind = QRect(s(TextLeft), 0, CaptureOptionsTextWidth(ppi), heights.Kind);
    geometry.Instructions
        = QRect(geometry.Kind.x(), geometry.Kind.y() + geometry.Kind.height() + s(InstructionsGap),
            geometry.Kind.width(), heights.Instructions);

    int top = geometry.Instructions.y() + geometry.Instructions.height() + s(CardsGap);
    // Each call places a card at top and moves top past it and the spacing; the height ends at the
    // last card's bottom, without the trailing spacing.
    const auto stack = [&](int height) {
        const QRect card(0, top, geometry.Width, height);
        top += height + s(CardSpacing);
        return card;
    };
    geometry.NowCard = stack(heights.NowCard);
    geometry.DelayCard = stack(heights.DelayCard);
    geometry.ShortcutCard = stack(heights.ShortcutCard);
    geometry.Height = geometry.ShortcutCard.y() + geometry.ShortcutCard.height();

    // In the card's own coordinates, since the field is a child of the delay card, and centred
    // vertically: a 60-tall card puts the 36-tall field at y 12.
    geometry.DelayField = QRect(geometry.DelayCard.width() - s(DelayFieldRightOffset),
        (geometry.DelayCard.height() - s(DelayFieldHeight)) / 2, s(DelayFieldWidth),
        s(DelayFieldHeight));
    // The card's text must end where the field begins, so the reserve reaches from the field's
    // left edge to the card's own margin.
    geometry.DelayAccessoryWidth = s(DelayFieldRightOffset) - CardRightMargin;

    // Only a shown status adds height: unscaled, a 20-tall text still gets 40, placed at y 296,
    // making the view 336 tall in the example above.
    if (heights.StatusVisible) {
        geometry.Status = QRect(0, geometry.Height + s(CardSpacing), geometry.Width,
            qMax(s(StatusMinHeight), heights.Status));
        geometry.Height = geometry.Status.y() + geometry.Status.height();
    }
    return geometry;
}

QString CaptureDelayDescription(const QString &delayText)
{
    // Text that is not a number, or a number outside 1 to 99, gives an empty description: "120"
    // gives none, "1" the singular and "7" the plural with 7.
    bool ok = false;
    int seconds = delayText.toInt(&ok);
    if (!ok)
        seconds = 0;
    if (seconds < 1 || seconds > 99)
        return QString();
    if (seconds == 1)
        return Translate(QStringLiteral("Start after 1 second"),
            QStringLiteral("Capturo.capture-delay-one-second"));
    return Translate(QStringLiteral("Start after {1} seconds"),
        QStringLiteral("Capturo.capture-delay-seconds-info"), {QString::number(seconds)});
}

// The delay field is created as a child of the delay card, so its geometry is in the card's
// coordinates.
TCaptureOptionsView::TCaptureOptionsView(QWidget *parent)
    : QWidget(parent)
    , FBack(new TGlyphButton(QString(), this))
    , FKindLabel(NewLabel(QStringLiteral("lblCaptureKind"), this))
    , FInstructionsLabel(NewLabel(QStringLiteral("lblCaptureShortcut"), this))
    , FNowCard(NewCard(QStringLiteral("btnCaptureNow"), QStringLiteral("scan"), this))
    , FDelayCard(NewCard(QStringLiteral("btnCaptureDelay"), QStringLiteral("timer"), this))
    , FShortcutCard(NewCard(QStringLiteral("btnCaptureShortcut"), QStringLiteral("keyboard"), this))
    , FDelayEdit(new TOVZStepEdit(FDelayCard))
    , FDelayLabel(NewLabel(QStringLiteral("lblCaptureDelay"), this))
    , FStatusLabel(NewLabel(QStringLiteral("lblCaptureStatus"), this))
{
    FBack->setObjectName(QStringLiteral("btnCaptureCancel"));
    // Only a chevron beside the heading: no frame until it has the focus, so it reads as part of
    // the heading rather than as a push button.
    FBack->SetGlyph(QStringLiteral("chevron-left"));
    FBack->setFlat(true);
    FBack->setAutoDefault(false);
    FShortcutCard->SetKeyCaps(QStringLiteral("Alt+X"));
    FDelayEdit->setObjectName(QStringLiteral("edtCaptureDelay"));
    // The range 1 to 99 and the start value 5 are set before OnChange is connected; the
    // description comes from UpdateCaptureOptionTexts below.
    FDelayEdit->SetMinValue(1);
    FDelayEdit->SetMaxValue(99);
    FDelayEdit->SetValue(5);
    FDelayLabel->hide();
    FStatusLabel->hide();

    // The field's buttons are its tab stops (its edit takes the focus on a click only).
    setTabOrder(FBack, FNowCard);
    setTabOrder(FNowCard, FDelayCard);
    setTabOrder(FDelayCard, FDelayEdit->DecreaseButton());
    setTabOrder(FDelayEdit->DecreaseButton(), FDelayEdit->IncreaseButton());
    setTabOrder(FDelayEdit->IncreaseButton(), FShortcutCard);

    // The view re-emits Back and the card clicks as its own signals for its listener.
    connect(FBack, &QAbstractButton::clicked, this, &TCaptureOptionsView::CaptureCancelClick);
    connect(FNowCard, &TOVZOptionCard::OnClick, this, &TCaptureOptionsView::CaptureNowClick);
    connect(FDelayCard, &TOVZOptionCard::OnClick, this, &TCaptureOptionsView::CaptureDelayClick);
    connect(
        FShortcutCard, &TOVZOptionCard::OnClick, this, &TCaptureOptionsView::CaptureShortcutClick);
    connect(FDelayEdit, &TOVZStepEdit::OnChange, this, &TCaptureOptionsView::CaptureDelayChanged);

    // Filling the background lets the palette's background from ApplyColors show behind the
    // children.
    setAutoFillBackground(true);
    ApplyColors(CurrentPalette());
    // Starts with the free-size kind's texts and an empty heading, laid out at 96 PPI until the
    // next layout.
    UpdateCaptureOptionTexts(false, QString());
    UpdateEnabled();
    LayoutCaptureOptions(96);
}

// Sets every caption, hint and description in the current language; only the heading, the
// instructions and the Now card's description depend on the kind.
void TCaptureOptionsView::UpdateCaptureOptionTexts(bool captureWindow, const QString &kindCaption)
{
    FCaptureWindow = captureWindow;
    FNowCard->SetCaption(
        Translate(QStringLiteral("Capture &now"), QStringLiteral("Capturo.capture-card-now")));
    FDelayCard->SetCaption(Translate(
        QStringLiteral("Capture after a &delay"), QStringLiteral("Capturo.capture-card-delay")));
    FShortcutCard->SetCaption(Translate(QStringLiteral("Capture with a &shortcut"),
        QStringLiteral("Capturo.capture-card-shortcut")));
    FShortcutCard->SetDescription(Translate(QStringLiteral("Waits in the background for"),
        QStringLiteral("Capturo.capture-card-shortcut-info")));

    const QString delayHint = Translate(
        QStringLiteral("Delay (seconds):"), QStringLiteral("Capturo.capture-delay-seconds"));
    // The label stays hidden; its text names the field for tooltips and screen readers.
    FDelayLabel->setText(delayHint);
    FDelayEdit->setToolTip(delayHint);
    FDelayEdit->Edit()->setToolTip(delayHint);
    FDelayEdit->Edit()->setAccessibleName(delayHint);
    FDelayEdit->SetButtonHints(Translate(QStringLiteral("Decrease delay"),
                                   QStringLiteral("Capturo.capture-delay-decrease")),
        Translate(
            QStringLiteral("Increase delay"), QStringLiteral("Capturo.capture-delay-increase")));

    const QString backHint = Translate(QStringLiteral("Back"), QStringLiteral("Capturo.back"));
    FBack->setToolTip(backHint);
    FBack->setAccessibleName(backHint);

    FKindLabel->setText(kindCaption);
    if (captureWindow) {
        FInstructionsLabel->setText(
            Translate(QStringLiteral("Choose when to capture, then select a window."),
                QStringLiteral("Capturo.capture-window-instructions")));
        FNowCard->SetDescription(Translate(QStringLiteral("Select a window right away"),
            QStringLiteral("Capturo.capture-window-now-info")));
    } else {
        FInstructionsLabel->setText(
            Translate(QStringLiteral("Choose when to capture, then drag to select an area."),
                QStringLiteral("Capturo.capture-area-instructions")));
        FNowCard->SetDescription(Translate(QStringLiteral("Select an area right away"),
            QStringLiteral("Capturo.capture-area-now-info")));
    }
    // Also emits LayoutChanged, which the new texts need as well.
    CaptureDelayChanged();
}

void TCaptureOptionsView::CaptureDelayChanged()
{
    // The description follows the field's text; LayoutChanged lets the listener lay out again,
    // since a new description may wrap to another height.
    FDelayCard->SetDescription(CaptureDelayDescription(FDelayEdit->Text()));
    Q_EMIT LayoutChanged();
}

void TCaptureOptionsView::SetCaptureStatus(const QString &text)
{
    // A non-empty status shows its label and, through UpdateEnabled, disables the cards; an empty
    // one hides the label and enables them again.
    FCaptureStatus = text;
    FStatusLabel->setText(text);
    FStatusLabel->setVisible(!text.isEmpty());
    UpdateEnabled();
    Q_EMIT LayoutChanged();
}

void TCaptureOptionsView::SetTriggerAvailable(bool available)
{
    FTriggerAvailable = available;
    UpdateEnabled();
}

void TCaptureOptionsView::UpdateEnabled()
{
    // A shown status means a wait is running. The Now card needs only the view to be idle; the
    // delay card, its field and the shortcut card also need a trigger.
    const bool idle = FCaptureStatus.isEmpty();
    FNowCard->setEnabled(idle);
    FDelayCard->setEnabled(idle && FTriggerAvailable);
    FDelayEdit->setEnabled(idle && FTriggerAvailable);
    FShortcutCard->setEnabled(idle && FTriggerAvailable);
}

QString TCaptureOptionsView::DelayText() const
{
    return FDelayEdit->Text();
}

int TCaptureOptionsView::DelayValue() const
{
    // Text that is not a number gives 0, which the controller's range check rejects.
    bool ok = false;
    const int seconds = FDelayEdit->Text().toInt(&ok);
    return ok ? seconds : 0;
}

void TCaptureOptionsView::SetDelay(int seconds)
{
    // The field clamps to its range; an unchanged text raises no OnChange, yet the description
    // must still follow (the texts may have been retranslated since).
    const QString before = FDelayEdit->Text();
    FDelayEdit->SetValue(seconds);
    if (FDelayEdit->Text() == before)
        CaptureDelayChanged();
}

void TCaptureOptionsView::FocusDelayField()
{
    FDelayEdit->Edit()->setFocus(Qt::OtherFocusReason);
    // Typing replaces the old delay instead of appending to it (the field holds two digits).
    FDelayEdit->Edit()->selectAll();
}

void TCaptureOptionsView::FocusBackButton()
{
    FBack->setFocus(Qt::OtherFocusReason);
}

int TCaptureOptionsView::LayoutCaptureOptions(int ppi)
{
    // The fonts and the delay card's reserve do not depend on the heights, and the heights must
    // be measured in them.
    const TCaptureOptionsGeometry metrics = CaptureOptionsGeometry(ppi, {});
    QFont kindFont = font();
    kindFont.setPixelSize(metrics.KindFontPixels);
    kindFont.setBold(true);
    FKindLabel->setFont(kindFont);
    QFont textFont = font();
    textFont.setPixelSize(metrics.InstructionsFontPixels);
    FInstructionsLabel->setFont(textFont);
    FStatusLabel->setFont(textFont);
    QFont cardFont = font();
    cardFont.setPixelSize(metrics.CardFontPixels);
    for (TOVZOptionCard *card : {FNowCard, FDelayCard, FShortcutCard})
        card->setFont(cardFont);
    QFont delayFont = font();
    delayFont.setPixelSize(metrics.DelayFontPixels);
    delayFont.setBold(true);
    FDelayEdit->setFont(delayFont);
    // The reserve keeps the card's text clear of the field: unscaled, 112 - 16 = 96, the field's
    // width.
    FDelayCard->SetAccessoryWidth(metrics.DelayAccessoryWidth);

    // Heights are measured in the fonts just set: the labels at the text width, the cards and the
    // status at the full width.
    const int textWidth = CaptureOptionsTextWidth(ppi);
    TCaptureOptionsHeights heights;
    heights.Kind = FKindLabel->heightForWidth(textWidth);
    heights.Instructions = FInstructionsLabel->heightForWidth(textWidth);
    heights.NowCard = FNowCard->PreferredHeight(metrics.Width);
    heights.DelayCard = FDelayCard->PreferredHeight(metrics.Width);
    heights.ShortcutCard = FShortcutCard->PreferredHeight(metrics.Width);
    heights.StatusVisible = !FCaptureStatus.isEmpty();
    // A hidden status is not measured and adds no height.
    if (heights.StatusVisible)
        heights.Status = FStatusLabel->heightForWidth(metrics.Width);

    const TCaptureOptionsGeometry geometry = CaptureOptionsGeometry(ppi, heights);
    // The second pass places every part; the delay field's rectangle is relative to its card.
    FBack->setGeometry(geometry.Back);
    FBack->SetGlyphSize(geometry.BackGlyphSize);
    FKindLabel->setGeometry(geometry.Kind);
    FInstructionsLabel->setGeometry(geometry.Instructions);
    FNowCard->setGeometry(geometry.NowCard);
    FDelayCard->setGeometry(geometry.DelayCard);
    FShortcutCard->setGeometry(geometry.ShortcutCard);
    FDelayEdit->setGeometry(geometry.DelayField);
    if (heights.StatusVisible)
        FStatusLabel->setGeometry(geometry.Status);
    resize(geometry.Width, geometry.Height);
    return geometry.Height;
}

void TCaptureOptionsView::ApplyColors(const TColorPalette &palette)
{
    // The view's palette uses the background colour; the heading and the hidden delay label take
    // Text, the instructions and the status Muted, and the cards, the field and Back get their
    // colours before the repaint.
    setPalette(MakeQtPalette(palette, palette.Background));
    SetTextColor(FKindLabel, palette.Text);
    SetTextColor(FDelayLabel, palette.Text);
    SetTextColor(FInstructionsLabel, palette.Muted);
    SetTextColor(FStatusLabel, palette.Muted);
    for (TOVZOptionCard *card : {FNowCard, FDelayCard, FShortcutCard})
        card->ApplyColors(palette.Background, palette.Text, palette.Muted, palette.Accent);
    FDelayEdit->ApplyColors(palette.Background, palette.Text, palette.ControlBorder);
    FBack->SetColors(palette);
    update();
}
