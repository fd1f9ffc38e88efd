// SPDX-License-Identifier: MIT
#include "editor/EditorWindowFrame.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(TWindowFrameZone zone, std::ostream *os)
{
    static const char *const names[] = {"None", "Client", "Left", "Right", "Top", "Bottom",
        "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
    *os << names[static_cast<int>(zone)];
}

namespace {

using enum TWindowFrameZone;

TEST(EditorWindowFrame, GripWidthScalesWithPpiAndNeverVanishes)
{
    struct Case
    {
        int Ppi;
        int Grip;
    };
    const Case cases[] = {
        {96, 8},
        {120, 10},
        {144, 12},
        {192, 16},
        {114, 10}, // 9.5 rounds away from zero
        {101, 8}, // 8.42 rounds down
        {6, 1}, // 0.5 rounds up to 1
        {5, 1}, // 0.42 rounds to 0, kept at 1
        {0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TEditorWindowFrame::GripWidth(c.Ppi), c.Grip) << "ppi " << c.Ppi;
}

TEST(EditorWindowFrame, ZoneAtEveryEdgeAndCorner)
{
    // An 800 x 600 client area at 96 PPI: the grip covers x 0..7 and 792..799, y 0..7 and 592..599.
    const QSize client(800, 600);
    struct Case
    {
        QPoint Point;
        TWindowFrameZone Zone;
    };
    const Case cases[] = {
        {{400, 300}, Client},
        {{8, 8}, Client},
        {{791, 591}, Client},
        {{0, 300}, Left},
        {{7, 300}, Left},
        {{799, 300}, Right},
        {{792, 300}, Right},
        {{400, 0}, Top},
        {{400, 7}, Top},
        {{400, 599}, Bottom},
        {{400, 592}, Bottom},
        {{0, 0}, TopLeft},
        {{7, 7}, TopLeft},
        {{799, 0}, TopRight},
        {{792, 7}, TopRight},
        {{0, 599}, BottomLeft},
        {{7, 592}, BottomLeft},
        {{799, 599}, BottomRight},
        {{792, 592}, BottomRight},
        {{8, 0}, Top},
        {{0, 8}, Left},
        {{-1, 300}, None},
        {{800, 300}, None},
        {{400, 600}, None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TEditorWindowFrame::ZoneAt(c.Point, client, 96, false), c.Zone)
            << c.Point.x() << "," << c.Point.y();
    }
}

TEST(EditorWindowFrame, ZoneAtFollowsThePpiAndTheMaximisedState)
{
    const QSize client(800, 600);
    // At 192 PPI the grip is 16 pixels wide.
    EXPECT_EQ(TEditorWindowFrame::ZoneAt({15, 300}, client, 192, false), Left);
    EXPECT_EQ(TEditorWindowFrame::ZoneAt({16, 300}, client, 192, false), Client);
    EXPECT_EQ(TEditorWindowFrame::ZoneAt({784, 584}, client, 192, false), BottomRight);
    EXPECT_EQ(TEditorWindowFrame::ZoneAt({783, 300}, client, 192, false), Client);
    // A maximised window has no sizing areas, not even in the corners.
    for (QPoint p : {QPoint(0, 0), QPoint(0, 300), QPoint(799, 599), QPoint(400, 0)})
        EXPECT_EQ(TEditorWindowFrame::ZoneAt(p, client, 96, true), Client) << p.x() << "," << p.y();
    EXPECT_EQ(TEditorWindowFrame::ZoneAt({800, 0}, client, 96, true), None);
}

TEST(EditorWindowFrame, InitialSize)
{
    // Title panel 40 and footer 30 high throughout, so the height wants screenshot + 470.
    const QSize fullHd(1920, 1080);
    const QSize narrow(1800, 1000);
    struct Case
    {
        const char *Name;
        QSize Screenshot;
        TEditorScreens Screens;
        QSize Minimum;
        QSize Size;
    };
    const Case cases[] = {
        // Available 1870 x 1030: 600 + 400 = 1000, and 1320 still fits, so 320 more.
        {"small shot gets the extra width", {600, 300}, {fullHd, fullHd, fullHd}, {700, 500},
            {1320, 770}},
        // 1149 + 400 + 320 = 1869 < 1870: just fits.
        {"extra width just fits", {1149, 300}, {fullHd, fullHd, fullHd}, {700, 500}, {1869, 770}},
        // 1150 + 400 + 320 = 1870 is not below 1870: no extra.
        {"extra width just misses", {1150, 300}, {fullHd, fullHd, fullHd}, {700, 500}, {1550, 770}},
        // 1470 + 400 = 1870 is not larger than the available width: kept as it is.
        {"base width equals available", {1470, 300}, {fullHd, fullHd, fullHd}, {700, 500},
            {1870, 770}},
        {"base width cut to available", {1471, 300}, {fullHd, fullHd, fullHd}, {700, 500},
            {1870, 770}},
        // 560 + 470 = 1030 exactly fills the available height; 561 is cut.
        {"height fills available", {600, 560}, {fullHd, fullHd, fullHd}, {700, 500}, {1320, 1030}},
        {"height cut to available", {600, 561}, {fullHd, fullHd, fullHd}, {700, 500}, {1320, 1030}},
        {"full screen shot", {1920, 1080}, {fullHd, fullHd, fullHd}, {700, 500}, {1870, 1030}},
        // The smallest of the desktop and both monitors wins, per dimension.
        {"editor monitor smallest", {3000, 2000}, {{5760, 2160}, {1280, 720}, fullHd}, {700, 500},
            {1230, 670}},
        {"main monitor smallest", {3000, 2000}, {{5760, 2160}, {3840, 2160}, {1600, 900}},
            {500, 400}, {1550, 850}},
        {"desktop smallest", {3000, 2000}, {{1400, 800}, fullHd, fullHd}, {700, 500}, {1350, 750}},
        // The main window's monitor alone decides the minimum: 1800 is not wider than 1800.
        {"main monitor 1800 wide", {10, 10}, {fullHd, fullHd, narrow}, {500, 400}, {730, 480}},
        {"main monitor 1801 wide", {10, 10}, {fullHd, fullHd, {1801, 1000}}, {700, 500},
            {730, 500}},
        {"editor monitor wide, main narrow", {10, 10}, {{3720, 1080}, fullHd, narrow}, {500, 400},
            {730, 480}},
        // A tiny screen: the size never goes below the minimum the window enforces.
        {"tiny screen", {150, 100}, {{640, 480}, {640, 480}, {640, 480}}, {500, 400}, {550, 430}},
        {"smaller than the minimum", {100, 100}, {{520, 400}, {520, 400}, {520, 400}}, {500, 400},
            {500, 400}},
    };
    for (const Case &c : cases) {
        const TEditorInitialSize size
            = TEditorWindowFrame::InitialSize(c.Screenshot, 40, 30, c.Screens);
        EXPECT_EQ(size.Minimum, c.Minimum) << c.Name;
        EXPECT_EQ(size.Size, c.Size) << c.Name;
    }
}

} // namespace
