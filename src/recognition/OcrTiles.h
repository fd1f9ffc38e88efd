// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/OcrText.h"

#include <QList>

// The most pieces one scan reads: more would take far longer than a scan may.
constexpr int MaxOcrTiles = 256;

// The pieces a Width × Height picture is read in, row by row: squares of Side (smaller at the
// right and bottom edges), each overlapping its neighbours by half, so a line cut by one piece's
// edge lies whole in the next. Stops counting past MaxOcrTiles + 1 pieces.
QList<TOcrRect> OcrScanTiles(int width, int height, int side);
