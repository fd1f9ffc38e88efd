// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class TGlyphButton;

// The kind of a message decides its icon and title.
enum TMsgDlgType : std::uint8_t
{
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4
};

// One bit per button; a dialog shows the buttons of its set.
enum TMsgDlgBtn : int
{
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = std::uint16_t;

constexpr TMsgDlgButtons ButtonBit(TMsgDlgBtn button)
{
    return static_cast<TMsgDlgButtons>(1u << button);
}

// Modal results, as the buttons return them.
enum TModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

// The button set a dialog really shows (an empty set means OK) and its default button.
TMsgDlgButtons EffectiveButtons(TMsgDlgButtons buttons);
TMsgDlgBtn EffectiveDefaultButton(TMsgDlgButtons buttons, int requestedDefault);

// Geometry of a message dialog, in pixels of the given density; the measuring of text is passed
// in so that the rules can be checked without fonts.
struct TMessageLayoutInput
{
    int Ppi = 96;
    bool HasIcon = true;
    int SampleTextHeight = 0; // height of "Ag" in the dialog's font
    QList<int> CaptionWidths; // text width of each button caption, without "&"
    int WorkAreaWidth = 0; // of the reference form's monitor
    bool RightToLeft = false;
};

struct TMessageLayout
{
    QSize ClientSize;
    QRect TextRect;
    QRect IconRect; // empty without an icon
    QList<QRect> ButtonRects; // in the order the buttons are placed, left to right
    int TextWidthLimit = 0;
};

// MeasureText: the size of the message laid out (word wrap, tabs expanded) within a width.
TMessageLayout LayoutMessageDialog(
    const TMessageLayoutInput &input, const std::function<QSize(int widthLimit)> &measureText);

// The program's message box: icon, wrapped text and a centred row of buttons, in the colour
// scheme. Ctrl+C copies its title, text and buttons; Escape closes it with Cancel.
class TOV9MessageForm : public QDialog
{
    Q_OBJECT

public:
    TOV9MessageForm(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
        TMsgDlgBtn defaultButton, QWidget *referenceForm);

    void SetHelpContext(int helpContext) { FHelpContext = helpContext; }
    int HelpContext() const { return FHelpContext; }
    QString Text() const { return FText; }
    // What Ctrl+C puts on the clipboard.
    QString ClipboardText() const;
    const TMessageLayout &Layout() const { return FLayout; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PlaceOver(QWidget *referenceForm);

    QString FText;
    TMsgDlgType FKind;
    int FHelpContext = 0;
    QList<TGlyphButton *> FButtons;
    TMessageLayout FLayout;
};

// A new dialog, not yet shown. ReferenceForm: the window it belongs to (the active one), or
// null to centre it on the primary screen.
TOV9MessageForm *CreateMessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
    TMsgDlgBtn defaultButton, QWidget *referenceForm);

// Shows Text modally over the active window and returns the modal result of the chosen button.
int MessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
    int helpContext = 0, TMsgDlgBtn defaultButton = mbOK);

// A notice with an OK button.
void ShowMessage(const QString &text);
