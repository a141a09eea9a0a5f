// A headless landlord client against the local back end's landlord server:
// the client enters a room with robot seats, calls, doubles and plays hints
// or passes until the settlement, and the back end's balance moves by the
// settlement's amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DDZRecordingScene.h"
#include "common/PlatformInfo.h"
#include "games/ddz/DDZGameDelegate.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/GameCatalog.h"
#include "server/LandlordModule.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/ServerLogin.h"

using DDZ::DDZGameDelegate;
using ddztest::RecordingScene;

namespace {

// Keeps the settlement frame as it came, to find the own row by its seat.
class TappedDelegate : public DDZGameDelegate {
public:
    using DDZGameDelegate::DDZGameDelegate;
    void onMessage(cocos2d::CCMessage* m) override
    {
        if (m->command == DDZ_CMD_SETTLE && std::string(m->getField(0)) != "0") {
            settleRows = m->getField(2);
            settleOwnSeat = getRoomInfo()->getOwnSeat();
        }
        DDZGameDelegate::onMessage(m);
    }
    std::string settleRows;
    int settleOwnSeat = -1;
};

// Plays the own seat the way a patient player would: sorts where the scene
// sorts, calls 3, doubles, and on each turn plays the first hint or passes.
class Bot {
public:
    Bot(RecordingScene& scene, TappedDelegate& delegate) : _scene(scene), _d(delegate)
    {
        scene.hook = [this](const std::string& line) { react(line); };
    }
    int callPoints = 3;
    int plays = 0;
    int passes = 0;
    int rejected = 0;
    std::vector<std::string> problems;

private:
    static bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

    void react(const std::string& line)
    {
        if (line == "ownHand") {
            for (unsigned char s = 0; s < 3; ++s) {
                _d.sortHand(s, 0);
            }
        } else if (line == "landlord") {
            _d.sortHand(static_cast<unsigned char>(_d.getRoomInfo()->getLandlordSeat()), 0);
        } else if (startsWith(line, "callPrompt 0 ")) {
            _d.sendCall(callPoints);
        } else if (startsWith(line, "doublePrompt 0 ")) {
            _d.sendDouble(true);
        } else if (startsWith(line, "turn 0 ")) {
            if (!_d.getPlayerInfo(0)->getHosting()) {
                play();
            }
        } else if (startsWith(line, "rejected")) {
            ++rejected;
            problems.push_back(line);
        } else if (startsWith(line, "leaveMessage")) {
            problems.push_back(line);
        }
    }

    void play()
    {
        const bool leading = _d.getLastPlay()->count == 0;
        const size_t before = _scene.calls.size();
        _d.showHint();
        bool selected = false;
        for (size_t i = before; i < _scene.calls.size(); ++i) {
            selected = selected || startsWith(_scene.calls[i], "select 0 ");
        }
        if (selected && _d.canPlaySelection(_scene.selected)) {
            _d.sendPlay(_scene.selected);
            ++plays;
        } else if (!leading) {
            // No answer: the hint has passed already; an unusable one is passed here.
            if (selected) {
                _d.sendPlay(std::vector<unsigned char>(1, DDZ_CARD_PASS));
            }
            ++passes;
        } else {
            problems.push_back("no lead found for a hand of " + std::to_string(_d.getHandCount(0)));
        }
    }

    RecordingScene& _scene;
    TappedDelegate& _d;
};

class DDZLandlordServerTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        qelserver::BackEndConfig config;
        config.web.port = 0;
        config.games.ports = {{GAME_DDZ, 0}};
        config.games.randomSeed = 20240611;
        // Robots and pauses at test speed; the player's own clocks as they are.
        qelserver::LandlordConfig fast;
        fast.robotMinMs = 5;
        fast.robotMaxMs = 15;
        fast.startDelayMs = 20;
        fast.dealDelayMs = 20;
        fast.settleDelayMs = 20;
        config.modules[GAME_DDZ] = qelserver::landlordModuleFactory(fast);
        backEnd.reset(new qelserver::BackEnd());
        std::string error;
        ASSERT_TRUE(backEnd->start(config, &error)) << error;
        ASSERT_TRUE(qeltest::logInToBackEnd(*backEnd));
    }
    void TearDown() override
    {
        if (delegate) {
            cocos2d::CCSocketServer::getInstance()->clearDelegate(delegate.get());
        }
        qeltest::resetSocketServer();
        delegate.reset();
        if (backEnd) {
            backEnd->stop();
        }
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
    }

    // Runs engine frames (with a short sleep, the server runs on its own
    // thread) until pred holds or the seconds of wall time pass.
    bool runUntil(const std::function<bool()>& pred, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    int64_t cardCents()
    {
        qelserver::AccountInfo info;
        EXPECT_TRUE(backEnd->accounts().get("test01s", &info));
        return info.cardCents;
    }

    // A call that was made, or one that starts with the given text.
    bool saw(const std::string& line, bool prefix = false) const
    {
        for (const std::string& c : scene.calls) {
            if (c == line || (prefix && c.rfind(line, 0) == 0)) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<qelserver::BackEnd> backEnd;
    RecordingScene scene;
    std::unique_ptr<TappedDelegate> delegate;
};

// The own row of the settlement frame, found by its server seat: its coin change.
bool ownCoinChange(const TappedDelegate& d, double* change)
{
    const std::string& rows = d.settleRows;
    size_t start = 0;
    for (;;) {
        size_t end = rows.find(';', start);
        std::string row = rows.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!row.empty() && atoi(row.c_str()) == d.settleOwnSeat) {
            *change = atof(row.c_str() + row.rfind('#') + 1);
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

TEST_F(DDZLandlordServerTest, HeadlessClientPlaysGamesToTheSettlementAndTheCoinsMove)
{
    const qelserver::GameInfo* game = qelserver::findGameByType(GAME_DDZ);
    ASSERT_TRUE(game && !game->rooms.empty());
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setGameType(GAME_DDZ);
    session->setServerIp("127.0.0.1");
    session->setPort(backEnd->gamePort(GAME_DDZ));
    session->setRoomId(std::to_string(game->rooms.front().id));

    delegate.reset(new TappedDelegate(&scene));
    Bot bot(scene, *delegate);
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(runUntil([this] { return saw("enter"); }, 10.0)) << "no answer to entering the room";
    DDZGameDelegate::sendNoticeRequest();
    DDZGameDelegate::sendHeartbeat();

    // Three games: calling 3 points, not calling, calling 1; ready after each.
    const int calls[] = {3, 0, 1};
    // The table deals a few milliseconds after the entry; on a busy machine
    // the deal can be taken in before the wait for the entry ends, so the
    // first game counts from the entry itself.
    size_t firstCall
        = static_cast<size_t>(std::find(scene.calls.begin(), scene.calls.end(), "enter") - scene.calls.begin()) + 1;
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE("game " + std::to_string(g));
        bot.callPoints = calls[g];
        const int64_t before = cardCents();
        ASSERT_TRUE(runUntil([&] { return scene.settlements.size() > g || saw("leaveMessage", true); }, 60.0))
            << "no settlement; last call: " << scene.last();
        ASSERT_TRUE(bot.problems.empty()) << bot.problems.front();
        ASSERT_EQ(scene.settlements.size(), g + 1);
        const std::vector<std::string> game(scene.calls.begin() + static_cast<long>(firstCall), scene.calls.end());
        auto count = [&game](const std::string& line) { return std::count(game.begin(), game.end(), line); };
        EXPECT_GE(count("deal"), 1);
        EXPECT_EQ(count("landlord"), 1);
        EXPECT_TRUE(delegate->isGameOver());

        // The balance moves by the own row's amount.
        double change = 0.0;
        ASSERT_TRUE(ownCoinChange(*delegate, &change)) << delegate->settleRows;
        EXPECT_NE(change, 0.0);
        const int64_t expected = before + static_cast<int64_t>(std::llround(change * 100.0));
        EXPECT_TRUE(runUntil([&] { return cardCents() == expected; }, 5.0))
            << "balance " << cardCents() << " cents, expected " << expected << " (" << delegate->settleRows << ")";

        // Continue: the next game starts, and with it a lost connection would be shown again.
        const size_t ready = scene.calls.size();
        DDZGameDelegate::sendReady();
        EXPECT_TRUE(runUntil(
            [&] {
                return std::find(scene.calls.begin() + static_cast<long>(ready), scene.calls.end(), "deal")
                    != scene.calls.end();
            },
            60.0));
        EXPECT_FALSE(delegate->isGameOver());
        firstCall = ready;
    }
    EXPECT_GT(bot.plays, 0);
    EXPECT_EQ(bot.rejected, 0);
}

} // namespace
