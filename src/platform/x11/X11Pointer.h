// SPDX-License-Identifier: MIT
#pragma once

#include "platform/NativePointer.h"

#include <QByteArray>

#include <optional>

// Decodes a native event handed to QWidget::nativeEvent: core and XInput 2 button and motion
// events; nothing for every other event or event type.
std::optional<TNativePointerEvent> DecodeX11PointerEvent(
    const QByteArray &eventType, const void *message);
