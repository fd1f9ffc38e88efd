// SPDX-License-Identifier: MIT
#pragma once

#include "backgrounds/PictureOptions.h"
#include "editor/AreaSelection.h"
#include "editor/EditorCaptions.h"
#include "editor/EditorDocument.h"
#include "editor/EditorEditActions.h"
#include "editor/EditorFadeIn.h"
#include "editor/EditorHistory.h"
#include "editor/EditorOutput.h"
#include "editor/EditorPointer.h"
#include "editor/EditorView.h"
#include "editor/EditorWindow.h"
#include "editor/Instrument.h"
#include "editor/TextSelectOverlay.h"
#include "recognition/OcrText.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class IEditorHost;
class QAbstractButton;
class QKeyEvent;
class QLabel;
class TBackgroundPanel;
class TBackgroundSettingsPanel;
class TCaptionSettingsPanel;
class TEditorPaintBox;
class TEditorPopupMenu;
class TEditorTitlePanel;
class TEditorToolPanel;
class TRedactProgressForm;
class TTextAnnotationEditor;
class TToolsPanel;
enum class TToolTile;

// The editor window: one screenshot at a time, framed on its background, with the tool panel
// on the left. It is a host: the document, the captions and the view each own their state, and
// the window wires them to its controls, timers and the program.
class TEditorForm : public QDialog, public IEditorWindow, private IEditorPointerHost
{
    Q_OBJECT

public:
    explicit TEditorForm(IEditorHost &host, QWidget *parent = nullptr);
    ~TEditorForm() override;

    // IEditorWindow
    QWidget *Window() const override { return const_cast<TEditorForm *>(this); }
    void ResetForm() override;
    void SetImage(const QImage &bitmap, quint32 color, bool alreadySaved,
        TCaptureShareAction shareAction) override;
    bool ReplaceImage(const QImage &bitmap) override;
    int ShowModal() override;
    bool IsShownModally() const override { return FShownModally; }
    bool IsSavingInBackground() const override
    {
        return FOutput.AutoSaveRunning() || FOutput.Writing();
    }

    bool NoWatermark() const { return FNoWatermark; }
    void SetNoWatermark(bool value);
    bool NoHints() const { return FNoHints; }
    void SetNoHints(bool value);
    // Takes the watermark and hint switches from the settings; run at creation and whenever the
    // settings change.
    void ApplyGeneralSettings() override;

    void UI_SetStrings() override;
    void UI_ApplyColorScheme();

    // Starts the redraw timer: the picture is rebuilt 20 ms from now, once all the changes of
    // this moment have arrived.
    void RequestRebuild();
    // The redraw timer is running: a rebuild will come by itself.
    bool RebuildScheduled() const { return tmrRedraw.isActive(); }
    // Forgets the current picture's edits, captions and history and starts a new revision.
    void NewDocument();
    // Enables the edit actions from the document's state.
    void UpdateEditActions();
    // The footer's tip, chosen again when asked or when automatic redaction was switched, and the
    // line that reports automatic redaction.
    void UpdateFooterTips(bool chooseAgain);
    void UpdateAutoRedactTip();
    // Undo, Redo and Reset of the tiles, the menu and the keys.
    void DoUndoExecute();
    void DoRedoExecute();
    void DoResetExecute();
    const TEditorEditActions &EditActions() const { return FEditActions; }
    TEditorOutput &Output() { return FOutput; }
    const TEditorHistory &History() const { return FHistory; }
    // Reads the picture options from the controls; true when they changed.
    bool ReadPictureOptions(bool recomputeView);
    // The options every new screenshot starts with, from the settings.
    void ApplyDefaultPictureOptions();
    // Whether closing would lose work and must ask first.
    bool NeedsClosePrompt();
    bool HasUnsavedChanges();
    // Asks about unsaved changes; true when the window may close.
    bool CloseQuery();
    // A pointer gesture was interrupted (another window took the pointer): whatever it was doing
    // stops without a trace.
    void CancelMode();

    // The output commands, filled in by the output part of the program: Save (also the close
    // query's "No"), Quick Save (the right double click beside the picture), Share, Copy, and
    // the popup menu at a global position. An empty one is not offered.
    std::function<void()> SaveAction;
    std::function<void()> QuickSaveAction;
    std::function<void()> ShareAction;
    std::function<void()> CopyAction;
    std::function<void(QPoint globalPosition)> PopupMenuAction;

    const TEditorDocument &Document() const { return FDocument; }
    TEditorDocument &Document() { return FDocument; }
    const TEditorCaptions &Captions() const { return FCaptions; }
    const TEditorView &View() const { return FView; }
    TEditorView &View() { return FView; }
    const TPictureOptions &PictureOptions() const { return FPictureOptions; }
    TInstrument Tool() const { return FTool; }
    void SetTool(TInstrument tool);
    bool PaintBoxPainted() const { return FPaintBoxPainted; }
    TEditorPaintBox *PaintBox() const { return FPaintBox; }
    TBackgroundPanel *BackgroundPanel() const { return FBackgroundPanel; }
    TBackgroundSettingsPanel *BackgroundSettingsPanel() const { return FSettingsPanel; }
    TCaptionSettingsPanel *CaptionSettingsPanel() const { return FCaptionPanel; }
    TEditorToolPanel *ToolPanel() const { return FToolPanel; }
    TEditorPopupMenu *PopupMenu() const { return FPopupMenu; }
    // The Text tool's text box and font.
    TTextAnnotationEditor &TextEditor() const { return *FText; }
    // The colour picker gives the text its colour.
    void SetTextColor(const QColor &color);
    // The full rebuild the redraw timer runs; tests call it to avoid waiting for the timer.
    void tmrRedrawTimer();
    // A dialog closed a moment ago: the Escape that closed it must not act here too.
    bool ModalDialogClosedRecently() const;

    // Redaction (EditorFormRedact.cpp). Covers the sensitive text the recognizer finds in the
    // whole result (Automatic: in the captured picture, placed where it shows) with the average
    // colour beneath it, as one undoable edit, and tells the user what it did.
    void RedactScreenshot(bool automatic);
    // Scans Image on a worker thread behind the progress dialog (shown after ProgressDelayMs).
    // False when the scan failed (its message shown) or was cancelled.
    bool RunOcrScan(const QImage &image, bool selectText, int progressDelayMs, QList<TOcrRect> &regions,
        bool &hasText, QList<TOcrTextSection> &sections);
    bool AutoRedactCompleted() const { return FAutoRedactCompleted; }

    // Text select (EditorFormTextSelect.cpp): scans the picture and shows a copy button beside
    // each recognized line; run again, it switches the tool off.
    void DoTextSelectExecute();
    const TTextSelectOverlay &TextSelectOverlay() const { return FTextSelect; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    // Undo or redo, with what both refresh around them.
    void StepHistory(const std::function<void()> &step);
    // IEditorPointerHost (Document() is public above)
    QPoint ImageOrigin() const override { return FView.CaptionLayout().ImageOrigin; }
    QSize ResultSize() const override { return FView.ResultImage().size(); }
    TToolStyle StyleOf(TInstrument tool) const override;
    void GestureChanged(const QRect &layerRect) override;
    void MarkUsed(TInstrument tool) override;
    void OverlayChanged() override;
    TInstrument Instrument() const override { return FTool; }
    bool MapPoint(QPointF devicePoint, QPoint &resultPoint, bool wholeResult) const override;
    TCursorLocation LocationAt(QPointF devicePoint) const override;
    bool InputBlocked() const override;
    void PrepareGesture() override;
    void GestureFinished() override;
    void SetPointerCursor(Qt::CursorShape shape) override;
    void StepBorderWidth() override;
    void PickColor(QPoint resultPoint) override;
    TEditorAreaSelection &Selection() override { return FAreaSelection; }
    QPoint UnclampedPoint(QPointF devicePoint) const override;
    double ViewScale() const override { return FView.Geometry().Scale(); }
    void SelectionChanged() override;
    void BeginText(QPoint resultPoint) override;

public:
    // Brings pending work to an end before output or the selection tools: a selection drag is
    // cancelled, a gesture whose button is down cancelled, the view brought up to date.
    void FinishPendingEdits() override;
    const TEditorAreaSelection &AreaSelection() const { return FAreaSelection; }
    // What saving, copying and sharing write: the result as shown, cut to the selection when one
    // is active, after pending edits have ended. Throws ECapturoError for a selection outside it.
    QImage BuildOutputImage();
    // Copies the output image to the clipboard; the first time in a run it says so.
    void CopyToClipboard();
    // Cancel of the selection's action panel, and Escape.
    void CancelAreaSelectionClick();

private:
    // The keys the window takes before its controls; true when it took this one.
    bool IsShortCut(const QKeyEvent &key);
    // What a released key does: the action buttons, Escape and the menu's shortcuts. True when
    // it did something.
    bool KeyReleased(int key, Qt::KeyboardModifiers modifiers);
    bool SelectionKeysActive() const;
    bool EditBoxHasFocus() const;
    // A button of the selection's action panel or of the title bar with the keyboard focus.
    QAbstractButton *FocusedActionButton() const;
    // Shows the menu's items that make sense now.
    void RefreshPopupMenu();
    void CreatePopupMenu();
    // The text being typed onto the picture.
    bool TextEditing() const;
    bool TextBoxHasFocus() const;
    void FinishText();
    void TextCancel();

    void PaintOverlays(QPainter &painter);
    void UpdateSelectionActions();
    // The right button came up over the paint box.
    void PaintBoxRightClick(QPointF devicePoint, QPoint globalPosition);

    void CreateControls();
    void CreateTextEditor();
    void ConnectPanels();
    // The caption tile, or the picker's: then both captions take the picked colour.
    void CaptionToolClick(std::optional<QColor> pickedColor = std::nullopt);
    void ToolTileClick(TToolTile tile);
    // A tile of the colour picker's panel: that tool, starting with the picked colour.
    void UseColorWith(TToolTile tile);
    void ApplyToolState();
    void CaptionChanged(bool hadText);
    void RefillCaptionControls();
    void PaintBoxPaint(QPainter &painter, const QRect &exposed);
    void RecreatePaintBuffer();
    void RenderBackgroundThumbnails();
    void TrySetInitialSize();
    void BringToFront();
    void ToggleMaximized();
    void ShowError(const std::exception &error);
    void FillRegionsWithAverage(const QImage &rendered, const QList<QRect> &rects);
    QImage RecognitionCopy(const QImage &rendered) const;
    void TextSelectOff();
    void LayoutTextSelect();
    void PaintTextSelect(QPainter &painter);
    // Pointer input while the text-select tool is on, in device pixels.
    void TextSelectMouseMove(QPointF devicePoint);
    void TextSelectMouseDown(QPointF devicePoint);
    void TextSelectMouseUp(QPointF devicePoint);
    void TextSelectPointerLeft();
    // After a rebuild: the buttons belong to the picture as it was scanned.
    void CheckTextSelectPicture();
    void RunOutput(const std::function<void()> &command);
    void ConnectOutput();
    void CreateFooterButtons(QWidget *footer);
    // The automatic steps after a new screenshot is shown.
    void RunAutomaticActions();
    TEditorCleanState CurrentCleanState() const;
    TEditorPendingInput PendingInput() const;

    IEditorHost &FHost;
    TEditorDocument FDocument;
    TEditorCaptions FCaptions;
    TEditorAreaSelection FAreaSelection;
    TEditorHistory FHistory {TEditorHistory::EditorMaxEntries, TEditorHistory::EditorMaxBytes};
    TEditorEditActions FEditActions {FDocument, FHistory, FCaptions};
    TEditorOutput FOutput {FHost};
    TEditorView FView;
    TPictureOptions FPictureOptions;
    std::array<QColor, 4> FSolidColors;

    TEditorTitlePanel *FTitlePanel = nullptr;
    TEditorToolPanel *FToolPanel = nullptr;
    TToolsPanel *FTools = nullptr;
    TCaptionSettingsPanel *FCaptionPanel = nullptr;
    TBackgroundPanel *FBackgroundPanel = nullptr;
    TBackgroundSettingsPanel *FSettingsPanel = nullptr;
    TEditorPaintBox *FPaintBox = nullptr;
    QLabel *FFooterTip = nullptr;
    QLabel *FAutoRedactTip = nullptr;
    TEditorPopupMenu *FPopupMenu = nullptr;
    // The modifiers held when each key now down was pressed.
    std::map<int, Qt::KeyboardModifiers> FKeyDownModifiers;
    QWidget *FFooter = nullptr;
    class TGlyphButton *FSaveButton = nullptr;
    class TGlyphButton *FEditButton = nullptr;
    class TGlyphButton *FCopyButton = nullptr;

    QTimer tmrRedraw;
    TEditorFadeIn FFadeIn;
    bool FUI_RedrawLock = false;
    // The previews of the built-in pictures are the same for every screenshot: the size they
    // were made for, 0 before.
    int FBuiltInThumbnailSize = 0;
    // The last rebuild failed and the user was told; the next failure is not told again until a
    // rebuild succeeds.
    bool FRebuildFailureShown = false;
    QString FUI_RespLastState;
    bool FPaintBoxPainted = false;
    // The first size is given once per window; later captures keep the size the user left.
    bool FEditorSizeSet = false;
    bool FShownModally = false;
    bool FCloseRequested = false;
    bool FNoWatermark = false;
    bool FNoHints = false;
    std::unique_ptr<TEditorPointer> FPointer;
    std::unique_ptr<TTextAnnotationEditor> FText;
    std::set<TInstrument> FInstrumentUsed;
    bool FUI_FillingCaptions = false;
    TInstrument FTool = Tool_None;
    TCaptureShareAction FAutoShareAction = csaNone;
    quint64 FModalDialogClosed = 0;
    bool FAutoRedactCompleted = false;
    TTextSelectOverlay FTextSelect;
    int FTextSelectPressed = -1;
    QSize FTextSelectImageSize;
    QPoint FTextSelectCropOrigin;
    TPictureOptions FTextSelectOptions;
    QPointer<TRedactProgressForm> FScanProgress; // while a scan runs
    TEditorAnnotation FAutoRedactAnnotation; // the one the automatic redaction made
    bool FAutoRedactOn = false; // the setting the footer tips were chosen for
    quint64 FLastBackgroundRightClick = 0;
    bool FFeatureUsed_Clipboard = false;
    QPoint FLastBackgroundRightClickPos;
};

// Creates the editor window for the capture pipeline.
class TEditorFormFactory : public IEditorWindowFactory
{
public:
    void SetHost(IEditorHost *host) { FHost = host; }
    std::unique_ptr<IEditorWindow> CreateEditorWindow() override;

private:
    IEditorHost *FHost = nullptr;
};
