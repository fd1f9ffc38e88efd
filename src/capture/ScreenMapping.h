// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>

class QScreen;
class QWidget;

// Physical (X server) pixels and Qt's logical coordinates. Qt keeps every screen's top-left
// corner where it is and scales only what lies inside the screen:
//   logical = origin + (physical - origin) / ratio,
// with the origin and ratio of the screen the point lies on. Dividing by the ratio alone is
// right only for a screen at (0, 0).

// The screen whose physical area contains Physical, or null.
QScreen *ScreenAtPhysicalPoint(const QPoint &physical);
// Logical coordinates of Physical, mapped through Screen.
QPointF PhysicalToLogical(const QPoint &physical, const QScreen &screen);
// Physical pixel of a logical position (the pointer's, say), mapped through the screen it lies
// on; the primary screen when it lies on none.
QPoint LogicalToPhysical(const QPointF &logical);
// Places the top-level Window over the physical rectangle Physical: picks the screen Qt will map
// the window through and gives it the logical geometry that this screen maps onto Physical.
void PlaceOverPhysicalRect(QWidget &window, const QRect &physical);
