// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QFuture>
#include <QImage>

class QMimeData;

// The picture as other programs get it from the clipboard: transparent pixels over white, since
// many programs that paste ignore alpha and would show them black.
QImage FlattenOverWhite(const QImage &image);

// What the clipboard is given for a picture: the picture itself and its PNG encoding. Making it
// takes as long as saving a PNG, so it may be made on any thread.
struct TClipboardImage
{
    QImage Image;
    QByteArray Png;
};
// Image flattened over white with its encoding; on a worker thread, the caller waits for it.
// Image and Png are empty when there was no memory for them.
QFuture<TClipboardImage> PrepareClipboardImageInBackground(const QImage &image);

// Clipboard data for an image: the image itself and, lossless for every program that asks for
// it by type, its PNG encoding as "image/png".
QMimeData *ImageMimeData(const QImage &image);
QMimeData *ImageMimeData(const TClipboardImage &prepared);

// Puts Image on the system clipboard, flattened over white.
void CopyImageToClipboard(const QImage &image);
// Puts an image made ready before on the system clipboard.
void CopyImageToClipboard(const TClipboardImage &prepared);
