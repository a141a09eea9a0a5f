#pragma once
// A game's table in a running scene, connected to a fake game server that
// plays server frames on cue: the table's frames are read back from the fake,
// the table from the scene graph. Each game's fixture derives from
// TableSceneTest<its scene>, names its game type and room, and adds the
// frames of its own protocol.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

class UIWarning;

namespace qeltest {

// Stands between the socket server and the table's delegate and counts the
// frames handed over, so a step can wait until the table has its frame.
class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* message) override;
    void onConnected() override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    cocos2d::INetDelegate* target = nullptr;
    int messages = 0;
};

// The centre of a node's content, in design points.
cocos2d::Vec2 centreOf(cocos2d::Node* node);

// The sprite shows the named frame of the sprite-frame cache.
bool frameIs(cocos2d::Sprite* sprite, const std::string& name);

// Visible and every ancestor visible.
bool shown(cocos2d::Node* node);

// What every table fixture does whatever its scene: the session pointed at
// the fake, the way back to the hall recorded, the enter-room frame checked,
// server frames served and the table's frames read back.
class TableSceneBase : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game the session is set to, and its room id (the first field of the
    // enter-room frame).
    virtual int gameType() const = 0;
    virtual std::string roomId() const = 0;

    // Runs the table in a new scene and takes its enter-room frame off.
    void runTable(cocos2d::Node* layer);
    // The frames for the table's delegate pass through the counter from here.
    void count(cocos2d::INetDelegate* delegate);

    // One server frame ("cmd@f1&f2"), and a frame run so the table has it.
    void serve(const std::string& text);
    void serve(int command, const std::vector<std::string>& fields);
    // One server frame, read in frames of the given length; no frame runs
    // after the one that read it.
    void serveInFrames(const std::string& text, float frame);
    // Server frames that arrive together and are read in one frame (as a
    // busy machine reads what came while it was stalled).
    void serveTogetherInFrames(const std::vector<std::string>& texts, float frame);

    // The frames the table sent since the last look (waiting for at least n).
    std::vector<FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0);

    static bool frameIs(cocos2d::Sprite* sprite, const std::string& name) { return qeltest::frameIs(sprite, name); }
    static std::vector<int> commands(const std::vector<FakeGameServer::Frame>& frames);
    static std::vector<std::string> raws(const std::vector<FakeGameServer::Frame>& frames);
    // How often the audio engine was asked to play the file since its events
    // were last cleared.
    static int played(const std::string& path);
    // The message boxes open on the node, in child order.
    static std::vector<UIWarning*> warningsOn(cocos2d::Node* node);
    // A click on the node's centre, and a frame run.
    static void clickNode(cocos2d::Node* node);
    // A click on the button of a box (holder "Node_warning" or "Node_dialog").
    static void pressBox(cocos2d::Node* box, const char* holder, const char* button);

    std::vector<std::string> savedPaths;
    std::unique_ptr<FakeGameServer> fake;
    FakeGameServer::Frame enterFrame; // the last table's enter-room frame
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

template <class Scene>
class TableSceneTest : public TableSceneBase {
protected:
    void TearDown() override
    {
        table = nullptr;
        TableSceneBase::TearDown();
    }

    // The table in a running scene, connected; its enter-room frame taken off.
    void enterTable()
    {
        table = Scene::create();
        ASSERT_TRUE(table);
        runTable(table);
        // The scene has its delegate once it runs.
        if (!HasFatalFailure()) {
            count(table->getDelegate());
        }
    }

    // The table's own delegate back on the socket server (to see it cleared).
    void uncount()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(table->getDelegate());
        counter.target = nullptr;
    }

    Scene* table = nullptr;
};

} // namespace qeltest
