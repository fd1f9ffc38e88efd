// SPDX-License-Identifier: MIT
#include "StepEdit.h"

#include "OptionCard.h"
#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

// Example at 96 PPI, 120×32, text height 16, no suffix: the buttons are (4,4,26,24) and
// (90,4,26,24). The edit is 18 high, 120-52-8 = 60 wide at x 30, y 7, so it ends exactly where the
// increase button starts and the suffix gets zero width.
TStepEditLayout LayoutStepEdit(QSize size, int ppi, int textHeight, int suffixWidth)
{
    const auto s = [ppi](int value) { return ScaleForPpi(value, ppi); };
    const int width = size.width();
    const int height = size.height();
    TStepEditLayout layout;
    // The outline never drops below one pixel, even at low PPI.
    layout.OutlineWidth = qMax(1, s(1));
    const int buttonWidth = s(26);
    layout.Decrease = QRect(s(4), s(4), buttonWidth, height - s(8));
    layout.Increase = QRect(width - buttonWidth - s(4), s(4), buttonWidth, height - s(8));
    const int editHeight = textHeight + s(2);
    // A suffix narrows the edit by its own width, and the width never falls below 1 on very narrow
    // controls.
    const int editWidth = qMax(1, width - 2 * buttonWidth - s(8) - suffixWidth);
    layout.Edit = QRect(s(30), (height - editHeight) / 2, editWidth, editHeight);
    const int suffixLeft = layout.Edit.x() + layout.Edit.width();
    // The suffix fills whatever lies between the edit and the increase button, clamped to 0 if the
    // two overlap.
    layout.Suffix = QRect(suffixLeft, 0, qMax(0, layout.Increase.x() - suffixLeft), height);
    return layout;
}

namespace {

// The control always lays out at this fixed PPI; CurrentLayout passes it to LayoutStepEdit rather
// than the screen's.
constexpr int Ppi = 96;

// The minus and plus buttons: flat faces in the field's own colour, so that they read as part of
// the field rather than as separate push buttons.
class TStepButton : public QAbstractButton
{
public:
    TStepButton(const QString &symbol, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(symbol);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
    }

    QColor FColor;
    QColor FFocusColor;
    QColor FFocusBorderColor;
    QColor FPressedColor;
    QColor FFontColor;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pressed face wins over hover and focus, and a disabled button keeps its plain face
        // even under the mouse.
        QColor face = FColor;
        if (isDown())
            face = FPressedColor;
        else if (isEnabled() && (underMouse() || hasFocus()))
            face = FFocusColor;
        painter.setBrush(face);
        if (hasFocus())
            painter.setPen(QPen(FFocusBorderColor, 1));
        else
            painter.setPen(Qt::NoPen);
        // The half-pixel inset keeps the one-pixel focus pen inside the widget and on the pixel
        // grid.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        // Disabled text is blended halfway into the face colour.
        painter.setPen(isEnabled() ? FFontColor : BlendColor(FFontColor, face, 50));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

TStepButton *AsStepButton(QAbstractButton *button)
{
    // The unchecked cast holds only for FDecrease and FIncrease, which the constructor creates as
    // TStepButton.
    return static_cast<TStepButton *>(button);
}

} // namespace

TOVZStepEdit::TOVZStepEdit(QWidget *parent)
    : QWidget(parent)
    , FEdit(new QLineEdit(this))
    , FDecrease(new TStepButton(QStringLiteral("\u2212"), this))
    , FIncrease(new TStepButton(QStringLiteral("+"), this))
{
    FDecrease->setObjectName(QStringLiteral("FDecrease"));
    FIncrease->setObjectName(QStringLiteral("FIncrease"));
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FEdit->setFrame(false);
    FEdit->setAlignment(Qt::AlignCenter);
    FEdit->setTextMargins(0, 0, 0, 0);
    // With at most two digits and a digits-only validator, typed text is empty or 0 to 99, and no
    // sign can be typed.
    FEdit->setMaxLength(2);
    FEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdit));
    // The buttons are the tab stops; the edit still takes the focus when clicked.
    FEdit->setFocusPolicy(Qt::ClickFocus);
    // The filter turns Up and Down in the edit into steps; see eventFilter.
    FEdit->installEventFilter(this);
    setTabOrder(FDecrease, FIncrease);

    connect(FDecrease, &QAbstractButton::clicked, this, [this] { Step(-1); });
    connect(FIncrease, &QAbstractButton::clicked, this, [this] { Step(+1); });
    // textChanged fires for typed text and for SetValue and Step alike, so the buttons and
    // OnChange follow every change of text.
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        UpdateButtons();
        Q_EMIT OnChange();
    });

    const TColorPalette &palette = CurrentPalette();
    ApplyColors(palette.Background, palette.Text, palette.ControlBorder);
    // The text is set after the colours so that the textChanged handler already finds the buttons
    // coloured. The handler enables the buttons for the initial value.
    FEdit->setText(QStringLiteral("5"));
    resize(sizeHint());
    Relayout();
    UpdateButtons();
}

// Empty or unparsable text counts as the minimum, and the result is clamped. With a range of
// 1..10, "" gives 1 and "42" gives 10.
int TOVZStepEdit::Value() const
{
    bool ok = false;
    int value = FEdit->text().toInt(&ok);
    if (!ok)
        value = FMinValue;
    return qBound(FMinValue, value, FMaxValue);
}

void TOVZStepEdit::SetValue(int value)
{
    FEdit->setText(QString::number(qBound(FMinValue, value, FMaxValue)));
}

void TOVZStepEdit::SetMinValue(int value)
{
    // Raising the minimum also raises the maximum if needed, so min ≤ max always holds.
    // SetValue(Value()) then rewrites the text into the new range; for example, value 3 with a new
    // minimum of 5 becomes "5".
    FMinValue = value;
    if (FMaxValue < FMinValue)
        FMaxValue = FMinValue;
    SetValue(Value());
    UpdateButtons();
}

void TOVZStepEdit::SetMaxValue(int value)
{
    // This mirrors SetMinValue: the minimum follows the maximum down, and the text is re-clamped.
    FMaxValue = value;
    if (FMinValue > FMaxValue)
        FMinValue = FMaxValue;
    SetValue(Value());
    UpdateButtons();
}

void TOVZStepEdit::SetSuffix(const QString &suffix)
{
    FSuffix = suffix;
    // The suffix width changes the edit's width, so the children are moved again before the
    // repaint.
    Relayout();
    update();
}

QString TOVZStepEdit::Text() const
{
    return FEdit->text();
}

void TOVZStepEdit::SetText(const QString &text)
{
    // The text is stored unclamped; Value clamps it whenever it is read.
    FEdit->setText(text);
}

void TOVZStepEdit::ApplyColors(const QColor &background, const QColor &text, const QColor &border)
{
    FBackgroundColor = background;
    FBorderColor = border;
    // The field face is the background moved 5% toward the text colour. The buttons use 10% more
    // for hover or focus and 18% when pressed.
    FControlColor = BlendColor(background, text, 5);
    FTextColor = text;

    QPalette editPalette = FEdit->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        editPalette.setColor(role, FControlColor);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        editPalette.setColor(role, text);
    FEdit->setPalette(editPalette);

    for (QAbstractButton *button : {FDecrease, FIncrease}) {
        TStepButton *step = AsStepButton(button);
        step->FColor = FControlColor;
        step->FFocusColor = BlendColor(FControlColor, text, 10);
        step->FFocusBorderColor = border;
        step->FPressedColor = BlendColor(FControlColor, text, 18);
        step->FFontColor = text;
        step->update();
    }
    update();
}

void TOVZStepEdit::SetButtonHints(const QString &decreaseHint, const QString &increaseHint)
{
    FDecrease->setToolTip(decreaseHint);
    FIncrease->setToolTip(increaseHint);
}

void TOVZStepEdit::Step(int delta)
{
    // Value normalises first, so text above the maximum steps down from the maximum. With max 10
    // and text "99", increase does nothing and decrease gives 9.
    const int value = Value();
    if ((delta < 0 && value > FMinValue) || (delta > 0 && value < FMaxValue))
        SetValue(value + delta);
}

void TOVZStepEdit::UpdateButtons()
{
    const int value = Value();
    // A disabled control disables both buttons whatever the value is.
    FDecrease->setEnabled(isEnabled() && value > FMinValue);
    FIncrease->setEnabled(isEnabled() && value < FMaxValue);
}

TStepEditLayout TOVZStepEdit::CurrentLayout() const
{
    const QFontMetrics metrics(FEdit->font());
    // The suffix is measured in the edit's font, the same font paintEvent draws it with.
    return LayoutStepEdit(
        size(), Ppi, metrics.height(), FSuffix.isEmpty() ? 0 : metrics.horizontalAdvance(FSuffix));
}

void TOVZStepEdit::Relayout()
{
    const TStepEditLayout layout = CurrentLayout();
    FDecrease->setGeometry(layout.Decrease);
    FIncrease->setGeometry(layout.Increase);
    FEdit->setGeometry(layout.Edit);
}

bool TOVZStepEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is removed so that keypad arrows step too. Any other modifier lets
        // the key pass through to the edit.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            && modifiers == Qt::NoModifier) {
            Step(key->key() == Qt::Key_Up ? +1 : -1);
            // Returning true consumes the key, so the edit does not also handle the arrow.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOVZStepEdit::paintEvent(QPaintEvent *)
{
    const TStepEditLayout layout = CurrentLayout();
    QPainter painter(this);
    auto *card = qobject_cast<TOVZOptionCard *>(parentWidget());
    // Inside an option card, the corners outside the rounded outline take the card's surface
    // colour so that they blend into the card.
    painter.fillRect(rect(), card ? card->SurfaceColor() : FBackgroundColor);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = layout.OutlineWidth / 2.0;
    painter.setPen(QPen(FBorderColor, layout.OutlineWidth));
    painter.setBrush(FControlColor);
    // Inset by half the pen width, the outline's stroke stays fully inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 8, 8);
    if (!FSuffix.isEmpty()) {
        painter.setFont(FEdit->font());
        painter.setPen(FTextColor);
        painter.drawText(
            layout.Suffix, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FSuffix);
    }
}

void TOVZStepEdit::resizeEvent(QResizeEvent *event)
{
    Relayout();
    QWidget::resizeEvent(event);
}

void TOVZStepEdit::changeEvent(QEvent *event)
{
    // Enabling or disabling the control re-evaluates the buttons. A font change alters the text
    // height, which the layout depends on.
    if (event->type() == QEvent::EnabledChange)
        UpdateButtons();
    else if (event->type() == QEvent::FontChange)
        Relayout();
    QWidget::changeEvent(event);
}
