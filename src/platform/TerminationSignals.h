// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, `kill`, Ctrl+C in a terminal) into a Qt
// signal on the event loop, so the program ends in its own orderly way instead of dying in the
// middle of a save or with the clipboard's contents. Only one may exist.
class TTerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TTerminationSignals(QObject *parent = nullptr);
    ~TTerminationSignals() override;

Q_SIGNALS:
    void TerminationRequested(int signalNumber);

private:
    void ReadSignal();

    QSocketNotifier *FNotifier = nullptr;
};
