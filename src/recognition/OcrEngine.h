// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrOperation.h"
#include "recognition/OcrText.h"
#include "recognition/OcrPreprocess.h"

#include <tesseract/baseapi.h>

#include <optional>

// One thread's recognizer, loaded for one set of languages at a time and kept for the next
// picture.
class TOcrEngine
{
public:
    ~TOcrEngine();

    // Empty on success, else why the models could not be loaded.
    QString Load(const QString &folder, const QString &languages);

    // Reads rows Top to Bottom - 1 of Page; word boxes in the pixels of the picture the page was
    // made from. Nothing when the recognizer failed or Operation was cancelled meanwhile.
    std::optional<TOcrResult> Recognize(const TOcrPage &page, int top, int bottom, const TOcrOperation &operation);

private:
    tesseract::TessBaseAPI FApi;
    QString FFolder;
    QString FLanguages;
    bool FLoaded = false;
};

// Where a page may be cut in two bands that two recognizers read at once: the row near the
// middle that crosses the least ink, so no line of text is cut. 0 when the page is too small to
// gain from it or every row near the middle crosses text.
int OcrPageSplitRow(const TOcrPage &page);
