// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrPreprocess.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

// What the recognizer read on one bitmap. Word boxes are in the bitmap's pixels.
struct TOcrResultWord
{
    QString Text;
    float X = 0, Y = 0, Width = 0, Height = 0;
};

struct TOcrResultLine
{
    QString Text;
    QList<TOcrResultWord> Words;
};

struct TOcrResult
{
    std::optional<double> TextAngle; // degrees, clockwise; the boxes here are never rotated
    QList<TOcrResultLine> Lines;
};

enum class TOcrStatus
{
    Started = 0,
    Completed = 1,
    Canceled = 2,
    Error = 3,
};

// Opaque BGRA pixels, tightly packed, ready to be recognized.
struct TOcrBitmap
{
    QByteArray Pixels;
    int Width = 0;
    int Height = 0;
};

// One recognition running on an engine thread. The caller polls Status, may Cancel at any time
// (a queued recognition ends at once, a running one at the recognizer's next check) and reads
// the Result once Completed.
class TOcrOperation
{
public:
    // Languages: the models to read with ("eng+deu") from ModelFolder.
    TOcrOperation(TOcrBitmap bitmap, QString modelFolder, QString languages, int scale);

    TOcrStatus Status() const { return FStatus.load(std::memory_order_acquire); }
    // Why an operation ended in Error; empty when the recognizer gave no reason.
    QString ErrorText() const;
    void Cancel();
    bool CancelRequested() const { return FCancelRequested.load(std::memory_order_acquire); }
    // Lets go of the picture and the result.
    void Close();
    TOcrResult Result() const;

    // The engine thread's side.
    // Hands the picture over; false when the operation was cancelled or closed while it waited.
    bool BeginRun(TOcrBitmap &bitmap);
    const QString &ModelFolder() const { return FModelFolder; }
    const QString &Languages() const { return FLanguages; }
    int Scale() const { return FScale; }
    void Complete(TOcrResult result);
    void Fail(const QString &error);
    void Acknowledge(); // a cancelled run has stopped

private:
    enum TPhase
    {
        Queued,
        Running,
        Finished,
    };

    void Finish(TOcrStatus status);

    TOcrBitmap FBitmap;
    const QString FModelFolder;
    const QString FLanguages;
    const int FScale;
    std::atomic<int> FPhase {Queued};
    std::atomic<bool> FCancelRequested {false};
    std::atomic<TOcrStatus> FStatus {TOcrStatus::Started};
    mutable std::mutex FMutex; // guards the result and the error text
    TOcrResult FResult;
    QString FError;
};
