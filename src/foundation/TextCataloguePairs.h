// SPDX-License-Identifier: MIT
#pragma once

#include <span>

// A text that code deep below the windows raises by its English wording alone (message-dialog
// captions and buttons, errors of drawing, files, OCR and desktop integration), with the key
// under which languages translate it ("Capturo." + Key).
struct TTextCataloguePair
{
    const char *English;
    const char *Key;
};

// This program's texts of the catalogue the maker's programs share. The keys are those of the
// shared list and never change, also where the English wording was adapted to Linux.
std::span<const TTextCataloguePair> TextCataloguePairs();
