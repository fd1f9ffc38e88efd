// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

// For the command-line jobs that read one picture, work on it and end (`--frame`, `--redact`).
// Their time went mostly to the kernel: every copy of a large picture (decoded, converted,
// cropped, composed, filtered for the encoder) was a fresh mapping of its own, faulted in 4 KiB
// at a time, about 48,000 faults for a 4K frame. Called once, before the picture is decoded, this
// makes every allocation come from the process heap, never hands freed memory back (it is
// reused for the next copy instead), and reserves a heap region large enough for the copies
// of a picture of PictureSize, advised to the kernel for 2 MiB pages. Where the kernel has no
// such pages it only saves the repeated mappings. Never for the resident program: it keeps
// what it once used.
void ReservePictureHeap(QSize pictureSize);
