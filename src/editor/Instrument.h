// SPDX-License-Identifier: MIT
#pragma once

// The editor's tools. The order is fixed: it is the order the settings and the tool state
// refer to them by.
enum TInstrument
{
    Tool_None,
    Tool_Doodle,
    Tool_PickColor,
    Tool_Blur,
    Tool_Arrow,
    Tool_Highlight,
    Tool_TextSelect,
    Tool_Text,
    Tool_Rectangle,
    Tool_Move,
    Tool_Select,
    Tool_Caption,
};
