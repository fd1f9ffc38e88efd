// SPDX-License-Identifier: MIT
#pragma once

// The editor's active tool. Tool_None lets the pointer only look.
enum TInstrument
{
    Tool_None,
    Tool_Caption,
};
