// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class TGlyphButton;
class TOVZOptionCard;
class TOVZStepEdit;
struct TColorPalette;

// The measured heights the layout of the capture options stacks, each at the width the layout
// gives its control (CaptureOptionsWidth, CaptureOptionsTextWidth).
struct TCaptureOptionsHeights
{
    int Kind = 0;
    int Instructions = 0;
    int NowCard = 0;
    int DelayCard = 0;
    int ShortcutCard = 0;
    int Status = 0; // the fitted text height; only used while the status shows
    bool StatusVisible = false;
};

// Where the capture options view places its children; every rectangle is in view coordinates
// except DelayField, which lies inside the delay card.
struct TCaptureOptionsGeometry
{
    int Width = 0;
    int Height = 0;
    QRect Back;
    int BackGlyphSize = 0;
    QRect Kind;
    QRect Instructions;
    QRect NowCard;
    QRect DelayCard;
    QRect ShortcutCard;
    QRect DelayField;
    int DelayAccessoryWidth = 0;
    QRect Status; // empty while no status shows
    int KindFontPixels = 0;
    int InstructionsFontPixels = 0;
    int CardFontPixels = 0;
    int DelayFontPixels = 0;
};

int CaptureOptionsWidth(int ppi);
// The width of the caption and the instructions, right of the Back button.
int CaptureOptionsTextWidth(int ppi);
TCaptureOptionsGeometry CaptureOptionsGeometry(int ppi, const TCaptureOptionsHeights &heights);

// The delay card's description for the delay field's text: empty outside 1..99 and for a text
// that is no whole number.
QString CaptureDelayDescription(const QString &delayText);

// The main window's second page, shown in place of the tiles: how to start a capture of the
// chosen kind (at once, after a delay, or from a shortcut), with a way back to the tiles.
class TCaptureOptionsView : public QWidget
{
    Q_OBJECT

public:
    explicit TCaptureOptionsView(QWidget *parent = nullptr);

    // CaptureWindow picks the window kind's texts; KindCaption is the chosen tile's caption.
    void UpdateCaptureOptionTexts(bool captureWindow, const QString &kindCaption);

    QString CaptureStatus() const { return FCaptureStatus; }
    // A non-empty status (a capture under way, a refusal) shows below the cards and disables them.
    void SetCaptureStatus(const QString &text);
    bool TriggerAvailable() const { return FTriggerAvailable; }
    // The delayed and the shortcut capture need a capture trigger; without one their cards are
    // disabled.
    void SetTriggerAvailable(bool available);

    QString DelayText() const;
    // The field's text as a number, 0 when it is none; out-of-range values are the caller's to
    // refuse.
    int DelayValue() const;
    void SetDelay(int seconds);

    void FocusDelayField();
    void FocusBackButton();

    // Places the children for PPI and sizes the view; returns the view's height.
    int LayoutCaptureOptions(int ppi);
    void ApplyColors(const TColorPalette &palette);

Q_SIGNALS:
    void CaptureCancelClick();
    void CaptureNowClick();
    void CaptureDelayClick();
    void CaptureShortcutClick();
    // The heights changed (texts, status); the owner lays the view out again.
    void LayoutChanged();

private:
    void CaptureDelayChanged();
    void UpdateEnabled();

    TGlyphButton *FBack;
    QLabel *FKindLabel;
    QLabel *FInstructionsLabel;
    TOVZOptionCard *FNowCard;
    TOVZOptionCard *FDelayCard;
    TOVZOptionCard *FShortcutCard;
    TOVZStepEdit *FDelayEdit;
    QLabel *FDelayLabel;
    QLabel *FStatusLabel;
    QString FCaptureStatus;
    bool FCaptureWindow = false;
    bool FTriggerAvailable = false;
};
