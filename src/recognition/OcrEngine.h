// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrOperation.h"
#include "recognition/OcrPreprocess.h"
#include "recognition/OcrRecognizer.h"

#include <memory>
#include <optional>

// One thread's recognizer, loaded for one set of languages at a time and kept for the next
// picture. The recognizer module is loaded by the first Load of the process.
class TOcrEngine
{
public:
    // Empty on success, else why the recognizer or its models could not be loaded.
    QString Load(const QString &folder, const QString &languages);

    // Reads rows Top to Bottom - 1 of Page; word boxes in the pixels of the picture the page was
    // made from. Nothing when the recognizer failed or Operation was cancelled meanwhile.
    std::optional<TOcrResult> Recognize(const TOcrPage &page, int top, int bottom, const TOcrOperation &operation);

private:
    std::unique_ptr<IOcrRecognizer> FRecognizer;
};

// A horizontal band of a page, read on its own: rows Top to Bottom - 1. Bands overlap by more
// than a line of text; of two readings of the same line, the one whose band holds the line's
// middle (between KeepTop and KeepBottom) is kept, and that band holds the whole line.
struct TOcrBand
{
    int Top = 0, Bottom = 0;
    int KeepTop = 0, KeepBottom = 0;
};

// The bands Parts recognizers read a page in at once: one for a small page, else up to Parts
// bands of at least 200 rows of the picture.
QList<TOcrBand> OcrPageBands(const TOcrPage &page, int parts);
