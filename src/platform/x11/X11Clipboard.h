// SPDX-License-Identifier: MIT
#pragma once

// Whether a clipboard manager runs on the display ($DISPLAY): a program that owns the
// CLIPBOARD_MANAGER selection, which takes over what an exiting program had copied. False when
// no display can be reached.
bool ClipboardManagerRunning();
