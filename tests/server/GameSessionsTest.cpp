// One account's sessions in the game servers over loopback TCP: one session
// per account and room (entering again replaces the earlier one, with its
// coins settled first or its seat kept), and a few rooms at once per account.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "protocol/DDZProtocol.h"
#include "protocol/WheelProtocol.h"
#include "tests/support/server/LoopbackClient.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

constexpr int kDizhu = 3;
constexpr int kFishing = 6;
constexpr int kSlot = 8;
constexpr int kBenz = 9;

class GameSessionsTest : public BackEndTest {
protected:
    void configure(BackEndConfig& config) override { config.games.maxConnections = 20; }

    // Connects and enters; the first frame of the answer.
    Frame enter(LoopbackClient& c, int gameType, const std::string& room, const std::string& account = "test01s")
    {
        Frame f;
        const std::string key = account == "test01s" ? key01s() : login(account, "test0202");
        EXPECT_TRUE(c.connect(gamePort(gameType)));
        EXPECT_TRUE(c.send(CMD_ENTER_ROOM, {room, account, key}));
        EXPECT_TRUE(c.receive(&f)) << account << " in " << room;
        return f;
    }

    int64_t arcadeCents(const std::string& account)
    {
        AccountInfo info;
        EXPECT_TRUE(backEnd->accounts().get(account, &info));
        return info.arcadeCents;
    }
};

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

} // namespace

TEST_F(GameSessionsTest, FiftySessionsOfOneAccountInOneRoomLeaveRoomForEveryoneElse)
{
    // More connections of one account than the server takes players: each
    // enter takes the place of the one before.
    std::vector<std::unique_ptr<LoopbackClient>> mine;
    for (int i = 0; i < 50; ++i) {
        mine.push_back(std::make_unique<LoopbackClient>());
        EXPECT_EQ(enter(*mine.back(), kSlot, "801").command, CMD_ENTER_ROOM) << i;
    }
    LoopbackClient other;
    const Frame f = enter(other, kSlot, "801", "test02s");
    EXPECT_EQ(f.command, CMD_ENTER_ROOM) << (f.fields.empty() ? std::string() : f.fields[0]);

    for (std::size_t i = 0; i + 1 < mine.size(); ++i)
        EXPECT_TRUE(mine[i]->waitClosed(2000)) << i;
    Frame beat;
    ASSERT_TRUE(mine.back()->send(CMD_HEARTBEAT, {}));
    EXPECT_TRUE(mine.back()->receiveCommand(CMD_HEARTBEAT, &beat));
    EXPECT_TRUE(waitUntil([&] { return backEnd->games()->connectionCount() == 2; }));
}

TEST_F(GameSessionsTest, EnteringAgainGivesTheEarlierSessionsStakeBackBeforeTheAnswer)
{
    const int64_t start = arcadeCents("test01s");
    LoopbackClient first;
    ASSERT_EQ(enter(first, kBenz, "901").command, CMD_ENTER_ROOM);
    ASSERT_TRUE(first.send(CMD_WHEEL_BETS, {"0,100,0,0,0,0,0,0"}));
    ASSERT_TRUE(waitUntil([&] { return arcadeCents("test01s") == start - 10000; }));

    // The same account on a new connection, before the draw: the earlier
    // session leaves as a disconnect would, and its stake is back in the
    // balance the new one is told.
    LoopbackClient second;
    const Frame answer = enter(second, kBenz, "901");
    ASSERT_EQ(answer.command, CMD_ENTER_ROOM);
    ASSERT_EQ(answer.fields.size(), static_cast<std::size_t>(WheelField::EnterAnswer::FIELD_COUNT));
    EXPECT_EQ(answer.fields[WheelField::EnterAnswer::GOLD], formatCents(start));
    EXPECT_EQ(arcadeCents("test01s"), start);
    EXPECT_TRUE(first.waitClosed());
}

TEST_F(GameSessionsTest, APlayerBackOnANewConnectionKeepsItsSeat)
{
    LoopbackClient first;
    ASSERT_EQ(enter(first, kDizhu, "301").command, CMD_ENTER_ROOM);
    Frame f;
    ASSERT_TRUE(first.receiveCommand(DDZ_CMD_OWN_HAND, &f, 5000)); // the game with two robots runs
    const Fields hand = f.fields;

    LoopbackClient second;
    ASSERT_EQ(enter(second, kDizhu, "301").command, CMD_ENTER_ROOM);
    ASSERT_TRUE(second.receiveCommand(DDZ_CMD_SNAPSHOT, &f));
    ASSERT_TRUE(second.receiveCommand(DDZ_CMD_OWN_HAND, &f));
    EXPECT_EQ(f.fields, hand);
    EXPECT_TRUE(first.waitClosed());
}

TEST_F(GameSessionsTest, OneAccountIsInAFewRoomsAtOnce)
{
    const struct {
        int gameType;
        const char* room;
    } rooms[] = {{kSlot, "801"}, {kSlot, "802"}, {kSlot, "803"}, {kFishing, "601"}};
    std::vector<std::unique_ptr<LoopbackClient>> mine;
    for (const auto& r : rooms) {
        mine.push_back(std::make_unique<LoopbackClient>());
        EXPECT_EQ(enter(*mine.back(), r.gameType, r.room).command, CMD_ENTER_ROOM) << r.room;
    }
    LoopbackClient fifth;
    Frame f = enter(fifth, kBenz, "901");
    EXPECT_EQ(f.command, CMD_MESSAGE_LEAVE);
    ASSERT_EQ(f.fields.size(), 1u);
    EXPECT_EQ(f.fields[0], "您已在其他房间游戏，请先退出其他房间");
    EXPECT_TRUE(fifth.waitClosed());

    // Entering one of its rooms again is no fifth room; leaving one makes room.
    LoopbackClient again;
    EXPECT_EQ(enter(again, kSlot, "802").command, CMD_ENTER_ROOM);
    ASSERT_TRUE(mine[0]->send(CMD_LEAVE_ROOM, {}));
    mine[0]->close();
    ASSERT_TRUE(waitUntil([&] {
        LoopbackClient probe;
        return enter(probe, kBenz, "901").command == CMD_ENTER_ROOM;
    }));
}
