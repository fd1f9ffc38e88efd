// SPDX-License-Identifier: MIT
#include "MainWindowFader.h"

#include "foundation/TickCount.h"

namespace {

// A tick that comes sooner than this after the last handled tick is skipped and leaves the alpha
// unchanged.
constexpr quint64 MinTickSpacingMs = 10;
// Once this long has passed since Start, the next handled tick jumps straight to 255, whatever the
// alpha was.
constexpr quint64 MaxFadeMs = 1000;
// Starting from 0 with Step 25, only the first tick re-centres: it sees alpha 0 and leaves it at
// 25.
constexpr int CenterBelowAlpha = 20;
// The fade runs 0, 25, …, 250. At 250, which is above 230, the next tick sets 255, so there are 11
// ticks in all.
constexpr int OpaqueAbove = 230;

} // namespace

// FClock defaults to TickCountMs. SetClock replaces it.
TMainWindowFader::TMainWindowFader(IMainFaderHost &host, QObject *parent)
    : QObject(parent)
    , FHost(host)
    , FClock(&TickCountMs)
{
    FShowTimer.setInterval(ShowIntervalMs);
    connect(&FShowTimer, &QTimer::timeout, this, &TMainWindowFader::ShowTick);
    FAfterShowTimer.setSingleShot(true);
    FAfterShowTimer.setInterval(AfterShowDelayMs);
    connect(&FAfterShowTimer, &QTimer::timeout, this, &TMainWindowFader::AfterShowTick);
}

void TMainWindowFader::Start()
{
    FLastTmrStarted = FClock();
    FLastTmrShowRun = FLastTmrStarted;
    FAfterShowTimer.stop();
    FShowTimer.start();
}

void TMainWindowFader::Stop()
{
    FShowTimer.stop();
    FAfterShowTimer.stop();
}

void TMainWindowFader::Finish()
{
    Stop();
    FAlpha = 255;
    FHost.SetWindowAlpha(FAlpha);
}

void TMainWindowFader::Reset()
{
    Stop();
    FAlpha = 0;
    FHost.SetWindowAlpha(FAlpha);
}

void TMainWindowFader::ShowTick()
{
    // Only the show timer stops and the alpha stays where it is. A later Start fades on from
    // there.
    if (FHost.IsFadeBlocked()) {
        FShowTimer.stop();
        return;
    }
    if (FHost.IsEditorVisible()) {
        Stop();
        FHost.HideWindow();
        return;
    }
    const quint64 now = FClock();
    // Timer ticks that pile up after a busy moment must not speed the fade up.
    if (now - FLastTmrShowRun < MinTickSpacingMs)
        return;
    FLastTmrShowRun = now;
    // The window manager may still move a window that is being mapped; keep it centred until it
    // can be seen.
    if (FAlpha < CenterBelowAlpha)
        FHost.CenterOnWorkArea();
    if (FAlpha > OpaqueAbove || now - FLastTmrStarted > MaxFadeMs)
        FAlpha = 255;
    else
        FAlpha += Step;
    FHost.SetWindowAlpha(FAlpha);
    // Reaching 255 ends the show timer and starts the one-shot after-show timer. FadeFinished runs
    // exactly once per completed fade.
    if (FAlpha == 255) {
        FHost.FadeFinished();
        FShowTimer.stop();
        FAfterShowTimer.start();
    }
    // Runs on every handled tick, the final one included.
    FHost.Relayout();
}

void TMainWindowFader::AfterShowTick()
{
    FAfterShowTimer.stop();
    // The editor is checked again after the delay, because it may have opened during the second
    // since the fade ended.
    if (FHost.IsEditorVisible()) {
        FShowTimer.stop();
        FHost.HideWindow();
        return;
    }
    FHost.AfterShow();
}
