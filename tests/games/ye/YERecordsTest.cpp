// The san gong records (three cards a seat) and the game's hand-type tables
// with their texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/TextTable.h"
#include "games/ye/YEPlayerInfo.h"
#include "games/ye/YERoomInfo.h"
#include "games/ye/YETables.h"
#include "support/EngineTest.h"

TEST(YERecordsTest, SeatHoldsThreeCardsAndResetsThem)
{
    YEPlayerInfo p;
    EXPECT_EQ(sizeof(p.cards) / sizeof(p.cards[0]), 3u);
    p.cards[0] = 1;
    p.cards[2] = 52;
    p.setCardType(YE_CARD_TYPE_ZHADAN);
    p.setNickName("n");
    const YEPlayerInfo copy = p;
    p.reset();
    EXPECT_EQ(p.cards[0] + p.cards[1] + p.cards[2], 0);
    EXPECT_EQ(p.getNickName(), "");
    EXPECT_EQ(p.getCardType(), YE_CARD_TYPE_ZHADAN); // kept for the next hand
    EXPECT_EQ(copy.cards[2], 52);
    EXPECT_EQ(copy.getNickName(), "n");
}

TEST(YERecordsTest, RoomIsTheNiuniuRoom)
{
    YERoomInfo r;
    EXPECT_EQ(r.getRakeRate(), 0.1f);
    EXPECT_EQ(r.getBankerSeat(), -1);
    for (float v : r.betValues) {
        EXPECT_EQ(v, 1.0f);
    }
}

class YETablesTest : public qeltest::EngineTest {};

TEST_F(YETablesTest, EveryHandTypeHasItsImageAndText)
{
    EXPECT_STREQ(YECardTypeImage(1), "Yeyeye/sangong_px_01.png");
    EXPECT_STREQ(YECardTypeImage(9), "Yeyeye/sangong_px_09.png");
    EXPECT_STREQ(YECardTypeImage(10), "Yeyeye/sangong_px_010.png");
    EXPECT_STREQ(YECardTypeImage(11), "Yeyeye/sangong_px_sg.png");
    EXPECT_STREQ(YECardTypeImage(12), "Yeyeye/sangong_px_zd.png");
    EXPECT_STREQ(YECardTypeKey(10), "yeyeye_10dian");
    EXPECT_STREQ(YECardTypeKey(11), "yeyeye_yeyeye");
    EXPECT_STREQ(YECardTypeKey(12), "yeyeye_zhadan");
    // Type 0 and types outside the tables have nothing.
    for (int type : {0, int(YE_CARD_TYPE_UNKNOWN), 13, 1000}) {
        EXPECT_STREQ(YECardTypeImage(type), "") << type;
        EXPECT_STREQ(YECardTypeKey(type), "") << type;
    }

    // Each type's name is a text of its own in the text table.
    std::set<std::string> names;
    for (int type = 1; type < YE_CARD_TYPE_COUNT; ++type) {
        const std::string name = TextTable::getInstance()->getString(YECardTypeKey(type));
        EXPECT_FALSE(name.empty()) << YECardTypeKey(type);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 12u);
}
