// SPDX-License-Identifier: MIT
#pragma once

#include "recognition/RedactTask.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QPushButton;
class TLoadingSpinner;

// What waiting for a scan ended with: the scan is done, or the user gave up on it.
enum TRedactProgressResult
{
    prOK = 1,
    prCancel = 2,
};

// Waits for a scan: silently at first (the editor keeps painting but takes no input), and only
// when the scan lasts longer than a short delay as a small dialog with a spinner, the message
// and a Cancel button (Escape too).
class TRedactProgressForm : public QDialog
{
    Q_OBJECT

public:
    explicit TRedactProgressForm(QWidget *owner);

    void SetTexts(const QString &caption, const QString &message, const QString &cancel);
    void StartTask(std::shared_ptr<IRedactTask> task);
    // Places the spinner, the message and the button for the window's DPI and colour scheme.
    void UpdateLayout();
    // Waits for the task: ProgressDelayMs silently, then with the dialog shown (at once with a
    // delay of 0).
    TRedactProgressResult ShowModalForTask(int progressDelayMs);
    // Gives up waiting, as the Cancel button does; for an owner that goes away meanwhile.
    void Cancel();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Poll();
    TRedactProgressResult RunDialog();

    std::shared_ptr<IRedactTask> FTask;
    QWidget *pnlSpinner = nullptr;
    TLoadingSpinner *FSpinner = nullptr;
    QLabel *lblProgress = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer tmrPoll;
    bool FCancelled = false; // Escape or Cancel while the dialog was not yet shown
};
