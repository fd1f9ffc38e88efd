// SPDX-License-Identifier: MIT
#pragma once

#include "controls/GUIPanelVList.h"

// The contents of one section of the editor's tool panel: its controls stacked top to bottom in
// the order of their tags, each as wide as the panel (less the list's margins), the panel as tall
// as they need. Word-wrapped labels and wrapping swatch groups get taller as the panel gets
// narrower, and heightForWidth answers the same arithmetic for any width, so the window can stack
// sections in a scrolling column of whatever width it has.
class TSectionPanel : public TGUIPanelVList
{
    Q_OBJECT

public:
    // The width the window's tool column is designed for.
    static constexpr int DesignWidth = 300;

    explicit TSectionPanel(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Places the controls again after their texts, fonts or visibility changed.
    void Relayout();
    // Stretches the controls to a new width first: a list that is not shown hears of its new size
    // only through this call, not through a resize event.
    void AdjustControls(bool ForceUpdate) override;

protected:
    // Adds Control as the next one down.
    void AddRow(QWidget *control);

private:
    // The size Control takes in a panel whose controls are InnerWidth wide.
    static QSize RowSize(QWidget *control, int innerWidth);
    void StretchRows();

    int FNextTag = 1;
    int FStretchedWidth = -1;
};
