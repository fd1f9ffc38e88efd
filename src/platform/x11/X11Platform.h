// SPDX-License-Identifier: MIT
#pragma once

#include "platform/DesktopPlatform.h"

// The X11 back end: the screen and its windows through xcb, global keys as X key grabs, the
// clipboard manager as the owner of CLIPBOARD_MANAGER. Also what runs under Xwayland when the
// user asks for it with `--platform x11`.
class TX11Platform : public IDesktopPlatform
{
public:
    TDesktopKind Kind() const override { return TDesktopKind::X11; }
    QString DisplayProblem() const override;
    QByteArray QtPlatformPlugins() const override { return QByteArrayLiteral("xcb"); }
    std::unique_ptr<IScreenAccess> OpenScreen() override;
    std::unique_ptr<IGlobalHotkeys> MakeHotkeys() override;
    std::optional<TNativePointerEvent> DecodePointerEvent(
        const QByteArray &eventType, const void *message) const override;
    bool ClipboardManagerRunning() const override;
};
