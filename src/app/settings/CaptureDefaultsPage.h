// SPDX-License-Identifier: MIT
#pragma once

#include "app/settings/SettingsFormValues.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;

// The settings dialog's "Screenshot defaults" page: what the free-size and the window tile do
// when clicked, each with its delay.
class TCaptureDefaultsPage : public QWidget
{
    Q_OBJECT

public:
    // The choices of one group in the order they are shown.
    static constexpr std::array<TCaptureAction, 6> Actions
        = {caCapture, caShareCopy, caShareOpen, caDelay, caShortcut, caOptions};

    explicit TCaptureDefaultsPage(QWidget *parent = nullptr);

    void UI_SetStrings();
    void Fill(const TCaptureDefaults &defaults);
    void Read(TSettingsFormValues &values) const;
    void Focus(TSettingsField field);

    QRadioButton *Choice(bool window, TCaptureAction action) const;
    QLineEdit *DelayField(bool window) const;

private:
    struct TGroup
    {
        QGroupBox *Box = nullptr;
        std::array<QRadioButton *, 6> Radios {};
        QWidget *DelayPanel = nullptr;
        QLineEdit *Delay = nullptr;
    };

    TGroup MakeGroup(bool window);
    void UpdateDelayFields();
    static TCaptureAction ActionOf(const TGroup &group);

    TGroup FFree;
    TGroup FWindow;
};
