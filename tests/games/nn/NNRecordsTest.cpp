// The seated niuniu records (defaults, reset, copies) and the game's tables.
#include <gtest/gtest.h>

#include <string>

#include "games/nn/NNPlayerInfo.h"
#include "games/nn/NNRoomInfo.h"
#include "games/nn/NNTables.h"

// The reset clears the shared seat fields, the self and opened flags and the cards, while the
// winner flag, the still-to-bet flag, the win amount, the hand type and the extra value stay.
// Every field first gets a value other than its default, so a field that is cleared can be told
// from one that was never set.
TEST(NNRecordsTest, SeatResetKeepsTheLastRoundsHandAndResult)
{
    NNPlayerInfo p;
    EXPECT_FALSE(p.isWinner() || p.isStillToBet() || p.isSelf() || p.isOpened());
    EXPECT_EQ(p.getWinAmount(), 0.0f);
    EXPECT_EQ(p.getCardType(), 0);
    EXPECT_EQ(p.getHandExtra(), 0);

    p.setSeatStatus(1);
    p.setState(1);
    p.setSeatAmount(2);
    p.setRoundBet(3);
    p.setGold(4);
    p.setOccupancy(5);
    p.setUserId("u");
    p.setNickName("n");
    p.setAddress("a");
    p.setSelf(true);
    p.setOpened(true);
    for (int k = 0; k < NN_HAND_CARDS; ++k) {
        p.cards[k] = 10 + k;
    }
    p.setWinner(true);
    p.setStillToBet(true);
    p.setWinAmount(-6);
    p.setCardType(NN_CARD_TYPE_NIUNIU);
    p.setHandExtra(7);

    // Taken before the reset, so the last two checks prove that clearing p does not reach the
    // copy. Its fifth card is 10 + 4 = 14.
    const NNPlayerInfo copy = p;
    GrabTablePlayerInfo& base = p;
    base.reset(); // the game's reset, also through the shared base
    // The values summed here were all positive (1 + 1 + 5 = 7), so leaving any one of them set
    // would give a sum above 0.
    EXPECT_EQ(p.getSeatStatus() + p.getState() + p.getOccupancy(), 0);
    EXPECT_EQ(p.getSeatAmount() + p.getRoundBet() + p.getGold(), 0.0f);
    EXPECT_EQ(p.getUserId() + p.getNickName() + p.getAddress(), "");
    EXPECT_FALSE(p.isSelf() || p.isOpened());
    for (int k = 0; k < NN_HAND_CARDS; ++k) {
        EXPECT_EQ(p.cards[k], 0) << k;
    }
    EXPECT_TRUE(p.isWinner());
    EXPECT_TRUE(p.isStillToBet());
    EXPECT_EQ(p.getWinAmount(), -6.0f);
    EXPECT_EQ(p.getCardType(), NN_CARD_TYPE_NIUNIU);
    EXPECT_EQ(p.getHandExtra(), 7);

    EXPECT_EQ(copy.getNickName(), "n");
    EXPECT_EQ(copy.cards[4], 14);
}

TEST(NNRecordsTest, NewRoomHasTheDefaultRakeNoBankerAndBetValuesOfOne)
{
    NNRoomInfo r;
    EXPECT_EQ(r.getRakeRate(), 0.1f);
    EXPECT_EQ(r.getBankerSeat(), -1);
    for (float v : r.betValues) {
        EXPECT_EQ(v, 1.0f);
    }
    EXPECT_EQ(r.getPlayerCount(), 0);
    EXPECT_EQ(r.getMySeat(), 0);
    EXPECT_EQ(r.getRoomName() + r.getSpareText() + r.getMyUserId(), "");

    r.setRoomName("room");
    r.betValues[2] = 5.0f;
    const NNRoomInfo copy = r;
    r.setRoomName("other");
    EXPECT_EQ(copy.getRoomName(), "room");
    EXPECT_EQ(copy.betValues[2], 5.0f);
}

TEST(NNRecordsTest, HandTypeTables)
{
    EXPECT_STREQ(NNCardTypeImage(1), "Niuniu/niuniu_niu_01.png");
    EXPECT_STREQ(NNCardTypeImage(9), "Niuniu/niuniu_niu_09.png");
    EXPECT_STREQ(NNCardTypeImage(10), "Niuniu/niuniu_niu.png");
    EXPECT_STREQ(NNCardTypeImage(11), "Niuniu/niuniu_jinniu.png");
    EXPECT_STREQ(NNCardTypeName(0), "无牛");
    EXPECT_STREQ(NNCardTypeName(10), "牛牛");
    EXPECT_STREQ(NNCardTypeName(11), "金牛");
    // A type outside the tables gives an empty string rather than null, since EXPECT_STREQ would
    // fail on a null pointer. 12 is the first value past the last hand type, 11.
    for (int type : {int(NN_CARD_TYPE_UNKNOWN), 12, -100, 1000}) {
        EXPECT_STREQ(NNCardTypeImage(type), "") << type;
        EXPECT_STREQ(NNCardTypeName(type), "") << type;
    }
}
