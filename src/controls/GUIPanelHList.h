// SPDX-License-Identifier: MIT
#pragma once

#include "CustomGUIPanelList.h"

// Places its children left to right on one centre line, ordered by tag or by their left edges
// (right to left with ReverseFill), MarginLeft before the first and MarginHorizontal between
// two; with ResizeControls every child spans the height less MarginTop above and below.
class TGUIPanelHList : public TCustomGUIPanelList
{
    Q_OBJECT

public:
    explicit TGUIPanelHList(QWidget *parent = nullptr);

    int MarginHorizontal() const { return FMarginHorizontal; }
    void SetMarginHorizontal(int Value) { SetIntProperty(FMarginHorizontal, Value); }

protected:
    int ListKind() const override { return 1; }
    int ItemMargin() const override { return FMarginHorizontal; }
    void AddListState(TGUIListAdjustHasher &hasher) const override;
    void ApplyLayout(const QList<QWidget *> &controls) override;

private:
    int FMarginHorizontal = 5;
};
