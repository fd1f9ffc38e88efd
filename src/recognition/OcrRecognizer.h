// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrOperation.h"
#include "recognition/OcrPreprocess.h"

#include <functional>
#include <optional>

// One thread's text recognizer, as the recognizer module (capturo-ocr.so, linked against
// Tesseract) makes it. The module is loaded with the first scan; only types whose code is
// inline in these headers, and Qt's, cross between it and the program.
class IOcrRecognizer
{
public:
    virtual ~IOcrRecognizer() = default;

    // Empty on success, else why the models could not be loaded.
    virtual QString Load(const QString &folder, const QString &languages) = 0;

    // Reads rows Top to Bottom - 1 of Page; word boxes in the pixels of the picture the page was
    // made from. Nothing when the recognizer failed or Cancelled said yes meanwhile.
    virtual std::optional<TOcrResult> Recognize(
        const TOcrPage &page, int top, int bottom, const std::function<bool()> &cancelled) = 0;
};

// What the module hands out, through its one exported function OcrModuleEntry. Made in the
// thread that will use it: the recognizer switches that thread's OpenMP off.
struct TOcrModule
{
    int Version;
    IOcrRecognizer *(*MakeRecognizer)();
};

inline constexpr char OcrModuleName[] = "capturo-ocr";
inline constexpr char OcrModuleEntry[] = "capturo_ocr_module";
// Raised whenever TOcrModule or IOcrRecognizer changes, so a stale module is refused.
inline constexpr int OcrModuleVersion = 1;
