// SPDX-License-Identifier: MIT
#include "controls/PanelListLayout.h"

#include <gtest/gtest.h>

namespace {

// Kind values are only compared with each other: in the horizontal cases the separator margin
// appears only where the kind changes.
constexpr std::uintptr_t LabelKind = 1;
constexpr std::uintptr_t TrackBarKind = 2;

// Builds a vertical-list item at the given top with left 0; the layout decides the real position.
TPanelListItem Item(int top, int width, int height, TPanelListRole role = plrLabel,
    std::uintptr_t kind = LabelKind, int tag = 0)
{
    TPanelListItem item;
    item.Kind = kind;
    item.Role = role;
    item.Tag = tag;
    item.Bounds = QRect(0, top, width, height);
    return item;
}

// Horizontal counterpart: the left edge orders the item, while role and tag stay at their
// defaults.
TPanelListItem HItem(int left, int width, int height, std::uintptr_t kind = LabelKind)
{
    TPanelListItem item;
    item.Kind = kind;
    item.Bounds = QRect(left, 0, width, height);
    return item;
}

QList<int> Tops(const TPanelListPlacement &placement)
{
    QList<int> tops;
    for (const QRect &bounds : placement.Bounds)
        tops.append(bounds.top());
    return tops;
}

QList<int> Lefts(const TPanelListPlacement &placement)
{
    QList<int> lefts;
    for (const QRect &bounds : placement.Bounds)
        lefts.append(bounds.left());
    return lefts;
}

// A 200 x 100 list with every other option at its default; the default top, item and left margins
// come out as 5 at 96 PPI in the cases below.
TPanelListOptions Options(QSize size = QSize(200, 100))
{
    TPanelListOptions options;
    options.ListSize = size;
    return options;
}

} // namespace

struct TVListCase
{
    const char *Name;
    TPanelListOptions Options;
    QList<TPanelListItem> Items;
    int Ppi;
    QList<int> ExpectedTops;
    // Empty when the list keeps its height; set only when AutoSizeH lets the list size itself.
    std::optional<int> ExpectedHeight;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const TVListCase &c, std::ostream *os)
{
    *os << c.Name;
}

class PanelListVLayoutTest : public ::testing::TestWithParam<TVListCase>
{
};

TEST_P(PanelListVLayoutTest, PlacesTopsAndSizesTheList)
{
    const TVListCase &c = GetParam();
    const TPanelListPlacement placement = LayoutPanelVList(c.Options, c.Items, c.Ppi);
    EXPECT_EQ(Tops(placement), c.ExpectedTops);
    EXPECT_EQ(placement.Height, c.ExpectedHeight);
}

namespace {

// Copies the options, lets the lambda change the copy and returns it, so each case builds its
// options in one expression.
TPanelListOptions With(TPanelListOptions options, const std::function<void(TPanelListOptions &)> &f)
{
    f(options);
    return options;
}

} // namespace

// Each case's Name becomes its test name. Traces: two 15-high labels sit at 5 and 5 + 15 + 5 = 25
// in a 45 list; the separator 3 comes only before the track bar, 25 + 15 + 5 + 3 = 48; tags 1, 2,
// 3 order by tag, not top; with no items only the margins, 10, remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelListVLayoutTest,
    ::testing::Values(
        TVListCase {"TwoLabelsAutoHeight",
                    With(Options(), [](auto &o) { o.AutoSizeH = true; }),
                    {Item(0, 40, 15), Item(0, 40, 15)},
                    96,
                    {5, 25},
                    45},
        TVListCase {"OwnAlignMarginsAddToHeight",
                    With(Options(),
                         [](auto &o) {
                             // As in the first case, tops 5 and 25 and height 45; the own align
                             // margins add their 6 to it, giving 51.
                             o.AutoSizeH = true;
                             o.OwnVerticalAlignMargins = 6;
                         }),
                    {Item(0, 40, 15), Item(0, 40, 15)},
                    96,
                    {5, 25},
                    51},
        TVListCase {"SeparatorOnlyWhereTheClassChanges",
                    With(Options(), [](auto &o) { o.MarginSeparator = 3; }),
                    {Item(0, 40, 15), Item(1, 40, 15), Item(2, 40, 20, plrOther, TrackBarKind)},
                    96,
                    {5, 25, 48},
                    std::nullopt},
        TVListCase {"OrderByTopEdgeWhateverTheChildOrder",
                    Options(),
                    {Item(50, 40, 10), Item(10, 40, 20)},
                    96,
                    {30, 5},
                    std::nullopt},
        TVListCase {"OrderByTagWhateverThePosition",
                    With(Options(), [](auto &o) { o.SortByTags = true; }),
                    {Item(0, 40, 10, plrLabel, LabelKind, 2), Item(30, 40, 10, plrLabel, LabelKind, 1),
                     Item(60, 40, 10, plrLabel, LabelKind, 3)},
                    96,
                    {20, 5, 35},
                    std::nullopt},
        TVListCase {"ReverseFillStacksUpFromTheBottom",
                    With(Options(), [](auto &o) { o.ReverseFill = true; }),
                    {Item(0, 40, 10), Item(50, 40, 20)},
                    96,
                    {59, 74},
                    std::nullopt},
        TVListCase {"ReverseFillWithAutoHeightMovesTheBlockToTheTop",
                    With(Options(),
                         [](auto &o) {
                             // Reverse fill alone puts the block at the bottom of the 100 height,
                             // 59 and 74; with auto height the list shrinks to 45 and the block
                             // sits at the top, 5 and 5 + 10 + 5 = 20.
                             o.ReverseFill = true;
                             o.AutoSizeH = true;
                         }),
                    {Item(0, 40, 10), Item(50, 40, 20)},
                    96,
                    {5, 20},
                    45},
        TVListCase {"ExtraLabelSeparationAndAlignMargin",
                    With(Options(), [](auto &o) { o.ExtraLabelSeparation = 2; }),
                    {Item(0, 40, 10), Item(1, 40, 10, plrOther, TrackBarKind),
                     [] {
                         TPanelListItem item = Item(2, 40, 10);
                         // The third item's align margin 4 and the extra label separation 2 add to
                         // the usual 5, 20 + 10 + 5 + 2 + 4 = 41, while the step into the track
                         // bar stays 5 + 10 + 5 = 20.
                         item.AlignMargin = 4;
                         return item;
                     }()},
                    96,
                    {5, 20, 41},
                    std::nullopt},
        TVListCase {"MarginsScaleWithThePpi",
                    With(Options(), [](auto &o) { o.AutoSizeH = true; }),
                    {Item(0, 40, 15), Item(0, 40, 15)},
                    144,
                    {8, 31}, // 5 scales to 7.5, which rounds up
                    54},
        TVListCase {"MarginsRoundAt120Ppi",
                    With(Options(),
                        [](auto &o) {
                            // Top margin 6 and item margin 2 become 8 and 3 at 120 PPI, so the
                            // second top is 8 + 15 + 3 = 26.
                            o.AutoSizeH = true;
                            o.MarginTop = 6;
                            o.MarginItem = 2;
                        }),
                    {Item(0, 40, 15), Item(0, 40, 15)},
                    120,
                    {8, 26}, // 7.5 and 2.5 round up
                    44},
        TVListCase {"NoControlTakingPart",
                    With(Options(), [](auto &o) { o.AutoSizeH = true; }),
                    {},
                    96,
                    {},
                    10}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PanelListVLayout, ResizeControlsStretchesAndIndentsByKind)
{
    TPanelListOptions options = Options(QSize(200, 300));
    options.ResizeControls = true;
    options.ExtraLabelMargin = 10;
    options.ExtraMemoMargin = 7;
    options.ExtraCheckboxMargin = 3;
    TPanelListItem label = Item(0, 40, 4);
    label.SingleLineHeight = 17;
    const QList<TPanelListItem> items {label, Item(10, 40, 30, plrMemo, 3),
        Item(20, 40, 12, plrCheckbox, 4), Item(30, 40, 12, plrOther, 5)};

    // The label's height 4 is raised to its one-line height 17. Lefts are 5 plus each kind's extra
    // margin (label 10, memo 7, checkbox 3, other none), each width is 200 less twice that left,
    // and tops step by height plus 5: 5, 27, 62, 79.
    const TPanelListPlacement placement = LayoutPanelVList(options, items, 96);

    ASSERT_EQ(placement.Bounds.size(), 4);
    // A label is at least one line high; each child spans the width less its left on both sides.
    EXPECT_EQ(placement.Bounds[0], QRect(15, 5, 170, 17));
    EXPECT_EQ(placement.Bounds[1], QRect(12, 27, 176, 30));
    EXPECT_EQ(placement.Bounds[2], QRect(8, 62, 184, 12));
    EXPECT_EQ(placement.Bounds[3], QRect(5, 79, 190, 12));
}

TEST(PanelListVLayout, AutoWidthFollowsTheWidestControl)
{
    TPanelListOptions options = Options();
    options.AutoSizeW = true;
    options.MarginLeft = 6;
    const TPanelListPlacement placement
        = LayoutPanelVList(options, {Item(0, 40, 10), Item(10, 90, 10)}, 96);
    // Auto width is the widest control, 90, with the left margin 6 on each side.
    EXPECT_EQ(placement.Width, 6 + 90 + 6);
    EXPECT_FALSE(placement.Height.has_value());
}

TEST(PanelListHLayout, CentresControlsOnOneLine)
{
    TPanelListOptions options = Options(QSize(300, 40));
    options.AutoSizeW = true;
    options.AutoSizeH = true;
    const TPanelListPlacement placement
        = LayoutPanelHList(options, {HItem(0, 30, 10), HItem(100, 40, 20)}, 96);

    ASSERT_EQ(placement.Bounds.size(), 2);
    // Both controls are centred on the 20 height of the taller: the 10-high one starts at 5 + (20
    // - 10) / 2 = 10; the list is 5 + 30 + 5 + 40 + 5 = 85 wide and 5 + 20 + 5 = 30 high.
    EXPECT_EQ(placement.Bounds[0], QRect(5, 10, 30, 10));
    EXPECT_EQ(placement.Bounds[1], QRect(40, 5, 40, 20));
    EXPECT_EQ(placement.Width, 85);
    EXPECT_EQ(placement.Height, 30);
}

TEST(PanelListHLayout, ResizeControlsSpansTheHeight)
{
    TPanelListOptions options = Options(QSize(300, 40));
    options.ResizeControls = true;
    options.MarginSeparator = 3;
    const TPanelListPlacement placement = LayoutPanelHList(
        options, {HItem(0, 30, 10), HItem(10, 40, 20), HItem(20, 10, 5, TrackBarKind)}, 96);

    // Resize controls stretch each to the 40 height less 5 at top and bottom, 30; the kind change
    // before the track bar adds the separator 3: 40 + 40 + 5 + 3 = 88.
    EXPECT_EQ(placement.Bounds[0], QRect(5, 5, 30, 30));
    EXPECT_EQ(placement.Bounds[1], QRect(40, 5, 40, 30));
    EXPECT_EQ(placement.Bounds[2], QRect(88, 5, 10, 30));
}

TEST(PanelListHLayout, ReverseFillRunsRightToLeft)
{
    TPanelListOptions options = Options(QSize(300, 40));
    options.ReverseFill = true;
    const QList<TPanelListItem> items {HItem(0, 30, 10), HItem(100, 40, 10)};
    // Rightmost first: the control further right before stays on the right.
    EXPECT_EQ(Lefts(LayoutPanelHList(options, items, 96)), (QList<int> {219, 254}));

    // With auto width the row moves to the left margin, 5 and 40, and the list shrinks to 85.
    options.AutoSizeW = true;
    const TPanelListPlacement sized = LayoutPanelHList(options, items, 96);
    EXPECT_EQ(Lefts(sized), (QList<int> {5, 40}));
    EXPECT_EQ(sized.Width, 85);
}

TEST(PanelListOrder, TiesKeepChildOrder)
{
    const QList<TPanelListItem> items {Item(10, 1, 1), Item(10, 1, 1), Item(0, 1, 1)};
    // With only the first flag set the order is by top, and the tie at 10 keeps child 0 before 1;
    // with the last flag set the result is the plain child order, whatever the middle flag.
    EXPECT_EQ(PanelListOrder(items, true, false, false), (QList<int> {2, 0, 1}));
    EXPECT_EQ(PanelListOrder(items, true, false, true), (QList<int> {0, 1, 2}));
    EXPECT_EQ(PanelListOrder(items, true, true, true), (QList<int> {0, 1, 2}));
}
