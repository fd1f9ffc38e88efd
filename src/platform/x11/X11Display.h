// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>
#include <QString>

#include <memory>
#include <stdexcept>

struct xcb_connection_t;

// A failure of the X server or of the connection to it. The message is English; the capture
// overlays show it inside their error box.
class EX11Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One connection to an X server, kept for the life of the program: the screen grab keeps its
// shared-memory segment attached to it, and re-attaching 33 MB for every 4K capture would
// fault all its pages in again. Nobody reads this connection's events, so every request whose
// error could matter is sent checked (its error comes back to the sender, not into the queue).
class TX11Display
{
public:
    // DisplayName: as in $DISPLAY; empty for $DISPLAY itself. Throws EX11Error when no server
    // answers.
    explicit TX11Display(const QString &displayName = {});
    ~TX11Display();
    TX11Display(const TX11Display &) = delete;
    TX11Display &operator=(const TX11Display &) = delete;

    xcb_connection_t *Connection() const { return FConnection; }
    quint32 Root() const { return FRoot; }
    // The root window's current size, asked of the server: monitors come and go and modes
    // change while the program (and this connection) lives. Throws EX11Error when it cannot be
    // read.
    QSize ScreenSize() const;
    // Throws EX11Error when the connection has broken (the server went away).
    void CheckConnection() const;
    // A round trip: everything sent before has been handled by the server.
    void Sync() const;
    // The atom of Name, or 0 when the server does not know it.
    quint32 Atom(const char *name) const;

private:
    xcb_connection_t *FConnection = nullptr;
    quint32 FRoot = 0;
};
