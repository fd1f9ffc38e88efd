// SPDX-License-Identifier: MIT
#include "editor/RedactProgressForm.h"

#include "foundation/ColorScheme.h"
#include "foundation/DpiScale.h"
#include "foundation/LoadingSpinner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QThread>

TRedactProgressForm::TRedactProgressForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("TRedactProgressForm"));
    setModal(true);
    pnlSpinner = new QWidget(this);
    pnlSpinner->setObjectName(QStringLiteral("pnlSpinner"));
    FSpinner = new TLoadingSpinner(pnlSpinner);
    FSpinner->setObjectName(QStringLiteral("imgSpinner"));
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    lblProgress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel ends the dialog with prCancel; Poll ends it with prOK.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(prCancel); });
    tmrPoll.setInterval(50);
    connect(&tmrPoll, &QTimer::timeout, this, &TRedactProgressForm::Poll);
    SetTexts(QStringLiteral("Redact"), QStringLiteral("Looking for sensitive text using OCR..."),
        QStringLiteral("Cancel"));
}

void TRedactProgressForm::SetTexts(const QString &caption, const QString &message, const QString &cancel)
{
    setWindowTitle(caption);
    lblProgress->setText(message);
    btnCancel->setText(cancel);
}

void TRedactProgressForm::StartTask(std::shared_ptr<IRedactTask> task)
{
    FTask = std::move(task);
    // Polling starts here; with no task, Poll never closes the dialog, so only Cancel or Escape
    // can end it.
    tmrPoll.start();
}

void TRedactProgressForm::UpdateLayout()
{
    const TColorPalette &palette = CurrentPalette();
    ApplyThemeToControl(this, palette.Background);
    FSpinner->ApplyTheme(palette.Background.lightness() < 128, palette.Background);
    // The PPI follows the window's device pixel ratio: 144 at a ratio of 1.5.
    const int ppi = qRound(96 * devicePixelRatioF());
    const auto scaled = [&](int value) { return MulDiv(value, ppi, 96); };
    const int m = scaled(20);
    const QSize spinner = FSpinner->sizeHint();
    const int h = std::max(spinner.height(), scaled(56));
    const QSize button(std::max(scaled(100), btnCancel->sizeHint().width()), std::max(scaled(28), btnCancel->sizeHint().height()));
    const int width = scaled(420);
    // The height is the content row, three margins (above, between and below) and the button.
    setFixedSize(width, h + 3 * m + button.height());
    pnlSpinner->setGeometry(m, m, spinner.width(), spinner.height());
    FSpinner->setGeometry(0, 0, spinner.width(), spinner.height());
    // The message starts one margin to the right of the spinner and takes the rest of the width.
    lblProgress->setGeometry(pnlSpinner->geometry().right() + 1 + m, m, width - spinner.width() - 3 * m, h);
    btnCancel->setGeometry(width - m - button.width(), h + 2 * m, button.width(), button.height());
}

void TRedactProgressForm::showEvent(QShowEvent *event)
{
    UpdateLayout();
    // Centred on the owner's top-level window, not on the owner widget itself.
    if (parentWidget()) // centred on its owner
        move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TRedactProgressForm::Poll()
{
    UpdateLayout();
    // Layout is redone on every 50 ms tick, so a DPI or colour-scheme change is picked up while
    // the dialog is shown; the dialog is closed only while it is visible.
    if (FTask && FTask->IsDone() && isVisible())
        done(prOK);
}

TRedactProgressResult TRedactProgressForm::RunDialog()
{
    // Any exec result other than prOK, such as closing the window, counts as giving up.
    return exec() == prOK ? prOK : prCancel;
}

bool TRedactProgressForm::eventFilter(QObject *watched, QEvent *event)
{
    // While waiting silently the windows take no input, but Escape still gives up.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        FCancelled = true;
        return true;
    }
    // Nor are they closed from outside, as no window under a modal dialog is.
    if (event->type() == QEvent::Close && event->spontaneous() && watched != this) {
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TRedactProgressForm::Cancel()
{
    // The flag stops a silent wait, and done ends a shown dialog; calling Cancel before either
    // phase makes only the silent phase give up.
    FCancelled = true;
    if (isVisible())
        done(prCancel);
}

TRedactProgressResult TRedactProgressForm::ShowModalForTask(int progressDelayMs)
{
    // A delay of 0 or less shows the dialog at once, even if the task is already done; Poll then
    // closes it with prOK on its first tick.
    if (progressDelayMs <= 0)
        return RunDialog();
    // With no task, or a task already done, there is nothing to wait for, so nothing is shown.
    if (!FTask || FTask->IsDone())
        return prOK;

    // The silent phase: every window of the program disabled (they still paint), the busy cursor.
    QList<QWidget *> disabled;
    // Only windows that are visible and enabled are disabled and recorded, so windows that were
    // already disabled stay that way afterwards.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabled.append(window);
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    FCancelled = false;
    QElapsedTimer waited;
    waited.start();
    // Each pass handles events for up to 10 ms and then sleeps 10 ms, so windows keep painting;
    // the loop stops on completion, on Escape or Cancel, on shutdown, or when the delay runs out.
    while (!FTask->IsDone() && !FCancelled && !QCoreApplication::closingDown() && waited.elapsed() < progressDelayMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    // Input, cursor and windows are restored before the outcome is decided, so the dialog shown
    // next runs in a normal state.
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    for (QWidget *window : std::as_const(disabled))
        window->setEnabled(true);

    // Giving up wins, even if the task finished during the same pass.
    if (QCoreApplication::closingDown() || FCancelled)
        return prCancel;
    // A task still running after the delay gets the visible dialog.
    if (!FTask->IsDone())
        return RunDialog();
    return prOK;
}
