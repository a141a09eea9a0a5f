#pragma once
// A banker-grab table (seated niuniu or san gong) in a running scene,
// connected to a fake game server that plays server frames on cue: the
// scene's frames are read back from the fake, the table from the scene graph
// and the sounds from the audio engine's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace grabtabletest {

using Fields = std::vector<std::string>;

// Counts the frames handed to the table's delegate, so that a step can wait
// until the table has had its frame.
class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* message) override
    {
        ++messages;
        if (target) {
            target->onMessage(message);
        }
    }
    void onConnected() override
    {
        if (target) {
            target->onConnected();
        }
    }
    void onConnectTimeout() override
    {
        if (target) {
            target->onConnectTimeout();
        }
    }
    void onDisconnected() override
    {
        if (target) {
            target->onDisconnected();
        }
    }
    void onConnectError(int error) override
    {
        if (target) {
            target->onConnectError(error);
        }
    }

    cocos2d::INetDelegate* target = nullptr;
    int messages = 0;
};

// "cmd@f0&f1...".
inline std::string frame(int command, const Fields& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? "&" : "") + fields[i];
    }
    return out;
}

// A table record: "uid#nick#state#opened#cards#type#extra#bet#address".
inline std::string seatRecord(const std::string& uid, const std::string& nick, int state, bool opened,
    const std::string& cards, int type, int bet, const std::string& address)
{
    return uid + "#" + nick + "#" + std::to_string(state) + "#" + (opened ? "1" : "0") + "#" + cards + "#"
        + std::to_string(type) + "#0#" + std::to_string(bet) + "#" + address;
}

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

inline bool frameIs(cocos2d::Sprite* sprite, const std::string& name)
{
    return sprite && sprite->getSpriteFrame()
        && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// Visible and every ancestor visible.
inline bool shown(cocos2d::Node* node)
{
    if (!node) {
        return false;
    }
    for (cocos2d::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

template <class Scene>
class SceneTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        qeltest::resetSocketServer();
        PlatformInfo* session = PlatformInfo::getInstance();
        session->reset();
        fake.reset(new qeltest::FakeGameServer());
        session->setGameType(static_cast<PLATFORM_GAMELIST>(gameType()));
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("501");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return cocos2d::Scene::create();
        });
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        table = nullptr;
        counter.target = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    virtual int gameType() const = 0;

    // The table in a running scene, connected; its enter-room frame taken off.
    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = Scene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        ASSERT_EQ(fake->frames()[0].fields.size(), 3u);
        EXPECT_EQ(fake->frames()[0].fields[0], "501");
        EXPECT_EQ(fake->frames()[0].fields[1], "test01s");
        fake->clearFrames();
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    // The table's own delegate back on the socket server (to see it cleared).
    void uncount()
    {
        cocos2d::CCSocketServer::getInstance()->setDelegate(table->getDelegate());
        counter.target = nullptr;
    }

    // One server frame, and a frame run so the scene has it.
    void serve(const std::string& text)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(text + std::string(1, '\0'))) << text;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << text;
        qeltest::runFrames(1);
    }
    void serve(int command, const Fields& fields) { serve(frame(command, fields)); }

    // The enter-room reply: user id 10001, 1234.5 coins, room "RoomA", rake 5 %.
    void enterRoom() { serve(1, {"10001", "test01s", "", "1234.5", "RoomA", "0.05", "1.00", "0"}); }

    // A new round's table: own seat 1, three players at seats 0 to 2.
    void tableOfThree(const std::string& cards = "0,0,0,0,0", int state = 1, int banker = -1)
    {
        serve(10,
            {"T", "0", "1", "1000", std::to_string(state), std::to_string(banker),
                seatRecord("20001", "ann", 1, false, cards, 0, 0, "north") + ";"
                    + seatRecord("10001", "test01s", 1, false, cards, 0, 0, "home") + ";"
                    + seatRecord("20002", "bob", 1, false, cards, 0, 0, "east") + ";;"});
    }

    // The frames the scene sent since the last look (waiting for at least n).
    std::vector<qeltest::FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0)
    {
        if (n > 0) {
            fake->waitForFrames(n, seconds);
        }
        qeltest::runFrames(2);
        fake->pump();
        std::vector<qeltest::FakeGameServer::Frame> out = fake->frames();
        fake->clearFrames();
        return out;
    }

    static std::vector<int> commands(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<int> out;
        for (const auto& f : frames) {
            out.push_back(f.command);
        }
        return out;
    }

    // The paths the audio engine was asked to play since the last look.
    static std::vector<std::string> playedSounds()
    {
        std::vector<std::string> out;
        for (const auto& e : cocos2d::experimental::AudioEngine::getRecordedEvents()) {
            if (e.type == cocos2d::experimental::AudioEvent::Type::PLAY) {
                out.push_back(e.filePath);
            }
        }
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
        return out;
    }

    static bool played(const std::vector<std::string>& sounds, const std::string& path)
    {
        for (const std::string& s : sounds) {
            if (s == path) {
                return true;
            }
        }
        return false;
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        ASSERT_TRUE(shown(node));
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    std::string textOf(cocos2d::ui::Text* text) const { return text ? text->getString() : std::string("<none>"); }

    // The texts of a result column, top to bottom.
    static std::vector<std::string> columnTexts(cocos2d::ui::ListView* list)
    {
        std::vector<std::string> out;
        if (!list) {
            return out;
        }
        for (cocos2d::ui::Widget* item : list->getItems()) {
            auto* text = dynamic_cast<cocos2d::ui::Text*>(item);
            out.push_back(text ? text->getString() : std::string("<image>"));
        }
        return out;
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    Scene* table = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace grabtabletest
