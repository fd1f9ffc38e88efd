// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// HTTPS servers on 127.0.0.1 (tests/support/https_test_server.py) with certificates made for
// this run: one the test authority signed for 127.0.0.1, one it signed for another name, one
// signed by itself. The routes that choose an answer are described in the script.
class TLocalHttpsServer
{
public:
    enum TKind
    {
        Trusted,
        WrongName,
        Untrusted
    };

    TLocalHttpsServer();
    ~TLocalHttpsServer();
    TLocalHttpsServer(const TLocalHttpsServer &) = delete;
    TLocalHttpsServer &operator=(const TLocalHttpsServer &) = delete;

    // Whether the servers run; Problem() says why not.
    bool IsRunning() const { return FTrusted != 0; }
    const QString &Problem() const { return FProblem; }

    // The test authority's certificate, to hand to the client as its extra CA file.
    QString CaFile() const { return FCaFile; }
    // "https://127.0.0.1:<port>/" + Path.
    QString Address(const QString &path, TKind kind = Trusted) const;

private:
    QTemporaryDir FFolder;
    std::unique_ptr<QProcess> FProcess;
    QString FProblem;
    QString FCaFile;
    int FTrusted = 0;
    int FWrongName = 0;
    int FUntrusted = 0;
};
