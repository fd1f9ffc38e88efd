// SPDX-License-Identifier: MIT
#include "QtWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QThread>
#include <QTimer>

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

struct TModalDialogCloser::TState
{
    QTimer Timer;
    QStringList Texts;
};

TModalDialogCloser::TModalDialogCloser()
    : FState(new TState)
{
    FState->Timer.setInterval(10);
    QObject::connect(&FState->Timer, &QTimer::timeout, [state = FState] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        state->Texts.append(box->text());
        if (QAbstractButton *button = box->defaultButton())
            button->click();
        else
            box->reject();
    });
    FState->Timer.start();
}

TModalDialogCloser::~TModalDialogCloser()
{
    delete FState;
}

const QStringList &TModalDialogCloser::Texts() const
{
    return FState->Texts;
}
