// SPDX-License-Identifier: MIT
#pragma once

// Which part of the framed picture a screen point is over. The tools decide from it what a press
// may start. The order of the values is fixed: they are stored and compared as numbers.
enum class TCursorLocation
{
    locNone, // not tested yet
    locOutside, // beside the picture, on the editor's own background
    locBackground, // on the picture's background band, away from the frame
    locPadding, // on the border around the screenshot
    locImage, // on the screenshot
    locShadow, // on the drop shadow around the frame
    locCorner, // on a rounded corner of the frame
};
