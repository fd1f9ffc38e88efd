// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// A page as the recognizer reads best: one byte per pixel, black (0) ink on white (255), Scale
// times the size of the picture it was made from.
struct TOcrPage
{
    int Width = 0;
    int Height = 0;
    int Scale = 1;
    std::vector<uint8_t> Pixels; // Width × Height, rows top to bottom
};

// Makes a page from tightly packed opaque BGRA pixels: grey, every area whose surroundings are
// dark turned light (so white text on a dark panel reads like print), enlarged Scale times and
// thresholded against its neighbourhood (Sauvola), which keeps faint and coloured text that a
// single threshold for the whole page loses. Scale 0 chooses: twice for text of ordinary screen
// size, which is small for the recognizer, as it is for text already large (a HiDPI screen).
TOcrPage PrepareOcrPage(const QByteArray &bgra, int width, int height, int scale);

// The typical height of the picture's lines of text, in pixels, from its ink (0: no text seen):
// the runs of inked rows in narrow vertical strips, so columns side by side do not blur it.
int TypicalTextLineHeight(const std::vector<uint8_t> &ink, int width, int height);
