// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>

// The kind of a message decides its icon and title.
enum TMsgDlgType : int
{
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4
};

// One bit per button; a dialog shows the buttons of its set.
enum TMsgDlgBtn : int
{
    mbYes = 0,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = std::uint16_t;

constexpr TMsgDlgButtons ButtonBit(TMsgDlgBtn button)
{
    return static_cast<TMsgDlgButtons>(1u << button);
}

// Modal results, as the buttons return them.
enum TModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

// Shows Text modally over the active window and returns the modal result of the chosen button.
int MessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons,
    int helpContext = 0, TMsgDlgBtn defaultButton = mbOK);

// A notice with an OK button.
void ShowMessage(const QString &text);
