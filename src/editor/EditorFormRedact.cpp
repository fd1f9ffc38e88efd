// SPDX-License-Identifier: MIT
// The editor's redaction: scanning the picture for sensitive text and covering what was found.
#include "editor/EditorForm.h"

#include "editor/EditorPaintBox.h"
#include "editor/RedactProgressForm.h"
#include "foundation/MessageDialog.h"
#include "foundation/TickCount.h"
#include "foundation/Translate.h"
#include "recognition/RedactFill.h"
#include "recognition/RedactTask.h"

#include <QPainter>

namespace {

// Scans shorter than this never show the progress dialog.
constexpr int ProgressDelayMs = 350;

QRect ToQRect(const TOcrRect &rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

} // namespace

bool TEditorForm::RunOcrScan(const QImage &image, bool selectText, int progressDelayMs, QList<TOcrRect> &regions,
    bool &hasText, QList<TOcrTextSection> &sections)
{
    TRedactProgressForm progress(this);
    if (selectText)
        progress.SetTexts(Translate(QStringLiteral("Text Select"), QStringLiteral("Capturo.text-select")),
            Translate(QStringLiteral("Looking for text using OCR..."), QStringLiteral("Capturo.text-select-scanning")),
            Translate(QStringLiteral("Cancel"), QStringLiteral("Capturo.cancel")));
    else
        progress.SetTexts(Translate(QStringLiteral("Redact"), QStringLiteral("Capturo.redact")),
            Translate(QStringLiteral("Looking for sensitive text using OCR..."), QStringLiteral("Capturo.redact-scanning")),
            Translate(QStringLiteral("Cancel"), QStringLiteral("Capturo.cancel")));
    progress.UpdateLayout();
    // A scan that cannot start (another still running, no picture) raises its own message.
    const std::shared_ptr<IRedactTask> task = StartOcr(image, selectText);
    progress.StartTask(task);
    FScanProgress = &progress;
    // Whatever happens next, the scan is cancelled at the end: nothing for a finished scan, and
    // one given up lets go of the recognizer.
    const std::unique_ptr<IRedactTask, void (*)(IRedactTask *)> cancelLater(task.get(), [](IRedactTask *scan) { scan->Cancel(); });
    const TRedactProgressResult result = progress.ShowModalForTask(progressDelayMs);
    if (result != prOK)
        return false;
    if (!task->ErrorText().isEmpty()) {
        const QString failed = selectText
            ? Translate(QStringLiteral("Text Select could not complete."), QStringLiteral("Capturo.text-select-error"))
            : Translate(QStringLiteral("Redact could not complete. No redactions were applied."),
                QStringLiteral("Capturo.redact-error"));
        MessageDialog(failed + u'\n' + task->ErrorText(), mtError, ButtonBit(mbOK));
        FModalDialogClosed = TickCountMs();
        return false;
    }
    regions = task->Regions();
    hasText = task->HasText();
    sections = task->TextSections();
    return true;
}

void TEditorForm::RedactScreenshot(bool automatic)
{
    if (!FDocument.SourceBitmapSet())
        return;
    FinishPendingEdits();
    SetTool(Tool_None);
    // The whole result as saving writes it, watermark and captions included.
    const QImage rendered = FView.RenderToBitmap(FDocument, false, true, true);
    QImage scanned = RecognitionCopy(rendered);
    QPoint offset;
    QRect imageArea;
    if (automatic) {
        // The captured picture is scanned and the rectangles placed where it shows in the result.
        scanned = FDocument.SourceBitmap();
        offset = FView.CaptionLayout().ImageOrigin - (FDocument.AutoCrop() ? FDocument.CropOrigin() : QPoint());
        imageArea = QRect(FView.CaptionLayout().ImageOrigin, FDocument.DisplayedBitmap().size());
    }
    const int revision = FDocument.DocumentRevision();
    QList<TOcrRect> found;
    bool hasText = false;
    QList<TOcrTextSection> sections;
    if (!RunOcrScan(scanned, false, ProgressDelayMs, found, hasText, sections) || revision != FDocument.DocumentRevision())
        return;

    QList<QRect> regions;
    for (const TOcrRect &rect : std::as_const(found)) {
        const QRect region = automatic ? ToQRect(rect).translated(offset).intersected(imageArea) : ToQRect(rect);
        if (!region.isEmpty())
            regions.append(region);
    }
    if (automatic && (!hasText || regions.isEmpty())) {
        FAutoRedactCompleted = true;
        FAutoRedactAnnotation = TEditorAnnotation();
        UpdateAutoRedactTip();
        FPaintBox->update();
        return;
    }
    if (hasText && !regions.isEmpty()) {
        FillRegionsWithAverage(rendered, regions);
        if (automatic) {
            if (!FDocument.Annotations().isEmpty()) {
                FAutoRedactCompleted = true;
                FAutoRedactAnnotation = FDocument.Annotations().constLast();
            }
            UpdateAutoRedactTip();
            FPaintBox->update();
        } else {
            MessageDialog(Translate(QStringLiteral("Redacted {1} areas. Review the screenshot for anything OCR may have missed."),
                              QStringLiteral("Capturo.redact-complete"), {QString::number(regions.size())}),
                mtInformation, ButtonBit(mbOK));
            FModalDialogClosed = TickCountMs();
        }
        return;
    }
    MessageDialog(hasText ? Translate(QStringLiteral("No sensitive information was detected in the screenshot."),
                                QStringLiteral("Capturo.redact-no-matches"))
                          : Translate(QStringLiteral("No text was detected in the screenshot."),
                                QStringLiteral("Capturo.redact-no-text")),
        mtInformation, ButtonBit(mbOK));
    FModalDialogClosed = TickCountMs();
}

QImage TEditorForm::RecognitionCopy(const QImage &rendered) const
{
    // When the automatic crop took a uniform margin away, the text may lie right against the
    // frame's dark border, and the recognizer drops the glyphs that touch such a line (the first
    // letter of every line, or whole lines). In the copy it reads, the border takes the margin's
    // colour again; the rectangles it finds are the same in the result.
    if (!FDocument.AutoCrop() || FDocument.DisplayedBitmap().size() == FDocument.SourceBitmap().size())
        return rendered;
    const QRect image(FView.CaptionLayout().ImageOrigin, FDocument.DisplayedBitmap().size());
    const int border = FPictureOptions.Padding + 1;
    QImage copy = rendered.copy();
    QPainter painter(&copy);
    painter.setClipRegion(QRegion(image.adjusted(-border, -border, border, border)).subtracted(QRegion(image)));
    painter.fillRect(copy.rect(), FDocument.AutoColor());
    return copy;
}

void TEditorForm::FillRegionsWithAverage(const QImage &rendered, const QList<QRect> &rects)
{
    const QPoint imageOrigin = FView.CaptionLayout().ImageOrigin;
    FDocument.BeginEdit(imageOrigin, FView.ResultImage().size());
    try {
        QImage *layer = FDocument.GestureLayer();
        if (layer) // result point + offset = layer point
            ::FillRegionsWithAverage(rendered, rects, *layer, -FDocument.ImageToLayerOffset(imageOrigin));
        FDocument.ComposeGesture();
        FDocument.CommitEdit();
    } catch (...) {
        FDocument.CancelEdit();
        throw;
    }
    UpdateEditActions();
    FPaintBox->update();
}
