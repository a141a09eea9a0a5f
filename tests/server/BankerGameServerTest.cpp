// The baccarat and hundred-player niuniu rooms of the whole back end, over a
// real socket: a client enters with the session key, bets in a round with
// robots at the table, and finds its balance in the account store where the
// result said it would be.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "server/BaccaratModule.h"
#include "server/Niuniu2Module.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kBaccarat = 7;
constexpr int kNiuniu2 = 12;

BankerGameConfig fastRounds()
{
    BankerGameConfig c;
    c.freeMs = 300;
    c.betMs = 1000;
    c.betting2Ms = 300;
    c.resultMs = 300;
    c.updateMs = 100;
    c.robotBetsPerSecond = 3;
    return c;
}

class BankerGameServerTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override
    {
        config.modules[kBaccarat] = baccaratModuleFactory(fastRounds());
        config.modules[kNiuniu2] = niuniu2ModuleFactory(fastRounds());
    }

    int64_t balance()
    {
        AccountInfo info;
        EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
        return info.cardCents;
    }

    // Enters the room, bets one chip of 10 on area 1 in the next betting
    // phase and reads until that round's result. Returns the result record.
    Fields playOneRound(int gameType, const std::string& room)
    {
        const std::string key = key01s();
        LoopbackClient socket;
        EXPECT_TRUE(socket.connect(gamePort(gameType)));
        EXPECT_TRUE(socket.send(1, {room, "test01s", key}));
        Frame f;
        EXPECT_TRUE(socket.receive(&f));
        EXPECT_EQ(f.command, 1);
        EXPECT_TRUE(socket.receive(&f));
        EXPECT_EQ(f.command, 5);
        std::string round = f.fields.size() > 3 ? f.fields[3] : "";
        EXPECT_TRUE(socket.send(250, {}));

        bool accepted = false;
        int chips = 0;
        for (int frames = 0; frames < 400; ++frames) {
            if (!socket.receive(&f, 5000)) {
                ADD_FAILURE() << "no frame after " << frames;
                return {};
            }
            if (f.command == 12 && f.fields.size() > 1)
                round = f.fields[1];
            if ((f.command == 16 || f.command == 17) && f.fields.size() > 2)
                ++chips;
            // A bet that reaches the room after its betting closed (a loaded
            // machine) is turned away; the player bets again in the next round.
            if (f.command == 15 && !accepted) {
                EXPECT_TRUE(socket.send(14, {round, "1", "10"}));
            }
            if (f.command == 14) {
                EXPECT_EQ(f.fields, (Fields{"1", "1", "10"}));
                accepted = true;
            }
            if (f.command == 20 && accepted) {
                EXPECT_GT(chips, 0);
                socket.close();
                return splitText(f.fields.back(), ';');
            }
        }
        ADD_FAILURE() << "no result";
        return {};
    }
};

} // namespace

TEST_F(BankerGameServerTest, ABaccaratRoundOverTheSocketMovesTheCoins)
{
    const int64_t before = balance();
    Fields record = playOneRound(kBaccarat, "701");
    ASSERT_EQ(record.size(), 8u);
    const int64_t win = std::llround(atof(record[4].c_str()) * 100);
    const int64_t fee = std::llround(atof(record[5].c_str()) * 100);
    EXPECT_TRUE(win == -1000 || win == 1000 || win == 0) << record[4]; // 10 on the banker area
    EXPECT_EQ(balance(), before + win - fee);
    EXPECT_EQ(record[6], formatCents(balance()));
}

TEST_F(BankerGameServerTest, AHundredPlayerNiuniuRoundOverTheSocketMovesTheCoins)
{
    const int64_t before = balance();
    Fields record = playOneRound(kNiuniu2, "1201");
    ASSERT_EQ(record.size(), 11u);
    const int64_t win = std::llround(atof(record[7].c_str()) * 100);
    const int64_t fee = std::llround(atof(record[8].c_str()) * 100);
    EXPECT_TRUE(win == -1000 || win == -2000 || win == 1000 || win == 2000) << record[7];
    EXPECT_EQ(balance(), before + win - fee);
    EXPECT_EQ(record[9], formatCents(balance()));
}
