// SPDX-License-Identifier: MIT
#include "CapturoRunner.h"

#include "XvfbSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

TCapturoRunner::TCapturoRunner(const TXvfbSession &session)
    : FSession(session)
{
}

TCapturoRunner::~TCapturoRunner()
{
    // Any process still running when the runner goes away is stopped and deleted.
    StopAll();
}

QString TCapturoRunner::Binary()
{
    // Returns an empty string when CAPTURO_BINARY is not set.
    return qEnvironmentVariable("CAPTURO_BINARY");
}

QProcess *TCapturoRunner::Start(const QStringList &arguments)
{
    // The runner owns each process through FStarted until StopAll deletes it. The process gets the
    // session's environment and writes its output straight to the test's own channels.
    auto *process = new QProcess();
    process->setProcessEnvironment(FSession.Environment());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(Binary(), arguments);
    FStarted.append(process);
    // Waits up to 5 s for the start, and returns the process whether or not it started in time.
    process->waitForStarted(5000);
    return process;
}

QString TCapturoRunner::ChannelPath() const
{
    return FSession.RuntimeFolder() + QStringLiteral("/Seekora.Orvane.IPC/Capturo.OpenImage");
}

// Polls for the channel file under the session's runtime folder every 50 ms, returning true as
// soon as it exists and false once timeoutMs has passed.
bool TCapturoRunner::WaitForChannel(int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (QFile::exists(ChannelPath()))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void TCapturoRunner::StopAll()
{
    for (QProcess *process : FStarted) {
        // Asks each process to terminate and kills it if it has not finished within 5 s. It then
        // waits up to 2 s more before deleting it.
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(2000);
        delete process;
    }
    // Clearing the list makes a second call, such as the one from the destructor after an explicit
    // StopAll, do nothing.
    FStarted.clear();
}
