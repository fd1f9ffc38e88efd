// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QFontMetrics;

// Mixes P percent of B into A, channel by channel with integer division, the way every card,
// step edit and notice derives its shades from the few colours it is given.
QColor BlendColor(const QColor &a, const QColor &b, int p);

// The colours of one paint of an option card.
struct TOptionCardColors
{
    QColor Surface;
    QColor Outline;
    QColor KeyCapFill;
    QColor Text;
    QColor Muted;

    bool operator==(const TOptionCardColors &other) const = default;
};

struct TOptionCardState
{
    bool Recommended = false;
    bool Enabled = true;
    bool Hot = false; // under the pointer or Space held
    bool Focused = false;
};

TOptionCardColors OptionCardColors(const QColor &background, const QColor &text,
    const QColor &muted, const QColor &accent, const TOptionCardState &state);

// Where an option card draws, for the card's size at a PPI. Text heights are measured by the
// caller (in the text width this layout reports), so the layout itself stays pure arithmetic.
struct TOptionCardLayout
{
    int Reserve = 0; // the right-hand area kept for key caps, an accessory or the chevron
    int TextRight = 0; // E: the right edge of the text area
    int TextWidth = 0;
    QRect IconBox;
    QRect GlyphRect;
    QRect CaptionRect;
    QRect DescriptionRect;
    QList<QRect> KeyCapRects;
    QList<QRect> PlusRects; // the gaps between caps that show a "+"
    bool HasChevron = false;
    QPoint Chevron[3];
    int ChevronPenWidth = 1;
    int OutlineWidth = 1;
};

// The width of the right-hand reserve: the caps side by side 16 apart, or the accessory, or 20
// for the chevron. KeyCapTextWidths holds each cap's text width in the bold font.
int OptionCardReserve(const QList<int> &keyCapTextWidths, int accessoryWidth, int ppi);

TOptionCardLayout LayoutOptionCard(QSize size, int ppi, const QList<int> &keyCapTextWidths,
    int accessoryWidth, int captionHeight, int descriptionHeight);

// The cap names of a "Ctrl+Shift+X" text, trimmed.
QStringList SplitKeyCaps(const QString &keyCaps);

// One large clickable choice: a glyph, a bold caption, a muted description, and on its right key
// caps, room for a child control, or a chevron.
class TOVZOptionCard : public QWidget
{
    Q_OBJECT

public:
    explicit TOVZOptionCard(QWidget *parent = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    QString Description() const { return FDescription; }
    void SetDescription(const QString &description);
    // The name of a vendored icon (":/icons/<name>.svg"); nothing is drawn for an unknown name.
    QString GlyphName() const { return FGlyphName; }
    void SetGlyphName(const QString &name);
    QColor GlyphColor() const { return FGlyphColor; }
    void SetGlyphColor(const QColor &color);
    QString KeyCaps() const { return FKeyCaps; }
    void SetKeyCaps(const QString &keyCaps);
    int AccessoryWidth() const { return FAccessoryWidth; }
    void SetAccessoryWidth(int width);
    bool Recommended() const { return FRecommended; }
    void SetRecommended(bool recommended);

    // Background, text, muted and accent colour; the glyph takes the accent.
    void ApplyColors(
        const QColor &background, const QColor &text, const QColor &muted, const QColor &accent);

    // The height the card needs at Width for its caption and description, never below 74.
    int PreferredHeight(int width) const;
    QColor SurfaceColor() const;
    int KeyCapsWidth() const;
    // Raises OnClick unless the card is disabled.
    void Click();

    bool IsHovered() const { return FHover; }
    bool IsKeyDown() const { return FKeyDown; }
    TOptionCardColors CurrentColors() const;
    TOptionCardLayout CurrentLayout() const;

    QSize sizeHint() const override { return {414, 74}; }

Q_SIGNALS:
    void OnClick();
    // Every key that reaches the card, before the card acts on Space or Enter.
    void OnKeyDown(int key, Qt::KeyboardModifiers shift);
    void OnKeyUp(int key, Qt::KeyboardModifiers shift);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont BoldFont() const;
    QFont DescriptionFont() const;
    QList<int> KeyCapTextWidths() const;
    static int TextHeight(const QFont &font, int flags, const QString &text, int width);
    void UpdateShortcut();

    QString FCaption;
    QString FDescription;
    QString FGlyphName;
    QString FKeyCaps;
    int FAccessoryWidth = 0;
    bool FRecommended = false;
    bool FHover = false;
    bool FKeyDown = false;
    QColor FBackgroundColor;
    QColor FTextColor;
    QColor FMutedColor;
    QColor FGlyphColor;
    QColor FAccentColor;
    int FShortcutId = 0;
};
