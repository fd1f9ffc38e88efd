// SPDX-License-Identifier: MIT
#include "foundation/RequestIds.h"

#include <QSet>

#include <future>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each Next returns the value after the last one handed out, read as a signed int. From 0x7FFFFFFE
// the run crosses into the negative range without a gap. From 0xFFFFFFFE it gives 0xFFFFFFFF,
// which reads as -1, then skips 0 and goes on with 1 and 2.
TEST(RequestIdsTest, CountsOnAndSkipsZeroWhenItWraps)
{
    struct TCase
    {
        std::uint32_t Last;
        std::vector<int> Expected;
    };
    for (const TCase &c : {
             TCase {0, {1, 2, 3}},
             TCase {0x7FFFFFFE, {0x7FFFFFFF, int(0x80000000u), int(0x80000001u)}},
             TCase {0xFFFFFFFE, {-1, 1, 2}},
         }) {
        SCOPED_TRACE(c.Last);
        TRequestIdCounter counter(c.Last);
        std::vector<int> ids;
        for (size_t i = 0; i < c.Expected.size(); ++i)
            ids.push_back(counter.Next());
        EXPECT_EQ(ids, c.Expected);
    }
}

TEST(RequestIdsTest, ThreadsNeverShareAnIdNorGetZero)
{
    // The four threads take 4000 ids from 256 below the top, so they pass the wrap point and the
    // zero skip runs under contention.
    TRequestIdCounter counter(0xFFFFFF00u); // wraps while the threads run
    std::vector<std::future<std::vector<int>>> threads;
    for (int t = 0; t < 4; ++t)
        threads.push_back(std::async(std::launch::async, [&counter] {
            std::vector<int> ids;
            for (int i = 0; i < 1000; ++i)
                ids.push_back(counter.Next());
            return ids;
        }));
    QSet<int> seen;
    for (auto &thread : threads)
        for (const int id : thread.get()) {
            EXPECT_NE(id, 0);
            // A repeat here means two concurrent Next calls received the same counter value.
            EXPECT_FALSE(seen.contains(id)) << id;
            seen.insert(id);
        }
}

TEST(RequestIdsTest, ProcessWideCounterGivesNewIds)
{
    const int first = NextRequestID();
    const int second = NextRequestID();
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
}

} // namespace
