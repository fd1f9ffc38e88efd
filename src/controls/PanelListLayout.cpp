// SPDX-License-Identifier: MIT
#include "PanelListLayout.h"

#include "foundation/DpiScale.h"

#include <algorithm>
#include <numeric>

QList<int> PanelListOrder(
    const QList<TPanelListItem> &items, bool vertical, bool sortByTags, bool reverseFill)
{
    // The function sorts indexes 0..n-1 rather than the items, so the items keep their child-list
    // order and the result maps placing order back to them.
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // This is the sort key on the list's axis: the top edge for a vertical list and the left edge
    // for a horizontal one.
    const auto position
        = [&](int i) { return vertical ? items[i].Bounds.top() : items[i].Bounds.left(); };
    // Stable, so that equal keys keep the order in which the controls were added.
    if (sortByTags)
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return items[a].Tag < items[b].Tag; });
    else if (reverseFill)
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return position(a) > position(b); });
    else
        std::stable_sort(
            order.begin(), order.end(), [&](int a, int b) { return position(a) < position(b); });
    return order;
}

namespace {

struct TScaled
{
    int Top, Left, Separator, Item, LabelMargin, LabelSeparation, MemoMargin, CheckboxMargin;
};

// Only the list's own margins are scaled from 96 DPI to the PPI; item bounds and align margins are
// used as given.
TScaled Scale(const TPanelListOptions &o, int ppi)
{
    return {ScaleForPpi(o.MarginTop, ppi), ScaleForPpi(o.MarginLeft, ppi),
        ScaleForPpi(o.MarginSeparator, ppi), ScaleForPpi(o.MarginItem, ppi),
        ScaleForPpi(o.ExtraLabelMargin, ppi), ScaleForPpi(o.ExtraLabelSeparation, ppi),
        ScaleForPpi(o.ExtraMemoMargin, ppi), ScaleForPpi(o.ExtraCheckboxMargin, ppi)};
}

// The gap in front of a control that is not the first one placed.
int GapBefore(const TPanelListItem &item, const TPanelListItem &previous, int separator,
    int itemMargin, int labelSeparation)
{
    // Example: item margin 5, separator 3, label separation 2. A label following a control of
    // another class gets 5+3+2 = 10, plus its own align margin if it has one.
    int gap = itemMargin;
    if (item.Kind != previous.Kind)
        gap += separator;
    if (item.Role == plrLabel)
        gap += labelSeparation;
    if (item.AlignMargin)
        gap += *item.AlignMargin;
    return gap;
}

} // namespace

TPanelListPlacement LayoutPanelVList(
    const TPanelListOptions &options, const QList<TPanelListItem> &items, int ppi)
{
    const TScaled m = Scale(options, ppi);
    const QList<int> order = PanelListOrder(items, true, options.SortByTags, options.ReverseFill);
    TPanelListPlacement result;
    result.Bounds.resize(items.size());

    // A reverse fill starts one pixel above the bottom margin and walks upward; a forward fill
    // starts at the top margin.
    const int startY = options.ReverseFill ? options.ListSize.height() - m.Top - 1 : m.Top;
    int y = startY;
    for (int i = 0; i < order.size(); ++i) {
        const TPanelListItem &item = items[order[i]];
        int left = m.Left;
        if (item.Role == plrLabel && m.LabelMargin != 0)
            left += m.LabelMargin;
        if (item.Role == plrMemo)
            left += m.MemoMargin;
        if (item.Role == plrCheckbox)
            left += m.CheckboxMargin;
        int w = item.Bounds.width();
        int h = item.Bounds.height();
        if (options.ResizeControls) {
            // A stretched label is never shorter than one line of its font.
            if (item.Role == plrLabel)
                h = std::max(h, item.SingleLineHeight);
            // The stretched width leaves the same indent on the right as on the left.
            w = options.ListSize.width() - 2 * left;
        }
        const int gap = i > 0
            ? GapBefore(item, items[order[i - 1]], m.Separator, m.Item, m.LabelSeparation)
            : 0;
        int top;
        if (!options.ReverseFill) {
            y += gap;
            top = y;
            y += h;
        } else {
            // When walking upward, the height is taken off first, so the gap ends up below this
            // control, between it and the one placed before it.
            y -= h;
            y -= gap;
            top = y;
        }
        result.Bounds[order[i]] = QRect(left, top, w, h);
    }

    // Here y is the top of the last control placed. The shift moves that control to the top
    // margin, and startY+shift becomes the bottom of the lowest control.
    if (options.ReverseFill && options.AutoSizeH) {
        const int shift = m.Top - y;
        for (int index : order)
            result.Bounds[index].translate(0, shift);
        y = startY + shift;
    }
    // In a forward fill, or a shifted reverse fill, y is the bottom of the lowest control, and one
    // item margin is added below it.
    y = (!options.ReverseFill || options.AutoSizeH) ? y + m.Item : y - m.Item;

    if (options.AutoSizeW) {
        int right = 0;
        // The list's width is the rightmost control edge plus the left margin again.
        for (int index : order)
            right = std::max(right, result.Bounds[index].left() + result.Bounds[index].width());
        result.Width = right + m.Left;
    }
    if (options.AutoSizeH)
        result.Height = y + options.OwnVerticalAlignMargins;
    return result;
}

TPanelListPlacement LayoutPanelHList(
    const TPanelListOptions &options, const QList<TPanelListItem> &items, int ppi)
{
    const TScaled m = Scale(options, ppi);
    const QList<int> order = PanelListOrder(items, false, options.SortByTags, options.ReverseFill);
    TPanelListPlacement result;
    result.Bounds.resize(items.size());

    int tallest = 0;
    for (int index : order)
        tallest = std::max(tallest, items[index].Bounds.height());
    // Half the tallest control's height gives the shared centre line, measured from the top
    // margin.
    const int half = tallest / 2;

    const int startX = options.ReverseFill ? options.ListSize.width() - m.Left - 1 : m.Left;
    int x = startX;
    for (int i = 0; i < order.size(); ++i) {
        const TPanelListItem &item = items[order[i]];
        const int w = item.Bounds.width();
        int h = item.Bounds.height();
        int top;
        // Example without resizing: tallest 30, top margin 5, a control 20 high. Its top is
        // 15+5-10 = 10, so its centre sits at 20, the same as the tallest control's.
        if (options.ResizeControls) {
            top = m.Top;
            h = options.ListSize.height() - 2 * m.Top;
        } else {
            // Controls of different heights share one centre line.
            top = half + m.Top - h / 2;
        }
        // Horizontal lists add no label separation; labels get only the item margin and the class
        // separator.
        const int gap = i > 0 ? GapBefore(item, items[order[i - 1]], m.Separator, m.Item, 0) : 0;
        int left;
        if (!options.ReverseFill) {
            x += gap;
            left = x;
            x += w;
        } else {
            x -= w;
            x -= gap;
            left = x;
        }
        result.Bounds[order[i]] = QRect(left, top, w, h);
    }

    if (options.ReverseFill && options.AutoSizeW) {
        const int shift = m.Left - x;
        for (int index : order)
            result.Bounds[index].translate(shift, 0);
        x = startX + shift;
    }
    x = (!options.ReverseFill || options.AutoSizeW) ? x + m.Item : x - m.Item;

    if (options.AutoSizeH)
        result.Height = 2 * m.Top + tallest;
    if (options.AutoSizeW)
        result.Width = x - m.Item + m.Left;
    return result;
}
