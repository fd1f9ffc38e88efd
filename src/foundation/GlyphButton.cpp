// SPDX-License-Identifier: MIT
#include "GlyphButton.h"

#include "ColorScheme.h"
#include "SvgIcon.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

// Both sizeHint and paintEvent use this gap, so the width a button asks for matches the layout it
// draws.
constexpr int GlyphSpacing = 6;

} // namespace

TGlyphButton::TGlyphButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Hover events make Qt repaint on pointer enter and leave, so the underMouse() check in
    // paintEvent picks up the Hover face.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TGlyphButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The '&' marks a mnemonic and is not drawn (TextShowMnemonic), so it must not count towards
    // the width.
    const QString plain = QString(text()).remove(u'&');
    // For example, a 50-px caption with a 16-px glyph gives 50 + 32 + 16 + 6 = 104. The minimum is
    // 88 by 30.
    int width = metrics.horizontalAdvance(plain) + 2 * 16;
    if (!FGlyph.isEmpty())
        width += FGlyphSize + GlyphSpacing;
    return {qMax(88, width), qMax(30, metrics.height() + 2 * 8)};
}

void TGlyphButton::paintEvent(QPaintEvent *)
{
    // A palette given through SetColors wins over the applied scheme for every colour below.
    const TColorPalette &palette = FColors ? *FColors : CurrentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor face = palette.Background;
    // Pressed takes precedence over hover, and a disabled button never shows the hover face.
    if (isDown())
        face = palette.Pressed;
    else if (underMouse() && isEnabled())
        face = palette.Hover;
    const bool accentBorder = isDefault() || hasFocus();
    // The half-pixel inset puts the 1-px pen on pixel centres, so the antialiased border stays
    // sharp and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isFlat() && !hasFocus())
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(accentBorder ? palette.Accent : palette.ControlBorder, 1.0));
    painter.setBrush(face);
    painter.drawRoundedRect(frame, 4, 4);

    QColor textColor = palette.Text;
    if (!isEnabled())
        textColor = palette.Muted;
    QRect content = rect();
    if (!FGlyph.isEmpty() && text().isEmpty()) {
        // A glyph-only button uses the text colour under its own palette, so it greys out when
        // disabled; otherwise it uses the scheme's icon colour.
        const QColor glyph = FColors ? textColor : IconColor();
        painter.drawPixmap((width() - FGlyphSize) / 2, (height() - FGlyphSize) / 2,
            SvgIconPixmap(FGlyph, glyph, FGlyphSize, devicePixelRatioF()));
        return;
    }
    if (!FGlyph.isEmpty()) {
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(QString(text()).remove(u'&'));
        const int total = FGlyphSize + GlyphSpacing + textWidth;
        // Glyph, gap and text are centred as one block. For example, width 120 and total 16 + 6 +
        // 50 = 72 give left 24 and text starting at 46.
        const int left = (width() - total) / 2;
        painter.drawPixmap(left, (height() - FGlyphSize) / 2,
            SvgIconPixmap(FGlyph, IconColor(), FGlyphSize, devicePixelRatioF()));
        content.setLeft(left + FGlyphSize + GlyphSpacing);
        painter.setPen(textColor);
        painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text());
        return;
    }
    painter.setPen(textColor);
    painter.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

TWindowControlButton::TWindowControlButton(TKind kind, QWidget *parent)
    : QAbstractButton(parent)
    , FKind(kind)
{
    setAttribute(Qt::WA_Hover);
    // Clicking a title-bar button never takes keyboard focus from the window's controls.
    setFocusPolicy(Qt::NoFocus);
    switch (kind) {
    case wcClose:
        setObjectName(QStringLiteral("btnAuxiliaryClose"));
        break;
    case wcMaximize:
        setObjectName(QStringLiteral("btnAuxiliaryMaximize"));
        break;
    case wcMinimize:
        setObjectName(QStringLiteral("btnAuxiliaryMinimize"));
        break;
    }
}

void TWindowControlButton::SetRestoreSymbol(bool restore)
{
    FRestore = restore;
    // Repaints with the new symbol at once.
    update();
}

QSize TWindowControlButton::sizeHint() const
{
    return {46, 40};
}

void TWindowControlButton::paintEvent(QPaintEvent *)
{
    const TColorPalette &palette = CurrentPalette();
    QPainter painter(this);
    const bool hot = underMouse() && isEnabled();
    // The face is Pressed while held, Hover under the pointer, and otherwise the title-bar Chrome
    // colour.
    painter.fillRect(rect(), isDown() ? palette.Pressed : hot ? palette.Hover : palette.Chrome);
    QColor symbol = palette.Muted;
    // Only the close button switches to its own symbol colour when hot; the others turn to the
    // text colour.
    if (hot)
        symbol = FKind == wcClose ? palette.CloseSymbol : palette.Text;
    QString glyph = QStringLiteral("x");
    int size = 16;
    if (FKind == wcMaximize) {
        glyph = FRestore ? QStringLiteral("copy") : QStringLiteral("square");
        // The square's outline fills its whole box; drawn smaller it reads as heavy as the others.
        size = 13;
    } else if (FKind == wcMinimize) {
        glyph = QStringLiteral("minus");
    }
    painter.drawPixmap((width() - size) / 2, (height() - size) / 2,
        SvgIconPixmap(glyph, symbol, size, devicePixelRatioF()));
}
