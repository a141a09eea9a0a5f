// The zha jin hua records (defaults, reset, copies) and the game's static tables.
#include <gtest/gtest.h>

#include <string>

#include "games/jh/JHPlayerInfo.h"
#include "games/jh/JHRoomInfo.h"
#include "games/jh/JHTables.h"
#include "games/shared/CardFaceImages.h"

// Gives the fields values unlike their defaults, so that the checks after reset() can tell a
// cleared field from a kept one.
TEST(JHRecordsTest, SeatResetKeepsTheLastHandsResultValues)
{
    JHPlayerInfo p;
    EXPECT_EQ(p.getState(), JH_STATE_EMPTY);
    EXPECT_FALSE(p.isSelf());
    EXPECT_EQ(p.getUserId(), "");
    EXPECT_EQ(p.cards[0], 0);

    p.setSeatStatus(1);
    p.setState(JH_STATE_OUT);
    p.setSeatAmount(3);
    p.setRoundBet(4);
    p.setTotalBet(5);
    p.setGold(6);
    p.setOccupancy(1);
    p.setUserId("u");
    p.setNickName("n");
    p.setAddress("a");
    p.setSelf(true);
    p.setLookAllowed(true);
    p.setCompareAllowed(true);
    p.setSeated(true);
    p.cards[0] = 1;
    p.cards[2] = 52;
    p.setResultWin(-7);
    p.setLooked(true);
    p.setLastBet(8);
    p.setCardType(JH_CARD_TYPE_TESHUPAI);
    p.setWinAmount(9);

    // Taken before the reset, so the checks at the end show that clearing the original leaves the
    // copy's strings, cards and flags alone.
    const JHPlayerInfo copy = p;
    p.reset();
    EXPECT_EQ(p.getSeatStatus(), 0);
    EXPECT_EQ(p.getState(), 0);
    EXPECT_EQ(p.getSeatAmount(), 0.0f);
    EXPECT_EQ(p.getRoundBet(), 0.0f);
    EXPECT_EQ(p.getTotalBet(), 0.0f);
    EXPECT_EQ(p.getGold(), 0.0f);
    EXPECT_EQ(p.getOccupancy(), 0);
    // The joined string is empty only if all three parts are.
    EXPECT_EQ(p.getUserId() + p.getNickName() + p.getAddress(), "");
    EXPECT_FALSE(p.isSelf() || p.isLookAllowed() || p.isCompareAllowed() || p.isSeated());
    EXPECT_EQ(p.cards[0] + p.cards[1] + p.cards[2], 0);
    // Kept: the result sound, the looked mark, the chip and the hand type.
    EXPECT_EQ(p.getResultWin(), -7.0f);
    EXPECT_TRUE(p.isLooked());
    EXPECT_EQ(p.getLastBet(), 8.0f);
    EXPECT_EQ(p.getCardType(), JH_CARD_TYPE_TESHUPAI);
    EXPECT_EQ(p.getWinAmount(), 9.0f);

    // The copy is a copy.
    EXPECT_EQ(copy.getNickName(), "n");
    EXPECT_EQ(copy.cards[2], 52);
    EXPECT_TRUE(copy.isSeated());
}

TEST(JHRecordsTest, RoomStartsWithoutBankerStakeOrPot)
{
    JHRoomInfo r;
    // No banker is -1 because 0 is a real seat. The own seat, in contrast, starts at 0, so that
    // value alone does not show that a seat was given.
    EXPECT_EQ(r.getBankerSeat(), -1);
    EXPECT_EQ(r.getStake(), 0.0f);
    EXPECT_EQ(r.getStakeLimit(), 0.0f);
    EXPECT_EQ(r.getPot(), 0.0f);
    EXPECT_EQ(r.getBaseBet(), 0.0f);
    EXPECT_EQ(r.getPlayerCount(), 0);
    EXPECT_EQ(r.getMySeat(), 0);
    EXPECT_EQ(r.getRoomName(), "");

    r.setRoomName("room");
    r.setTargetLoser(true);
    JHRoomInfo copy = r;
    // Changing the original after copying shows that the two do not share the name.
    r.setRoomName("other");
    EXPECT_EQ(copy.getRoomName(), "room");
    EXPECT_TRUE(copy.isTargetLoser());
}

TEST(JHRecordsTest, CardFacesAreTheSharedOnesWithTheGamesBack)
{
    EXPECT_STREQ(JHCardFaceImage(0), "Public/Card/poker4.png");
    // Starts at 1 because entry 0 is the game's own card back, checked just above.
    for (int i = 1; i < JH_CARD_FACE_COUNT; ++i) {
        EXPECT_STREQ(JHCardFaceImage(i), CardFaceImages[i]) << i;
    }
    EXPECT_STREQ(JHCardFaceImage(1), "Public/Card/club1.png");
    // Each suit has thirteen cards, so 14 opens the second one.
    EXPECT_STREQ(JHCardFaceImage(14), "Public/Card/diamond1.png");
    // Codes beyond either end of the table give the back instead of reading outside it.
    EXPECT_STREQ(JHCardFaceImage(55), "Public/Card/poker4.png");
    EXPECT_STREQ(JHCardFaceImage(-1), "Public/Card/poker4.png");
}

TEST(JHRecordsTest, HandTypesAndTheirImages)
{
    struct Case {
        int type;
        bool known;
        int image;
    };
    // Types 0 to 5 use their own number as image index, while 99 takes index 6. The number 6 is
    // therefore a valid index but no hand type, and 98 and 100 check that 99 stands alone. Unknown
    // types give -1, which must not be used as an index.
    const Case cases[] = {{0, true, 0}, {1, true, 1}, {5, true, 5}, {99, true, 6}, {-1, false, -1}, {6, false, -1},
        {98, false, -1}, {100, false, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(isJHCardType(c.type), c.known) << c.type;
        EXPECT_EQ(JHCardTypeImageIndex(c.type), c.image) << c.type;
    }
    EXPECT_STREQ(JHCardTypeImageTable[6], "Jinhua/jinhua_xs_teshupai.png");
    EXPECT_STREQ(JHCardTypeImageTable[0], "Jinhua/jinhua_xs_danzhang.png");
}
