// SPDX-License-Identifier: MIT
#pragma once

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScopeGuard>

// Waits for work running on another thread while the program keeps painting and its timers keep
// running, so a window never freezes for a slow encoder. The user's input (keys, clicks, the
// window manager's close) waits until the work is done and then arrives as typed: nothing the
// user does can start a second command meanwhile. The busy pointer shows why nothing reacts.
template <typename T> T WaitPainting(const QFuture<T> &future)
{
    QFutureWatcher<T> watcher;
    QEventLoop loop;
    // The watcher tells through the event queue even when the work is already done, so the loop
    // always ends by it.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return future.result();
}
