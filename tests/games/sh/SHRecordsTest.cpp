// The showhand records: what their resets keep and copies.
#include <gtest/gtest.h>

#include "games/sh/SHPlayerInfo.h"
#include "games/sh/SHRoomInfo.h"

// Every field gets a value other than its cleared one first, so a field that reset() skips can be
// told from one it clears.
TEST(SHRecordsTest, SeatResetKeepsTheLastHandsWins)
{
    SHPlayerInfo p;
    p.setCardCount(5);
    p.setSeatStatus(9);
    p.setState(SH_STATE_FOLDED);
    p.setSeatAmount(100.0f);
    p.setRoundBet(20.0f);
    p.setTotalBet(40.0f);
    p.setGold(980.0f);
    p.setSpareValue(3);
    p.setUserId("7");
    p.setNickName("ann");
    p.setAddress("north");
    p.setResultWin(-40.0f);
    p.setSelf(true);
    p.setShowdownField2(2);
    p.setShowdownField3(3);
    p.setWin(55.0f);
    // The slots hold 1 up to SH_MAX_CARDS, none of them 0, so a reset that stops short of the last
    // card fails the loop below.
    for (int i = 0; i < SH_MAX_CARDS; ++i) {
        p.cards[i] = i + 1;
    }

    p.reset();
    EXPECT_EQ(p.getCardCount(), 0);
    EXPECT_EQ(p.getSeatStatus(), 0);
    EXPECT_EQ(p.getState(), 0);
    EXPECT_EQ(p.getSeatAmount(), 0.0f);
    EXPECT_EQ(p.getRoundBet(), 0.0f);
    EXPECT_EQ(p.getTotalBet(), 0.0f);
    EXPECT_EQ(p.getGold(), 0.0f);
    EXPECT_EQ(p.getSpareValue(), 0);
    EXPECT_FALSE(p.isSelf());
    EXPECT_EQ(p.getUserId(), "");
    EXPECT_EQ(p.getNickName(), "");
    EXPECT_EQ(p.getAddress(), "");
    for (int card : p.cards) {
        EXPECT_EQ(card, 0);
    }
    // These four outlive the reset: a win of 55 set before it still reads 55 after it.
    EXPECT_EQ(p.getResultWin(), -40.0f);
    EXPECT_EQ(p.getShowdownField2(), 2);
    EXPECT_EQ(p.getShowdownField3(), 3);
    EXPECT_EQ(p.getWin(), 55.0f);

    // Since reset() leaves the wins alone, their zero start has to come from construction, which
    // only a new record can show.
    SHPlayerInfo fresh;
    EXPECT_EQ(fresh.getResultWin(), 0.0f);
    EXPECT_EQ(fresh.getWin(), 0.0f);
}

TEST(SHRecordsTest, RoomResetKeepsSettingsAndTheTurn)
{
    SHRoomInfo r;
    // Seats count from 0, so an unset seat is -1 and not 0.
    EXPECT_EQ(r.getMySeat(), -1);
    EXPECT_EQ(r.getTopCardIndex(), 1);
    EXPECT_EQ(r.getSpareSeat2(), -1);
    EXPECT_EQ(r.getBestCardType(), SH_CARD_TYPE_NONE);
    r.setPot(90.0f);
    r.setRoomName("R");
    r.setBaseBet(10.0f);
    r.setTableLimit(1000.0f);
    r.setPlayerCount(3);
    r.setMySeat(2);
    r.setSpareSeat1(4);
    r.setTopCardIndex(4);
    r.setFirstSeat(2);
    r.setBetLimit(70.0f);
    r.boardCards[1] = 5;
    r.boardFlagsA[1] = true;
    r.boardFlagsB[4] = true;

    r.reset();
    // Cleared here means back to the starting value, which is not zero throughout: the spare seat
    // goes from 4 to -1 and the top card index from 4 to 1.
    EXPECT_EQ(r.getPot(), 0.0f);
    EXPECT_EQ(r.getSpareSeat1(), -1);
    EXPECT_EQ(r.getTopCardIndex(), 1);
    EXPECT_EQ(r.boardCards[1], 0);
    EXPECT_FALSE(r.boardFlagsA[1]);
    EXPECT_FALSE(r.boardFlagsB[4]);
    EXPECT_EQ(r.getRoomName(), "R");
    EXPECT_EQ(r.getBaseBet(), 10.0f);
    EXPECT_EQ(r.getTableLimit(), 1000.0f);
    EXPECT_EQ(r.getPlayerCount(), 3);
    EXPECT_EQ(r.getMySeat(), 2);
    EXPECT_EQ(r.getFirstSeat(), 2);
    EXPECT_EQ(r.getBetLimit(), 70.0f);

    // Renaming the source after the copy shows that the two records don't share the name.
    SHRoomInfo copy(r);
    r.setRoomName("S");
    EXPECT_EQ(copy.getRoomName(), "R");
}
