// SPDX-License-Identifier: MIT
#include "OptionCard.h"

#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"
#include "foundation/SvgIcon.h"

#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcutEvent>

// Mixes p percent of b into a, per RGB channel with integer division; alpha is not carried over.
// For example, channel 200 towards 0 at p 12 gives (200*88)/100 = 176.
QColor BlendColor(const QColor &a, const QColor &b, int p)
{
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    const auto mix = [p](int from, int to) { return (from * (100 - p) + to * p) / 100; };
    return QColor(mix(x.red(), y.red()), mix(x.green(), y.green()), mix(x.blue(), y.blue()));
}

// Every colour is derived from the four palette colours by blending. The hot tint applies only
// when enabled. Focus replaces the outline with the accent itself. Disabled text and muted text
// move halfway towards the final surface colour.
TOptionCardColors OptionCardColors(const QColor &background, const QColor &text,
    const QColor &muted, const QColor &accent, const TOptionCardState &state)
{
    TOptionCardColors colors;
    colors.Surface
        = state.Recommended ? BlendColor(background, accent, 12) : BlendColor(background, text, 4);
    if (state.Enabled && state.Hot)
        colors.Surface = BlendColor(colors.Surface, accent, 10);
    if (state.Recommended) {
        colors.Outline = BlendColor(background, accent, 45);
        colors.KeyCapFill = BlendColor(background, accent, 23);
    } else {
        colors.Outline = BlendColor(background, text, 13);
        colors.KeyCapFill = BlendColor(background, text, 8);
    }
    if (state.Focused)
        colors.Outline = accent;
    colors.Text = text;
    colors.Muted = muted;
    if (!state.Enabled) {
        colors.Text = BlendColor(colors.Text, colors.Surface, 50);
        colors.Muted = BlendColor(colors.Muted, colors.Surface, 50);
    }
    return colors;
}

// "Ctrl + S" gives ["Ctrl", "S"], each part trimmed. An empty string gives an empty list. A
// trailing '+' yields an empty last cap.
QStringList SplitKeyCaps(const QString &keyCaps)
{
    QStringList caps;
    if (keyCaps.isEmpty())
        return caps;
    for (const QString &cap : keyCaps.split(u'+'))
        caps.append(cap.trimmed());
    return caps;
}

namespace {

// The width is at least 24 scaled units, else the text width plus 14 units of padding. In unscaled
// terms, text 30 wide gives 44.
int KeyCapBoxWidth(int textWidth, int ppi)
{
    return qMax(ScaleForPpi(24, ppi), textWidth + ScaleForPpi(14, ppi));
}

} // namespace

// Without key caps, the reserve is the accessory width, or room for the chevron when there is
// none. With caps it is every box plus a 16-unit gap after each, less the last gap. For example,
// boxes 44 and 24 give 44+16+24 = 84.
int OptionCardReserve(const QList<int> &keyCapTextWidths, int accessoryWidth, int ppi)
{
    if (keyCapTextWidths.isEmpty())
        return accessoryWidth > 0 ? accessoryWidth : ScaleForPpi(20, ppi);
    int reserve = 0;
    for (int width : keyCapTextWidths)
        reserve += KeyCapBoxWidth(width, ppi) + ScaleForPpi(16, ppi);
    return reserve - ScaleForPpi(16, ppi);
}

// In unscaled units, the icon box spans x 16 to 58 and is 42 high, centred vertically. The glyph
// is inset 11 on each side. Caption and description stack with a 4-unit gap, centred as a pair,
// from x 72 to 12 short of TextRight. The description runs down to 10 above the bottom.
TOptionCardLayout LayoutOptionCard(QSize size, int ppi, const QList<int> &keyCapTextWidths,
    int accessoryWidth, int captionHeight, int descriptionHeight)
{
    const auto s = [ppi](int value) { return ScaleForPpi(value, ppi); };
    const int width = size.width();
    const int height = size.height();
    TOptionCardLayout layout;
    layout.OutlineWidth = qMax(1, s(1));
    layout.Reserve = OptionCardReserve(keyCapTextWidths, accessoryWidth, ppi);
    layout.TextRight = width - s(16) - layout.Reserve;
    layout.TextWidth = layout.TextRight - s(84);

    layout.IconBox = QRect(s(16), (height - s(42)) / 2, s(58) - s(16), s(42));
    layout.GlyphRect = layout.IconBox.adjusted(s(11), s(11), -s(11), -s(11));

    const int top = (height - captionHeight - descriptionHeight - s(4)) / 2;
    layout.CaptionRect
        = QRect(QPoint(s(72), top), QPoint(layout.TextRight - s(12) - 1, top + captionHeight - 1));
    layout.DescriptionRect = QRect(QPoint(s(72), top + captionHeight + s(4)),
        QPoint(layout.TextRight - s(12) - 1, height - s(10) - 1));

    // Key caps run left to right from TextRight, each 26 units high and centred. After the last
    // box, x = TextRight + Reserve + 16 = width, which fails the test, so a plus sign sits in the
    // gap after every box but the last.
    int x = layout.TextRight;
    const int capHeight = s(26);
    for (int textWidth : keyCapTextWidths) {
        const int boxWidth = KeyCapBoxWidth(textWidth, ppi);
        layout.KeyCapRects.append(QRect(x, (height - capHeight) / 2, boxWidth, capHeight));
        x += boxWidth + s(16);
        if (x < width - s(16))
            layout.PlusRects.append(QRect(x - s(16), 0, s(16), height));
    }

    // The chevron is a '>' of two 5-unit strokes, centred vertically, between 28 and 23 units from
    // the right edge, drawn only with neither caps nor accessory.
    layout.HasChevron = keyCapTextWidths.isEmpty() && accessoryWidth == 0;
    layout.ChevronPenWidth = qMax(1, s(2));
    layout.Chevron[0] = QPoint(width - s(28), height / 2 - s(5));
    layout.Chevron[1] = QPoint(width - s(23), height / 2);
    layout.Chevron[2] = QPoint(width - s(28), height / 2 + s(5));
    return layout;
}

namespace {

constexpr int Ppi = 96; // Qt's logical pixels; the device pixel ratio does the rest
// Mnemonic markers are removed from the drawn caption and no underline is drawn; the mnemonic
// still works through UpdateShortcut.
constexpr int CaptionFlags = Qt::TextWordWrap | Qt::TextHideMnemonic;
constexpr int DescriptionFlags = Qt::TextWordWrap;

// Glyphs are looked up as SVG files in the Qt resource system; an empty name counts as missing.
bool IconExists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(QStringLiteral(":/icons/%1.svg").arg(name));
}

} // namespace

// The card takes focus by tab and click, gets hover events, and uses a 16-pixel font. Its colours
// come from the current palette, and it starts at its size hint.
TOVZOptionCard::TOVZOptionCard(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    QFont cardFont = font();
    cardFont.setPixelSize(16);
    setFont(cardFont);
    const TColorPalette &palette = CurrentPalette();
    ApplyColors(palette.Background, palette.Text, palette.Muted, palette.Accent);
    resize(sizeHint());
}

void TOVZOptionCard::SetCaption(const QString &caption)
{
    if (FCaption == caption)
        return;
    FCaption = caption;
    // The caption's mnemonic is the card's shortcut, so it is grabbed again whenever the caption
    // changes.
    UpdateShortcut();
    update();
}

void TOVZOptionCard::SetDescription(const QString &description)
{
    FDescription = description;
    update();
}

void TOVZOptionCard::SetGlyphName(const QString &name)
{
    FGlyphName = name;
    update();
}

void TOVZOptionCard::SetGlyphColor(const QColor &color)
{
    FGlyphColor = color;
    update();
}

void TOVZOptionCard::SetKeyCaps(const QString &keyCaps)
{
    FKeyCaps = keyCaps;
    update();
}

void TOVZOptionCard::SetAccessoryWidth(int width)
{
    // Negative widths are clamped to 0, and 0 means no accessory, which brings back the chevron.
    FAccessoryWidth = qMax(0, width);
    update();
}

void TOVZOptionCard::SetRecommended(bool recommended)
{
    FRecommended = recommended;
    update();
}

void TOVZOptionCard::ApplyColors(
    const QColor &background, const QColor &text, const QColor &muted, const QColor &accent)
{
    FBackgroundColor = background;
    FTextColor = text;
    FMutedColor = muted;
    FAccentColor = accent;
    // The glyph colour is reset to the accent, so a custom glyph colour must be set after
    // ApplyColors.
    FGlyphColor = accent;
    update();
}

QFont TOVZOptionCard::BoldFont() const
{
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QFont TOVZOptionCard::DescriptionFont() const
{
    // The description stays regular whatever the card's own font is: only the caption is bold.
    QFont regular = font();
    // The description keeps the card's family but is 7/8 of its size, in pixels or points,
    // whichever the font uses. For example, 16 px gives 14 px.
    regular.setWeight(QFont::Normal);
    regular.setStyle(QFont::StyleNormal);
    if (regular.pixelSize() > 0)
        regular.setPixelSize(regular.pixelSize() * 7 / 8);
    else
        regular.setPointSizeF(regular.pointSizeF() * 7 / 8);
    return regular;
}

QList<int> TOVZOptionCard::KeyCapTextWidths() const
{
    // Caps are measured in the bold font they are drawn in.
    const QFontMetrics metrics(BoldFont());
    QList<int> widths;
    for (const QString &cap : SplitKeyCaps(FKeyCaps))
        widths.append(metrics.horizontalAdvance(cap));
    return widths;
}

// Empty text is 0 high, so a card without a description adds no height for it.
int TOVZOptionCard::TextHeight(const QFont &font, int flags, const QString &text, int width)
{
    if (text.isEmpty())
        return 0;
    const QFontMetrics metrics(font);
    return metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), flags, text).height();
}

int TOVZOptionCard::KeyCapsWidth() const
{
    return OptionCardReserve(KeyCapTextWidths(), FAccessoryWidth, Ppi);
}

int TOVZOptionCard::PreferredHeight(int width) const
{
    // This text width equals the width of the caption rectangle in LayoutOptionCard (TextRight -
    // 12 - 72 = width - 100 - reserve). The height is at least 74 units, else 36 units of padding
    // plus both text heights.
    const int textWidth = width - ScaleForPpi(100, Ppi) - KeyCapsWidth();
    const int captionHeight = TextHeight(BoldFont(), CaptionFlags, FCaption, textWidth);
    const int descriptionHeight
        = TextHeight(DescriptionFont(), DescriptionFlags, FDescription, textWidth);
    return qMax(ScaleForPpi(74, Ppi), ScaleForPpi(36, Ppi) + captionHeight + descriptionHeight);
}

TOptionCardColors TOVZOptionCard::CurrentColors() const
{
    TOptionCardState state;
    state.Recommended = FRecommended;
    state.Enabled = isEnabled();
    // The card looks hot while hovered or while Space is held down on it.
    state.Hot = FHover || FKeyDown;
    state.Focused = hasFocus();
    return OptionCardColors(FBackgroundColor, FTextColor, FMutedColor, FAccentColor, state);
}

QColor TOVZOptionCard::SurfaceColor() const
{
    return CurrentColors().Surface;
}

TOptionCardLayout TOVZOptionCard::CurrentLayout() const
{
    const QList<int> capWidths = KeyCapTextWidths();
    const int textWidth
        = width() - ScaleForPpi(100, Ppi) - OptionCardReserve(capWidths, FAccessoryWidth, Ppi);
    return LayoutOptionCard(size(), Ppi, capWidths, FAccessoryWidth,
        TextHeight(BoldFont(), CaptionFlags, FCaption, textWidth),
        TextHeight(DescriptionFont(), DescriptionFlags, FDescription, textWidth));
}

void TOVZOptionCard::Click()
{
    if (!isEnabled())
        return;
    Q_EMIT OnClick();
}

// The previous grab is released first. An id of 0 means no shortcut is held. A caption such as
// "&Save" yields a mnemonic sequence; a caption without '&' grabs nothing.
void TOVZOptionCard::UpdateShortcut()
{
    if (FShortcutId != 0)
        releaseShortcut(FShortcutId);
    FShortcutId = 0;
    const QKeySequence mnemonic = QKeySequence::mnemonic(FCaption);
    if (!mnemonic.isEmpty())
        FShortcutId = grabShortcut(mnemonic);
}

bool TOVZOptionCard::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        // The card's own shortcut is consumed even while disabled, so it is not handled elsewhere;
        // it focuses the card only if the card accepts tab focus.
        if (shortcut->shortcutId() == FShortcutId && FShortcutId != 0) {
            if (isEnabled()) {
                if (focusPolicy() & Qt::TabFocus)
                    setFocus(Qt::ShortcutFocusReason);
                Click();
            }
            return true;
        }
    }
    return QWidget::event(event);
}

void TOVZOptionCard::paintEvent(QPaintEvent *)
{
    const TOptionCardColors colors = CurrentColors();
    const TOptionCardLayout layout = CurrentLayout();
    QPainter painter(this);
    // The square corners outside the rounded outline show the plain background.
    painter.fillRect(rect(), FBackgroundColor);
    painter.setRenderHint(QPainter::Antialiasing);

    // Insetting by half the pen width keeps the whole stroke inside the widget.
    const qreal half = layout.OutlineWidth / 2.0;
    painter.setPen(QPen(colors.Outline, layout.OutlineWidth));
    painter.setBrush(colors.Surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 10, 10);

    if (IconExists(FGlyphName)) {
        const QColor glyph = isEnabled() ? FGlyphColor : colors.Muted;
        painter.drawPixmap(layout.GlyphRect.topLeft(),
            SvgIconPixmap(FGlyphName, glyph, layout.GlyphRect.width(), devicePixelRatioF()));
    }

    painter.setFont(BoldFont());
    painter.setPen(colors.Text);
    painter.drawText(layout.CaptionRect, CaptionFlags, FCaption);
    painter.setFont(DescriptionFont());
    painter.setPen(colors.Muted);
    painter.drawText(layout.DescriptionRect, DescriptionFlags, FDescription);

    const QStringList caps = SplitKeyCaps(FKeyCaps);
    painter.setFont(BoldFont());
    // The loop stops at the shorter of the two lists.
    for (qsizetype i = 0; i < caps.size() && i < layout.KeyCapRects.size(); ++i) {
        const QRectF box = QRectF(layout.KeyCapRects.at(i)).adjusted(half, half, -half, -half);
        painter.setPen(QPen(colors.Outline, layout.OutlineWidth));
        painter.setBrush(colors.KeyCapFill);
        painter.drawRoundedRect(box, 5, 5);
        painter.setPen(colors.Text);
        painter.drawText(layout.KeyCapRects.at(i), Qt::AlignCenter, caps.at(i));
    }
    painter.setPen(colors.Muted);
    for (const QRect &plus : layout.PlusRects)
        painter.drawText(plus, Qt::AlignCenter, QStringLiteral("+"));

    if (layout.HasChevron) {
        QPen pen(colors.Muted, layout.ChevronPenWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(layout.Chevron, 3);
    }
}

void TOVZOptionCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (focusPolicy() & Qt::ClickFocus) && isEnabled())
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TOVZOptionCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only if the left button is released inside the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(event);
}

void TOVZOptionCard::keyPressEvent(QKeyEvent *event)
{
    // OnKeyDown is emitted for every key before the card handles it.
    Q_EMIT OnKeyDown(event->key(), event->modifiers());
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Space only arms the card, and the click comes on release. Removing the keypad modifier lets
    // the keypad Enter count as plain Enter.
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        if (!FKeyDown) {
            FKeyDown = true;
            update();
        }
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && modifiers == Qt::NoModifier && hasFocus() && isEnabled()) {
        Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOVZOptionCard::keyReleaseEvent(QKeyEvent *event)
{
    Q_EMIT OnKeyUp(event->key(), event->modifiers());
    // Auto-repeat sends release and press in pairs; only the real release clicks.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && FKeyDown) {
        FKeyDown = false;
        update();
        Click();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TOVZOptionCard::enterEvent(QEnterEvent *event)
{
    FHover = true;
    update();
    QWidget::enterEvent(event);
}

void TOVZOptionCard::leaveEvent(QEvent *event)
{
    FHover = false;
    update();
    QWidget::leaveEvent(event);
}

void TOVZOptionCard::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void TOVZOptionCard::focusOutEvent(QFocusEvent *event)
{
    // Losing focus disarms a held Space, so no later release clicks.
    FKeyDown = false;
    update();
    QWidget::focusOutEvent(event);
}

void TOVZOptionCard::changeEvent(QEvent *event)
{
    // Disabling the card also disarms Space; a font change repaints, since the layout is measured
    // from font metrics.
    if (event->type() == QEvent::EnabledChange) {
        FKeyDown = false;
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}
