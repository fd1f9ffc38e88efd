// SPDX-License-Identifier: MIT
#pragma once

#include "redacteval/EvalTruth.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <cstdint>

// The evaluation set: picture number index of the set made with seed, drawn at size. A picture
// depends only on (seed, index, size) and the installed fonts, never on the pictures before it.
struct TGeneratedPicture
{
    QString Name; // file name without extension, e.g. "007-checkout-dark"
    QImage Image;
    TPictureTruth Truth;
    QStringList LayoutProblems; // words drawn outside their window
};

TGeneratedPicture RenderPicture(std::uint32_t seed, int index, QSize size);

// The kinds of scene in the order the pictures cycle through them.
const QStringList &SceneKinds();

// The font families the set draws with.
const QStringList &UiFontFamilies();
const QStringList &MonoFontFamilies();
// The families among them that the font database does not have (Qt would quietly substitute).
QStringList MissingFontFamilies();

// What is wrong with a picture's truth: boxes outside the picture or without ink, boxes of two
// entries that overlap by more than a pixel's line (the scorer would count one entry's ink for
// the other), and card expiry
// dates or security codes in a picture without a card number. Empty when all is well.
QStringList TruthProblems(const TPictureTruth &truth, const QImage &picture);
