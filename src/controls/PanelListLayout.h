// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>

#include <cstdint>
#include <optional>

// The arithmetic of the panel lists, apart from the widgets so that it can be checked for any
// PPI. The list's own margins are 96-DPI lengths scaled to the PPI; the controls' bounds, their
// alignment margins and the list's size are already in the pixels the list is shown in.

enum TPanelListRole
{
    plrOther,
    plrLabel,
    plrMemo,
    plrCheckbox
};

// One control that takes part in the layout, in child-list order.
struct TPanelListItem
{
    std::uintptr_t Kind = 0; // the control's class; a change of class adds MarginSeparator
    TPanelListRole Role = plrOther;
    int Tag = 0;
    QRect Bounds; // the control's own position and size
    // Its top margin (vertical list) or left margin (horizontal list) when it aligns with margins.
    std::optional<int> AlignMargin;
    int SingleLineHeight = 0; // labels: the height of one line in the label's font
};

struct TPanelListOptions
{
    QSize ListSize;
    int MarginTop = 5;
    int MarginLeft = 5;
    int MarginSeparator = 0;
    int MarginItem = 5; // MarginVertical or MarginHorizontal
    int ExtraLabelMargin = 0;
    int ExtraLabelSeparation = 0;
    int ExtraMemoMargin = 0;
    int ExtraCheckboxMargin = 0;
    bool ResizeControls = false;
    bool SortByTags = false;
    bool ReverseFill = false;
    bool AutoSizeW = false;
    bool AutoSizeH = false;
    // The list's own top + bottom alignment margins (vertical list with AutoSizeH).
    int OwnVerticalAlignMargins = 0;
};

struct TPanelListPlacement
{
    QList<QRect> Bounds; // per item, in item order
    std::optional<int> Width; // set when the list sizes itself on that axis
    std::optional<int> Height;
};

// Item indexes in placing order: by tag when sorting by tags, else by the position on the
// list's axis (descending with reverse fill). Ties keep child-list order.
QList<int> PanelListOrder(
    const QList<TPanelListItem> &items, bool vertical, bool sortByTags, bool reverseFill);

TPanelListPlacement LayoutPanelVList(
    const TPanelListOptions &options, const QList<TPanelListItem> &items, int ppi);
TPanelListPlacement LayoutPanelHList(
    const TPanelListOptions &options, const QList<TPanelListItem> &items, int ppi);
