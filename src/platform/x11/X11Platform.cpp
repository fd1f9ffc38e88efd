// SPDX-License-Identifier: MIT
#include "platform/x11/X11Platform.h"

#include "platform/x11/DisplayProbe.h"
#include "platform/x11/X11Clipboard.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11Hotkeys.h"
#include "platform/x11/X11Pointer.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11Windows.h"

namespace {

// One server connection with the grabber and the window list that use it.
class TX11ScreenAccess : public IScreenAccess
{
public:
    // OpenScreen builds a new one of these on each call, so each screen access has its own
    // display, which its grabber and window list share.
    TX11ScreenAccess()
        : FGrabber(FDisplay)
        , FWindows(FDisplay)
    {
    }

    IScreenGrabber &Grabber() override { return FGrabber; }
    IDesktopWindows &Windows() override { return FWindows; }
    // Forwarded to the one display member, so a connection check covers both the grabber and the
    // window list.
    void CheckConnection() override { FDisplay.CheckConnection(); }

private:
    TX11Display FDisplay; // declared first: the others use it
    TX11ScreenGrabber FGrabber;
    TX11DesktopWindows FWindows;
};

} // namespace

QString TX11Platform::DisplayProblem() const
{
    return X11DisplayProblem();
}

std::unique_ptr<IScreenAccess> TX11Platform::OpenScreen()
{
    return std::make_unique<TX11ScreenAccess>();
}

std::unique_ptr<IGlobalHotkeys> TX11Platform::MakeHotkeys()
{
    // The default display name is empty, so the hotkeys open $DISPLAY on an X connection of their
    // own, apart from any screen access.
    return std::make_unique<TX11Hotkeys>();
}

std::optional<TNativePointerEvent> TX11Platform::DecodePointerEvent(
    const QByteArray &eventType, const void *message) const
{
    return DecodeX11PointerEvent(eventType, message);
}

bool TX11Platform::ClipboardManagerRunning() const
{
    // The leading :: calls the free function of the same name instead of this member.
    return ::ClipboardManagerRunning();
}
