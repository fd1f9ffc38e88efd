// SPDX-License-Identifier: MIT
#include "CustomGUIPanelList.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "PanelListControl.h"

namespace {

// Lays out a panel list's children through AdjustControls. It first compares a fingerprint of
// every layout input with the one stored after the last pass, and it skips a list that has not
// changed. A real pass adjusts nested lists and auto-sized labels and collects the children that
// take part. The subclass's ApplyLayout then places them through PlaceControls. Afterwards the
// pass either stores a new fingerprint or, if something changed meanwhile, posts another pass.
// MarkAdjustDirty flags this list and every enclosing one. BeginUpdate and EndUpdate hold layout
// off. Every property setter ends in PropertyChanged, which marks, repaints and lays out.
std::uint64_t Value(std::int64_t v)
{
    // Keeps the two's-complement bits, so negative coordinates hash like any other value.
    return static_cast<std::uint64_t>(v);
}

QSize LabelTextSize(const QLabel *label)
{
    // A word-wrapped label's height depends on the width it already has, so it is asked for that
    // width rather than its size hint.
    if (label->wordWrap() && label->hasHeightForWidth())
        return {label->width(), label->heightForWidth(label->width())};
    return label->sizeHint();
}

// The size a control has of its own, before the list stretches it.
QSize OwnSize(const QWidget *control)
{
    // An auto-sized label measures by its text, not by its current geometry.
    if (const auto *label = qobject_cast<const QLabel *>(control); label && LabelAutoSize(label))
        return LabelTextSize(label);
    return control->size();
}

} // namespace

TPanelListRole PanelListRoleOf(const QWidget *control)
{
    if (qobject_cast<const QLabel *>(control))
        return plrLabel;
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control))
        return plrMemo;
    if (qobject_cast<const QCheckBox *>(control))
        return plrCheckbox;
    return plrOther;
}

TCustomGUIPanelList::TCustomGUIPanelList(QWidget *parent)
    : TGUIPanel(parent)
{
}

void TCustomGUIPanelList::AdjustControls(bool ForceUpdate)
{
    // Skipped while an update is open, during this list's own pass (the geometry changes below
    // come back through resize events) and during destruction.
    if (FUpdateLock > 0 || FApplyingAdjustControls || FDestroying)
        return;
    // With no children the stored print is dropped, so the first pass after children arrive always
    // runs.
    if (FControlList.isEmpty()) {
        FLastAdjustStateValid = false;
        FAdjustDirty = false;
        return;
    }
    // The print is compared even when nothing reported a change: a label's text can change its
    // size without telling a list that is not shown, and tags change without notice.
    if (!ForceUpdate && FLastAdjustStateValid && !FAdjustDirty
        && ComputeAdjustState() == FLastAdjustState)
        return;

    // Cleared before placing: a nested list that changes size in PlaceControls sets FAdjustDirty
    // again, for the check at the end.
    FLastAdjustStateValid = false;
    FAdjustDirty = false;
    FApplyingAdjustControls = true;
    // Clears FApplyingAdjustControls on every way out, an exception from the layout included.
    struct TApplyingReset
    {
        bool &Flag;
        ~TApplyingReset() { Flag = false; }
    } reset {FApplyingAdjustControls};

    // Guarded pointers, because adjusting a nested list or resizing a label may delete or remove
    // children; the contains check skips one that left the list.
    QList<QPointer<QWidget>> snapshot;
    for (QWidget *control : std::as_const(FControlList))
        snapshot.append(control);
    for (const QPointer<QWidget> &control : std::as_const(snapshot)) {
        if (!control || !FControlList.contains(control.data()))
            continue;
        // Nested lists settle their own size first, so this list reads final sizes.
        if (auto *list = qobject_cast<TCustomGUIPanelList *>(control.data()))
            list->AdjustControls(false);
        if (auto *label = qobject_cast<QLabel *>(control.data());
            label && FResizeControls && LabelAutoSize(label)) {
            // It keeps the height of its text; the width is the list's from now on.
            label->resize(LabelTextSize(label));
            SetLabelAutoSize(label, false);
        }
    }

    // Only children that take part go to ApplyLayout, in child-list order.
    QList<QWidget *> controls;
    for (QWidget *control : std::as_const(FControlList)) {
        if (!TakesPart(control))
            continue;
        // A control nobody sized yet starts at its preferred size, as Qt would show it.
        if (!control->testAttribute(Qt::WA_Resized) && !qobject_cast<QLabel *>(control))
            control->adjustSize();
        controls.append(control);
    }
    const QSize sizeBefore = size();
    ApplyLayout(controls);

    FApplyingAdjustControls = false;
    // A list that is not shown gets no resize event, so the list around it would not hear of it.
    if (size() != sizeBefore) {
        if (auto *parentList = qobject_cast<TCustomGUIPanelList *>(parentWidget()))
            parentList->MarkAdjustDirty();
    }
    // A pass that left the list dirty posts another rather than recursing; only a clean pass
    // stores the print that lets the next call be skipped.
    if (FAdjustDirty) {
        PostAdjustControls();
    } else {
        FLastAdjustState = ComputeAdjustState();
        FLastAdjustStateValid = true;
    }
    Q_EMIT ControlsAdjusted();
}

void TCustomGUIPanelList::SetAutoSizeW(bool Value)
{
    // A request the alignment forbids becomes false: an alTop list, for one, never auto-sizes its
    // width.
    if (Value && !AutoSizeWAllowed())
        Value = false;
    if (FAutoSizeW == Value)
        return;
    FAutoSizeW = Value;
    // Turning on width auto-sizing clears ResizeControls for either kind of list; SetAutoSizeH has
    // no such rule.
    if (Value)
        FResizeControls = false;
    PropertyChanged();
}

void TCustomGUIPanelList::SetAutoSizeH(bool Value)
{
    if (Value && !AutoSizeHAllowed())
        Value = false;
    if (FAutoSizeH == Value)
        return;
    FAutoSizeH = Value;
    PropertyChanged();
}

void TCustomGUIPanelList::SetResizeControls(bool Value)
{
    if (FResizeControls == Value)
        return;
    FResizeControls = Value;
    // A list cannot both stretch its controls across an axis and take that axis from them.
    if (Value) {
        // Example: a vertical list that starts stretching its children stops taking its width from
        // them; a horizontal one stops taking its height.
        if (ListKind() == 2)
            FAutoSizeW = false;
        else
            FAutoSizeH = false;
    }
    PropertyChanged();
}

void TCustomGUIPanelList::MarkAdjustDirty()
{
    // During a pass marks are ignored; the pass itself decides through FAdjustDirty whether
    // another is needed.
    if (FApplyingAdjustControls)
        return;
    FAdjustDirty = true;
    PostAdjustControls();
    // The mark climbs through every enclosing list, each posting its own deferred pass.
    if (auto *parentList = qobject_cast<TCustomGUIPanelList *>(parentWidget()))
        parentList->MarkAdjustDirty();
}

void TCustomGUIPanelList::BeginUpdate()
{
    ++FUpdateLock;
}

void TCustomGUIPanelList::EndUpdate()
{
    Q_ASSERT(FUpdateLock > 0);
    // An unbalanced EndUpdate asserts in debug builds and is otherwise ignored; only the call that
    // brings the count to 0 lays out.
    if (FUpdateLock > 0 && --FUpdateLock == 0)
        AdjustControls(false);
}

int TCustomGUIPanelList::GetVisibleControlCount() const
{
    // Counts children not hidden explicitly, whatever IgnoreInvisibleControls says.
    return static_cast<int>(std::count_if(FControlList.begin(), FControlList.end(),
        [](QWidget *control) { return !control->isHidden(); }));
}

int TCustomGUIPanelList::GetBottomControlTop(bool PlusItsHeight) const
{
    const QWidget *bottom = nullptr;
    for (const QWidget *control : FControlList) {
        // On equal y the earlier child in the list wins.
        if (!control->isHidden() && (!bottom || control->y() > bottom->y()))
            bottom = control;
    }
    if (!bottom)
        return 0;
    return PlusItsHeight ? bottom->y() + bottom->height() : bottom->y();
}

double TCustomGUIPanelList::GetAverageControlWidth() const
{
    // An empty list gives 0 instead of dividing by zero; hidden children count toward the average.
    if (FControlList.isEmpty())
        return 0;
    double sum = 0;
    for (const QWidget *control : FControlList)
        sum += control->width();
    return sum / FControlList.size();
}

int TCustomGUIPanelList::GetControlIndex(QWidget *AControl) const
{
    return static_cast<int>(FControlList.indexOf(AControl));
}

void TCustomGUIPanelList::SetControlIndex(QWidget *AControl, int Index)
{
    const int current = GetControlIndex(AControl);
    // Unknown controls, out-of-range indexes and a move to the same place change nothing.
    if (current < 0 || Index < 0 || Index >= FControlList.size() || Index == current)
        return;
    FControlList.move(current, Index);
    // Marking also reaches the enclosing lists before this list lays out again.
    MarkAdjustDirty();
    AdjustControls(false);
}

TGUIListAdjustState TCustomGUIPanelList::ComputeAdjustState() const
{
    // The kind seeds both hashes, so a horizontal and a vertical list with equal inputs still
    // differ.
    TGUIListAdjustHasher hasher(ListKind());
    hasher.Add(Value(width()));
    hasher.Add(Value(height()));
    hasher.Add(Value(FControlList.size()));
    hasher.Add(Value(ItemMargin()));
    hasher.Add(Value(FMarginTop));
    hasher.Add(Value(FMarginLeft));
    hasher.Add(Value(FMarginSeparator));
    AddListState(hasher);
    for (bool flag :
        {FResizeControls, FSortByTags, FReverseFill, FAutoSizeW, FAutoSizeH, FIgnoreInvisible})
        hasher.Add(flag);
    int taking = 0;
    // Each listed child's address and hidden state go in, taking part or not, so adding, removing,
    // reordering or hiding any of them changes the print.
    for (QWidget *control : FControlList) {
        hasher.Add(reinterpret_cast<std::uintptr_t>(control));
        hasher.Add(!control->isHidden());
        if (TakesPart(control)) {
            ++taking;
            AddControlState(hasher, control);
        }
    }
    // The two counts sit beside the hashes and are compared with them.
    return hasher.State(static_cast<int>(FControlList.size()), taking);
}

void TCustomGUIPanelList::resizeEvent(QResizeEvent *event)
{
    TGUIPanel::resizeEvent(event);
    // The list's size is a layout input; the mark also tells the enclosing lists.
    MarkAdjustDirty();
    AdjustControls(false);
}

void TCustomGUIPanelList::ControlsChanged(bool added)
{
    MarkAdjustDirty();
    // A newly added child only gets a deferred pass, while a change to an existing one lays out at
    // once.
    if (!added)
        AdjustControls(false);
}

void TCustomGUIPanelList::AlignChanged()
{
    // Alignment and margins feed both this list's print and an enclosing list's layout, so they
    // take the same mark, repaint and layout as any property.
    PropertyChanged();
}

void TCustomGUIPanelList::AddControlState(TGUIListAdjustHasher &hasher, QWidget *control) const
{
    const bool vertical = ListKind() == 2;
    // A vertical list hashes the top alignment margin and a horizontal one the left, matching what
    // ItemFor hands the layout.
    const QSize own = OwnSize(control);
    hasher.Add(reinterpret_cast<std::uintptr_t>(control->metaObject()));
    hasher.Add(Value(own.width()));
    hasher.Add(Value(own.height()));
    hasher.Add(Value(control->x()));
    hasher.Add(Value(control->y()));
    const auto *panel = qobject_cast<const TGUIPanel *>(control);
    hasher.Add(panel ? panel->Align() : TGUIPanel::alNone);
    const int alignMargin = AlignMarginOf(control, vertical);
    // A presence flag comes first, so a control without margins and one with a margin never feed
    // the same sequence.
    hasher.Add(alignMargin >= 0);
    if (alignMargin >= 0)
        hasher.Add(Value(alignMargin));
    // Tags only matter while sorting by them.
    if (FSortByTags)
        hasher.Add(Value(ControlTag(control)));
    if (const auto *label = qobject_cast<const QLabel *>(control))
        hasher.Add(LabelAutoSize(label));
}

TPanelListOptions TCustomGUIPanelList::BaseOptions() const
{
    TPanelListOptions options;
    options.ListSize = size();
    options.MarginTop = FMarginTop;
    options.MarginLeft = FMarginLeft;
    options.MarginSeparator = FMarginSeparator;
    options.MarginItem = ItemMargin();
    options.ResizeControls = FResizeControls;
    options.SortByTags = FSortByTags;
    options.ReverseFill = FReverseFill;
    options.AutoSizeW = FAutoSizeW;
    options.AutoSizeH = FAutoSizeH;
    return options;
}

TPanelListItem TCustomGUIPanelList::ItemFor(QWidget *control) const
{
    TPanelListItem item;
    // The class's meta-object address serves as the kind of control.
    item.Kind = reinterpret_cast<std::uintptr_t>(control->metaObject());
    item.Role = PanelListRoleOf(control);
    item.Tag = ControlTag(control);
    // Current position but own size, so an auto-sized label is measured by its text.
    item.Bounds = QRect(control->pos(), OwnSize(control));
    if (const int margin = AlignMarginOf(control, ListKind() == 2); margin >= 0)
        item.AlignMargin = margin;
    return item;
}

// -1 when the control keeps no alignment margins.
int TCustomGUIPanelList::AlignMarginOf(const QWidget *control, bool vertical)
{
    std::optional<QMargins> margins;
    // A panel with AlignWithMargins on uses its own margins; any other control, or a panel with it
    // off, uses ControlAlignMargins.
    if (const auto *panel = qobject_cast<const TGUIPanel *>(control);
        panel && panel->AlignWithMargins())
        margins = panel->Margins();
    else
        margins = ControlAlignMargins(control);
    if (!margins)
        return -1;
    return vertical ? margins->top() : margins->left();
}

void TCustomGUIPanelList::PlaceControls(
    const QList<QWidget *> &controls, const TPanelListPlacement &placement)
{
    // placement.Bounds holds one rectangle per entry of controls, in the same order.
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *control = controls[i];
        const QRect bounds = placement.Bounds[i];
        // Unchanged geometry is skipped, which saves resize events and nested passes.
        if (control->geometry() == bounds)
            continue;
        control->setGeometry(bounds);
        // A list that is not shown gets no resize event; it re-flows for its new size here, and
        // when that changes its size again this list has to follow in a further pass.
        if (auto *list = qobject_cast<TCustomGUIPanelList *>(control)) {
            list->AdjustControls(false);
            if (list->size() != bounds.size())
                FAdjustDirty = true;
        }
    }
    // An axis the placement leaves empty keeps the list's current length.
    const QSize target(placement.Width.value_or(width()), placement.Height.value_or(height()));
    if (target != size())
        resize(target);
}

bool TCustomGUIPanelList::TakesPart(QWidget *control) const
{
    return control != this && !control->isWindow() && (!FIgnoreInvisible || !control->isHidden());
}

void TCustomGUIPanelList::SetIntProperty(int &field, int Value)
{
    // An equal value changes nothing and costs no layout.
    if (field == Value)
        return;
    field = Value;
    PropertyChanged();
}

void TCustomGUIPanelList::SetBoolProperty(bool &field, bool Value)
{
    if (field == Value)
        return;
    field = Value;
    PropertyChanged();
}

void TCustomGUIPanelList::PropertyChanged()
{
    MarkAdjustDirty();
    update();
    AdjustControls(false);
}
