// SPDX-License-Identifier: MIT
#include "QtWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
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
    QString Answer;
};

TModalDialogCloser::TModalDialogCloser(const QString &answer)
    : FState(new TState)
{
    FState->Answer = answer;
    FState->Timer.setInterval(10);
    QObject::connect(&FState->Timer, &QTimer::timeout, [state = FState] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The program's message dialogs show their text in a label named "Message".
        if (const auto *label = dialog->findChild<QLabel *>(QStringLiteral("Message")))
            state->Texts.append(label->text());
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            const bool chosen = state->Answer.isEmpty()
                ? button->isDefault()
                : QString(button->text()).remove(u'&') == state->Answer;
            if (chosen) {
                button->click();
                return;
            }
        }
        dialog->reject();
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
