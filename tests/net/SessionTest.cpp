/*
 * Checks the values a new PlatformInfo starts with, what reset brings back, and the default port
 * for each game type. The instance is shared by the whole process, so the first test destroys it
 * before reading the defaults.
 */
#include <gtest/gtest.h>

#include "common/PlatformInfo.h"

namespace {

TEST(Session, DefaultsAfterFirstUseAndAfterReset)
{
    PlatformInfo::destroyInstance();
    PlatformInfo* s = PlatformInfo::getInstance();
    EXPECT_EQ(s->getServerIp(), "127.0.0.1");
    EXPECT_EQ(s->getPort(), 8089);
    EXPECT_EQ(s->getRoomId(), "1");
    EXPECT_EQ(s->getAccount(), "test01s");
    EXPECT_EQ(s->getPassword(), "k908172");
    EXPECT_EQ(s->getKey(), "7A0C55E1B39D42F08C6E1D7B94A3F260");
    EXPECT_EQ(s->getGameType(), GAME_NONE);
    EXPECT_EQ(static_cast<int>(s->getGameType()), -1);
    EXPECT_EQ(s->getNotice(), "");

    // Values are moved away from the defaults first, since reset would otherwise have nothing to
    // restore.
    s->setAccount("someone");
    s->setKey("K");
    s->setGameType(GAME_BJL);
    s->setPort(9200);
    s->setNotice("hello");
    EXPECT_TRUE(s->reset());
    EXPECT_EQ(s->getAccount(), "test01s");
    EXPECT_EQ(s->getKey(), "7A0C55E1B39D42F08C6E1D7B94A3F260");
    EXPECT_EQ(s->getGameType(), GAME_NONE);
    EXPECT_EQ(s->getPort(), 8089);
    // The notice is not part of the defaults.
    EXPECT_EQ(s->getNotice(), "hello");
    // The notice survives reset and the instance outlives this test, so it is emptied by hand.
    s->setNotice("");
}

TEST(Session, DefaultPortPerGameType)
{
    // Types without a port of their own, including the bare number 13, give 0.
    const std::pair<int, int> table[] = {
        {GAME_DZ, 9090},
        {GAME_SH, 9091},
        {GAME_DDZ, 9095},
        {GAME_JH, 9094},
        {GAME_NN, 9093},
        {GAME_FISH, 9096},
        {GAME_BJL, 8089},
        {GAME_SHUIHU, 9092},
        {GAME_BENZ, 9097},
        {GAME_ANIMAL, 9098},
        {GAME_YE, 9099},
        {GAME_NN2, 9100},
        {GAME_HALL, 0},
        {13, 0},
        {GAME_LOGIN, 0},
        {GAME_NONE, 0},
    };
    for (const auto& row : table) {
        EXPECT_EQ(PlatformInfo::getDefaultPort(row.first), row.second) << row.first;
    }
}

} // namespace
