/*
 * Pins down the start values of the player, room and last-play records and what a reset does to
 * each. The player and room records have a reset() that clears some fields and keeps others, so
 * their tests first give the fields values different from the start values and then check both
 * groups. The last play has its start values restored by assigning a fresh object, which returns
 * all its fields, card bytes included.
 */
#include <gtest/gtest.h>

#include "games/ddz/DDZLastPlay.h"
#include "games/ddz/DDZPlayerInfo.h"
#include "games/ddz/DDZRoomInfo.h"

using DDZ::DDZPlayerInfo;
using DDZ::DDZRoomInfo;

TEST(DDZRecords, PlayerStartsWithItsStartValues)
{
    DDZPlayerInfo p;
    EXPECT_EQ(p.tableCardCount, 0);
    EXPECT_EQ(p.getNickName(), "");
    EXPECT_EQ(p.getIdText(), "");
    EXPECT_EQ(p.getUserId(), 0);
    EXPECT_FALSE(p.getHosting());
    EXPECT_FALSE(p.getHostButton());
    EXPECT_EQ(p.getCardNumber(), 0);
    EXPECT_FLOAT_EQ(p.getSnapshotFloat(), 0.0f);
    EXPECT_FALSE(p.getDoubled());
    EXPECT_EQ(p.getSnapshotInt(), 0);
    EXPECT_EQ(p.getAddress(), "");
    // -1 stands for no index, since 0 could be a real one.
    EXPECT_EQ(p.getSpareIndex(), -1);
    EXPECT_DOUBLE_EQ(p.getGold(), 0.0);
    EXPECT_EQ(p.getStartSeatValue(), 0);
    EXPECT_EQ(p.getDealValue(), 0);
}

TEST(DDZRecords, PlayerResetKeepsNamesAndTexts)
{
    DDZPlayerInfo p;
    // From here on each field gets a value other than its start value. Otherwise a field that
    // reset() leaves alone would look the same as one it clears.
    p.tableCards[0] = 0x0D;
    p.tableCardCount = 1;
    p.setNickName("nick");
    p.setIdText("1001");
    p.setUserId(77);
    p.setHosting(true);
    p.setHostButton(true);
    p.setCardNumber(5);
    p.setSnapshotFloat(1.5f);
    p.setDoubled(true);
    p.setSnapshotInt(9);
    p.setAddress("somewhere");
    p.setSpareIndex(2);
    p.setGold(123.25);
    p.setStartSeatValue(3);
    p.setDealValue(4);

    p.reset();
    EXPECT_EQ(p.tableCardCount, 0);
    // The old card byte survives the reset, so tableCards must be read no further than
    // tableCardCount.
    EXPECT_EQ(p.tableCards[0], 0x0D); // the count governs
    EXPECT_EQ(p.getUserId(), 0);
    EXPECT_FALSE(p.getHosting());
    EXPECT_FALSE(p.getHostButton());
    EXPECT_FALSE(p.getDoubled());
    EXPECT_EQ(p.getSnapshotInt(), 0);
    EXPECT_EQ(p.getSpareIndex(), -1);
    EXPECT_DOUBLE_EQ(p.getGold(), 0.0);
    // Kept.
    EXPECT_EQ(p.getNickName(), "nick");
    EXPECT_EQ(p.getIdText(), "1001");
    EXPECT_EQ(p.getAddress(), "somewhere");
    // The card number is kept although the table cards' count goes to 0; the two are separate
    // values.
    EXPECT_EQ(p.getCardNumber(), 5);
    EXPECT_FLOAT_EQ(p.getSnapshotFloat(), 1.5f);
    EXPECT_EQ(p.getStartSeatValue(), 3);
    EXPECT_EQ(p.getDealValue(), 4);
}

TEST(DDZRecords, RoomStartsWithItsStartValues)
{
    DDZRoomInfo r;
    EXPECT_EQ(r.bottomCards[0], 0);
    EXPECT_EQ(r.bottomCards[1], 0);
    EXPECT_EQ(r.bottomCards[2], 0);
    EXPECT_EQ(r.getRoomName(), "");
    EXPECT_FLOAT_EQ(r.getCommissionRate(), 0.0f);
    EXPECT_EQ(r.getSpareValue(), 0);
    EXPECT_FLOAT_EQ(r.getEnterValue(), 0.0f);
    EXPECT_EQ(r.getSnapshotTitle(), "");
    EXPECT_EQ(r.getSnapshotName(), "");
    // Both seats start at -1 because 0 is a valid seat.
    EXPECT_EQ(r.getOwnSeat(), -1);
    EXPECT_EQ(r.getGameState(), 0);
    EXPECT_EQ(r.getLandlordSeat(), -1);
    EXPECT_EQ(r.getCallScore(), 0);
    EXPECT_FLOAT_EQ(r.getCallPromptValue(), 0.0f);
    EXPECT_FLOAT_EQ(r.getMultiple(), 0.0f);
    EXPECT_FLOAT_EQ(r.getBaseScore(), 0.0f);
    EXPECT_EQ(r.getSnapshotValue(), 0);
    EXPECT_EQ(r.getSnapshotNumber(), 0);
    EXPECT_EQ(r.getStartValue(), 0);
    // The first card and its seat use 0xFF as their empty value. The getters must return it as
    // 255; a signed char would give -1 and fail here.
    EXPECT_EQ(r.getFirstCard(), 0xFF);
    EXPECT_EQ(r.getFirstCardSeat(), 0xFF);
    EXPECT_FALSE(r.getOwnWin());
}

TEST(DDZRecords, RoomResetKeepsTheRoomsOwnValues)
{
    DDZRoomInfo r;
    // The first and last of the three cards are set, so a reset that stopped short of the end of
    // the array would be noticed.
    r.bottomCards[0] = 0x4E;
    r.bottomCards[2] = 0x01;
    r.setRoomName("room");
    r.setCommissionRate(0.05f);
    r.setSpareValue(8);
    r.setEnterValue(100.0f);
    r.setSnapshotTitle("title");
    r.setSnapshotName("name");
    r.setOwnSeat(2);
    r.setGameState(10);
    r.setLandlordSeat(1);
    r.setCallScore(30);
    r.setCallPromptValue(2.0f);
    r.setMultiple(4.0f);
    r.setBaseScore(10.0f);
    r.setSnapshotValue(6);
    r.setSnapshotNumber(7);
    r.setStartValue(1);
    r.setFirstCard(0x0D);
    r.setFirstCardSeat(2);
    r.setOwnWin(true);

    // Clears what belongs to one round. The room's names and rates stay, and so does the game
    // state, which still reads 10 below; code that needs another state after a reset has to set
    // it.
    r.reset();
    EXPECT_EQ(r.bottomCards[0], 0);
    EXPECT_EQ(r.bottomCards[2], 0);
    EXPECT_EQ(r.getOwnSeat(), -1);
    EXPECT_EQ(r.getLandlordSeat(), -1);
    EXPECT_EQ(r.getCallScore(), 0);
    EXPECT_FLOAT_EQ(r.getCallPromptValue(), 0.0f);
    EXPECT_FLOAT_EQ(r.getMultiple(), 0.0f);
    EXPECT_FLOAT_EQ(r.getBaseScore(), 0.0f);
    EXPECT_EQ(r.getSnapshotNumber(), 0);
    // The start value goes back to 0 here, while the player record keeps its own start seat value
    // through a reset.
    EXPECT_EQ(r.getStartValue(), 0);
    EXPECT_EQ(r.getFirstCard(), 0xFF);
    EXPECT_EQ(r.getFirstCardSeat(), 0xFF);
    EXPECT_FALSE(r.getOwnWin());
    // Kept.
    EXPECT_EQ(r.getRoomName(), "room");
    EXPECT_FLOAT_EQ(r.getCommissionRate(), 0.05f);
    EXPECT_EQ(r.getSpareValue(), 8);
    EXPECT_FLOAT_EQ(r.getEnterValue(), 100.0f);
    EXPECT_EQ(r.getSnapshotTitle(), "title");
    EXPECT_EQ(r.getSnapshotName(), "name");
    EXPECT_EQ(r.getGameState(), 10);
    EXPECT_EQ(r.getSnapshotValue(), 6);
}

TEST(DDZRecords, LastPlayResetsByAssignment)
{
    // A new record says "nobody has played": no cards, seat and value -1, type and extra 0xFF, and
    // not a pass.
    DDZLastPlay last;
    EXPECT_EQ(last.count, 0);
    EXPECT_EQ(last.seat, -1);
    EXPECT_EQ(last.type, 0xFF);
    EXPECT_EQ(last.value, -1);
    EXPECT_EQ(last.extra, 0xFF);
    EXPECT_FALSE(last.pass);
    for (unsigned char c : last.cards) {
        EXPECT_EQ(c, 0);
    }

    // Fills the record with a two-card play and also sets the pass flag, so that each field
    // differs from its start value before the assignment.
    last.count = 2;
    last.cards[0] = 0x4E;
    last.cards[1] = 0x4F;
    last.seat = 1;
    last.type = DDZ_TYPE_ROCKET;
    last.value = 17;
    last.extra = 3;
    last.pass = true;
    // Assigning a default object copies all members, so the card bytes return to 0 too, unlike the
    // player's reset, which leaves them. A field added later with an initial value is covered
    // without further code.
    last = DDZLastPlay();
    EXPECT_EQ(last.count, 0);
    EXPECT_EQ(last.cards[0], 0);
    EXPECT_EQ(last.cards[1], 0);
    EXPECT_EQ(last.seat, -1);
    EXPECT_EQ(last.type, 0xFF);
    EXPECT_EQ(last.value, -1);
    EXPECT_EQ(last.extra, 0xFF);
    EXPECT_FALSE(last.pass);
}
