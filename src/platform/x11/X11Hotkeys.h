// SPDX-License-Identifier: MIT
#pragma once

#include "platform/GlobalHotkeys.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class TX11Display;

// The X keysym of a virtual-key code of the hotkey settings (letters, digits, F1-F24, Pause,
// Page Up/Down, End, Home, Print Screen, Insert, Escape); 0 for others.
quint32 KeysymOfVirtualKey(quint32 virtualKey);

// Keys grabbed on the whole X11 desktop: pressed in any window, they reach this program
// instead. The states of Caps Lock, Num Lock and Scroll Lock do not matter, and auto-repeat does
// not press a key again. The grabs follow the keyboard: after a change of layout or of the
// key mapping each grab moves to the key that now makes its key.
//
// It has an X connection of its own, whose events it reads as they come.
class TX11Hotkeys : public QObject, public IGlobalHotkeys
{
    Q_OBJECT

public:
    // DisplayName: as in $DISPLAY; empty for $DISPLAY itself. Without a server every Register
    // fails.
    explicit TX11Hotkeys(const QString &displayName = {}, QObject *parent = nullptr);
    ~TX11Hotkeys() override;

    // False when there is no X server, the key has no keysym or no key of the keyboard makes
    // it, or another program grabbed the combination (the X server answers BadAccess); then
    // nothing of it stays grabbed. A second Register of an id replaces the first.
    bool Register(int id, quint32 modifiers, quint32 virtualKey) override;
    void Unregister(int id) override;
    bool IsRegistered(int id) const override { return FGrabs.count(id) > 0; }

private:
    struct TGrab
    {
        quint8 Keycode = 0; // 0: the current layout has no such key, nothing is grabbed
        quint16 XModifiers = 0;
        quint32 Modifiers = 0;
        quint32 VirtualKey = 0;
    };

    void ReadEvents();
    void KeyPressed(quint8 keycode, quint16 state);
    // Grabs everything again for the server's new key mapping.
    void FollowMappingChange();
    // 0 when the key has no keysym or no key of the keyboard makes it.
    quint8 KeycodeOfVirtualKey(quint32 virtualKey) const;
    quint8 KeycodeOf(quint32 keysym) const;
    void FindLockMasks();
    // Every combination of the lock modifiers, each grabbed with the hotkey.
    QList<quint16> LockVariants() const;
    bool GrabAll(const TGrab &grab);
    void UngrabAll(const TGrab &grab);

    std::unique_ptr<TX11Display> FDisplay;
    QSocketNotifier *FNotifier = nullptr;
    std::map<int, TGrab> FGrabs;
    quint16 FNumLockMask = 0;
    quint16 FScrollLockMask = 0;
    // Keys seen pressed and not released since: a press of one of them is an auto-repeat.
    std::map<quint8, bool> FDown;
    // The last release: an auto-repeat without detectable repeat is a release and a press at
    // the same moment.
    quint8 FLastReleaseKeycode = 0;
    quint32 FLastReleaseTime = 0;
};
