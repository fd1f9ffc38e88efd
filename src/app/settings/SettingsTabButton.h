// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// A page tab of the settings dialog: a checkable button whose checked state is the page shown.
// The shown page's tab carries a bar under its caption and a bold caption in the text colour;
// the others have muted captions and no bar, so the current page reads at a glance in both
// schemes (a pushed-in button face would differ from the window by a shade only).
class TSettingsTabButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TSettingsTabButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    // The height of the bar under the shown page's caption, at 96 DPI.
    static constexpr int BarHeight = 3;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont CaptionFont(bool bold) const;
};
