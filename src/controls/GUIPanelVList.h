// SPDX-License-Identifier: MIT
#pragma once

#include "CustomGUIPanelList.h"

#include <QFont>

#include <memory>

class QLabel;

// Stacks its children top to bottom, ordered by tag or by their top edges (bottom up with
// ReverseFill), MarginTop above the first, MarginVertical between two and MarginLeft on the
// left; with ResizeControls every child spans the width less the margins on both sides. The
// Extra margins indent labels, memos and check boxes and space labels further apart.
class TGUIPanelVList : public TCustomGUIPanelList
{
    Q_OBJECT

public:
    explicit TGUIPanelVList(QWidget *parent = nullptr);
    ~TGUIPanelVList() override;

    int MarginVertical() const { return FMarginVertical; }
    void SetMarginVertical(int Value) { SetIntProperty(FMarginVertical, Value); }
    int ExtraLabelMargin() const { return FExtraLabelMargin; }
    void SetExtraLabelMargin(int Value) { SetIntProperty(FExtraLabelMargin, Value); }
    int ExtraLabelSeparation() const { return FExtraLabelSeparation; }
    void SetExtraLabelSeparation(int Value) { SetIntProperty(FExtraLabelSeparation, Value); }
    int ExtraMemoMargin() const { return FExtraMemoMargin; }
    void SetExtraMemoMargin(int Value) { SetIntProperty(FExtraMemoMargin, Value); }
    int ExtraCheckboxMargin() const { return FExtraCheckboxMargin; }
    void SetExtraCheckboxMargin(int Value) { SetIntProperty(FExtraCheckboxMargin, Value); }

    // The height of a one-line label in the font; measured once per font.
    int SingleLineLabelHeight(const QFont &font);

protected:
    int ListKind() const override { return 2; }
    int ItemMargin() const override { return FMarginVertical; }
    void AddListState(TGUIListAdjustHasher &hasher) const override;
    void AddControlState(TGUIListAdjustHasher &hasher, QWidget *control) const override;
    void ApplyLayout(const QList<QWidget *> &controls) override;

private:
    int FMarginVertical = 5;
    int FExtraLabelMargin = 0;
    int FExtraLabelSeparation = 0;
    int FExtraMemoMargin = 0;
    int FExtraCheckboxMargin = 0;
    // Not a child: it would take part in the layout.
    std::unique_ptr<QLabel> FDummyLabel;
    int FDummyLabelHeight = 0;
    bool FDummyLabelValid = false;
    QFont FLastFont;
};
