// SPDX-License-Identifier: MIT
#pragma once

#include "editor/TextAnnotationDrawing.h"
#include "editor/TextEditorLayout.h"
#include "editor/panels/PanelDialogs.h"

#include <QFont>
#include <QObject>
#include <QPoint>

#include <functional>

class IToolHost;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;
class TEditorView;
class TGlyphButton;

// The Text tool's in-place text box. A click opens it over the paint box where the text starts;
// every change of the text (or of the font) renders the whole text again into the pending edit's
// gesture layer at full resolution, so the picture shows exactly what Done commits: one
// annotation and one undo step. The box itself only serves typing and shows the text at the
// view's scale. The font is the window's and outlives every single text.
class TTextAnnotationEditor : public QObject
{
    Q_OBJECT

public:
    // PaintBox holds the text box and its buttons; View places them over the picture.
    TTextAnnotationEditor(IToolHost &host, const TEditorView &view, QWidget *paintBox);
    ~TTextAnnotationEditor() override;

    // A text was finished: the window refreshes its tool state and repaints.
    std::function<void()> Finished;
    // The pending edit began or ended: the window refreshes its edit actions.
    std::function<void()> EditActionsChanged;
    // The font dialog closed (the window remembers when, for the rule above).
    std::function<void()> ModalDialogClosed;
    // The font and colour dialogs; a test answers in place of the user.
    TFontDialogFunc FontDialog = ChooseTextFontDialog;
    TColorDialogFunc ColorDialog = ChooseColorDialog;

    bool TextEditing() const { return FTextEditing; }
    QString Text() const;
    // Where the text's top-left lies, in source space: it keeps its place whatever the view does.
    QPoint TextOrigin() const { return FTextOrigin; }
    const TTextFont &TextFont() const { return FTextFont; }
    // A new font (or colour) for the text being typed and every later one.
    void SetTextFont(const TTextFont &font);
    // The colour picker hands its colour to the text.
    void SetTextColor(const QColor &color);

    // Starts a text at a result point: a pending edit begins and the box opens there.
    void BeginText(QPoint resultPoint);
    // Renders the box's text into the gesture layer again.
    void TextChanged();
    // Done: a text with more than white space in it becomes an edit, a blank one is dropped.
    // Nothing happens while no text is open.
    void FinishText();
    // Closes the box without touching the document.
    void HideTextEditor();
    // Cancel: the pending edit is abandoned (which closes the box).
    void TextCancel();
    // The font dialog, started from the text's font.
    void ChooseTextFont();
    // The colour dialog, started from the text's colour: the colour the font dialog of other
    // desktops carries along.
    void ChooseTextColor();
    // The font changed: the box takes it and the face that suits its colour, the Font button's
    // hint names it, and the text is rendered again.
    void TextFontChanged();
    // Places the box and its buttons over the picture; the window runs it after every paint.
    void LayoutTextEditor();

    void UI_SetStrings();
    void UI_ApplyColorScheme();

    QPlainTextEdit *Memo() const { return memoAnnotationText; }
    QWidget *ButtonPanel() const { return pnlAnnotationText; }
    TGlyphButton *FontButton() const { return btnAnnotationFont; }
    TGlyphButton *ColorButton() const { return btnAnnotationColor; }
    TGlyphButton *DoneButton() const { return btnAnnotationDone; }
    TGlyphButton *CancelButton() const { return btnAnnotationCancel; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls(QWidget *paintBox);
    bool RedirectWheel(QObject *watched, QEvent *event);
    void SetHints();
    // Logical paint-box pixels per result pixel (1 before the view has been laid out).
    double BoxScale() const;
    QFont BoxFont() const;
    void ApplyBoxColors();
    // The colour button shows the text's colour on the face the box gives it.
    void ApplyColorButton();
    void Notify(const std::function<void()> &callback) const
    {
        if (callback)
            callback();
    }

    IToolHost &FHost;
    const TEditorView &FView;
    QWidget *FPaintBox;
    QPlainTextEdit *memoAnnotationText = nullptr;
    QWidget *pnlAnnotationText = nullptr;
    TGlyphButton *btnAnnotationFont = nullptr;
    TGlyphButton *btnAnnotationColor = nullptr;
    TGlyphButton *btnAnnotationDone = nullptr;
    TGlyphButton *btnAnnotationCancel = nullptr;

    bool FTextEditing = false;
    QPoint FTextOrigin;
    TTextFont FTextFont = DefaultTextFont();
    bool FRedirectingWheel = false;
};
