// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrOperation.h"

#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <memory>

// A recognizer for the user's languages, as one scan uses it: it tells the largest picture side
// it takes, prepares BGRA pixels and starts reading them without waiting.
class IOcrBitmapSession
{
public:
    virtual ~IOcrBitmapSession() = default;

    virtual int MaxImageDimension() const = 0;
    // Throws std::invalid_argument ("Invalid OCR bitmap dimensions or stride.") for a bad block.
    virtual TOcrBitmap CreateBitmapFromBgra(const uchar *pixels, int width, int height, qint64 stride) const = 0;
    // Throws std::invalid_argument for an empty bitmap.
    virtual std::shared_ptr<TOcrOperation> RecognizeAsync(TOcrBitmap bitmap) = 0;
};

// Throws std::runtime_error ("No OCR language is installed. ...") when no language model is
// installed.
std::shared_ptr<IOcrBitmapSession> CreateOcrSession();

// Ends the process's recognizer threads, if a scan ever started them, and the scans' threads:
// running scans are cancelled and the threads joined. Called by main before the process ends: a
// recognizer still loading its models while the library's own data is freed at exit, or a scan's
// thread still ending during the leak check, crashed.
void StopTextRecognition();

// Milliseconds of a steady clock: what deadlines are measured in.
uint64_t OcrTickCount();

// Thrown by a task's check when the user cancelled: it ends the scan without a message.
struct TOcrAbort
{
};

// Waits until Operation has ended, polling every 10 ms. CheckTask runs before every round (it
// throws TOcrAbort on cancellation, or the scan's own time-out). Throws std::runtime_error
// ("OCR timed out.") at Deadline, the recognizer's error, "OCR failed." for an error without
// reason and "OCR stopped before the scan completed." for a cancelled operation; returns only
// when the operation Completed.
void WaitForOcrOperation(const TOcrOperation &operation, uint64_t deadline, const std::function<void()> &checkTask);
