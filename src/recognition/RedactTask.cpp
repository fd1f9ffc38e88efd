// SPDX-License-Identifier: MIT
#include "recognition/RedactTask.h"

#include "foundation/TextCatalogue.h"
#include "recognition/OcrScanThreads.h"
#include "recognition/OcrSession.h"
#include "recognition/OcrTiles.h"
#include "recognition/RedactRules.h"
#include "recognition/RedactSpans.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// One scan runs at a time in the whole process; a scan given up while the recognizer still
// stops is "retired" until its thread ends.
std::atomic<int> OcrScanSlot {0};
// Counts tasks given up in AbandonOcrOperation whose Run has not yet ended. It is raised there and
// lowered at the end of Run, and StartOcr refuses while it exceeds one.
std::atomic<int> RetiredOcrTasks {0};

QString Translated(const char *english)
{
    return TranslateText(QString::fromUtf8(english));
}

// A piece being read.
struct TTileRead
{
    TOcrRect Tile;
    std::shared_ptr<TOcrOperation> Operation;
    bool Waited = false; // the wait ended normally
};

// What the pieces read so far add up to.
struct TScanFindings
{
    QList<TOcrRect> Regions;
    // Secondary regions, held apart and joined to Regions only if some piece found a card number.
    QList<TOcrRect> CardDetails;
    bool CardNumber = false;
    QList<TOcrTextSection> Sections;
    bool TextDetected = false;
};

// The worker thread writes the results and sets FDone last. Readers check IsDone first, and FError
// is shared under FMutex because AbandonOcrOperation and Run may both record it.
class TRedactTask final : public IRedactTask, public std::enable_shared_from_this<TRedactTask>
{
public:
    TRedactTask(QImage source, bool selectText, const TOcrScanLimits &limits)
        : FSource(std::move(source))
        , FSelectText(selectText)
        , FLimits(limits)
    {
    }

    // Cancel only sets the flag. The worker notices it at its next CheckTask, which throws
    // TOcrAbort.
    void Cancel() override { FCancelled.exchange(1); }
    bool IsDone() const override { return FDone.load() == 1; }

    QString ErrorText() const override
    {
        if (!IsDone())
            return {};
        const std::lock_guard lock(FMutex);
        return FError;
    }

    bool HasText() const override { return Succeeded() && FTextDetected; }
    QList<TOcrRect> Regions() const override { return Succeeded() ? FRegions : QList<TOcrRect>(); }
    QList<TOcrTextSection> TextSections() const override
    {
        return Succeeded() ? FTextSections : QList<TOcrTextSection>();
    }

    void Run() override;

private:
    // A cancel that arrives after the scan ends still hides the results, because the flag is
    // checked here.
    bool Succeeded() const
    {
        if (!IsDone() || FCancelled.load() == 1)
            return false;
        const std::lock_guard lock(FMutex);
        return FError.isEmpty();
    }

    // Called between steps and as the wait callback, so both cancellation and the overall deadline
    // end the scan from inside a wait.
    void CheckTask() const
    {
        if (FCancelled.load() == 1)
            throw TOcrAbort();
        if (OcrTickCount() >= FDeadline)
            throw std::runtime_error(Translated("OCR timed out.").toStdString());
    }

    // Only the first error is kept. With UnlessDone, nothing is recorded once the task already
    // counts as done.
    void RecordError(const QString &error, bool unlessDone)
    {
        const std::lock_guard lock(FMutex);
        if (FError.isEmpty() && !(unlessDone && IsDone()))
            FError = error;
    }

    void Scan();
    void ReadTile(const TTileRead &read, TScanFindings &findings) const;
    void FinishTile(TTileRead &read);
    void AbandonOcrOperation(TOcrOperation &operation);
    // The exchange frees the process-wide slot at most once, whether an abandonment or the end of
    // Run gets here first.
    void ReleaseSlot()
    {
        if (FOwnsWorkerSlot.exchange(false))
            OcrScanSlot.store(0);
    }

    QImage FSource;
    const bool FSelectText;
    const TOcrScanLimits FLimits;
    uint64_t FDeadline = 0;
    std::atomic<int> FDone {0};
    std::atomic<int> FCancelled {0};
    std::atomic<bool> FOwnsWorkerSlot {true};
    // Set by the first abandonment, so that Run lowers RetiredOcrTasks only for a task that raised
    // it.
    std::atomic<bool> FRetired {false};
    mutable std::mutex FMutex; // guards FError
    QString FError;
    // Written by the worker before FDone is set, read only after.
    bool FTextDetected = false;
    QList<TOcrRect> FRegions;
    QList<TOcrTextSection> FTextSections;
};

// Cleanup runs in this order so that the image, the slot and the retired count are all released
// before FDone publishes the task as finished.
void TRedactTask::Run()
{
    try {
        Scan();
    } catch (const TOcrAbort &) {
        // An abort that neither a cancel nor an abandonment explains is reported as the scan
        // stopping early.
        if (!IsDone() && FCancelled.load() == 0)
            RecordError(Translated("OCR stopped before the scan completed."), true);
    } catch (const std::exception &error) {
        RecordError(QString::fromStdString(error.what()), true);
    }
    FSource = QImage();
    ReleaseSlot();
    if (FRetired.load())
        RetiredOcrTasks.fetch_sub(1);
    FDone.exchange(1);
}

void TRedactTask::Scan()
{
    // The deadline is set here, so time spent before the thread runs does not count against the
    // scan.
    FDeadline = OcrTickCount() + FLimits.ScanTimeoutMs;
    const std::shared_ptr<IOcrBitmapSession> session = CreateOcrSession();
    const int side = FLimits.TileSide > 0 ? FLimits.TileSide : std::min(session->MaxImageDimension(), 3000);
    // Counted before any piece is read: a picture too large is refused at once rather than after
    // minutes of reading what would be thrown away.
    const QList<TOcrRect> tiles = OcrScanTiles(FSource.width(), FSource.height(), side);
    if (tiles.size() > MaxOcrTiles)
        throw std::runtime_error(Translated("This image is too large for OCR. Crop it into smaller images.").toStdString());

    TScanFindings findings;
    std::deque<TTileRead> reads;
    qsizetype next = 0;
    try {
        while (next < tiles.size() || !reads.empty()) {
            // The next pieces start while this one is read, each on its own recognizer thread;
            // the results are taken in order, so they are the same as one piece after another.
            while (reads.size() < size_t(std::max(1, FLimits.TilesAtOnce)) && next < tiles.size()) {
                CheckTask();
                const TOcrRect &tile = tiles[next++];
                // The image is ARGB32 (see StartOcr), four bytes per pixel, so a tile at Left 3000
                // starts 12000 bytes into its top row. Passing the whole image's bytesPerLine lets
                // the bitmap read only the tile's rectangle.
                const uchar *pixels = FSource.constScanLine(tile.Top) + qsizetype(tile.Left) * 4;
                TOcrBitmap bitmap = session->CreateBitmapFromBgra(pixels, tile.Width(), tile.Height(), FSource.bytesPerLine());
                CheckTask();
                reads.push_back({tile, session->RecognizeAsync(std::move(bitmap))});
            }
            TTileRead &read = reads.front();
            // Each wait ends at the earlier of the scan deadline and the piece's own timeout. With
            // the defaults, a piece started 110 s into the scan waits at most 10 s.
            WaitForOcrOperation(*read.Operation,
                std::min(FDeadline, OcrTickCount() + FLimits.TileTimeoutMs), [this] { CheckTask(); });
            // Set before reading, so FinishTile closes this operation without abandoning it even
            // if ReadTile throws.
            read.Waited = true;
            ReadTile(read, findings);
            FinishTile(read);
            reads.pop_front();
        }
    } catch (const TOcrAbort &) {
        RecordError(Translated("OCR was cancelled."), false);
        // Pending reads never waited on, and still running, are abandoned; each is closed either
        // way.
        for (TTileRead &read : reads)
            FinishTile(read);
        return;
    } catch (const std::exception &error) {
        RecordError(QString::fromStdString(error.what()), false);
        for (TTileRead &read : reads)
            FinishTile(read);
        return;
    }

    if (findings.CardNumber) {
        for (const TOcrRect &rect : findings.CardDetails)
            MergeAddRect(findings.Regions, rect);
    }
    // These fields are written only on a complete scan, before Run sets FDone.
    FRegions = findings.Regions;
    FTextSections = OrderedOcrTextSections(findings.Sections);
    FTextDetected = findings.TextDetected;
}

void TRedactTask::ReadTile(const TTileRead &read, TScanFindings &findings) const
{
    const TOcrResult result = read.Operation->Result();
    const double angle = result.TextAngle.value_or(0.0);
    const TOcrRect image {0, 0, FSource.width(), FSource.height()};
    QList<TRedactWord> words;
    for (int j = 0; j < result.Lines.size(); ++j) {
        CheckTask();
        const TOcrResultLine &line = result.Lines[j];
        TOcrTextSection section;
        section.Text = line.Text;
        section.TextAngle = angle;
        section.SourceTile = read.Tile;
        for (const TOcrResultWord &word : line.Words) {
            // Word coordinates are relative to the tile and the text angle, and are mapped into
            // the whole image here.
            const TOcrRect bounds = WordBoundsInImage(word.X, word.Y, word.Width, word.Height, read.Tile, angle);
            // The line index j groups words into visual rows, which the redaction rules and
            // AddRedactRegion's join to the previous word rely on.
            words.append({word.Text, bounds, j});
            findings.TextDetected = findings.TextDetected || !word.Text.trimmed().isEmpty();
            section.Words.append({word.Text, bounds});
            section.Bounds = section.Bounds.United(bounds);
            section.TextHeight = std::max(section.TextHeight, double(word.Height));
        }
        if (FSelectText && section.Bounds.Intersects(image)) {
            section.Bounds = section.Bounds.Intersected(image);
            AddOcrTextSection(findings.Sections, section);
        }
    }
    // In text-select mode, the sections are the only result and no regions are searched for.
    if (FSelectText)
        return;
    const TSensitiveRegions found = FindSensitiveRegions(words, image);
    for (const TOcrRect &rect : found.Primary)
        MergeAddRect(findings.Regions, rect);
    for (const TOcrRect &rect : found.Secondary)
        MergeAddRect(findings.CardDetails, rect);
    findings.CardNumber = findings.CardNumber || found.CardNumber;
}

// Close is always called. Abandoning first applies only to an operation never waited on that is
// still running.
void TRedactTask::FinishTile(TTileRead &read)
{
    if (!read.Waited && read.Operation->Status() == TOcrStatus::Started)
        AbandonOcrOperation(*read.Operation);
    read.Operation->Close();
}

// The recognizer did not stop in time: the scan is given up at once (the user-interface thread
// sees it done and may start another), while this thread waits for the recognizer to let go.
void TRedactTask::AbandonOcrOperation(TOcrOperation &operation)
{
    // Only the first abandonment marks the task failed and done and frees the slot, so the
    // interface can start another scan. Later ones just cancel and wait.
    if (!FRetired.exchange(true)) {
        RecordError(Translated("OCR did not complete."), false);
        FRegions.clear();
        FTextSections.clear();
        RetiredOcrTasks.fetch_add(1);
        ReleaseSlot();
        FDone.exchange(1);
    }
    operation.Cancel();
    // Polls every 20 ms with no time limit, holding this thread until the recognizer lets go.
    while (operation.Status() == TOcrStatus::Started)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

} // namespace

bool OcrScansBusy()
{
    return OcrScanSlot.load() != 0 || RetiredOcrTasks.load() != 0;
}

std::shared_ptr<IRedactTask> StartOcr(const QImage &source, bool selectText, const TOcrScanLimits &limits)
{
    if (source.isNull() || source.width() == 0 || source.height() == 0)
        throw std::invalid_argument(Translated("There is no screenshot to scan.").toStdString());
    // One abandoned scan may still be stopping when a new one starts; a second is refused.
    if (RetiredOcrTasks.load() > 1)
        throw std::runtime_error(
            Translated("OCR has not finished cancelling earlier scans. Please try again shortly.").toStdString());
    int free = 0;
    // The compare-exchange claims the slot only if it is free, so two callers cannot both start a
    // scan.
    if (!OcrScanSlot.compare_exchange_strong(free, 1))
        throw std::runtime_error(
            Translated("OCR is still finishing the previous scan. Please try again shortly.").toStdString());
    try {
        auto task = std::make_shared<TRedactTask>(source.convertToFormat(QImage::Format_ARGB32), selectText, limits);
        StartOcrScanThread([task] { task->Run(); });
        return task;
    } catch (...) {
        // If the task or its thread cannot be created, the slot is given back before rethrowing.
        OcrScanSlot.store(0);
        throw;
    }
}
