#pragma once
// The birds-and-beasts scene against a fake game server: frames are served
// to it, its requests read back, and its table read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/LayoutLookup.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalMaskLayer.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWarning.h"

namespace animaltest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

inline std::string textOf(const char* key) { return TextTable::getInstance()->getString(key); }

class AnimalSceneTest : public qeltest::TableSceneTest<Animal::AnimalGameScene> {
protected:
    int gameType() const override { return GAME_ANIMAL; }
    std::string roomId() const override { return "1001"; }

    void SetUp() override
    {
        TableSceneTest::SetUp();
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void enterScene() { enterTable(); }

    // 1000 coins, chips 10 to 5000, 500 on an area and 800 a round, the
    // history and the result delay as given.
    void enterRoom(int historyLength = 28, const char* delay = "3")
    {
        serve("1@test01s&1000.00&10001&&飞禽走兽初级场&0.05");
        serve(std::string("5@0&飞禽走兽初级场&1&50&10,50,100,200,500,5000&800.00&500.00&")
            + std::to_string(historyLength) + "&" + delay);
    }

    static int count(const std::vector<qeltest::FakeGameServer::Frame>& frames, int command)
    {
        int n = 0;
        for (const auto& f : frames) {
            n += f.command == command ? 1 : 0;
        }
        return n;
    }

    std::vector<UIWarning*> warnings() const { return warningsOn(scene); }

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

    // The table under the name these tests know it by.
    Animal::AnimalGameScene*& scene = TableSceneTest::table;
};

} // namespace animaltest
