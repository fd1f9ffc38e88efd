// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Fades the editor window in once its first picture has been painted, so the window never
// flashes up empty: 25 alpha steps every 25 ms, or straight to opaque a second after the show.
class TEditorFadeIn : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 25;
    static constexpr int Step = 25;
    static constexpr int MaxFadeMs = 1000;

    explicit TEditorFadeIn(QObject *parent = nullptr);

    // Whether the window has something to show yet.
    std::function<bool()> IsReady;
    std::function<void(int alpha)> SetAlpha;
    // The window became opaque.
    std::function<void()> Finished;
    // Tests drive the fade with their own clock.
    std::function<quint64()> Clock;

    // The window was just shown: fully transparent, ticking.
    void Start();
    void Stop() { FTimer.stop(); }
    bool IsRunning() const { return FTimer.isActive(); }
    int Alpha() const { return FAlpha; }

    void Tick();

private:
    quint64 Now() const;

    QTimer FTimer;
    int FAlpha = 255;
    quint64 FShownAt = 0;
    quint64 FLastTick = 0;
};
