// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// A scan of a whole picture on a thread of its own: the rectangles that cover its sensitive
// text, or in text-select mode the lines of text it holds. The user-interface thread polls
// IsDone and may Cancel at any time; the results are read once it is done.
class IRedactTask
{
public:
    virtual ~IRedactTask() = default;

    virtual void Cancel() = 0;
    virtual bool IsDone() const = 0;
    // Empty while running and after success.
    virtual QString ErrorText() const = 0;
    // Done without error nor cancellation, and some text was read.
    virtual bool HasText() const = 0;
    // Empty unless done without error nor cancellation.
    virtual QList<TOcrRect> Regions() const = 0;
    virtual QList<TOcrTextSection> TextSections() const = 0;
    virtual void Run() = 0;
};

// How long a scan may take. Tests shorten them; the program uses the defaults.
struct TOcrScanLimits
{
    uint64_t TileTimeoutMs = 30'000;
    uint64_t ScanTimeoutMs = 120'000;
    int TileSide = 0; // 0: the recognizer's largest side, at most 3000
    int TilesAtOnce = 2; // pieces being read at the same time (one per recognizer thread)
};

// Starts scanning Source (any format; it is read as 32-bit ARGB). Throws std::invalid_argument
// ("There is no screenshot to scan.") for an empty picture, and std::runtime_error when an
// earlier scan still holds the recognizer ("OCR is still finishing the previous scan. ...") or
// more than one abandoned scan is still stopping. All texts translated.
std::shared_ptr<IRedactTask> StartOcr(const QImage &source, bool selectText, const TOcrScanLimits &limits = {});

// Whether some scan, running or given up and still stopping, holds the recognizer; while it
// does, StartOcr may refuse.
bool OcrScansBusy();
