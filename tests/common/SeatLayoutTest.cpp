/*
 * Checks the mapping between table seats and screen views for five seats, in both directions, with
 * view 0 as the player's own.
 */
#include <gtest/gtest.h>

#include "common/SeatLayout.h"

TEST(SeatLayoutTest, OwnSeatIsAtTheBottomAndTheRestFollowRoundTheTable)
{
    // own seat 3: seats 3,4,0,1,2 at views 0..4
    const int expected[5] = {2, 3, 4, 0, 1};
    // With own seat 3, seat 0 is two places on, (0 - 3 + 5) % 5 = 2.
    for (int seat = 0; seat < 5; ++seat) {
        EXPECT_EQ(SeatLayout::seatToView(seat, 3), expected[seat]);
        EXPECT_EQ(SeatLayout::viewToSeat(expected[seat], 3), seat);
    }
}

TEST(SeatLayoutTest, SeatsOutsideTheTableHaveNoView)
{
    EXPECT_EQ(SeatLayout::seatToView(5, 0), -1);
    EXPECT_EQ(SeatLayout::seatToView(-1, 0), -1);
    EXPECT_EQ(SeatLayout::seatToView(2, -1), -1);
    EXPECT_EQ(SeatLayout::viewToSeat(7, 1), -1);
}
