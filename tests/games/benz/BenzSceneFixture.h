#pragma once
// The car wheel's table in a running scene, connected to a fake game server
// that plays scripted server frames; the table's requests are read back
// from the fake and the table itself from the scene graph. The hall's
// loading scene is replaced by an empty scene whose requests are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameLayer.h"
#include "games/benz/BenzGameScene.h"
#include "games/benz/BenzResultLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace benztest {

using Fields = std::vector<std::string>;

// Stands between the socket server and the table's delegate and counts the
// frames handed over, so a step can wait until the table has one.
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

inline bool frameIs(cocos2d::Sprite* sprite, const std::string& name)
{
    return sprite && sprite->getSpriteFrame()
        && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

inline cocos2d::Vec2 worldOf(cocos2d::Node* node, const cocos2d::Vec2& local)
{
    return node->convertToWorldSpace(local);
}

class BenzSceneTest : public qeltest::EngineTest {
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
        session->setGameType(GAME_BENZ);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("901");
        session->setAccount("test01s");
        session->setKey("KEY");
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

    void enterTable()
    {
        cocos2d::Scene* scene = cocos2d::Scene::create();
        table = Benz::BenzGameScene::create();
        ASSERT_TRUE(table);
        scene->addChild(table);
        cocos2d::Director::getInstance()->runWithScene(scene);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        EXPECT_EQ(fake->frames()[0].fields, (Fields{"901", "test01s", "KEY"}));
        fake->clearFrames();
        layer = table->getGameLayer();
        ASSERT_TRUE(layer);
        counter.target = table->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    void serve(int command, const Fields& fields)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendFrame(command, fields));
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; }));
        qeltest::runFrames(1);
    }

    // Gold 1000, player 10001, room "RoomA", rake 5 %.
    void enterRoom(const std::string& gold = "1000") { serve(1, {"test01s", gold, "10001", "", "RoomA", "0.05"}); }
    // Chips 10 to 5000, total limit 2000, area limit 500, 26 results, delay 3 s.
    void roomSettings(const std::string& history = "26", const std::string& delay = "3")
    {
        serve(5, {"0", "RoomA", "1", "0", "10,50,100,500,1000,5000", "2000", "500", history, delay});
    }
    void result(int type, const std::string& bet, const std::string& win, const std::string& gold)
    {
        serve(10, {"1", std::to_string(type), bet, win, gold});
    }

    // The frames the table sent since the last look, heartbeats left out.
    std::vector<qeltest::FakeGameServer::Frame> sent(size_t n = 0, double seconds = 1.0)
    {
        if (n > 0) {
            fake->waitUntil([&] { return fake->frames().size() - fake->framesWithCommand(250).size() >= n; }, seconds);
        }
        qeltest::runFrames(2);
        fake->pump();
        std::vector<qeltest::FakeGameServer::Frame> out;
        for (const auto& f : fake->frames()) {
            if (f.command != 250) {
                out.push_back(f);
            }
        }
        fake->clearFrames();
        return out;
    }

    // OK on every open message box.
    void closeBoxes()
    {
        std::vector<cocos2d::Node*> boxes;
        for (cocos2d::Node* child : table->getChildren()) {
            if (dynamic_cast<UIWarning*>(child)) {
                boxes.push_back(child);
            }
        }
        for (cocos2d::Node* box : boxes) {
            cocos2d::Node* ok = cocos2d::LayoutLookup::seekByName(box, "Button_ok");
            ASSERT_TRUE(ok);
            qeltest::click(ok->getParent()->convertToWorldSpace(ok->getPosition()));
        }
        qeltest::runFrames(1);
        EXPECT_TRUE(boxTexts().empty());
    }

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

    static int timesPlayed(const std::vector<std::string>& sounds, const std::string& path)
    {
        int n = 0;
        for (const std::string& s : sounds) {
            n += s == path;
        }
        return n;
    }

    std::string info(const char* name) const
    {
        cocos2d::ui::Text* text = layer->getInfoText(name);
        return text ? text->getString() : std::string("<none>");
    }

    // A world point inside area n's mask, at the mask's own point (x, y from
    // its bottom left).
    cocos2d::Vec2 areaPoint(int area, float x, float y) const
    {
        cocos2d::Sprite* mask = layer->getAreaMask(area);
        const cocos2d::Rect box = mask->getBoundingBox();
        return mask->getParent()->convertToWorldSpace(cocos2d::Vec2(box.getMinX() + x, box.getMinY() + y));
    }
    cocos2d::Vec2 areaCentre(int area) const
    {
        cocos2d::Sprite* mask = layer->getAreaMask(area);
        return mask->getParent()->convertToWorldSpace(mask->getPosition());
    }

    void selectChip(int chip)
    {
        cocos2d::ui::CheckBox* box = layer->getChipButton(chip);
        ASSERT_TRUE(box);
        qeltest::click(box->getParent()->convertToWorldSpace(box->getPosition()));
        qeltest::runFrames(1);
        ASSERT_EQ(layer->getSelectedChip(), chip);
    }

    // The texts of the message boxes open on the table.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> out;
        for (cocos2d::Node* child : table->getChildren()) {
            if (dynamic_cast<UIWarning*>(child)) {
                auto* text = cocos2d::LayoutLookup::find<cocos2d::ui::Text>(child, "Text_context");
                out.push_back(text ? text->getString() : std::string());
            }
        }
        return out;
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    Benz::BenzGameScene* table = nullptr;
    Benz::BenzGameLayer* layer = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace benztest
