// SPDX-License-Identifier: MIT
#pragma once

#include "GUIListAdjustState.h"
#include "GUIPanel.h"
#include "PanelListLayout.h"

class QLabel;

// What the vertical and the horizontal panel list share: the margins and switches, the dirty
// marking that runs up through enclosing lists, BeginUpdate/EndUpdate and the fingerprint check
// that keeps an unchanged list from being laid out twice.
//
// The children take part in the order given by their tags (SetControlTag) or by their
// positions; see PanelListControl.h for what a list reads from a control. A child is visible to
// the list unless it was hidden explicitly (QWidget::isHidden), so a list that is not shown yet
// already arranges the children it will show.
class TCustomGUIPanelList : public TGUIPanel
{
    Q_OBJECT

public:
    explicit TCustomGUIPanelList(QWidget *parent = nullptr);

    void AdjustControls(bool ForceUpdate) override;
    void SetAutoSizeW(bool Value) override;
    void SetAutoSizeH(bool Value) override;
    virtual void MarkAdjustDirty();

    // Nestable; while an update is open the list does not lay out, and the EndUpdate that closes
    // the last one lays out once.
    void BeginUpdate();
    void EndUpdate();

    int MarginTop() const { return FMarginTop; }
    void SetMarginTop(int Value) { SetIntProperty(FMarginTop, Value); }
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int Value) { SetIntProperty(FMarginLeft, Value); }
    int MarginSeparator() const { return FMarginSeparator; }
    void SetMarginSeparator(int Value) { SetIntProperty(FMarginSeparator, Value); }
    bool ResizeControls() const { return FResizeControls; }
    void SetResizeControls(bool Value);
    bool SortByTags() const { return FSortByTags; }
    void SetSortByTags(bool Value) { SetBoolProperty(FSortByTags, Value); }
    bool ReverseFill() const { return FReverseFill; }
    void SetReverseFill(bool Value) { SetBoolProperty(FReverseFill, Value); }
    bool IgnoreInvisibleControls() const { return FIgnoreInvisible; }
    void SetIgnoreInvisibleControls(bool Value) { SetBoolProperty(FIgnoreInvisible, Value); }

    int GetVisibleControlCount() const;
    // The top (or bottom edge) of the visible child lowest in the list; 0 without one.
    int GetBottomControlTop(bool PlusItsHeight) const;
    double GetAverageControlWidth() const;
    int GetControlIndex(QWidget *AControl) const;
    void SetControlIndex(QWidget *AControl, int Index);

    bool AdjustDirty() const { return FAdjustDirty; }
    TGUIListAdjustState ComputeAdjustState() const;

Q_SIGNALS:
    // After every layout that was actually carried out.
    void ControlsAdjusted();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void ControlsChanged(bool added) override;
    void AlignChanged() override;

    // 1 for the horizontal list, 2 for the vertical one.
    virtual int ListKind() const = 0;
    virtual int ItemMargin() const = 0;
    // The list's own inputs after the common ones, and a taking-part child's own inputs.
    virtual void AddListState(TGUIListAdjustHasher &hasher) const = 0;
    virtual void AddControlState(TGUIListAdjustHasher &hasher, QWidget *control) const;
    // Places the taking-part children (in child-list order) and sizes the list.
    virtual void ApplyLayout(const QList<QWidget *> &controls) = 0;

    // The pieces of a layout the two lists build theirs from.
    TPanelListOptions BaseOptions() const;
    TPanelListItem ItemFor(QWidget *control) const;
    static int AlignMarginOf(const QWidget *control, bool vertical);
    void PlaceControls(const QList<QWidget *> &controls, const TPanelListPlacement &placement);
    bool TakesPart(QWidget *control) const;

    void SetIntProperty(int &field, int Value);
    void SetBoolProperty(bool &field, bool Value);
    void PropertyChanged();

    bool FResizeControls = false;
    bool FIgnoreInvisible = true;
    bool FSortByTags = false;
    bool FReverseFill = false;
    bool FAdjustDirty = true;
    int FMarginTop = 5;
    int FMarginLeft = 5;
    int FMarginSeparator = 0;
    TGUIListAdjustState FLastAdjustState;
    bool FLastAdjustStateValid = false;
    int FUpdateLock = 0;
};

// Sorting, separators and the label rules need to know what kind of control a child is.
TPanelListRole PanelListRoleOf(const QWidget *control);
