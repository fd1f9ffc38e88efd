// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;
class TXvfbSession;

// Starts the capturo binary under test (CAPTURO_BINARY) on a private X server and ends every
// process it started when it goes.
class TCapturoRunner
{
public:
    explicit TCapturoRunner(const TXvfbSession &session);
    ~TCapturoRunner();
    TCapturoRunner(const TCapturoRunner &) = delete;
    TCapturoRunner &operator=(const TCapturoRunner &) = delete;

    static QString Binary();
    QProcess *Start(const QStringList &arguments);
    // Waits until the running instance listens on its channel.
    bool WaitForChannel(int timeoutMs = 30000) const;
    QString ChannelPath() const;
    // Ends every started process.
    void StopAll();

private:
    const TXvfbSession &FSession;
    QList<QProcess *> FStarted;
};
