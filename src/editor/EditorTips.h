// SPDX-License-Identifier: MIT
#pragma once

#include "editor/Instrument.h"

#include <QString>

#include <functional>

// The tip shown under the tool tiles for the active tool; empty for none. With the Move tool
// the tip depends on whether it moves the area selection or the edits.
QString ToolTipText(TInstrument tool, bool moveSelection);

// Whether a tool's tip is shown only until the tool has been used once.
bool TipShownUntilUsed(TInstrument tool);

// One of the footer tips, chosen at random: three with a chance of one in five each, the
// double-click sharing tip with two in five. Random gives a number in 0..4.
QString FooterTipText(const std::function<int()> &random);

// The footer's second line after an automatic redaction: whether it covered something or found
// nothing to cover.
QString AutoRedactTipText(bool redacted);
