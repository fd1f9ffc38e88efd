// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// What the fade-in asks of the main window.
class IMainFaderHost
{
public:
    virtual ~IMainFaderHost() = default;
    // Shutdown began or the program waits hidden for the companion suite.
    virtual bool IsFadeBlocked() const = 0;
    virtual bool IsEditorVisible() const = 0;
    virtual void SetWindowAlpha(int alpha) = 0;
    virtual void CenterOnWorkArea() = 0;
    virtual void HideWindow() = 0;
    // The window became fully opaque.
    virtual void FadeFinished() = 0;
    virtual void Relayout() = 0;
    // A second after the fade: prepare the editor and take the focus.
    virtual void AfterShow() = 0;
};

// Fades the main window in when it is shown: 25 alpha steps every 35 ms (11 ticks from 0), at
// most a second in all, then a one-shot second later the after-show step.
class TMainWindowFader : public QObject
{
    Q_OBJECT

public:
    static constexpr int ShowIntervalMs = 35;
    static constexpr int AfterShowDelayMs = 1000;
    static constexpr int Step = 25;

    explicit TMainWindowFader(IMainFaderHost &host, QObject *parent = nullptr);

    // Tests drive the fade with their own clock.
    void SetClock(std::function<quint64()> clock) { FClock = std::move(clock); }

    // Starts fading from the current alpha.
    void Start();
    // Stops both timers.
    void Stop();
    // Shows the window at once: alpha 255, both timers stopped.
    void Finish();
    // Makes the window fully transparent again, for the next show.
    void Reset();

    int Alpha() const { return FAlpha; }
    bool IsFading() const { return FShowTimer.isActive(); }
    bool IsAfterShowPending() const { return FAfterShowTimer.isActive(); }

    void ShowTick();
    void AfterShowTick();

private:
    IMainFaderHost &FHost;
    std::function<quint64()> FClock;
    QTimer FShowTimer;
    QTimer FAfterShowTimer;
    int FAlpha = 0;
    quint64 FLastTmrStarted = 0;
    quint64 FLastTmrShowRun = 0;
};
