// A headless fishing client against the local back end's fishing room: the
// delegate enters, "fires" by paying each shot locally and reporting its hit
// as the scene does, credits what the answers say, and its coins end where
// the back end's balance is.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "FISHRecordingScene.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHRules.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "server/BackEnd.h"
#include "server/FishingModule.h"
#include "support/BackEndEndToEnd.h"
#include "support/FakeGameServer.h"

namespace {

// Credits every catch as the scene does: coins and win grow by the total.
class CreditingScene : public fishtest::RecordingScene {
public:
    FISHGameDelegate* delegate = nullptr;
    int answers = 0;
    int catches = 0;
    void onHitResult(int fishId, int64_t amountACents, int64_t totalCents) override
    {
        RecordingScene::onHitResult(fishId, amountACents, totalCents);
        ++answers;
        if (totalCents > 0) {
            ++catches;
            FISHPlayerInfo* p = delegate->getPlayerInfo();
            p->setCoinCents(p->getCoinCents() + totalCents);
            p->setWinCents(p->getWinCents() + totalCents);
        }
    }
};

class FISHServerEndToEndTest : public qeltest::BackEndEndToEndTest {
protected:
    void configureBackEnd(qelserver::BackEndConfig& config) override { config.games.ports = {{GAME_FISH, 0}}; }

    void TearDown() override
    {
        if (delegate) {
            cocos2d::CCSocketServer::getInstance()->clearDelegate(delegate.get());
        }
        qeltest::resetSocketServer();
        delegate.reset();
        BackEndEndToEndTest::TearDown();
    }

    CreditingScene scene;
    std::unique_ptr<FISHGameDelegate> delegate;
};

} // namespace

TEST_F(FISHServerEndToEndTest, ShotsAndCatchesKeepClientAndServerInStep)
{
    enterRoom(GAME_FISH, "602");

    delegate.reset(new FISHGameDelegate(&scene));
    scene.delegate = delegate.get();
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate.get());
    ASSERT_TRUE(connectGameServer());
    ASSERT_TRUE(waitFor([this] { return !scene.calls.empty(); }, 10.0)) << "no room";
    ASSERT_EQ(scene.calls[0], "roomReady");
    FISHPlayerInfo* player = delegate->getPlayerInfo();
    const FISHRoomInfo* room = delegate->getRoomInfo();
    EXPECT_EQ(player->getName(), "test01s");
    EXPECT_EQ(player->getCoinCents(), arcadeCents());
    EXPECT_EQ(room->getUnitPrice(), 1.0);
    EXPECT_EQ(room->getMaxLevel(), 10);
    EXPECT_FLOAT_EQ(room->getFireInterval(), 0.3f);

    const int64_t start = arcadeCents();
    // Forty shots over the kinds and levels, each paid when fired.
    const int shots = 40;
    for (int i = 0; i < shots; ++i) {
        const int kind = 1 + i % 17;
        const int level = 1 + i % room->getMaxLevel();
        const int64_t cost = fishShotCents(level, room->getUnitPrice());
        player->setCoinCents(player->getCoinCents() - cost);
        player->setWinCents(player->getWinCents() - cost);
        FISHGameDelegate::sendHitReport(kind, 100 + i, level, room->getUnitPrice());
    }
    ASSERT_TRUE(waitFor([this] { return scene.answers == shots; }, 10.0)) << scene.answers << " answers";
    EXPECT_EQ(player->getCoinCents(), arcadeCents());
    EXPECT_EQ(player->getWinCents(), arcadeCents() - start);
    for (const std::string& c : scene.calls)
        EXPECT_EQ(c.rfind("message", 0), std::string::npos) << c;
}
