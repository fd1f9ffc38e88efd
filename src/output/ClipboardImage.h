// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QMimeData;

// The picture as other programs get it from the clipboard: transparent pixels over white, since
// many programs that paste ignore alpha and would show them black.
QImage FlattenOverWhite(const QImage &image);

// Clipboard data for an image: the image itself and, lossless for every program that asks for
// it by type, its PNG encoding as "image/png".
QMimeData *ImageMimeData(const QImage &image);

// Puts Image on the system clipboard, flattened over white.
void CopyImageToClipboard(const QImage &image);
