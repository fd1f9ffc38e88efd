// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QObject>

#include <optional>

// The window-style preferences the companion suite sends ("OVUI" messages): whether windows wear
// the desktop's standard frame instead of their own title bar, and whether icons are drawn
// monochrome. Process-wide; every framed window follows changes through the notifier.
struct TWindowStyleFlags
{
    bool StandardFrame = false;
    bool Reserved = false; // accepted and without effect
    bool MonochromeIcons = false;

    bool operator==(const TWindowStyleFlags &other) const = default;
};

// The flags of a message: "OVUI1" LF A LF B, or "OVUI2" LF A LF B LF C, UTF-16LE with its
// terminating zero (20 or 24 bytes), each flag "0" or "1". Anything else gives nothing.
std::optional<TWindowStyleFlags> ParseWindowStyleMessage(const QByteArray &payload);

class TWindowStyleNotifier : public QObject
{
    Q_OBJECT

public:
    static TWindowStyleNotifier &Instance();

    const TWindowStyleFlags &Flags() const { return FFlags; }
    // Validates and applies a message; true when it was valid (the sender is then answered 1).
    bool ApplyMessage(const QByteArray &payload);
    void SetFlags(const TWindowStyleFlags &flags);

Q_SIGNALS:
    void StyleChanged(const TWindowStyleFlags &flags);

private:
    TWindowStyleFlags FFlags;
};
