// The hold'em and showhand rooms of the whole back end over real sockets:
// the built-in rooms answer where the client looks for them, and a hand
// played against the robots moves the coins where the client's own gold
// arithmetic on the frames says.
#include <gtest/gtest.h>

#include "PokerTestClient.h"
#include "ServerFixture.h"
#include "common/PlatformInfo.h"
#include "server/BuiltinModules.h"
#include "server/GameCatalog.h"
#include "server/HoldemModule.h"
#include "server/ShowhandModule.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

class PokerServerTest : public BackEndTest {};

class FastPokerServerTest : public PokerServerTest {
protected:
    void configure(BackEndConfig& config) override
    {
        PokerConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 20;
        fast.streetDelayMs = 10;
        fast.cardDelayMs = 10;
        fast.showdownDelayMs = 10;
        fast.resultDelayMs = 20;
        fast.swapMs = 2000;
        fast.robotSamples = 20;
        config.modules[GAME_DZ] = holdemModuleFactory(fast);
        config.modules[GAME_SH] = showhandModuleFactory(fast);
    }

    // Enters the room and plays until the first result, answering as it reads.
    void playAHand(int gameType, const std::string& roomId, PokerTestClient& me)
    {
        LoopbackClient socket;
        ASSERT_NO_FATAL_FAILURE(enter01s(socket, gameType, roomId));
        ASSERT_NO_FATAL_FAILURE(answerUntil(
            socket, me, [&] { return me.results > 0; }, 10000));
        EXPECT_EQ(me.frames[0].command, 1);
        EXPECT_EQ(me.count(91), 1);
        EXPECT_GE(me.count(250), 1);
        EXPECT_EQ(me.count(254), 0);
        EXPECT_EQ(me.count(255), 0);
        ASSERT_EQ(me.goldAtResults.size(), 1u);
        EXPECT_EQ(std::llround(me.goldAtResults[0] * 100), cardCents01s());

        // The continue (26 in hold'em, 101 in showhand) clears the table.
        ASSERT_TRUE(socket.send(gameType == GAME_DZ ? 26 : 101, {}));
        Frame f;
        ASSERT_TRUE(socket.receiveCommand(9, &f, 5000));
        ASSERT_TRUE(socket.receive(&f, 5000));
        EXPECT_EQ(f.command, 10);
        // Leaving: 8, then 27 (hold'em, whose room closes the connection)
        // or 102 (showhand, after which the client closes it).
        ASSERT_TRUE(socket.send(8, {}));
        ASSERT_TRUE(socket.send(gameType == GAME_DZ ? 27 : 102, {}));
        if (gameType == GAME_DZ) {
            EXPECT_TRUE(socket.waitClosed(5000));
        }
        socket.close();
    }
};

} // namespace

TEST_F(PokerServerTest, TheBuiltInRoomsAnswerAtThePortsTheClientUses)
{
    for (const GameInfo& g : gameCatalog())
        EXPECT_EQ(g.defaultPort, PlatformInfo::getDefaultPort(g.type)) << g.code;
    const std::map<int, ModuleFactory> modules = builtinModules();
    EXPECT_EQ(modules.count(GAME_DZ), 1u);
    EXPECT_EQ(modules.count(GAME_SH), 1u);

    // The enter answer and the table as each game's client reads them.
    struct Case {
        int type;
        const char* room;
        std::size_t enterFields;
        std::size_t tableFields;
    };
    for (const Case& c : {Case{GAME_DZ, "101", 5, 13}, Case{GAME_SH, "201", 8, 8}}) {
        const std::string key = key01s();
        LoopbackClient socket;
        ASSERT_TRUE(socket.connect(gamePort(c.type)));
        ASSERT_TRUE(socket.send(1, {c.room, "test01s", key}));
        Frame f;
        ASSERT_TRUE(socket.receive(&f, 5000));
        EXPECT_EQ(f.command, 1);
        EXPECT_EQ(f.fields.size(), c.enterFields) << c.type;
        ASSERT_TRUE(socket.receive(&f, 5000));
        EXPECT_EQ(f.command, 10);
        EXPECT_EQ(f.fields.size(), c.tableFields) << c.type;
        EXPECT_EQ(f.fields[2], "0") << "the first seat is the player's";
        ASSERT_TRUE(socket.send(8, {}));
        ASSERT_TRUE(socket.send(102, {}));
        socket.close();
    }
}

TEST_F(FastPokerServerTest, AHoldemHandOverTheSocketMovesTheCoins)
{
    const int64_t before = cardCents01s();
    PokerTestClient me(false);
    playAHand(GAME_DZ, "101", me);
    EXPECT_GE(me.count(21), 1);
    EXPECT_EQ(me.count(22) + me.count(24), 1);
    double net = 0;
    ASSERT_TRUE(me.lastNet(&net));
    EXPECT_EQ(cardCents01s(), before + std::llround(net * 100));
}

TEST_F(FastPokerServerTest, AShowhandHandOverTheSocketMovesTheCoins)
{
    const int64_t before = cardCents01s();
    PokerTestClient me(true);
    me.swap = [](const PokerTestClient&) { return std::string("1"); };
    playAHand(GAME_SH, "201", me);
    EXPECT_GE(me.count(51), 1);
    EXPECT_EQ(me.count(22) + me.count(24), 1);
    double net = 0;
    ASSERT_TRUE(me.lastNet(&net));
    EXPECT_EQ(cardCents01s(), before + std::llround(net * 100));
}
