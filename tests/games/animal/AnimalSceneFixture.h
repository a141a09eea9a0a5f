#pragma once
// The birds-and-beasts scene against a fake game server: frames are served
// to it, its requests read back, and its table read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "cocostudio/LayoutLookup.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalMaskLayer.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "hall/LoadingScene.h"
#include "net/CCSocketServer.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWarning.h"

namespace animaltest {

inline cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

inline std::string textOf(const char* key) { return TextTable::getInstance()->getString(key); }

// Counts the messages handed to the scene's delegate.
class CountingDelegate : public cocos2d::INetDelegate {
public:
    void onMessage(cocos2d::CCMessage* m) override
    {
        ++messages;
        if (target)
            target->onMessage(m);
    }
    void onConnected() override
    {
        if (target)
            target->onConnected();
    }
    void onConnectTimeout() override
    {
        if (target)
            target->onConnectTimeout();
    }
    void onDisconnected() override
    {
        if (target)
            target->onDisconnected();
    }
    void onConnectError(int e) override
    {
        if (target)
            target->onConnectError(e);
    }
    cocos2d::INetDelegate* target = nullptr;
    int messages = 0;
};

class AnimalSceneTest : public qeltest::EngineTest {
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
        session->setGameType(GAME_ANIMAL);
        session->setServerIp("127.0.0.1");
        session->setPort(fake->port());
        session->setRoomId("1001");
        session->setAccount("test01s");
        setLoadingSceneFactory([this](int type) {
            hallRequests.push_back(type);
            return cocos2d::Scene::create();
        });
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        scene = nullptr;
        counter.target = nullptr;
        qeltest::resetSocketServer();
        fake.reset();
        setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
        PlatformInfo::getInstance()->reset();
        EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
    }

    void enterScene()
    {
        cocos2d::Scene* s = cocos2d::Scene::create();
        scene = Animal::AnimalGameScene::create();
        ASSERT_TRUE(scene);
        s->addChild(scene);
        cocos2d::Director::getInstance()->runWithScene(s);
        ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
        ASSERT_EQ(fake->frames()[0].command, 1);
        EXPECT_EQ(fake->frames()[0].fields[0], "1001");
        fake->clearFrames();
        counter.target = scene->getDelegate();
        cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
    }

    void serve(const std::string& frame)
    {
        const int before = counter.messages;
        ASSERT_TRUE(fake->sendRaw(frame + std::string(1, '\0'))) << frame;
        ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << frame;
        qeltest::runFrames(1);
    }

    // 1000 coins, chips 10 to 5000, 500 on an area and 800 a round, the
    // history and the result delay as given.
    void enterRoom(int historyLength = 28, const char* delay = "3")
    {
        serve("1@test01s&1000.00&10001&&飞禽走兽初级场&0.05");
        serve(std::string("5@0&飞禽走兽初级场&1&50&10,50,100,200,500,5000&800.00&500.00&")
            + std::to_string(historyLength) + "&" + delay);
    }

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

    static int count(const std::vector<qeltest::FakeGameServer::Frame>& frames, int command)
    {
        int n = 0;
        for (const auto& f : frames) {
            n += f.command == command ? 1 : 0;
        }
        return n;
    }

    static int played(const std::string& path)
    {
        int n = 0;
        for (const auto& e : cocos2d::experimental::AudioEngine::getRecordedEvents()) {
            n += e.type == cocos2d::experimental::AudioEvent::Type::PLAY && e.filePath == path ? 1 : 0;
        }
        return n;
    }

    std::vector<UIWarning*> warnings() const
    {
        std::vector<UIWarning*> out;
        for (cocos2d::Node* child : scene->getChildren()) {
            if (auto* w = dynamic_cast<UIWarning*>(child)) {
                out.push_back(w);
            }
        }
        return out;
    }

    // The text of the one open message box, closed with its OK; "" (a
    // failure) when there is not exactly one.
    std::string takeWarning()
    {
        std::vector<UIWarning*> open = warnings();
        EXPECT_EQ(open.size(), 1u);
        if (open.size() != 1) {
            return "";
        }
        const std::string text = open[0]->getText();
        pressBox(open[0], "Node_warning", "Button_ok");
        EXPECT_TRUE(warnings().empty());
        return text;
    }

    void pressBox(cocos2d::Node* box, const char* node, const char* button)
    {
        ASSERT_TRUE(box);
        cocos2d::Node* holder = cocos2d::LayoutLookup::seekByName(box, node);
        ASSERT_TRUE(holder);
        cocos2d::Node* b = cocos2d::LayoutLookup::seekByName(holder, button);
        ASSERT_TRUE(b);
        qeltest::click(centreOf(b));
        qeltest::runFrames(1);
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    Animal::AnimalGameLayer* table() const { return scene->getGameLayer(); }
    Animal::AnimalData* data() const { return scene->getDelegate()->getData(); }
    void chip(int i) { clickNode(table()->getChip(i)); }
    void area(int a) { clickNode(table()->getTouchLayer()->getAreaButton(a)); }
    std::string info(const char* name) const
    {
        auto* label = table()->getInfoLabel(name);
        return label ? label->getString() : "(none)";
    }
    std::string areaText(int a) const
    {
        auto* label = table()->getTouchLayer()->getAreaLabel(a);
        return label ? label->getString() : "(none)";
    }
    UIMainMenu* menu() const
    {
        for (cocos2d::Node* child : scene->getChildren()) {
            if (auto* m = dynamic_cast<UIMainMenu*>(child)) {
                return m;
            }
        }
        return nullptr;
    }
    // Frames until the light stops; the frames it took.
    int runSpin(int maxFrames = 60 * 30)
    {
        int frames = 0;
        while (table()->isSpinning() && frames < maxFrames) {
            qeltest::runFrames(1);
            ++frames;
        }
        return frames;
    }

    std::vector<std::string> savedPaths;
    std::unique_ptr<qeltest::FakeGameServer> fake;
    Animal::AnimalGameScene* scene = nullptr;
    std::vector<int> hallRequests;
    CountingDelegate counter;
};

} // namespace animaltest
