// SPDX-License-Identifier: MIT
#include "editor/EditorFadeIn.h"

#include "foundation/TickCount.h"

TEditorFadeIn::TEditorFadeIn(QObject *parent)
    : QObject(parent)
{
    FTimer.setInterval(IntervalMs);
    connect(&FTimer, &QTimer::timeout, this, &TEditorFadeIn::Tick);
}

quint64 TEditorFadeIn::Now() const
{
    return Clock ? Clock() : TickCountMs();
}

void TEditorFadeIn::Start()
{
    FAlpha = 0;
    if (SetAlpha)
        SetAlpha(FAlpha);
    FShownAt = Now();
    FLastTick = 0;
    FTimer.start();
}

void TEditorFadeIn::Tick()
{
    const quint64 now = Now();
    // Timer events that queued up behind a long rebuild arrive in a burst; one step per burst.
    if (FLastTick != 0 && now - FLastTick < 10)
        return;
    FLastTick = now;
    if (IsReady && !IsReady())
        return;
    if (FAlpha > 230 || now - FShownAt > MaxFadeMs)
        FAlpha = 255;
    else
        FAlpha += Step;
    if (SetAlpha)
        SetAlpha(FAlpha);
    if (FAlpha == 255) {
        FTimer.stop();
        if (Finished)
            Finished();
    }
}
