// The hold'em records: what their resets keep, the community-card setter and
// copies.
#include <gtest/gtest.h>

#include "games/dz/DZPlayerInfo.h"
#include "games/dz/DZRoomInfo.h"
#include "support/EngineTest.h"

// Fills the hold'em seat and room records with values, then resets or copies them and reads the
// fields back. The records are used as plain data, so no scene or fixture is needed. The reset
// tests first set values unlike the defaults, so that a cleared field can be told from a kept one.
// The other tests cover the link between a board card and its known mark, refused positions, and
// copies that no longer follow their source.
TEST(DZRecordsTest, SeatResetKeepsGoldWinAndSelf)
{
    DZPlayerInfo p;
    EXPECT_FALSE(p.isSelf());
    EXPECT_EQ(p.getState(), DZ_STATE_EMPTY);
    p.setSeatStatus(9);
    p.setState(DZ_STATE_FOLDED);
    p.setSeatAmount(100.0f);
    p.setSeatField4(4.0f);
    p.setRoundBet(20.0f);
    p.setGold(980.0f);
    p.setSpareValue(3);
    p.setUserId("7");
    p.setNickName("ann");
    p.setAddress("north");
    p.setSpareFloat(1.5f);
    p.setSelf(true);
    p.setShowdownField3(8);
    p.setWin(55.0f);
    p.holeCards[0] = 12;
    p.holeCards[1] = 40;
    p.holeCardFlags[1] = true;

    p.reset();
    EXPECT_EQ(p.getSeatStatus(), 0);
    EXPECT_EQ(p.getState(), 0);
    EXPECT_EQ(p.getSeatField4(), 0.0f);
    EXPECT_EQ(p.getRoundBet(), 0.0f);
    EXPECT_EQ(p.getSpareValue(), 0);
    EXPECT_EQ(p.getUserId(), "");
    EXPECT_EQ(p.getNickName(), "");
    EXPECT_EQ(p.getAddress(), "");
    EXPECT_EQ(p.holeCards[0], 0);
    EXPECT_EQ(p.holeCards[1], 0);
    EXPECT_FALSE(p.holeCardFlags[1]);
    // The previous hand's amounts and the own-seat mark survive.
    EXPECT_EQ(p.getSeatAmount(), 100.0f);
    EXPECT_EQ(p.getGold(), 980.0f);
    EXPECT_EQ(p.getSpareFloat(), 1.5f);
    EXPECT_TRUE(p.isSelf());
    EXPECT_EQ(p.getShowdownField3(), 8);
    EXPECT_EQ(p.getWin(), 55.0f);
}

// Dealer and blind seats return to -1 rather than 0, because 0 is a valid seat number. The turn
// seat, call amount and highest bet are not part of the reset, so code that relies on them
// afterwards sees the old values until they are set again.
TEST(DZRecordsTest, RoomResetKeepsSettingsSeatsAndTurn)
{
    DZRoomInfo r;
    EXPECT_EQ(r.getMySeat(), -1);
    EXPECT_EQ(r.getDealerSeat(), -1);
    EXPECT_EQ(r.getCardType(), DZ_CARD_TYPE_NONE);
    r.setRakeRate(0.05f);
    r.setRoomName("R");
    r.setPot(300.0f);
    r.setPlayerCount(4);
    r.setBaseBet(10.0f);
    r.setMySeat(3);
    r.setResultSign(-1);
    r.setDealerSeat(1);
    r.setSmallBlindSeat(2);
    r.setBigBlindSeat(3);
    r.setTurnSeat(2);
    r.setCallAmount(20.0f);
    r.setMaxBet(500.0f);
    r.setBoardCard(0, 5);
    // The winning mark is written directly, while setBoardCard above also set boardKnown[0]; the
    // reset has to clear all three arrays.
    r.winningBoard[0] = true;

    r.reset();
    EXPECT_EQ(r.getPot(), 0.0f);
    EXPECT_EQ(r.getResultSign(), 0);
    EXPECT_EQ(r.getDealerSeat(), -1);
    EXPECT_EQ(r.getSmallBlindSeat(), -1);
    EXPECT_EQ(r.getBigBlindSeat(), -1);
    EXPECT_EQ(r.boardCards[0], 0);
    EXPECT_FALSE(r.boardKnown[0]);
    EXPECT_FALSE(r.winningBoard[0]);
    EXPECT_EQ(r.getRakeRate(), 0.05f);
    EXPECT_EQ(r.getRoomName(), "R");
    EXPECT_EQ(r.getPlayerCount(), 4);
    EXPECT_EQ(r.getBaseBet(), 10.0f);
    EXPECT_EQ(r.getMySeat(), 3);
    EXPECT_EQ(r.getTurnSeat(), 2);
    EXPECT_EQ(r.getCallAmount(), 20.0f);
    EXPECT_EQ(r.getMaxBet(), 500.0f);
}

TEST(DZRecordsTest, BoardCardZeroKeepsTheKnownMarkAndBadPositionsChangeNothing)
{
    DZRoomInfo r;
    // Card and mark move separately: 0 on an unknown position leaves it unknown, 17 sets both, and
    // a later 0 clears the card but keeps the mark.
    r.setBoardCard(2, 0);
    EXPECT_FALSE(r.boardKnown[2]);
    r.setBoardCard(2, 17);
    EXPECT_EQ(r.boardCards[2], 17);
    EXPECT_TRUE(r.boardKnown[2]);
    r.setBoardCard(2, 0);
    EXPECT_EQ(r.boardCards[2], 0);
    EXPECT_TRUE(r.boardKnown[2]);

    qeltest::LogCapture log;
    // Position 2 is marked known in this snapshot, so the loop also notices a refused call that
    // wipes existing state, not just one that writes 9.
    DZRoomInfo before = r;
    r.setBoardCard(5, 9);
    r.setBoardCard(-1, 9);
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        EXPECT_EQ(r.boardCards[i], before.boardCards[i]);
        EXPECT_EQ(r.boardKnown[i], before.boardKnown[i]);
    }
    EXPECT_TRUE(log.contains("position 5 is out of range"));
    EXPECT_TRUE(log.contains("position -1 is out of range"));
}

TEST(DZRecordsTest, CopiesAreIndependent)
{
    DZPlayerInfo p;
    p.setNickName("ann");
    p.holeCards[0] = 3;
    // The card array is copied by value with the record: p goes on to 4 while the copy keeps 3.
    DZPlayerInfo copy = p;
    p.setNickName("bob");
    p.holeCards[0] = 4;
    EXPECT_EQ(copy.getNickName(), "ann");
    EXPECT_EQ(copy.holeCards[0], 3);

    DZRoomInfo r;
    r.setRoomName("R");
    r.setBoardCard(0, 7);
    DZRoomInfo roomCopy(r);
    r.setRoomName("S");
    r.setBoardCard(0, 8);
    EXPECT_EQ(roomCopy.getRoomName(), "R");
    EXPECT_EQ(roomCopy.boardCards[0], 7);
}
