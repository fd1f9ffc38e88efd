// SPDX-License-Identifier: MIT
// The editor window's side of the tools: choosing them, the state that follows, what the pointer
// handling asks of the window, the area selection and what is drawn over the picture.
#include "editor/EditorForm.h"

#include "editor/EditorOverlays.h"
#include "editor/EditorPaintBox.h"
#include "editor/EditorTips.h"
#include "editor/EditorToolPanel.h"
#include "editor/SelectionActionPanel.h"
#include "editor/TextAnnotationEditor.h"
#include "editor/panels/BackgroundSettingsPanel.h"
#include "editor/panels/CaptionSettingsPanel.h"
#include "editor/panels/ColorPickerPanel.h"
#include "editor/panels/ToolSettingsPanel.h"
#include "editor/panels/ToolsPanel.h"
#include "editor/tools/BlurTool.h"
#include "foundation/MessageDialog.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"

#include <QPainter>

#include <cstdlib>

// Only the four drawing tools have settings panels; any other tool gets a default style.
TToolStyle TEditorForm::StyleOf(TInstrument tool) const
{
    const TToolSettingsPanel *settings = nullptr;
    switch (tool) {
    case Tool_Doodle: settings = FTools->DoodleSettings(); break;
    case Tool_Highlight: settings = FTools->HighlightSettings(); break;
    case Tool_Arrow: settings = FTools->ArrowSettings(); break;
    case Tool_Rectangle: settings = FTools->RectangleSettings(); break;
    default: return {};
    }
    return {settings->Color(), settings->Rainbow(), settings->Size(), settings->Radius()};
}

// An empty rectangle means the whole composite is stale. Otherwise the layer rectangle moves into
// result coordinates by subtracting the offset, e.g. offset (10, 0) turns a layer x of 30 into a
// result x of 20, and only that part is repainted.
void TEditorForm::GestureChanged(const QRect &layerRect)
{
    if (layerRect.isEmpty()) {
        FView.InvalidateComposite();
        FPaintBox->update();
        return;
    }
    const QRect result = layerRect.translated(-FDocument.ImageToLayerOffset(ImageOrigin()));
    FView.InvalidateComposite(result);
    FPaintBox->update(FView.PaintBoxRect(result, FPaintBox->devicePixelRatioF()));
}

void TEditorForm::OverlayChanged()
{
    FPaintBox->update();
}

void TEditorForm::MarkUsed(TInstrument tool)
{
    FInstrumentUsed.insert(tool);
}

// When ScreenToImage rejects the point, false is returned and resultPoint is left as it was.
bool TEditorForm::MapPoint(QPointF devicePoint, QPoint &resultPoint, bool wholeResult) const
{
    int x = 0;
    int y = 0;
    if (!FView.Geometry().ScreenToImage(
            devicePoint.x(), devicePoint.y(), x, y, wholeResult, FPictureOptions))
        return false;
    resultPoint = QPoint(x, y);
    return true;
}

TCursorLocation TEditorForm::LocationAt(QPointF devicePoint) const
{
    return FView.Geometry().CursorLocationAt(devicePoint.x(), devicePoint.y(), FPictureOptions);
}

bool TEditorForm::InputBlocked() const
{
    return !FDocument.SourceBitmapSet() || !FView.ResultImageGenerated()
        || FPointer->Blur().Busy();
}

// Text being typed is committed and an unfinished edit dropped, so the new press starts from a
// clean gesture.
void TEditorForm::PrepareGesture()
{
    FText->FinishText();
    FDocument.CancelEdit();
    // The press must map onto the picture as it is now, not as the last timer tick left it.
    tmrRedrawTimer();
}

void TEditorForm::GestureFinished()
{
    // After the release the tool's state follows what happened (a used tool drops its tip).
    if (FPointer->MouseDownActive())
        UpdateEditActions();
    else
        ApplyToolState();
    FPaintBox->update();
}

void TEditorForm::SetPointerCursor(Qt::CursorShape shape)
{
    if (FPaintBox->cursor().shape() != shape)
        FPaintBox->setCursor(shape);
}

// Not clamped to the picture. With draw origin (100, 50) and scale 2, device point (140, 70) gives
// (20, 10); a zero or negative scale gives (0, 0).
QPoint TEditorForm::UnclampedPoint(QPointF devicePoint) const
{
    const TEditorViewGeometry &geometry = FView.Geometry();
    if (geometry.Scale() <= 0)
        return {};
    const QPointF point = (devicePoint - geometry.DrawOrigin()) / geometry.Scale();
    return QPoint(qRound(point.x()), qRound(point.y()));
}

void TEditorForm::SelectionChanged()
{
    FPaintBox->update();
    UpdateEditActions();
}

// Pending edits are finished first so that text still being typed is part of the output; the
// selection bounds are passed only while a selection is active.
QImage TEditorForm::BuildOutputImage()
{
    FinishPendingEdits();
    const QRect bounds = FAreaSelection.Bounds();
    return FView.BuildOutputImage(FDocument, FAreaSelection.Active() ? &bounds : nullptr);
}

// Output buttons are enabled only once the selection is settled, not dragged or moved, with a
// non-empty output rectangle, and each also needs its action set.
void TEditorForm::UpdateSelectionActions()
{
    TSelectionActionPanel *panel = FToolPanel->SelectionActions();
    panel->setVisible(FAreaSelection.Active());
    const bool ready = !FAreaSelection.Dragging() && !FAreaSelection.Moving()
        && !OutputRect(ResultSize(), FAreaSelection).isEmpty();
    panel->SetOutputEnabled(
        ready && bool(SaveAction), ready && bool(ShareAction), ready && bool(CopyAction));
}

// A second right click outside the picture within 1000 ms and 5 pixels of the first on each axis
// quick-saves. The stored time is reset to 0 so a third click does not save again.
void TEditorForm::PaintBoxRightClick(QPointF devicePoint, QPoint globalPosition)
{
    const quint64 now = TickCountMs();
    const QPoint cursor = globalPosition;
    // A quick second right click beside the picture saves at once.
    if (LocationAt(devicePoint) == TCursorLocation::locOutside
        && now - FLastBackgroundRightClick < 1000
        && std::abs(cursor.x() - FLastBackgroundRightClickPos.x()) <= 5
        && std::abs(cursor.y() - FLastBackgroundRightClickPos.y()) <= 5 && QuickSaveAction) {
        FLastBackgroundRightClick = 0;
        QuickSaveAction();
        return;
    }
    FLastBackgroundRightClick = now;
    FLastBackgroundRightClickPos = cursor;
    if (PopupMenuAction)
        PopupMenuAction(cursor + QPoint(5, 5));
}

// Order: typed text is committed, a selection gesture cancelled, pending blur passes finished,
// then any held gesture discarded before the view is redrawn.
void TEditorForm::FinishPendingEdits()
{
    FText->FinishText();
    FPointer->CancelSelectionGesture();
    FPointer->Blur().FinishPasses();
    if (FPointer->MouseDownActive()) {
        FDocument.CancelEdit();
        FPointer->CancelGesture();
    }
    tmrRedrawTimer();
}

void TEditorForm::CancelAreaSelectionClick()
{
    FPointer->CancelSelectionGesture();
    FAreaSelection.Clear();
    if (FTool == Tool_Select)
        SetTool(Tool_None);
    SelectionChanged();
}

void TEditorForm::PaintOverlays(QPainter &painter)
{
    TEditorOverlays overlays;
    const TBlurTool &blur = FPointer->Blur();
    if (blur.PassesPending()
        || (FPointer->MouseDownActive() && FPointer->GestureInstrument() == Tool_Blur))
        overlays.BlurRect = blur.BlurRect();
    overlays.Selection = FAreaSelection.PreviewBounds();
    // A move in progress takes precedence over the hovered annotation; the index is range-checked
    // before use.
    const int index = FDocument.MoveIndex() >= 0 ? FDocument.MoveIndex() : FDocument.MoveHover();
    if (FTool == Tool_Move && index >= 0 && index < FDocument.Annotations().size()) {
        const TEditorAnnotation &annotation = FDocument.Annotations().at(index);
        // The annotation's layer origin is turned into result coordinates, matching the rectangle
        // the overlay is drawn in.
        const QPoint topLeft = annotation.Origin - FDocument.LayerOrigin()
            - FDocument.ImageToLayerOffset(ImageOrigin());
        overlays.MoveFrame = QRect(topLeft, annotation.Bitmap->Size());
        overlays.MoveFrameColor = palette().color(QPalette::Highlight);
    }
    PaintEditorOverlays(
        painter, FView.Geometry(), ResultSize(), overlays, FPaintBox->devicePixelRatioF());
}

void TEditorForm::StepBorderWidth()
{
    FSettingsPanel->StepBorderWidth();
}

void TEditorForm::PickColor(QPoint resultPoint)
{
    // The picture as the user sees it: frame, background, edits, captions and watermark.
    const QImage picture = FView.RenderToBitmap(FDocument, true, true, true);
    // A point outside the rendered picture picks nothing and does not count as using the picker.
    if (!picture.valid(resultPoint))
        return;
    FTools->ColorPicker()->ShowPick(picture.pixel(resultPoint));
    MarkUsed(Tool_PickColor);
    ApplyToolState();
}

void TEditorForm::SetTool(TInstrument tool)
{
    FTool = tool;
    ApplyToolState();
}

// Brings every dependent part into line with FTool: a gesture or selection drag of another tool is
// cancelled, and Move with nothing to move falls back to no tool.
void TEditorForm::ApplyToolState()
{
    if (FTool != Tool_Text)
        FText->FinishText();
    if (FTool != Tool_Select && FAreaSelection.Dragging())
        FPointer->CancelSelectionGesture();
    if (FTool != Tool_Move && FAreaSelection.Moving())
        FPointer->CancelSelectionGesture();
    if (FPointer->MouseDownActive() && FPointer->GestureInstrument() != FTool) {
        FDocument.CancelEdit();
        FPointer->CancelGesture();
    }
    // Nothing to move: the Move tool would only confuse.
    if (FTool == Tool_Move && FDocument.Annotations().isEmpty() && !FAreaSelection.Active())
        FTool = Tool_None;
    if (FTool != Tool_Move)
        FDocument.SetMoveHover(-1);
    FTools->SetActiveTool(FTool);
    // A tip shown until used disappears once its tool has been used; FNoHints hides every tip.
    const bool tipUsedUp = TipShownUntilUsed(FTool) && FInstrumentUsed.count(FTool) > 0;
    FTools->SetTip(FNoHints || tipUsedUp ? QString() : ToolTipText(FTool, FAreaSelection.Active()));
    FTools->ShowSettingsFor(FTool);
    if (FTool == Tool_None)
        FTools->ResetToolColors();
    FTools->SetColorPickerVisible(FTool == Tool_PickColor && FTools->ColorPicker()->HasPick());
    UpdateEditActions();
}

void TEditorForm::ToolTileClick(TToolTile tile)
{
    // A tool's tile chooses it; choosing the active one again puts the tool away.
    auto toggle = [this](TInstrument tool) {
        if (FTool == tool) {
            FDocument.CancelEdit();
            SetTool(Tool_None);
        } else {
            SetTool(tool);
        }
    };
    switch (tile) {
    case TToolTile::Doodle:
        FTools->ColorPicker()->ClearHexText();
        toggle(Tool_Doodle);
        break;
    // Highlight, Arrow, Rectangle and Move call SetTool directly, so clicking their active tile
    // again keeps them chosen.
    case TToolTile::Highlight:
        FTools->ResetToolColors();
        SetTool(Tool_Highlight);
        break;
    case TToolTile::Text:
        FText->FinishText();
        // Before the colours are reset, which clears the pick.
        if (FTools->ColorPicker()->HasPick())
            SetTextColor(FTools->ColorPicker()->CurrentColor());
        FTools->ResetToolColors();
        toggle(Tool_Text);
        break;
    case TToolTile::Caption: CaptionToolClick(); break;
    case TToolTile::Blur:
        FTools->ColorPicker()->ClearHexText();
        toggle(Tool_Blur);
        break;
    case TToolTile::Arrow: SetTool(Tool_Arrow); break;
    case TToolTile::Rectangle: SetTool(Tool_Rectangle); break;
    case TToolTile::Picker: toggle(Tool_PickColor); break;
    // Without a picture nothing happens; if finishing edits throws, the error is shown and Select
    // is not chosen.
    case TToolTile::Select:
        if (!FDocument.SourceBitmapSet())
            break;
        try {
            FinishPendingEdits();
        } catch (const std::exception &error) {
            ShowError(error);
            break;
        }
        SetTool(Tool_Select);
        break;
    case TToolTile::Move: SetTool(Tool_Move); break;
    // Scan failures are shown as errors instead of leaving the click handler.
    case TToolTile::TextSelect:
        try {
            DoTextSelectExecute();
        } catch (const std::exception &error) {
            ShowError(error);
        }
        break;
    case TToolTile::Redact:
        try {
            RedactScreenshot(false);
        } catch (const std::exception &error) {
            ShowError(error);
        }
        break;
    case TToolTile::Undo: DoUndoExecute(); break;
    case TToolTile::Redo: DoRedoExecute(); break;
    case TToolTile::Reset: DoResetExecute(); break;
    }
}

// The editor reports finished text, edit-action changes and modal dialog closing back to the
// window.
void TEditorForm::CreateTextEditor()
{
    FText = std::make_unique<TTextAnnotationEditor>(
        static_cast<IEditorPointerHost &>(*this), FView, FPaintBox);
    FText->Finished = [this] { GestureFinished(); };
    FText->EditActionsChanged = [this] { UpdateEditActions(); };
    FText->ModalDialogClosed = [this] { FModalDialogClosed = TickCountMs(); };
}

void TEditorForm::BeginText(QPoint resultPoint)
{
    FText->BeginText(resultPoint);
}

void TEditorForm::SetTextColor(const QColor &color)
{
    FText->SetTextColor(color);
}

// Toggles the caption tool; a picked colour is applied after the tool is set, and the top edit
// gets focus only while the window is visible.
void TEditorForm::CaptionToolClick(std::optional<QColor> pickedColor)
{
    FTools->ResetToolColors();
    SetTool(FTool == Tool_Caption ? Tool_None : Tool_Caption);
    if (pickedColor)
        FCaptionPanel->ApplyPickedColor(*pickedColor);
    if (FTool == Tool_Caption && isVisible())
        FCaptionPanel->FocusTopEdit();
}

// The colour is read before ResetToolColors, which clears the pick. Text goes through its tile
// click, which applies the pick itself; Caption gets the colour only when one was picked.
void TEditorForm::UseColorWith(TToolTile tile)
{
    const TColorPickerPanel *picker = FTools->ColorPicker();
    const QColor color = picker->CurrentColor();
    const auto startWith = [&](TInstrument tool, TToolSettingsPanel *settings) {
        FTools->ResetToolColors();
        SetTool(tool);
        settings->ApplyPickedColor(color);
    };
    switch (tile) {
    case TToolTile::Doodle: startWith(Tool_Doodle, FTools->DoodleSettings()); break;
    case TToolTile::Highlight: startWith(Tool_Highlight, FTools->HighlightSettings()); break;
    case TToolTile::Arrow: startWith(Tool_Arrow, FTools->ArrowSettings()); break;
    case TToolTile::Rectangle: startWith(Tool_Rectangle, FTools->RectangleSettings()); break;
    case TToolTile::Text: ToolTileClick(TToolTile::Text); break;
    case TToolTile::Caption:
        CaptionToolClick(picker->HasPick() ? std::optional<QColor>(color) : std::nullopt);
        break;
    default: break;
    }
}

// A failed copy shows nothing; the tip appears only on the first successful copy while the flag is
// unset.
void TEditorForm::CopyToClipboard()
{
    if (!FOutput.CopyToClipboard(BuildOutputImage()))
        return;
    if (!FFeatureUsed_Clipboard) {
        FFeatureUsed_Clipboard = true;
        MessageDialog(Translate(QStringLiteral("Tip: The screenshot has been copied to clipboard. "
                                               "<br><br>(This message will not be shown again.)"),
                          QStringLiteral("Capturo.clipboard-tip")),
            mtInformation, ButtonBit(mbOK));
        FModalDialogClosed = TickCountMs();
    }
}
