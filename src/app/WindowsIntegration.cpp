// SPDX-License-Identifier: MIT
#include "WindowsIntegration.h"

#include "AutostartEntry.h"
#include "HotkeyRules.h"

#include "foundation/CapturoError.h"
#include "foundation/TextCatalogue.h"
#include "platform/DesktopPlatform.h"

TWindowsIntegration::TWindowsIntegration(std::function<void()> onHotkey)
    : FOnHotkey(std::move(onHotkey))
{
}

TWindowsIntegration::~TWindowsIntegration()
{
    // Virtual calls do not reach a subclass from here: the grabs go with the X connection.
    FHotkeyID = 0;
}

// Each call of the returned function builds a new integration that owns the given callback, so
// every product of the factory keeps its own registration state.
TDesktopIntegrationFactory TWindowsIntegration::Factory()
{
    return [](std::function<void()> onHotkey) {
        return std::make_unique<TWindowsIntegration>(std::move(onHotkey));
    };
}

bool TWindowsIntegration::RegisterKey(int id, quint32 modifiers, quint32 key)
{
    // The hotkey backend is made on the first registration only; its callback sends every press
    // through HotkeyPressed, which decides whether the press counts.
    if (!FHotkeys) {
        FHotkeys = DesktopPlatform().MakeHotkeys();
        FHotkeys->OnHotkey
            = [this](int pressed, quint32 mods, quint32 vk) { HotkeyPressed(pressed, mods, vk); };
    }
    return FHotkeys->Register(id, modifiers, key);
}

void TWindowsIntegration::UnregisterKey(int id)
{
    if (FHotkeys)
        FHotkeys->Unregister(id);
}

QString TWindowsIntegration::KeysUnavailable() const
{
    return FHotkeys ? FHotkeys->Unavailable() : QString();
}

void TWindowsIntegration::WriteStartWithWindows(bool enabled)
{
    TAutostartEntry::ForThisProgram().Write(enabled);
}

void TWindowsIntegration::ConfigureHotkey(bool enabled, quint32 modifiers, quint32 key)
{
    // Switching off releases the current grab and clears the id, so HotkeyRegistered reports false
    // and the next enable registers afresh.
    if (!enabled) {
        if (FHotkeyID != 0)
            UnregisterKey(FHotkeyID);
        FHotkeyID = 0;
        return;
    }
    if (!IsValidHotkey(modifiers, key))
        throw ECapturoError(TranslateText(QStringLiteral(
            "Select a valid hotkey. Letters and numbers require a modifier; F12 is reserved.")));
    // The combination already held is not grabbed again.
    if (FHotkeyID != 0 && modifiers == FModifiers && key == FKey)
        return;
    // The new combination is taken before the old one is given back, so a refusal leaves the
    // old one working.
    const int newID = FHotkeyID == 1 ? 2 : 1;
    // Ids alternate between 1 and 2 so that old and new grabs can exist together: with id 1 held
    // the new one gets 2, with 0 or 2 held it gets 1.
    if (!RegisterKey(newID, modifiers, key)) {
        // Another combination would not help where no key is ever given.
        if (const QString reason = KeysUnavailable(); !reason.isEmpty())
            throw ECapturoError(TranslateText(reason));
        throw ECapturoError(TranslateText(
            QStringLiteral("The desktop could not register this hotkey. It may already be in use "
                           "or reserved. Please select another combination.")));
    }
    // The old grab is released only after the new one succeeded.
    if (FHotkeyID != 0)
        UnregisterKey(FHotkeyID);
    FHotkeyID = newID;
    FModifiers = modifiers;
    FKey = key;
}

void TWindowsIntegration::SetStartWithWindows(bool enabled)
{
    WriteStartWithWindows(enabled);
}

void TWindowsIntegration::HotkeyPressed(int id, quint32 modifiers, quint32 key)
{
    // A press counts only with the current id and combination, so a report under the other id is
    // ignored.
    if (FHotkeyID != 0 && id == FHotkeyID && modifiers == FModifiers && key == FKey && FOnHotkey)
        FOnHotkey();
}
