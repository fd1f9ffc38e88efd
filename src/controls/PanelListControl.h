// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>

#include <optional>

class QLabel;
class QWidget;

// What the panel lists read from the controls they arrange.
//
// A QWidget has no tag, no "size to my text" switch for labels and no outer margins, so the
// lists keep them as dynamic properties of the control. Setting one through these helpers (or
// QObject::setProperty with the same name) re-flows the list the control sits in.

inline constexpr const char *ControlTagProperty = "Tag";
inline constexpr const char *LabelAutoSizeProperty = "AutoSize";
inline constexpr const char *ControlAlignMarginsProperty = "AlignMargins";

// The order key of a control in a list sorted by tags; 0 when none was given.
void SetControlTag(QWidget *control, int tag);
int ControlTag(const QWidget *control);

// Whether a label takes the size of its text (its size hint; a word-wrapping label keeps its
// width and takes the height of its text at that width). Labels do unless told otherwise; a list
// with ResizeControls turns it off for the labels it stretches.
void SetLabelAutoSize(QLabel *label, bool autoSize);
bool LabelAutoSize(const QLabel *label);

// Outer margins a list keeps around the control (its top margin in a vertical list, its left
// margin in a horizontal one). Controls without them are packed by the list's margins alone.
void SetControlAlignMargins(QWidget *control, const QMargins &margins);
void ClearControlAlignMargins(QWidget *control);
std::optional<QMargins> ControlAlignMargins(const QWidget *control);
