// SPDX-License-Identifier: MIT
// The editor's text-select tool: copy buttons beside the recognized lines of the picture.
#include "editor/EditorForm.h"

#include "editor/EditorPaintBox.h"
#include "editor/tools/BlurTool.h"
#include "foundation/ColorScheme.h"
#include "foundation/MessageDialog.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QToolTip>

namespace {

// Scans that finish before this many milliseconds never show the progress dialog.
constexpr int ProgressDelayMs = 350;

} // namespace

// Pressing the tool while it is active turns it off; otherwise pending edits are closed and the
// picture is scanned.
void TEditorForm::DoTextSelectExecute()
{
    if (!FDocument.SourceBitmapSet())
        return;
    if (FTool == Tool_TextSelect) {
        TextSelectOff();
        return;
    }
    FinishPendingEdits();
    FTextSelect.Clear();
    SetTool(Tool_None);
    // The picture as it shows, without the watermark and captions, which are not its text.
    const QImage rendered = FView.RenderToBitmap(FDocument, false, false, false);
    // The revision and the result image are captured before the scan and compared after it: if
    // either changed, the sections no longer match what is shown and are dropped without a
    // message.
    const int revision = FDocument.DocumentRevision();
    const QImage result = FView.ResultImage();
    QList<TOcrRect> regions;
    bool hasText = false;
    QList<TOcrTextSection> sections;
    if (!RunOcrScan(RecognitionCopy(rendered), true, ProgressDelayMs, regions, hasText, sections)
        || revision != FDocument.DocumentRevision() || result.cacheKey() != FView.ResultImage().cacheKey())
        return;
    // Only the recognized sections matter here, not the text flag: with no line to put a button
    // beside, the tool is not entered.
    if (sections.isEmpty()) {
        MessageDialog(Translate(QStringLiteral("No text was detected in the screenshot."), QStringLiteral("Capturo.redact-no-text")),
            mtInformation, ButtonBit(mbOK));
        FModalDialogClosed = TickCountMs();
        return;
    }
    // Size, crop origin and picture options are kept so that CheckTextSelectPicture can turn the
    // tool off once the buttons would no longer sit on their text.
    FTextSelect.SetSections(sections);
    FTextSelectImageSize = ResultSize();
    FTextSelectCropOrigin = FDocument.CropOrigin();
    FTextSelectOptions = FPictureOptions;
    SetTool(Tool_TextSelect);
    LayoutTextSelect();
    FPaintBox->update();
}

// Clears the buttons, the pressed index, the tooltip and the cursor; the tool is left only if it
// is the active one.
void TEditorForm::TextSelectOff()
{
    FTextSelect.Clear();
    FTextSelectPressed = -1;
    FPaintBox->setToolTip(QString());
    QToolTip::hideText();
    FPaintBox->unsetCursor();
    if (FTool == Tool_TextSelect)
        SetTool(Tool_None);
    FPaintBox->update();
}

void TEditorForm::LayoutTextSelect()
{
    const TEditorViewGeometry &geometry = FView.Geometry();
    // The last argument is 96 scaled by the device pixel ratio, e.g. 144 at a ratio of 1.5.
    FTextSelect.Layout(geometry.DrawOrigin(), geometry.Scale(), ResultSize(), QRect(QPoint(0, 0), FPaintBox->DeviceSize()),
        qRound(96 * FPaintBox->devicePixelRatioF()));
}

void TEditorForm::PaintTextSelect(QPainter &painter)
{
    if (FTool != Tool_TextSelect || FTextSelect.Sections().isEmpty())
        return;
    // Laid out again on every paint so the buttons follow the current scale and draw origin.
    LayoutTextSelect();
    // The buttons are laid out in device pixels, as the view is.
    painter.save();
    const qreal ratio = FPaintBox->devicePixelRatioF();
    // A button at device x 200 paints at logical x 100 when the ratio is 2.
    painter.scale(1 / ratio, 1 / ratio);
    FTextSelect.Paint(painter, CurrentPalette());
    painter.restore();
}

void TEditorForm::TextSelectMouseMove(QPointF devicePoint)
{
    // HitTest gives -1 for no button, a section index for a line's button, and the section count
    // for the copy-all button.
    const int index = FTextSelect.HitTest(devicePoint.toPoint());
    FPaintBox->unsetCursor();
    // No hover change means no tooltip or repaint work.
    if (index == FTextSelect.Hover())
        return;
    FTextSelect.SetHover(index);
    QToolTip::hideText();
    if (index < 0)
        FPaintBox->setToolTip(QString());
    else if (index == FTextSelect.Sections().size())
        FPaintBox->setToolTip(Translate(QStringLiteral("Copy all text to clipboard"), QStringLiteral("Capturo.text-select-copy-all")));
    else
        FPaintBox->setToolTip(Translate(QStringLiteral("Copy text to clipboard"), QStringLiteral("Capturo.text-select-copy"))
            + QStringLiteral("\n") + FTextSelect.TextForButton(index));
    FPaintBox->update();
}

void TEditorForm::TextSelectMouseDown(QPointF devicePoint)
{
    if (FPointer->Blur().Busy())
        return;
    // The hit test must use the geometry as it is at the press.
    LayoutTextSelect();
    FTextSelectPressed = FTextSelect.HitTest(devicePoint.toPoint());
}

void TEditorForm::TextSelectMouseUp(QPointF devicePoint)
{
    const int pressed = FTextSelectPressed;
    FTextSelectPressed = -1;
    // A click counts only when the release lands on the same button as the press; dragging off
    // cancels it.
    if (pressed < 0 || FTextSelect.HitTest(devicePoint.toPoint()) != pressed)
        return;
    const QString text = FTextSelect.TextForButton(pressed);
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TEditorForm::TextSelectPointerLeft()
{
    FTextSelect.SetHover(-1);
    FPaintBox->setToolTip(QString());
    QToolTip::hideText();
    FPaintBox->unsetCursor();
    FPaintBox->update();
}

// Buttons placed for one result size, crop or set of options would point at the wrong text, so any
// change turns the tool off.
void TEditorForm::CheckTextSelectPicture()
{
    if (FTextSelect.Sections().isEmpty())
        return;
    if (ResultSize() != FTextSelectImageSize || FDocument.CropOrigin() != FTextSelectCropOrigin
        || !(FPictureOptions == FTextSelectOptions))
        TextSelectOff();
}
