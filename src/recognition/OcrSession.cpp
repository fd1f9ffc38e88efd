// SPDX-License-Identifier: MIT
#include "recognition/OcrSession.h"

#include "foundation/TextCatalogue.h"
#include "recognition/OcrEngines.h"
#include "recognition/OcrLanguages.h"
#include "recognition/OcrPixels.h"
#include "recognition/OcrScanThreads.h"

#include <QLocale>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// The largest picture side read in one call: a 1920 × 1080 screen is one piece, while one call
// stays within a few seconds.
constexpr int MaxOcrImageDimension = 2600;
// Pictures of ordinary screen text are read at twice their size (small for the recognizer), large
// text at its own: chosen per picture.
constexpr int OcrScale = 0;

// Wraps an English message in std::runtime_error after passing it through TranslateText, so scans
// that fail show the message in the user's language.
std::runtime_error Failure(const char *english)
{
    return std::runtime_error(TranslateText(QString::fromUtf8(english)).toStdString());
}

class TOcrBitmapSession final : public IOcrBitmapSession
{
public:
    // The session keeps only the model folder and the chosen languages; the recognizing itself
    // goes to the shared TOcrEngines, so sessions are cheap to make per scan.
    TOcrBitmapSession(QString modelFolder, QString languages)
        : FModelFolder(std::move(modelFolder))
        , FLanguages(std::move(languages))
    {
    }

    int MaxImageDimension() const override { return MaxOcrImageDimension; }

    TOcrBitmap CreateBitmapFromBgra(const uchar *pixels, int width, int height, qint64 stride) const override
    {
        // The prepared pixels are limited to MaxImageDimension, while the bitmap still carries the
        // picture's own width and height beside them.
        return {PrepareOcrPixels(pixels, width, height, stride, MaxImageDimension()), width, height};
    }

    std::shared_ptr<TOcrOperation> RecognizeAsync(TOcrBitmap bitmap) override
    {
        // An empty bitmap is refused here, before anything is queued on the engines.
        if (bitmap.Pixels.isEmpty())
            throw std::invalid_argument("Bitmap");
        // Returns at once with an operation that the caller polls, usually through
        // WaitForOcrOperation; OcrScale 0 lets the page preparation choose twice or single size
        // for this picture.
        return TOcrEngines::Instance().Start(std::move(bitmap), FModelFolder, FLanguages, OcrScale);
    }

private:
    const QString FModelFolder;
    const QString FLanguages;
};

} // namespace

std::shared_ptr<IOcrBitmapSession> CreateOcrSession()
{
    // The languages are picked from those installed in the folder, guided by the system's UI
    // languages; an empty choice means nothing usable is installed.
    const QString folder = OcrModelFolder();
    const QString languages = ChooseOcrLanguages(InstalledOcrLanguages(folder), QLocale::system().uiLanguages());
    if (languages.isEmpty())
        throw std::runtime_error(
            "No OCR language is installed. Install an OCR language package such as tesseract-ocr-eng.");
    auto session = std::make_shared<TOcrBitmapSession>(folder, languages);
    if (session->MaxImageDimension() < 64)
        throw std::runtime_error("OCR is unavailable.");
    return session;
}

uint64_t OcrTickCount()
{
    // Milliseconds since the steady clock's own epoch: only differences mean anything, for example
    // a deadline of OcrTickCount() + 30000 for thirty seconds.
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void WaitForOcrOperation(const TOcrOperation &operation, uint64_t deadline, const std::function<void()> &checkTask)
{
    TOcrStatus status = TOcrStatus::Started;
    for (;;) {
        // The task check comes first in each round, so a cancellation wins over a time-out; the
        // deadline is checked before the status, so an operation that completes just as the
        // deadline passes still times out.
        checkTask();
        if (OcrTickCount() >= deadline)
            throw Failure("OCR timed out.");
        status = operation.Status();
        if (status != TOcrStatus::Started)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A last check after the loop, so a cancellation during the final round still ends the scan
    // quietly instead of returning a result.
    checkTask();
    if (status == TOcrStatus::Error) {
        // The recognizer's own error text is thrown as it is; only a missing reason gets the
        // translated general message.
        const QString error = operation.ErrorText();
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        throw Failure("OCR failed.");
    }
    if (status != TOcrStatus::Completed)
        throw Failure("OCR stopped before the scan completed.");
}

void StopTextRecognition()
{
    // Existing rather than Instance, so stopping at exit never creates recognizer threads that no
    // scan asked for.
    if (TOcrEngines *engines = TOcrEngines::Existing())
        engines->Stop();
    // Their operations are final now: the scans waiting for them end at once.
    JoinOcrScanThreads(std::chrono::seconds(10));
}
