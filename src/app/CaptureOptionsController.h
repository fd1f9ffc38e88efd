// SPDX-License-Identifier: MIT
#pragma once

#include "CaptureTriggerInterface.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class TCaptureOptionsView;

// What the capture options need from the main window.
class ICaptureOptionsHost
{
public:
    virtual ~ICaptureOptionsHost() = default;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsPipelineRunning() const = 0;
    virtual bool IsModalDialogOpen() const = 0;
    // The stored delay of the window or the free-size capture.
    virtual int CaptureDelay(bool captureWindow) const = 0;
    // The caption of the window or the free-size tile.
    virtual QString KindCaption(bool captureWindow) const = 0;
    // Puts the options view in place of the tiles, or the tiles back.
    virtual void ShowCaptureOptions(bool visible) = 0;
    virtual void MinimizeWindow() = 0;
    // A minimised window is hidden and set back to normal before a capture, so that it does not
    // flash when it comes back afterwards.
    virtual void HideMinimizedWindow() = 0;
    virtual void CaptureNow(bool captureWindow) = 0;
    virtual void RestoreMainWindow() = 0;
};

// The capture options view's behaviour: opening it for one kind of capture, its three cards
// (capture now, after a delay, on Alt + X) with the trigger that waits, and leaving it again.
class TCaptureOptionsController : public QObject
{
    Q_OBJECT

public:
    // Without a trigger factory the delay and shortcut cards stay disabled.
    TCaptureOptionsController(ICaptureOptionsHost &host, TCaptureOptionsView &view,
        const TCaptureTriggerFactory &triggerFactory, QObject *parent = nullptr);
    ~TCaptureOptionsController() override;

    bool IsVisible() const { return FCaptureOptionsVisible; }
    bool IsWindowKind() const { return FCaptureWindow; }
    bool HasTrigger() const { return FCaptureTrigger != nullptr; }
    // Whether the window shows the seconds left of a delay only it can cancel.
    bool IsCountingDown() const { return FCountdown.isActive(); }

    // Opens the view for the window or the free-size capture.
    void CaptureOptionsClick(bool captureWindow);
    // Cancels the trigger, leaves the view and, when asked, brings the window back.
    void CloseCaptureOptions(bool restore);
    // Marks the view as shown or hidden; the host does the showing.
    void SetVisible(bool visible) { FCaptureOptionsVisible = visible; }
    void SetCaptureStatus(const QString &text);
    void UpdateCaptureOptionTexts();
    // Stops a waiting trigger (shutdown).
    void CancelTrigger();

    void CaptureNowClick();
    void CaptureDelayClick();
    void CaptureShortcutClick();
    void CaptureTriggered();
    void CaptureTriggerCancelled();

private:
    // The box for a wait the trigger refused: KeysTaken for keys another program holds, else
    // KeysNever where the desktop never gives them (empty: the desktop's own reason).
    void ShowTriggerRefusal(const QString &keysTaken, const QString &keysNever = {});
    // The status of a delay that only this window can cancel: the seconds left.
    void ShowCountdown();

    ICaptureOptionsHost &FHost;
    TCaptureOptionsView &FView;
    std::unique_ptr<ICaptureTrigger> FCaptureTrigger;
    QTimer FCountdown;
    bool FCaptureOptionsVisible = false;
    bool FCaptureWindow = false;
};
