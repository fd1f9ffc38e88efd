// SPDX-License-Identifier: MIT
#pragma once

#include "editor/EditorAnnotation.h"

#include <QImage>
#include <QPoint>
#include <QRegion>

// Turns what a gesture painted on Layer into an annotation: the bounding box of the pixels with
// alpha above 0, cloned as straight-alpha ARGB, placed at Origin (the source position of the
// layer's pixel (0,0)) plus the box's top-left. Without a visible pixel the result has no bitmap
// and Origin as given, which tells the caller that the gesture left nothing to keep.
TEditorAnnotation AnnotationFromLayer(const QImage &layer, const QPoint &origin);
// The same when the layer may hold visible pixels only inside Painted (layer space): nothing
// outside it is read.
TEditorAnnotation AnnotationFromLayer(const QImage &layer, const QPoint &origin, const QRegion &painted);

// Index of the topmost annotation with a visible pixel at or near Point (source space), -1 for
// none. An exact hit anywhere in the list wins over a near one, so a thin stroke on top cannot
// steal the click from a larger edit right under the pointer; only when nothing lies under the
// pointer itself does the search widen to a square of Tolerance pixels around it.
int HitTestAnnotations(const TEditorAnnotations &annotations, const QPoint &point, int tolerance);

// The tolerance for HitTestAnnotations at a view scale (screen pixels per source pixel): about 4
// screen pixels, whatever the zoom, kept between 1 and 32 source pixels so that a tiny zoom does
// not make the whole picture one target.
int HitTestTolerance(double viewScale);
