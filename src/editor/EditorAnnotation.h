// SPDX-License-Identifier: MIT
#pragma once

#include "editor/InkedPixels.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <memory>

// One committed edit: the pixels it left, trimmed to the visible ones, and where they sit on the
// capture. Edits are kept as pixels rather than as shapes to re-render, so moving an edit changes
// its Origin alone and undo never has to reproduce a pen or a font exactly.
//
// Bitmap holds straight-alpha 32-bit ARGB pixels whose first and last rows and columns each hold
// a pixel with alpha above 0, in tiles that leave out what holds none (TInkedPixels), so an edit
// costs about the pixels it inked. It is shared by reference between the live
// list, the clean copy, the history snapshots and the automatic redaction record, and nothing
// ever draws into it again: that is what lets those copies stay cheap and lets "is this still the
// same edit" be answered by identity. Origin is in source space (the capture as received), so an
// edit keeps its place on the picture when the automatic crop is switched on or off.
struct TEditorAnnotation
{
    std::shared_ptr<const TInkedPixels> Bitmap;
    QPoint Origin;

    // Only transiently false: a gesture that painted nothing yields an annotation without pixels,
    // which is then dropped instead of being committed.
    bool HasBitmap() const { return Bitmap != nullptr && !Bitmap->IsNull(); }
    // The source-space rectangle the pixels cover; empty without a bitmap.
    QRect Rect() const { return HasBitmap() ? QRect(Origin, Bitmap->Size()) : QRect(); }
    // The memory the pixels take.
    qint64 Bytes() const { return HasBitmap() ? Bitmap->Bytes() : 0; }

    // Two annotations are the same edit when they hold the very same bitmap at the same place.
    // Equal-looking pixels in another image are a different edit: an undo step that redrew
    // identical pixels is still a change the user made.
    friend bool operator==(const TEditorAnnotation &a, const TEditorAnnotation &b)
    {
        return a.Bitmap == b.Bitmap && a.Origin == b.Origin;
    }
};

// Committed edits, bottom to top.
using TEditorAnnotations = QList<TEditorAnnotation>;
