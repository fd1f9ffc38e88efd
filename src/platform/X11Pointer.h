// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QPoint>

#include <optional>

// A pointer event as the X server reported it, before Qt scales it to logical pixels (and, at a
// scale of 2, rounds away every odd physical pixel).
struct TX11PointerEvent
{
    enum TKind
    {
        Press,
        Release,
        Motion
    };
    TKind Kind = Motion;
    quint64 Time = 0; // server time in ms, as QInputEvent::timestamp() gives it
    QPoint RootPosition; // physical pixels on the root window
};

// Decodes a native event handed to QWidget::nativeEvent: core and XInput 2 button and motion
// events; nothing for every other event or event type.
std::optional<TX11PointerEvent> DecodeX11PointerEvent(
    const QByteArray &eventType, const void *message);
