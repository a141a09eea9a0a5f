/*
 * Drives the heartbeat of a GameLayerBase subclass against a fake game server and checks the node
 * removal helper. The fixture resets the socket server and the platform info before a test and
 * attaches a recording delegate, so that one test's connection and settings don't leak into the
 * next. Time moves by running frames of fixed length, and the fake is pumped before its received
 * frames are counted.
 */
#include <gtest/gtest.h>

#include "RecordingDelegate.h"
#include "cocos2d.h"
#include "common/NodeUtils.h"
#include "common/PlatformInfo.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "net/GameLayerBase.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

using qeltest::FakeGameServer;

namespace {

class TestGameLayer : public GameLayerBase {
public:
    CREATE_FUNC(TestGameLayer);
};

class GameLayerBaseTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qeltest::resetSocketServer();
        PlatformInfo::getInstance()->reset();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&delegate);
    }
    void TearDown() override
    {
        qeltest::resetSocketServer();
        EngineTest::TearDown();
    }
    qeltest::RecordingDelegate delegate;
};

TEST_F(GameLayerBaseTest, HeartbeatGoesOutOnItsPeriod)
{
    FakeGameServer fake;
    PlatformInfo::getInstance()->setPort(fake.port());
    auto* scene = cocos2d::Scene::create();
    auto* layer = TestGameLayer::create();
    scene->addChild(layer);
    cocos2d::Director::getInstance()->runWithScene(scene);
    connectGameServer();
    // Connecting sends a frame of its own. It is waited for and cleared so that the counts below
    // hold heartbeats alone.
    ASSERT_TRUE(fake.waitForFrames(1));
    fake.clearFrames();

    layer->schedule(CC_SCHEDULE_SELECTOR(TestGameLayer::heartbeat), HEARTBEAT_PERIOD_BJL);
    EXPECT_TRUE(layer->isHeartbeatRunning());
    qeltest::runFrames(15, 0.5f);  // 7.5 s
    fake.pump();
    EXPECT_TRUE(fake.frames().empty());
    // Seventeen frames of 0.5 s make 8.5 s, so one heartbeat has come due; the sixteen after that
    // reach 16.5 s and the second.
    qeltest::runFrames(2, 0.5f);  // past 8 s
    fake.pump();
    ASSERT_EQ(fake.frames().size(), 1u);
    EXPECT_EQ(fake.frames()[0].raw, "!^^!250@$$");
    qeltest::runFrames(16, 0.5f);  // past 16 s
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(250).size(), 2u);

    // Leaving the scene stops it.
    layer->removeFromParent();
    // Twenty more seconds would bring at least two further heartbeats if the schedule outlived the
    // removal.
    qeltest::runFrames(40, 0.5f);
    fake.pump();
    EXPECT_EQ(fake.framesWithCommand(250).size(), 2u);
}

TEST_F(GameLayerBaseTest, StartAndStopHeartbeat)
{
    auto* layer = TestGameLayer::create();
    layer->startHeartbeat(HEARTBEAT_PERIOD_DDZ);
    EXPECT_TRUE(layer->isHeartbeatRunning());
    layer->stopHeartbeat();
    EXPECT_FALSE(layer->isHeartbeatRunning());
    // With no connection the heartbeat goes nowhere and fails nothing.
    layer->heartbeat(0.0f);
    EXPECT_EQ(delegate.calls(), 0);
}

TEST_F(GameLayerBaseTest, RemoveNodeTakesTheNodeOutOfItsParent)
{
    auto* parent = cocos2d::Node::create();
    auto* child = cocos2d::Node::create();
    parent->addChild(child);
    removeNode(child);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    // A node that no longer has a parent, and null, must both be accepted quietly.
    removeNode(child);
    removeNode(nullptr);
}

} // namespace
