// SPDX-License-Identifier: MIT
#pragma once

#include <QFuture>
#include <QImage>
#include <QString>

// The memory of the last file written, kept by the window that saves; it starts empty and is
// never stored in the settings.
struct TLastSavedFile
{
    QString SaveLastFilename; // full path of the last file written
    QString SaveLastDir;      // its folder, with a trailing "/"
};

struct TSaveResult
{
    bool Saved = false;
    // The whole image was written (no area selection): the caller marks its document clean.
    bool MarkClean = false;
    // Translated and ready for the message dialog; empty when saved or when there was no name.
    QString FailureMessage;
    // What the caller's TLastSavedFile becomes; empty unless saved.
    TLastSavedFile SavedAs;
};

// Writes OutputImage to FileName in the format its extension names: ".png", ".jpg"/".jpeg",
// ".bmp", ".tif"/".tiff", ".webp"; the encoders keep their default settings.
// WholeImage says whether OutputImage is the whole result or only a selected part of it.
// A name that is empty once trimmed returns {} without a message. On success LastSaved is
// updated; on any failure (unknown extension, encoder error, folder missing or read-only, disk
// full) LastSaved keeps its values, the result carries the one failure message the user sees,
// and an existing file of that name is left exactly as it was.
TSaveResult SaveResultToFile(const QImage &outputImage, const QString &fileName, bool wholeImage,
    TLastSavedFile &lastSaved);

// Whether FileName's extension names a format SaveResultToFile writes (in any letter case).
bool HasResultFileExtension(const QString &fileName);

// The same save on a worker thread, for the automatic save right after a capture: the caller
// waits only for the hand-over, not for the encoder (a framed 4K PNG takes a third of a second).
// The picture is shared, not copied, and never changed by the save. Saves started this way run
// one after another in the order they were started. The caller applies the result on its own
// thread (future.then(context, ...)): lastSaved = result.SavedAs when result.Saved.
QFuture<TSaveResult> SaveResultToFileInBackground(
    const QImage &outputImage, const QString &fileName, bool wholeImage);
