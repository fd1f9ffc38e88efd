// SPDX-License-Identifier: MIT
#include "MessageDialog.h"

#include "ColorScheme.h"
#include "DpiScale.h"
#include "GlyphButton.h"
#include "ProductBranding.h"
#include "SvgIcon.h"
#include "TextCatalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <memory>

namespace {

// One row per button: its bit, its caption (with "&" before the access key), its object name and
// the modal result its click returns.
struct TButtonInfo
{
    TMsgDlgBtn Button;
    const char *Caption;
    const char *Name;
    int Result;
};

// The table order is the order buttons appear from left to right, before any right-to-left
// reversal.
constexpr TButtonInfo ButtonTable[] = {
    {mbYes, "&Yes", "Yes", mrYes},
    {mbNo, "&No", "No", mrNo},
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel},
    {mbAbort, "&Abort", "Abort", mrAbort},
    {mbRetry, "&Retry", "Retry", mrRetry},
    {mbIgnore, "&Ignore", "Ignore", mrIgnore},
    {mbAll, "&All", "All", mrAll},
    {mbNoToAll, "N&o to All", "NoToAll", mrNoToAll},
    {mbYesToAll, "Yes to &All", "YesToAll", mrYesToAll},
    {mbHelp, "&Help", "Help", mrNone},
    {mbClose, "&Close", "Close", mrClose},
};

// Equal to the table's row count; bits 0 to 11 are the only valid buttons.
constexpr int ButtonCount = 12;

QString KindTitle(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return TranslateText(QStringLiteral("Warning"));
    case mtError:
        return TranslateText(QStringLiteral("Error"));
    case mtInformation:
        return TranslateText(QStringLiteral("Information"));
    case mtConfirmation:
        return TranslateText(QStringLiteral("Confirm"));
    case mtCustom:
        break;
    }
    // mtCustom, and any value outside the enum, takes the product's display name as its title.
    return ProductDisplayName();
}

// Lucide symbols in the colours people read as warning, error, information and question.
QString KindIcon(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return QStringLiteral("triangle-alert");
    case mtError:
        return QStringLiteral("circle-x");
    case mtInformation:
        return QStringLiteral("info");
    case mtConfirmation:
        return QStringLiteral("circle-help");
    case mtCustom:
        break;
    }
    return {};
}

QColor KindColor(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return QColor(234, 160, 8);
    case mtError:
        return QColor(229, 57, 53);
    default:
        // Information, confirmation and custom all use the scheme's accent.
        return CurrentPalette().Accent;
    }
}

QString PlainCaption(const QString &caption)
{
    // "&Yes" becomes "Yes", the text actually drawn, for measuring button widths.
    return QString(caption).remove(u'&');
}

} // namespace

TMsgDlgButtons EffectiveButtons(TMsgDlgButtons buttons)
{
    // Bits 12 to 15 name no button and are cleared; a set with only those, such as 0xF000, becomes
    // OK alone.
    buttons &= (1u << ButtonCount) - 1;
    return buttons == 0 ? ButtonBit(mbOK) : buttons;
}

TMsgDlgBtn EffectiveDefaultButton(TMsgDlgButtons buttons, int requestedDefault)
{
    buttons = EffectiveButtons(buttons);
    // A requested default is used only if its button is shown; otherwise OK, then Yes, then the
    // lowest shown bit: Yes|No with Cancel requested gives Yes, Abort|Retry gives Abort.
    if (requestedDefault >= 0 && requestedDefault <= 15 && (buttons & (1u << requestedDefault)))
        return static_cast<TMsgDlgBtn>(requestedDefault);
    if (buttons & ButtonBit(mbOK))
        return mbOK;
    if (buttons & ButtonBit(mbYes))
        return mbYes;
    for (int bit = 0; bit < ButtonCount; ++bit)
        if (buttons & (1u << bit))
            return static_cast<TMsgDlgBtn>(bit);
    return mbOK;
}

TMessageLayout LayoutMessageDialog(
    const TMessageLayoutInput &input, const std::function<QSize(int widthLimit)> &measureText)
{
    // Margin, gap and icon edge start from 16, 8 and 32 at 96 ppi and are scaled by ScaleForPpi to
    // input.Ppi.
    const int margin = ScaleForPpi(16, input.Ppi);
    const int spacing = ScaleForPpi(8, input.Ppi);
    const int iconSize = ScaleForPpi(32, input.Ppi);
    const int iconPart = input.HasIcon ? iconSize + margin : 0;
    // Buttons are at least 30 high, taller when the text plus a gap above and below needs it.
    const int buttonHeight = qMax(ScaleForPpi(30, input.Ppi), input.SampleTextHeight + 2 * spacing);
    int buttonWidth = ScaleForPpi(88, input.Ppi);
    // All buttons share one width: the widest caption plus a margin on each side, at least 88;
    // captions of 40 and 70 at 96 ppi give 102.
    for (int captionWidth : input.CaptionWidths)
        buttonWidth = qMax(buttonWidth, captionWidth + 2 * margin);
    const int count = static_cast<int>(input.CaptionWidths.size());
    // Two buttons of 102 with an 8-pixel gap make a 212-pixel row.
    const int rowWidth = count * buttonWidth + qMax(0, count - 1) * spacing;

    TMessageLayout layout;
    // The text wraps at half the work area less the icon column, never under 240: a 1920-wide work
    // area with an icon gives 960 - 48 = 912.
    layout.TextWidthLimit = qMax(ScaleForPpi(240, input.Ppi), input.WorkAreaWidth / 2 - iconPart);
    const QSize text = measureText(layout.TextWidthLimit);
    // The text area is at least as tall as the icon, so the icon always fits beside it.
    const int textHeight = qMax(iconSize, text.height());
    // The client is wide enough for either the button row or the icon and text, whichever is
    // wider.
    const int clientWidth = 2 * margin + qMax(rowWidth, text.width() + iconPart);
    // Three margins: above the text, between text and buttons, and below the buttons.
    layout.ClientSize = QSize(clientWidth, textHeight + buttonHeight + 3 * margin);

    // Right to left, the text starts at the left margin and the icon sits on the right; left to
    // right, the icon is on the left and the text follows it.
    layout.TextRect = input.RightToLeft ? QRect(QPoint(margin, margin), text)
                                        : QRect(QPoint(margin + iconPart, margin), text);
    if (input.HasIcon)
        layout.IconRect = input.RightToLeft
            ? QRect(clientWidth - margin - iconSize, margin, iconSize, iconSize)
            : QRect(margin, margin, iconSize, iconSize);
    // The row is centred, one margin below the text area.
    const int rowLeft = (clientWidth - rowWidth) / 2;
    for (int i = 0; i < count; ++i)
        layout.ButtonRects.append(QRect(rowLeft + i * (buttonWidth + spacing),
            2 * margin + textHeight, buttonWidth, buttonHeight));
    return layout;
}

TOV9MessageForm::TOV9MessageForm(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
    TMsgDlgBtn defaultButton, QWidget *referenceForm)
    : QDialog(referenceForm)
    , FText(text)
    , FKind(kind)
{
    setObjectName(QStringLiteral("OV9MessageForm"));
    setLayoutDirection(QApplication::layoutDirection());
    // The layout is measured in this font, so the sizes match what the labels and buttons draw.
    setFont(referenceForm ? referenceForm->font()
                          : QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setWindowTitle(KindTitle(kind));
    buttons = EffectiveButtons(buttons);
    const TMsgDlgBtn effectiveDefault = EffectiveDefaultButton(buttons, defaultButton);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;

    QList<const TButtonInfo *> shown;
    for (const TButtonInfo &info : ButtonTable)
        if (buttons & ButtonBit(info.Button))
            shown.append(&info);
    // Reversing keeps shown paired with the left-to-right ButtonRects while mirroring the order
    // for right-to-left languages.
    if (rightToLeft)
        std::reverse(shown.begin(), shown.end());

    const QFontMetrics metrics(font());
    TMessageLayoutInput input;
    input.HasIcon = kind != mtCustom;
    // "Ag" covers both ascent and descent, giving one line's full height.
    input.SampleTextHeight = metrics.boundingRect(QStringLiteral("Ag")).height();
    for (const TButtonInfo *info : shown)
        input.CaptionWidths.append(metrics.horizontalAdvance(
            PlainCaption(TranslateText(QString::fromLatin1(info->Caption)))));
    const QScreen *screen = referenceForm && referenceForm->screen()
        ? referenceForm->screen()
        : QGuiApplication::primaryScreen();
    // Without any screen, a 1024-pixel work area is assumed.
    input.WorkAreaWidth = screen ? screen->availableGeometry().width() : 1024;
    input.RightToLeft = rightToLeft;
    // The lambda captures metrics and text by reference; LayoutMessageDialog calls it before
    // returning, while both are still alive. The height of 100000 leaves the height unbounded in
    // practice, with the same wrapping flags the label uses.
    FLayout = LayoutMessageDialog(input, [&](int widthLimit) {
        return metrics
            .boundingRect(
                QRect(0, 0, widthLimit, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, text)
            .size();
    });

    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Message"));
    // Plain text, so any markup in the message is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(FLayout.TextRect);

    if (input.HasIcon) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(FLayout.IconRect);
        // The pixmap is rendered at the icon's width and the device pixel ratio, so it stays sharp
        // on dense screens.
        image->setPixmap(SvgIconPixmap(
            KindIcon(kind), KindColor(kind), FLayout.IconRect.width(), devicePixelRatioF()));
    }

    for (qsizetype i = 0; i < shown.size(); ++i) {
        const TButtonInfo &info = *shown.at(i);
        auto *button = new TGlyphButton(TranslateText(QString::fromLatin1(info.Caption)), this);
        button->setObjectName(QString::fromLatin1(info.Name));
        button->setGeometry(FLayout.ButtonRects.at(i));
        // With auto-default off, moving focus between buttons does not change which one Enter
        // presses; only the effective default reacts.
        button->setAutoDefault(false);
        if (info.Button == effectiveDefault) {
            button->setDefault(true);
            button->setFocus();
        }
        // The result is copied so the lambda captures a value and not the loop's row reference.
        const int result = info.Result;
        if (info.Button == mbHelp)
            // There is no help system to show a topic in; the button leaves the dialog open.
            connect(button, &QPushButton::clicked, this, [] {});
        else
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        FButtons.append(button);
        // Tab order follows the order the buttons are placed in.
        if (i > 0)
            setTabOrder(FButtons.at(i - 1), button);
    }

    setFixedSize(FLayout.ClientSize);
    PlaceOver(referenceForm);
}

// The dialog is centred over a visible reference form, otherwise over the work area, then pushed
// inside the work area. Right and bottom are fixed before left and top, so a dialog larger than
// the work area keeps its top-left corner visible.
void TOV9MessageForm::PlaceOver(QWidget *referenceForm)
{
    const QScreen *screen = referenceForm && referenceForm->screen()
        ? referenceForm->screen()
        : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect workArea = screen->availableGeometry();
    const QRect over
        = referenceForm && referenceForm->isVisible() ? referenceForm->frameGeometry() : workArea;
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(over.center());
    if (placed.right() > workArea.right())
        placed.moveRight(workArea.right());
    if (placed.bottom() > workArea.bottom())
        placed.moveBottom(workArea.bottom());
    if (placed.left() < workArea.left())
        placed.moveLeft(workArea.left());
    if (placed.top() < workArea.top())
        placed.moveTop(workArea.top());
    move(placed.topLeft());
}

QString TOV9MessageForm::ClipboardText() const
{
    // Title, blank line, text, blank line, then the button captions in placed order, each followed
    // by three spaces.
    QString result = windowTitle() + QStringLiteral("\n\n") + FText + QStringLiteral("\n\n");
    for (const TGlyphButton *button : FButtons)
        result += button->text() + QStringLiteral("   ");
    return result;
}

void TOV9MessageForm::reject()
{
    // Any rejection, such as the window's close button, returns mrCancel even when no Cancel
    // button is shown.
    done(mrCancel);
}

void TOV9MessageForm::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // Copy is checked first, so Ctrl+C never reaches QDialog's key handling.
        QGuiApplication::clipboard()->setText(ClipboardText());
        event->accept();
        return;
    }
    // Only a bare Escape is handled here; with modifiers the key goes on to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(mrCancel);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOV9MessageForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The whole client area is painted in the current scheme's background at every repaint.
    painter.fillRect(rect(), CurrentPalette().Background);
}

TOV9MessageForm *CreateMessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
    TMsgDlgBtn defaultButton, QWidget *referenceForm)
{
    auto *dialog = new TOV9MessageForm(text, kind, buttons, defaultButton, referenceForm);
    // The theme is applied once the dialog is fully built, so all its child widgets are themed.
    ApplyThemeToControl(dialog, CurrentPalette().Background);
    return dialog;
}

int MessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext,
    TMsgDlgBtn defaultButton)
{
    // The unique_ptr deletes the dialog once exec has returned; with no active window the dialog
    // is centred on the primary screen.
    std::unique_ptr<TOV9MessageForm> dialog(
        CreateMessageDialog(text, kind, buttons, defaultButton, QApplication::activeWindow()));
    // The help context is only stored; the Help button does nothing.
    dialog->SetHelpContext(helpContext);
    return dialog->exec();
}

void ShowMessage(const QString &text)
{
    // mtCustom shows no icon and uses the product name as the title.
    MessageDialog(text, mtCustom, ButtonBit(mbOK), 0, mbOK);
}
