// SPDX-License-Identifier: MIT
#include "editor/panels/SectionPanel.h"

#include "controls/PanelListControl.h"
#include "controls/PanelListLayout.h"
#include "editor/panels/SwatchFlow.h"

#include <QLabel>

// Stacks rows that all take the panel's inner width, ordered by the tag AddRow hands out.
// heightForWidth runs the list layout on trial sizes without moving any control. AdjustControls
// first resizes the rows to the current width through StretchRows, then lets the base list place
// them. Relayout forces that stretch even when the width has not changed.
TSectionPanel::TSectionPanel(QWidget *parent)
    : TGUIPanelVList(parent)
{
    SetSortByTags(true);
    SetAutoSizeH(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    resize(DesignWidth, height());
}

void TSectionPanel::AddRow(QWidget *control)
{
    control->setParent(this);
    // Tags count up from 1, so sorting by tags keeps the rows in the order they were added.
    SetControlTag(control, FNextTag++);
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setWordWrap(true);
}

QSize TSectionPanel::RowSize(QWidget *control, int innerWidth)
{
    // A list that sizes itself is laid out first so that its size is current; innerWidth does not
    // apply to it.
    if (auto *list = qobject_cast<TCustomGUIPanelList *>(control); list && list->AutoSizeW()) {
        // A list that sizes itself keeps its own size.
        list->AdjustControls(false);
        return list->size();
    }
    if (control->hasHeightForWidth())
        return QSize(innerWidth, control->heightForWidth(innerWidth));
    return QSize(innerWidth, control->sizeHint().height());
}

int TSectionPanel::heightForWidth(int width) const
{
    TPanelListOptions options = BaseOptions();
    options.ListSize = QSize(width, height());
    options.ExtraLabelMargin = ExtraLabelMargin();
    options.ExtraLabelSeparation = ExtraLabelSeparation();
    options.ExtraMemoMargin = ExtraMemoMargin();
    options.ExtraCheckboxMargin = ExtraCheckboxMargin();
    // The inner width never drops below 1, even when the width is narrower than both margins
    // together.
    const int innerWidth = std::max(1, width - 2 * MarginLeft());
    QList<TPanelListItem> items;
    for (QWidget *control : FControlList) {
        if (!TakesPart(control))
            continue;
        TPanelListItem item = ItemFor(control);
        item.Bounds.setSize(RowSize(control, innerWidth));
        items.append(item);
    }
    // If the layout gives no height, the panel keeps its current height.
    return LayoutPanelVList(options, items, 96).Height.value_or(height());
}

QSize TSectionPanel::sizeHint() const
{
    return QSize(DesignWidth, heightForWidth(DesignWidth));
}

QSize TSectionPanel::minimumSizeHint() const
{
    // Zero lets the scrolling column squeeze the panel to any width, while heightForWidth supplies
    // the height.
    return QSize(0, 0);
}

void TSectionPanel::Relayout()
{
    // -1 matches no width, so AdjustControls stretches the rows even when the width is unchanged.
    FStretchedWidth = -1;
    AdjustControls(true);
    updateGeometry();
}

void TSectionPanel::AdjustControls(bool ForceUpdate)
{
    if (width() != FStretchedWidth) {
        FStretchedWidth = width();
        StretchRows();
    }
    TGUIPanelVList::AdjustControls(ForceUpdate);
}

void TSectionPanel::StretchRows()
{
    const int innerWidth = std::max(1, width() - 2 * MarginLeft());
    // The resizes of all rows are made between BeginUpdate and EndUpdate, as one batch.
    BeginUpdate();
    for (QWidget *control : std::as_const(FControlList)) {
        if (!TakesPart(control))
            continue;
        control->resize(RowSize(control, innerWidth));
        if (auto *flow = qobject_cast<TSwatchFlow *>(control))
            flow->Arrange();
    }
    EndUpdate();
}
