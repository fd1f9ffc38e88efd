// SPDX-License-Identifier: MIT
#include "MessageDialog.h"

#include "ProductBranding.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct TButtonInfo
{
    TMsgDlgBtn Button;
    const char *Caption;
    int Result;
};

constexpr TButtonInfo Buttons[] = {
    {mbYes, "&Yes", mrYes},
    {mbNo, "&No", mrNo},
    {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},
    {mbAbort, "&Abort", mrAbort},
    {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
    {mbAll, "&All", mrAll},
    {mbNoToAll, "N&o to All", mrNoToAll},
    {mbYesToAll, "Yes to &All", mrYesToAll},
    {mbHelp, "&Help", mrNone},
    {mbClose, "&Close", mrClose},
};

QMessageBox::Icon IconOf(TMsgDlgType kind)
{
    switch (kind) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    case mtCustom:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

TMsgDlgBtn EffectiveDefault(TMsgDlgButtons buttons, TMsgDlgBtn requested)
{
    if (requested <= 15 && (buttons & ButtonBit(requested)))
        return requested;
    if (buttons & ButtonBit(mbOK))
        return mbOK;
    if (buttons & ButtonBit(mbYes))
        return mbYes;
    for (int bit = 0; bit < 12; ++bit)
        if (buttons & (1u << bit))
            return static_cast<TMsgDlgBtn>(bit);
    return mbOK;
}

} // namespace

int MessageDialog(const QString &text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpContext,
    TMsgDlgBtn defaultButton)
{
    Q_UNUSED(helpContext);
    if (buttons == 0)
        buttons = ButtonBit(mbOK);
    const TMsgDlgBtn effectiveDefault = EffectiveDefault(buttons, defaultButton);

    QMessageBox box(IconOf(kind), ProductDisplayName(), text, QMessageBox::NoButton,
        QApplication::activeWindow());
    QAbstractButton *escapeButton = nullptr;
    for (const TButtonInfo &info : Buttons) {
        if (!(buttons & ButtonBit(info.Button)))
            continue;
        QPushButton *button
            = box.addButton(QString::fromUtf8(info.Caption), QMessageBox::ActionRole);
        button->setProperty("modalResult", info.Result);
        if (info.Button == effectiveDefault)
            box.setDefaultButton(button);
        if (info.Button == mbCancel || info.Button == mbNo || info.Button == mbOK)
            escapeButton = escapeButton ? escapeButton : button;
    }
    if (escapeButton)
        box.setEscapeButton(escapeButton);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? clicked->property("modalResult").toInt() : mrCancel;
}

void ShowMessage(const QString &text)
{
    MessageDialog(text, mtCustom, ButtonBit(mbOK), 0, mbOK);
}
