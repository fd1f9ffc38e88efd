// SPDX-License-Identifier: MIT
#include "LocalHttpsServer.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Making the certificates and starting the interpreter; generous for a busy machine.
constexpr int StartTimeoutMs = 30000;

} // namespace

// When python3 cannot be found or the temporary folder could not be made, FProblem is set and
// every port stays 0, so IsRunning() answers false.
TLocalHttpsServer::TLocalHttpsServer()
    : FProcess(std::make_unique<QProcess>())
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty() || !FFolder.isValid()) {
        FProblem = QStringLiteral("python3 or a temporary folder is missing");
        return;
    }
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->start(python, {QStringLiteral(CAPTURO_HTTPS_TEST_SERVER), FFolder.path()});
    QElapsedTimer timer;
    timer.start();
    // Waits for the script's first complete line, which reports the ports, and stops early if the
    // interpreter exits; each wait is given only what is left of StartTimeoutMs.
    while (!FProcess->canReadLine() && timer.elapsed() < StartTimeoutMs
        && FProcess->state() != QProcess::NotRunning)
        FProcess->waitForReadyRead(int(StartTimeoutMs - timer.elapsed()));
    // A missing or malformed line gives an empty object, so every port reads as 0 and the CA path
    // as empty.
    const QJsonObject ports = QJsonDocument::fromJson(FProcess->readLine()).object();
    FCaFile = ports.value(QStringLiteral("ca")).toString();
    FTrusted = ports.value(QStringLiteral("trusted")).toInt();
    FWrongName = ports.value(QStringLiteral("wrongName")).toInt();
    FUntrusted = ports.value(QStringLiteral("untrusted")).toInt();
    // One missing value fails the whole set; clearing FTrusted alone is enough because IsRunning()
    // reads only that port.
    if (FTrusted == 0 || FWrongName == 0 || FUntrusted == 0 || FCaFile.isEmpty()) {
        FProblem = QStringLiteral("the test server did not start");
        FTrusted = 0;
    }
}

TLocalHttpsServer::~TLocalHttpsServer()
{
    // The server ends when its input closes; a stuck one is killed.
    FProcess->closeWriteChannel();
    if (FProcess->state() != QProcess::NotRunning && !FProcess->waitForFinished(5000)) {
        FProcess->kill();
        FProcess->waitForFinished(5000);
    }
}

QString TLocalHttpsServer::Address(const QString &path, TKind kind) const
{
    const int port = kind == Trusted ? FTrusted : kind == WrongName ? FWrongName : FUntrusted;
    return QStringLiteral("https://127.0.0.1:%1/").arg(port) + path;
}
