// SPDX-License-Identifier: MIT
#include "controls/GUIPanel.h"
#include "controls/GUIPanelHList.h"
#include "controls/GUIPanelVList.h"
#include "controls/PanelListControl.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include "support/QtWait.h"

namespace {

// A label of a fixed size, so that the expected positions do not depend on the font. It starts
// beyond the controls already placed, so that a list ordered by position puts it last.
QLabel *FixedLabel(QWidget *parent, int width, int height, int tag = 0)
{
    auto *label = new QLabel(QStringLiteral("x"), parent);
    // Auto size is switched off before the geometry is set, so the label keeps the width and
    // height passed in rather than a size taken from its text.
    SetLabelAutoSize(label, false);
    label->setGeometry(1000, 1000, width, height);
    SetControlTag(label, tag);
    return label;
}

// Lists defer some layout passes as posted events, so tests call this before reading positions
// that only a deferred pass sets.
void ProcessPosted()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

// The tag defaults to 0 and takes negative values. Labels auto size until told not to. Alignment
// margins are an optional value that stays empty until one is set.
TEST(PanelListControl, TagAndAutoSizeDefaults)
{
    QWidget widget;
    QLabel label;
    EXPECT_EQ(ControlTag(&widget), 0);
    SetControlTag(&widget, -7);
    EXPECT_EQ(ControlTag(&widget), -7);
    EXPECT_TRUE(LabelAutoSize(&label));
    SetLabelAutoSize(&label, false);
    EXPECT_FALSE(LabelAutoSize(&label));
    EXPECT_FALSE(ControlAlignMargins(&widget).has_value());
    SetControlAlignMargins(&widget, QMargins(1, 2, 3, 4));
    EXPECT_EQ(ControlAlignMargins(&widget), QMargins(1, 2, 3, 4));
}

// A new list is 185 by 41. With a margin of 5 around and between controls, the 15-high labels land
// at 5 and 5 + 15 + 5 = 25, and the height is 25 + 15 + 5 = 45. The hidden label takes no space
// and is not counted.
TEST(GUIPanelVList, StacksVisibleLabelsAndSizesItsHeight)
{
    TGUIPanelVList list;
    EXPECT_EQ(list.size(), QSize(185, 41));
    list.SetAutoSizeH(true);
    QLabel *first = FixedLabel(&list, 50, 15);
    QLabel *second = FixedLabel(&list, 50, 15);
    QLabel *hidden = FixedLabel(&list, 50, 15);
    hidden->hide();
    ProcessPosted();

    EXPECT_EQ(first->y(), 5);
    EXPECT_EQ(second->y(), 25);
    EXPECT_EQ(list.height(), 45);
    EXPECT_EQ(list.GetVisibleControlCount(), 2);
    // With false this gives the top of the lowest visible control. With true it gives that
    // control's bottom: 25 + 15 = 40.
    EXPECT_EQ(list.GetBottomControlTop(false), 25);
    EXPECT_EQ(list.GetBottomControlTop(true), 40);

    // The list's own alignment margins above and below count into its height.
    list.SetMargins(QMargins(0, 2, 0, 3));
    list.SetAlignWithMargins(true);
    // 45 plus 2 above and 3 below gives 50.
    EXPECT_EQ(list.height(), 50);

    // Showing a control reflows the list at once, with no posted events processed: it goes to 25 +
    // 15 + 5 = 45, and the height becomes 45 + 15 + 5 + 2 + 3 = 70.
    hidden->show();
    EXPECT_EQ(hidden->y(), 45);
    EXPECT_EQ(list.height(), 70);
}

// With sorting by tags, the tags decide the order and positions are ignored, even though the moves
// put the controls in another order. The tags 1, 2 and 3 stack at 5, 20 and 35, each label being
// 10 high with a gap of 5.
TEST(GUIPanelVList, SortsByTagAndFollowsTagChanges)
{
    TGUIPanelVList list;
    list.SetSortByTags(true);
    QLabel *two = FixedLabel(&list, 50, 10, 2);
    QLabel *one = FixedLabel(&list, 50, 10, 1);
    QLabel *three = FixedLabel(&list, 50, 10, 3);
    two->move(0, 90);
    three->move(0, 0);
    ProcessPosted();
    EXPECT_EQ(one->y(), 5);
    EXPECT_EQ(two->y(), 20);
    EXPECT_EQ(three->y(), 35);

    // Changing a tag reflows the list right away: tag 4 now sorts last.
    SetControlTag(one, 4);
    EXPECT_EQ(two->y(), 5);
    EXPECT_EQ(three->y(), 20);
    EXPECT_EQ(one->y(), 35);

    // A tag changed inside an update takes effect at its end.
    list.BeginUpdate();
    SetControlTag(one, 0);
    list.EndUpdate();
    EXPECT_EQ(one->y(), 5);
}

// The separator margin is only added where the kind of control changes. Two labels are 5 apart, 25
// = 5 + 15 + 5, but the slider sits at 25 + 15 + 5 + 3 = 48. AdjustControls(true) lays out at
// once, without waiting for posted events.
TEST(GUIPanelVList, SeparatorBetweenDifferentKindsOfControl)
{
    TGUIPanelVList list;
    list.SetMarginSeparator(3);
    QLabel *first = FixedLabel(&list, 50, 15);
    QLabel *second = FixedLabel(&list, 50, 15);
    auto *slider = new QSlider(Qt::Horizontal, &list);
    slider->setGeometry(0, 1000, 50, 20);
    list.AdjustControls(true);
    EXPECT_EQ(first->y(), 5);
    EXPECT_EQ(second->y(), 25);
    EXPECT_EQ(slider->y(), 48);
}

// The inner list is 5 + 10 + 5 + 10 + 5 = 35 high, so the outer label sits at 5 + 35 + 5 = 45 and
// the outer list is 45 + 10 + 5 = 60 high.
TEST(GUIPanelVList, HidingInANestedListReflowsBothLists)
{
    TGUIPanelVList outer;
    outer.SetAutoSizeH(true);
    auto *inner = new TGUIPanelVList(&outer);
    inner->SetAutoSizeH(true);
    QLabel *a = FixedLabel(inner, 50, 10);
    QLabel *b = FixedLabel(inner, 50, 10);
    QLabel *below = FixedLabel(&outer, 50, 10);
    ProcessPosted();
    ASSERT_EQ(inner->height(), 35);
    ASSERT_EQ(below->y(), 45);
    ASSERT_EQ(outer.height(), 60);

    // Hiding a child reflows its own list at once (20 = 5 + 10 + 5), while the outer list is only
    // marked dirty. It catches up when the posted events run: 5 + 20 + 5 = 30, and the height
    // becomes 45.
    a->hide();
    EXPECT_EQ(b->y(), 5);
    EXPECT_EQ(inner->height(), 20);
    EXPECT_TRUE(outer.AdjustDirty());
    ProcessPosted();
    EXPECT_EQ(below->y(), 30);
    EXPECT_EQ(outer.height(), 45);
}

// Here the window is shown, so the label's new height arrives through the event loop. The test
// waits for it, then for the outer label to move down by the same amount.
TEST(GUIPanelVList, ShownNestedListsFollowALabelsText)
{
    QWidget window;
    auto *outer = new TGUIPanelVList(&window);
    outer->SetAutoSizeH(true);
    auto *inner = new TGUIPanelVList(outer);
    inner->SetAutoSizeH(true);
    auto *label = new QLabel(QStringLiteral("one"), inner);
    auto *below = FixedLabel(outer, 50, 10);
    window.show();
    ProcessPosted();
    const int oneLine = label->height();
    const int belowBefore = below->y();

    label->setText(QStringLiteral("one\ntwo\nthree"));
    ASSERT_TRUE(WaitUntil([&] { return label->height() > oneLine; }));
    EXPECT_TRUE(WaitUntil([&] { return below->y() == belowBefore + label->height() - oneLine; }));

    // A shown control that goes away takes its space with it.
    const int innerTop = inner->y();
    // Deleting the inner list moves the control below it up to where the inner list began.
    delete inner;
    EXPECT_TRUE(WaitUntil([&] { return below->y() == innerTop; }));
}

// Both orderings are run. After MarkAdjustDirty, the first AdjustControls(false) lays out and
// clears the mark, so the second call and the posted events add no signal. AdjustControls(true)
// lays out and signals even when nothing changed.
TEST(GUIPanelVList, UnchangedListLaysOutOnce)
{
    for (bool sortByTags : {false, true}) {
        TGUIPanelVList list;
        list.SetSortByTags(sortByTags);
        FixedLabel(&list, 50, 10, 1);
        FixedLabel(&list, 50, 10, 2);
        ProcessPosted();
        QSignalSpy spy(&list, &TCustomGUIPanelList::ControlsAdjusted);
        list.MarkAdjustDirty();
        list.AdjustControls(false);
        list.AdjustControls(false);
        ProcessPosted();
        EXPECT_EQ(spy.count(), 1) << sortByTags;
        list.AdjustControls(true);
        EXPECT_EQ(spy.count(), 2) << sortByTags;
    }
}

// Updates nest: only the outermost EndUpdate lays out. It does so at once, and only once for all
// the margin changes, with no pass left over for the posted events.
TEST(GUIPanelVList, MarginChangesInsideAnUpdateLayOutOnceAtTheEnd)
{
    TGUIPanelVList list;
    QLabel *label = FixedLabel(&list, 50, 10);
    ProcessPosted();
    QSignalSpy spy(&list, &TCustomGUIPanelList::ControlsAdjusted);

    list.BeginUpdate();
    list.BeginUpdate();
    list.SetMarginTop(8);
    list.SetMarginLeft(9);
    list.SetMarginVertical(2);
    list.SetMarginSeparator(1);
    list.SetExtraLabelMargin(4);
    list.EndUpdate();
    ProcessPosted();
    EXPECT_EQ(spy.count(), 0);
    list.EndUpdate();
    EXPECT_EQ(spy.count(), 1);
    // The label's x is the left margin plus the extra label margin, 9 + 4 = 13; its y is the top
    // margin, 8.
    EXPECT_EQ(label->pos(), QPoint(13, 8));
    ProcessPosted();
    EXPECT_EQ(spy.count(), 1);
}

// Resizing controls stretches the label to the list's width minus a margin of 5 on each side, 200
// - 10 = 190. Its height is raised to at least one line of its font, even though auto size is off
// and it was set to 2.
TEST(GUIPanelVList, ResizeControlsStretchesLabelsToOneLineAtLeast)
{
    TGUIPanelVList list;
    list.resize(200, 100);
    auto *label = new QLabel(QStringLiteral("text"), &list);
    label->resize(30, 2);
    SetLabelAutoSize(label, false);
    list.show();
    list.SetResizeControls(true);
    const int lineHeight = list.SingleLineLabelHeight(label->font());
    EXPECT_GT(lineHeight, 2);
    EXPECT_EQ(label->geometry(), QRect(5, 5, 190, lineHeight));

    // The width follows the list's.
    list.resize(300, 100);
    EXPECT_EQ(label->width(), 290);
}

// In a vertical list, width auto size and resizing controls exclude each other, and the later
// setting wins. Alignment vetoes auto size along a stretched side: alClient refuses both, and
// alTop refuses only the width.
TEST(GUIPanelVList, SettingRules)
{
    TGUIPanelVList list;
    list.SetResizeControls(true);
    list.SetAutoSizeW(true);
    EXPECT_TRUE(list.AutoSizeW());
    EXPECT_FALSE(list.ResizeControls());
    list.SetResizeControls(true);
    EXPECT_FALSE(list.AutoSizeW());

    list.SetAutoSizeH(true);
    list.SetAlign(TGUIPanel::alClient);
    EXPECT_FALSE(list.AutoSizeH());
    list.SetAutoSizeW(true);
    list.SetAutoSizeH(true);
    EXPECT_FALSE(list.AutoSizeW());
    EXPECT_FALSE(list.AutoSizeH());

    list.SetAlign(TGUIPanel::alTop);
    list.SetAutoSizeW(true);
    list.SetAutoSizeH(true);
    EXPECT_FALSE(list.AutoSizeW());
    EXPECT_TRUE(list.AutoSizeH());

    // In a horizontal list, turning on resizing controls clears height auto size. After alLeft,
    // width auto size takes effect while height auto size stays off.
    TGUIPanelHList hlist;
    hlist.SetAutoSizeH(true);
    hlist.SetResizeControls(true);
    EXPECT_FALSE(hlist.AutoSizeH());
    hlist.SetAlign(TGUIPanel::alLeft);
    hlist.SetAutoSizeW(true);
    hlist.SetAutoSizeH(true);
    EXPECT_TRUE(hlist.AutoSizeW());
    EXPECT_FALSE(hlist.AutoSizeH());
}

// Controls are indexed in creation order. The average width is (40 + 60) / 2 = 50.
TEST(GUIPanelVList, ChildListOrderAndAdditions)
{
    TGUIPanelVList list;
    QLabel *a = FixedLabel(&list, 40, 10);
    QLabel *b = FixedLabel(&list, 60, 10);
    EXPECT_EQ(list.GetControlIndex(b), 1);
    EXPECT_DOUBLE_EQ(list.GetAverageControlWidth(), 50.0);

    // Equal positions keep the child order, so moving a child in the list reorders it.
    list.SetControlIndex(b, 0);
    // Index 5 is past the end of a two-item list and leaves b where it is. A null control is
    // ignored.
    list.SetControlIndex(b, 5);
    list.SetControlIndex(nullptr, 0);
    EXPECT_EQ(list.GetControlIndex(b), 0);
    ProcessPosted();
    a->move(0, 0);
    b->move(0, 0);
    list.AdjustControls(true);
    EXPECT_EQ(b->y(), 5);
    EXPECT_EQ(a->y(), 20);

    // A deleted control leaves the list, and the list reflows at once, so the average becomes a's
    // 40.
    delete b;
    EXPECT_EQ(list.ControlList().size(), 1);
    EXPECT_EQ(a->y(), 5);
    EXPECT_EQ(list.GetAverageControlWidth(), 40.0);

    // A control nobody sized starts at its preferred size.
    auto *slider = new QSlider(Qt::Horizontal, &list);
    slider->move(0, 1000);
    ProcessPosted();
    EXPECT_EQ(slider->size(), slider->sizeHint());
    // The slider stacks at 5 + 10 + 5 = 20.
    EXPECT_EQ(slider->y(), 20);
}

// Controls run left to right with a gap of 5: the first at 5, the next at 5 + 30 + 5 = 40. The
// width is 40 + 40 + 5 = 85 and the height is 5 + 20 + 5 = 30. The shorter label is centred: (30 -
// 10) / 2 = 10.
TEST(GUIPanelHList, CentresAndSizesToItsControls)
{
    TGUIPanelHList list;
    list.SetAutoSizeW(true);
    list.SetAutoSizeH(true);
    QLabel *small = FixedLabel(&list, 30, 10);
    QLabel *tall = FixedLabel(&list, 40, 20);
    ProcessPosted();
    EXPECT_EQ(small->geometry(), QRect(5, 10, 30, 10));
    EXPECT_EQ(tall->geometry(), QRect(40, 5, 40, 20));
    EXPECT_EQ(list.size(), QSize(85, 30));

    // Hiding the tall label shrinks the list at once, to 5 + 30 + 5 = 40 by 5 + 10 + 5 = 20.
    tall->hide();
    EXPECT_EQ(list.size(), QSize(40, 20));
}

// Auto sizing shifts the children so the leftmost and topmost start at 0. Here that is by (10,
// 20), so b goes from (50, 40) to (40, 20). The panel then wraps them: 60 - 10 = 50 wide and 50 -
// 20 = 30 high.
TEST(GUIPanel, AutoSizeWrapsTheChildren)
{
    TGUIPanel panel;
    auto *a = new QWidget(&panel);
    a->setGeometry(10, 20, 30, 10);
    auto *b = new QWidget(&panel);
    b->setGeometry(50, 40, 10, 10);
    panel.SetAutoSizeW(true);
    panel.SetAutoSizeH(true);
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_EQ(b->pos(), QPoint(40, 20));
    EXPECT_EQ(panel.size(), QSize(50, 30));

    // Top alignment stretches the width, so only the height wraps. The child moves up by 20 but
    // keeps its x, and the width stays at the default 185.
    TGUIPanel stretched;
    stretched.SetAlign(TGUIPanel::alTop);
    auto *c = new QWidget(&stretched);
    c->setGeometry(10, 20, 30, 10);
    stretched.SetAutoSizeW(true);
    stretched.SetAutoSizeH(true);
    EXPECT_FALSE(stretched.AutoSizeW());
    EXPECT_EQ(c->pos(), QPoint(10, 0));
    EXPECT_EQ(stretched.size(), QSize(185, 10));
}
