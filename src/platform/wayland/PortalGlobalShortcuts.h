// SPDX-License-Identifier: MIT
#pragma once

#include "platform/GlobalHotkeys.h"

#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariantMap>

#include <optional>

// Keys bound through the desktop's global shortcuts portal (org.freedesktop.portal.GlobalShortcuts):
// the desktop, not this program, sees the keyboard and tells it when a bound shortcut is pressed.
// All keys live in one portal session; every change binds the whole set again, and the desktop
// answers with the shortcuts it gave a trigger. The desktop may ask the user first, so a
// registration waits for its answer (running the event loop), and it has the last word: the
// trigger it binds may differ from the one asked for.
class TPortalGlobalShortcuts : public QObject, public IGlobalHotkeys
{
    Q_OBJECT

public:
    TPortalGlobalShortcuts();
    ~TPortalGlobalShortcuts() override;

    bool Register(int id, quint32 modifiers, quint32 virtualKey) override;
    void Unregister(int id) override;
    bool IsRegistered(int id) const override { return FBound.contains(id); }

private Q_SLOTS:
    // The desktop's press of a bound shortcut: session, shortcut id, time, options.
    void Activated(const QDBusMessage &message);
    void SessionClosed();

private:
    struct TKey
    {
        quint32 Modifiers = 0;
        quint32 VirtualKey = 0;
    };

    // Opens the session when there is none; false when the desktop refuses one.
    bool OpenSession();
    void CloseSession();
    // Binds Keys in place of what the session had: the ids the desktop gave a trigger, nothing
    // when the desktop refused or did not answer.
    std::optional<QSet<int>> Bind(const QMap<int, TKey> &keys);
    // Binds Keys and keeps those the desktop gave a trigger as the bound ones; false, and the
    // bound keys as they were, when the desktop refused or did not answer.
    bool BindAll(QMap<int, TKey> keys);

    QString FSession; // the session's object path; empty before the first registration
    QMap<int, TKey> FBound;
};

// Whether the desktop's portal offers global shortcuts (a back end for them is installed).
bool PortalOffersGlobalShortcuts();

// The trigger the portal's shortcut rule writes for a key (hotkey bits 1 Alt, 2 Ctrl, 4 Shift,
// 8 Super; a virtual key code): modifiers, then the key's keysym name, joined by '+', as in
// "CTRL+ALT+a" or "LOGO+Print". Empty for a key that has no name there.
QString PortalShortcutTrigger(quint32 modifiers, quint32 virtualKey);
