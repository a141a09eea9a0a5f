// The poker result list: the own row first, the others by win.
#include <gtest/gtest.h>

#include <vector>

#include "games/shared/PokerResultList.h"

TEST(PokerResultListTest, OwnRowFirstThenTheOthersLargestWinFirst)
{
    PokerResultList rows;
    rows.add(0, 10, 1.0f, false);
    rows.add(1, 11, 3.0f, false);
    // The own row has the lowest win and is added third, so only its flag can put it first.
    rows.add(2, 12, -8.0f, true);
    rows.add(3, 13, 3.0f, false);
    rows.add(4, 14, 7.0f, false);
    rows.sortByWin();
    EXPECT_TRUE(rows.hasOwnRow());
    // Seats 1 and 3 tie at 3.0 and keep the order in which they were added. Seats, ids and wins
    // must move together: seat 4 stays with id 14 and win 7.0.
    EXPECT_EQ(rows.seats, (std::vector<int>{2, 4, 1, 3, 0}));
    EXPECT_EQ(rows.userIds, (std::vector<int>{12, 14, 11, 13, 10}));
    EXPECT_EQ(rows.wins, (std::vector<float>{-8.0f, 7.0f, 3.0f, 3.0f, 1.0f}));
}

TEST(PokerResultListTest, WithoutAnOwnRowEveryRowIsOrdered)
{
    PokerResultList rows;
    rows.add(0, 10, -5.0f, false);
    rows.add(1, 11, 2.0f, false);
    rows.add(2, 12, 2.0f, false);
    rows.sortByWin();
    EXPECT_FALSE(rows.hasOwnRow());
    EXPECT_EQ(rows.seats, (std::vector<int>{1, 2, 0}));

    PokerResultList empty;
    empty.sortByWin();
    EXPECT_EQ(empty.size(), 0u);
    PokerResultList own;
    // A lone own row leaves nothing behind it to order.
    own.add(3, 9, 0.0f, true);
    own.sortByWin();
    EXPECT_EQ(own.seats, std::vector<int>{3});
}
