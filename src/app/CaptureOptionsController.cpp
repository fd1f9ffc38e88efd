// SPDX-License-Identifier: MIT
#include "CaptureOptionsController.h"

#include "CaptureOptionsView.h"
#include "foundation/MessageDialog.h"
#include "foundation/SettingsRecords.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"

TCaptureOptionsController::TCaptureOptionsController(ICaptureOptionsHost &host,
    TCaptureOptionsView &view, const TCaptureTriggerFactory &triggerFactory, QObject *parent)
    : QObject(parent)
    , FHost(host)
    , FView(view)
{
    if (triggerFactory)
        FCaptureTrigger
            = triggerFactory([this] { CaptureTriggered(); }, [this] { CaptureTriggerCancelled(); });
    FView.SetTriggerAvailable(FCaptureTrigger != nullptr);
    connect(&FView, &TCaptureOptionsView::CaptureCancelClick, this,
        [this] { CloseCaptureOptions(true); });
    connect(&FView, &TCaptureOptionsView::CaptureNowClick, this,
        &TCaptureOptionsController::CaptureNowClick);
    connect(&FView, &TCaptureOptionsView::CaptureDelayClick, this,
        &TCaptureOptionsController::CaptureDelayClick);
    connect(&FView, &TCaptureOptionsView::CaptureShortcutClick, this,
        &TCaptureOptionsController::CaptureShortcutClick);
}

TCaptureOptionsController::~TCaptureOptionsController()
{
    CancelTrigger();
}

void TCaptureOptionsController::CancelTrigger()
{
    if (FCaptureTrigger)
        FCaptureTrigger->Cancel();
}

void TCaptureOptionsController::UpdateCaptureOptionTexts()
{
    FView.UpdateCaptureOptionTexts(FCaptureWindow, FHost.KindCaption(FCaptureWindow));
}

void TCaptureOptionsController::CaptureOptionsClick(bool captureWindow)
{
    if (FHost.IsShuttingDown() || FHost.IsPipelineRunning() || FHost.IsModalDialogOpen())
        return;
    FCaptureWindow = captureWindow;
    UpdateCaptureOptionTexts();
    FView.SetDelay(FHost.CaptureDelay(captureWindow));
    FView.SetCaptureStatus(QString());
    FHost.ShowCaptureOptions(true);
}

void TCaptureOptionsController::CloseCaptureOptions(bool restore)
{
    CancelTrigger();
    if (FCaptureOptionsVisible) {
        FView.SetCaptureStatus(QString());
        FHost.ShowCaptureOptions(false);
    }
    if (restore && !FHost.IsShuttingDown())
        FHost.RestoreMainWindow();
}

void TCaptureOptionsController::SetCaptureStatus(const QString &text)
{
    FView.SetCaptureStatus(text);
}

void TCaptureOptionsController::CaptureNowClick()
{
    CaptureTriggered();
}

void TCaptureOptionsController::CaptureDelayClick()
{
    const int delay = FView.DelayValue();
    if (delay < TCaptureDefaults::MinDelay || delay > TCaptureDefaults::MaxDelay) {
        MessageDialog(Translate(QStringLiteral("Enter a delay from 1 to 99 seconds."),
                          QStringLiteral("Capturo.capture-delay-invalid")),
            mtCustom, ButtonBit(mbOK));
        FView.FocusDelayField();
        return;
    }
    if (!FCaptureTrigger)
        return;
    if (!FCaptureTrigger->StartDelay(delay)) {
        ShowTriggerRefusal(Translate(QStringLiteral("Escape is already in use by another application. "
                                                    "The screenshot was not started."),
            QStringLiteral("Capturo.capture-escape-unavailable")));
        return;
    }
    SetCaptureStatus(Translate(QStringLiteral("Waiting to take a screenshot. Press Esc to cancel."),
        QStringLiteral("Capturo.capture-wait-delay")));
    FView.FocusBackButton();
    FHost.MinimizeWindow();
}

void TCaptureOptionsController::CaptureShortcutClick()
{
    if (!FCaptureTrigger)
        return;
    if (!FCaptureTrigger->StartShortcut()) {
        ShowTriggerRefusal(Translate(QStringLiteral("Alt + X or Escape is already in use by another "
                                                    "application. The screenshot was not started."),
            QStringLiteral("Capturo.capture-shortcut-unavailable")));
        return;
    }
    SetCaptureStatus(Translate(QStringLiteral("Waiting for Alt + X. Press Esc to cancel."),
        QStringLiteral("Capturo.capture-wait-shortcut")));
    FView.FocusBackButton();
    FHost.MinimizeWindow();
}

void TCaptureOptionsController::ShowTriggerRefusal(const QString &keysTaken)
{
    // Where the desktop never gives keys, another program holding them is not the reason.
    const QString never = FCaptureTrigger->KeysUnavailable();
    MessageDialog(never.isEmpty() ? keysTaken : TranslateText(never), mtCustom, ButtonBit(mbOK));
}

void TCaptureOptionsController::CaptureTriggered()
{
    if (FHost.IsShuttingDown() || !FCaptureOptionsVisible)
        return;
    const bool captureWindow = FCaptureWindow;
    CloseCaptureOptions(false);
    FHost.HideMinimizedWindow();
    FHost.CaptureNow(captureWindow);
}

void TCaptureOptionsController::CaptureTriggerCancelled()
{
    CloseCaptureOptions(true);
}
