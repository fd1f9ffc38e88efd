// SPDX-License-Identifier: MIT
#include "QtWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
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
    // The windows already open when the closer began: only dialogs opening later are closed,
    // even when an earlier window is modal too (a modal editor waiting for a scan).
    QList<QPointer<QWidget>> Earlier;
    QStringList Ignored;
};

TModalDialogCloser::TModalDialogCloser(const QString &answer)
    : FState(new TState)
{
    FState->Answer = answer;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            FState->Earlier.append(window);
    }
    FState->Timer.setInterval(10);
    QObject::connect(&FState->Timer, &QTimer::timeout, [state = FState] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || state->Earlier.contains(dialog) || state->Ignored.contains(dialog->objectName()))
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

void TModalDialogCloser::Ignore(const QString &objectName)
{
    FState->Ignored.append(objectName);
}

const QStringList &TModalDialogCloser::Texts() const
{
    return FState->Texts;
}
