// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

// Runs the event loop until Condition holds or TimeoutMs pass; returns whether it held.
bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 5000);

// Closes every modal dialog that opens while it exists (windows already open are left alone), as
// a user clicking its default button would (or the button captioned Answer, when one is given),
// and keeps the texts of the message dialogs it saw.
class TModalDialogCloser
{
public:
    explicit TModalDialogCloser(const QString &answer = {});
    ~TModalDialogCloser();
    TModalDialogCloser(const TModalDialogCloser &) = delete;
    TModalDialogCloser &operator=(const TModalDialogCloser &) = delete;

    const QStringList &Texts() const;
    // Leaves the dialogs of this object name open (a progress dialog that closes by itself).
    void Ignore(const QString &objectName);

private:
    struct TState;
    TState *FState;
};
