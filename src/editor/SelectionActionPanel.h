// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <array>

class TGlyphButton;

// The buttons offered while an area of the picture is selected: save, share or copy just that
// area, or cancel the selection. Shown only while a selection exists.
class TSelectionActionPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ButtonHeight = 28;
    static constexpr int Gap = 4;

    explicit TSelectionActionPanel(QWidget *parent = nullptr);

    void UI_SetStrings();
    // Output is offered only when its command exists and the selection can be written now.
    void SetOutputEnabled(bool save, bool share, bool copy);

    TGlyphButton *SaveButton() const { return FButtons[0]; }
    TGlyphButton *ShareButton() const { return FButtons[1]; }
    TGlyphButton *CopyButton() const { return FButtons[2]; }
    TGlyphButton *CancelButton() const { return FButtons[3]; }

Q_SIGNALS:
    void SaveClicked();
    void ShareClicked();
    void CopyClicked();
    void CancelClicked();

private:
    std::array<TGlyphButton *, 4> FButtons {};
};
