// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QtGlobal>

// A pointer event as the display server reported it, before Qt scales it to logical pixels
// (and, at a scale of 2, rounds away every odd physical pixel).
struct TNativePointerEvent
{
    enum TKind
    {
        Press,
        Release,
        Motion
    };
    TKind Kind = Motion;
    quint64 Time = 0; // server time in ms, as QInputEvent::timestamp() gives it
    QPoint RootPosition; // physical pixels of the virtual screen
};
