#pragma once
// The car wheel's table in a running scene, connected to a fake game server
// that plays scripted server frames; the table's requests are read back
// from the fake and the table itself from the scene graph. The hall's
// loading scene is replaced by an empty scene whose requests are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameLayer.h"
#include "games/benz/BenzGameScene.h"
#include "games/benz/BenzResultLayer.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace benztest {

using Fields = std::vector<std::string>;

using qeltest::CountingDelegate;
using qeltest::frameIs;

inline cocos2d::Vec2 worldOf(cocos2d::Node* node, const cocos2d::Vec2& local)
{
    return node->convertToWorldSpace(local);
}

class BenzSceneTest : public qeltest::TableSceneTest<Benz::BenzGameScene> {
protected:
    int gameType() const override { return GAME_BENZ; }
    std::string roomId() const override { return "901"; }

    void SetUp() override
    {
        TableSceneTest::SetUp();
        PlatformInfo::getInstance()->setKey("KEY");
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        layer = nullptr;
        TableSceneTest::TearDown();
    }

    void enterTable()
    {
        TableSceneTest::enterTable();
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(enterFrame.fields, (Fields{"901", "test01s", "KEY"}));
        layer = table->getGameLayer();
        ASSERT_TRUE(layer);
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

    Benz::BenzGameLayer* layer = nullptr;
};

} // namespace benztest
