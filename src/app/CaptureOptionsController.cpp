// SPDX-License-Identifier: MIT
#include "CaptureOptionsController.h"

#include "CaptureOptionsView.h"
#include "foundation/MessageDialog.h"
#include "foundation/SettingsRecords.h"
#include "foundation/TextCatalogue.h"
#include "foundation/Translate.h"

namespace {

// Often enough that the seconds shown change within a tenth of a second of the clock's.
constexpr int CountdownTickMs = 100;

} // namespace

// Builds the trigger from the factory, handing it one callback for a fired capture and one for a
// cancelled wait; the view enables its delay and shortcut cards only when a trigger came back. The
// timer feeds ShowCountdown, and Back and the three cards are routed to the handlers below, Back
// leaving the view with the window restored.
TCaptureOptionsController::TCaptureOptionsController(ICaptureOptionsHost &host,
    TCaptureOptionsView &view, const TCaptureTriggerFactory &triggerFactory, QObject *parent)
    : QObject(parent)
    , FHost(host)
    , FView(view)
{
    // An empty factory leaves FCaptureTrigger null, which the delay and shortcut handlers and
    // CancelTrigger test before use.
    if (triggerFactory)
        FCaptureTrigger
            = triggerFactory([this] { CaptureTriggered(); }, [this] { CaptureTriggerCancelled(); });
    FView.SetTriggerAvailable(FCaptureTrigger != nullptr);
    FCountdown.setInterval(CountdownTickMs);
    connect(&FCountdown, &QTimer::timeout, this, &TCaptureOptionsController::ShowCountdown);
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
    // The trigger's callbacks capture this, so a waiting trigger is cancelled while the controller
    // still exists.
    CancelTrigger();
}

void TCaptureOptionsController::CancelTrigger()
{
    FCountdown.stop();
    if (FCaptureTrigger)
        FCaptureTrigger->Cancel();
}

void TCaptureOptionsController::UpdateCaptureOptionTexts()
{
    FView.UpdateCaptureOptionTexts(FCaptureWindow, FHost.KindCaption(FCaptureWindow));
}

void TCaptureOptionsController::CaptureOptionsClick(bool captureWindow)
{
    // Ignored while the program shuts down, a capture pipeline runs or a modal dialog is open.
    // FCaptureOptionsVisible is changed only through SetVisible, not here.
    if (FHost.IsShuttingDown() || FHost.IsPipelineRunning() || FHost.IsModalDialogOpen())
        return;
    FCaptureWindow = captureWindow;
    UpdateCaptureOptionTexts();
    FView.SetDelay(FHost.CaptureDelay(captureWindow));
    // An empty status also enables again the cards that the last wait disabled.
    FView.SetCaptureStatus(QString());
    FHost.ShowCaptureOptions(true);
}

void TCaptureOptionsController::CloseCaptureOptions(bool restore)
{
    // Cancelling comes first so a trigger cannot fire once the view is left; the status and the
    // view are cleared only when the view is marked shown, and the window is not restored during
    // shutdown.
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
    // Takes the same path as a fired trigger, so the same visibility and shutdown checks apply.
    CaptureTriggered();
}

void TCaptureOptionsController::CaptureDelayClick()
{
    // Text that is not a number reads as 0 and fails the range check.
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
    if (!FCaptureTrigger->WatchesEscapeEverywhere()) {
        // Only this window can see Escape, so it stays on the screen and counts down; the
        // capture hides it before the grab.
        ShowCountdown();
        // The first status is set before the timer starts, so the seconds appear at once rather
        // than a tick later.
        FCountdown.start();
        FView.FocusBackButton();
        return;
    }
    SetCaptureStatus(Translate(QStringLiteral("Waiting to take a screenshot. Press Esc to cancel."),
        QStringLiteral("Capturo.capture-wait-delay")));
    // The status has just disabled the clicked card, so the focus moves to Back, which stays
    // enabled, before the window is minimised.
    FView.FocusBackButton();
    FHost.MinimizeWindow();
}

void TCaptureOptionsController::CaptureShortcutClick()
{
    if (!FCaptureTrigger)
        return;
    // The second text is used where the desktop never passes keys from other windows; it points to
    // the delay, which counts down in this window.
    if (!FCaptureTrigger->StartShortcut()) {
        ShowTriggerRefusal(Translate(QStringLiteral("Alt + X or Escape is already in use by another "
                                                    "application. The screenshot was not started."),
                               QStringLiteral("Capturo.capture-shortcut-unavailable")),
            Translate(QStringLiteral("This desktop does not pass keys pressed in other windows on to "
                                     "Capturo, so it cannot wait for Alt + X. Use the delay instead: "
                                     "it counts down in this window, where Esc cancels it."),
                QStringLiteral("Capturo.capture-shortcut-never")));
        return;
    }
    SetCaptureStatus(Translate(QStringLiteral("Waiting for Alt + X. Press Esc to cancel."),
        QStringLiteral("Capturo.capture-wait-shortcut")));
    FView.FocusBackButton();
    FHost.MinimizeWindow();
}

void TCaptureOptionsController::ShowTriggerRefusal(
    const QString &keysTaken, const QString &keysNever)
{
    // Where the desktop never gives keys, another program holding them is not the reason.
    const QString never = FCaptureTrigger->KeysUnavailable();
    // Example: an empty KeysUnavailable gives keysTaken; a reason with no keysNever, as from the
    // delay card, shows that reason translated; otherwise keysNever is shown.
    const QString text = never.isEmpty() ? keysTaken
        : keysNever.isEmpty()            ? TranslateText(never)
                                         : keysNever;
    MessageDialog(text, mtCustom, ButtonBit(mbOK));
}

void TCaptureOptionsController::ShowCountdown()
{
    const QString status = Translate(
        QStringLiteral("Taking a screenshot in {1} s. Press Esc to cancel."),
        QStringLiteral("Capturo.capture-wait-countdown"),
        {QString::number(FCaptureTrigger->SecondsLeft())});
    // The timer ticks ten times a second but the text changes once a second; setting an equal
    // status would emit LayoutChanged on every tick.
    if (status != FView.CaptureStatus())
        SetCaptureStatus(status);
}

void TCaptureOptionsController::CaptureTriggered()
{
    // A trigger that fires after the view was left, or during shutdown, does nothing.
    if (FHost.IsShuttingDown() || !FCaptureOptionsVisible)
        return;
    // The kind is read before closing; then the minimised window is hidden and the capture starts.
    // Restore is false because the capture follows.
    const bool captureWindow = FCaptureWindow;
    CloseCaptureOptions(false);
    FHost.HideMinimizedWindow();
    FHost.CaptureNow(captureWindow);
}

void TCaptureOptionsController::CaptureTriggerCancelled()
{
    // A cancelled wait leaves the view and brings the window back.
    CloseCaptureOptions(true);
}
