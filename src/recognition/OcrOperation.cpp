// SPDX-License-Identifier: MIT
#include "recognition/OcrOperation.h"

TOcrOperation::TOcrOperation(TOcrBitmap bitmap, QString modelFolder, QString languages, int scale)
    : FBitmap(std::move(bitmap))
    , FModelFolder(std::move(modelFolder))
    , FLanguages(std::move(languages))
    , FScale(scale)
{
}

QString TOcrOperation::ErrorText() const
{
    const std::lock_guard lock(FMutex);
    return FError;
}

void TOcrOperation::Cancel()
{
    // The flag is set before the phase test, so a running recognizer sees it even when the swap
    // below fails.
    FCancelRequested.store(true, std::memory_order_release);
    int queued = Queued;
    // Only a still-queued operation ends here; a running one ends when its thread calls
    // Acknowledge, Fail or Complete.
    if (FPhase.compare_exchange_strong(queued, Finished))
        Finish(TOcrStatus::Canceled);
}

void TOcrOperation::Close()
{
    const std::lock_guard lock(FMutex);
    FResult = TOcrResult();
    FBitmap = TOcrBitmap();
}

TOcrResult TOcrOperation::Result() const
{
    const std::lock_guard lock(FMutex);
    return FResult;
}

bool TOcrOperation::BeginRun(TOcrBitmap &bitmap)
{
    // The mutex keeps Close from emptying the bitmap between the test below and the move.
    const std::lock_guard lock(FMutex);
    int queued = Queued;
    // Queued becomes Running at most once: either Cancel's swap wins and this returns false, or
    // this wins and Cancel only sets the flag.
    if (!FPhase.compare_exchange_strong(queued, Running))
        return false;
    if (FBitmap.Pixels.isEmpty()) { // closed before it ran
        FPhase.store(Finished);
        Finish(TOcrStatus::Canceled);
        return false;
    }
    bitmap = std::move(FBitmap);
    // The moved-from bitmap is reset explicitly so its pixels are surely empty afterwards.
    FBitmap = TOcrBitmap();
    return true;
}

void TOcrOperation::Complete(TOcrResult result)
{
    {
        const std::lock_guard lock(FMutex);
        FResult = std::move(result);
    }
    FPhase.store(Finished);
    Finish(TOcrStatus::Completed);
}

void TOcrOperation::Fail(const QString &error)
{
    {
        const std::lock_guard lock(FMutex);
        FError = error;
    }
    FPhase.store(Finished);
    Finish(TOcrStatus::Error);
}

void TOcrOperation::Acknowledge()
{
    FPhase.store(Finished);
    Finish(TOcrStatus::Canceled);
}

void TOcrOperation::Finish(TOcrStatus status)
{
    // Release here pairs with the acquire in Status, so a caller seeing the final status also sees
    // what was stored before it.
    FStatus.store(status, std::memory_order_release);
}
