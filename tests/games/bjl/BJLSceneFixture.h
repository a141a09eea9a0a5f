#pragma once
// The baccarat table in a running scene, connected to a fake game server
// that plays scripted server frames: the table's requests are read back from
// the fake, and the table itself from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BJLDelegateFixture.h"
#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLGameScene.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace bjltest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

// The result field (3) of 20: cards, then banker win and fee, my win and
// fee, my gold and score after the round.
inline std::string resultRecord(
    const std::string& playerCards, const std::string& bankerCards, const std::string& amounts = "-100;5;200;10;900;12")
{
    return playerCards + ";" + bankerCards + ";" + amounts;
}

class BJLSceneTest : public qeltest::TableSceneTest<BJLGameScene> {
protected:
    int gameType() const override { return GAME_BJL; }
    std::string roomId() const override { return "701"; }

    void SetUp() override
    {
        TableSceneTest::SetUp();
        cocos2d::LayoutLookup::resetReportedMisses();
        cocos2d::RandomHelper::seed(7);
        AudioManager::getInstance()->effectsOn = true;
        AudioManager::getInstance()->active = true;
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

    void TearDown() override
    {
        if (auto* view = cocos2d::Director::getInstance()->getOpenGLView()) {
            view->setCursorVisible(true);
        }
        TableSceneTest::TearDown();
    }

    // The enter answer (gold 1000, score 50) and a full state.
    void seat(int state = BJL_STATE_BETTING, Fields fields = Fields())
    {
        serve(1, {"nick", "test01s", "x", "1000", "50"});
        if (fields.empty()) {
            fields = gameStateFields(state);
        }
        serve(5, fields);
    }

    std::vector<qeltest::FakeGameServer::Frame> sentWithCommand(int command, size_t n = 0)
    {
        std::vector<qeltest::FakeGameServer::Frame> out;
        for (const auto& f : sent(n)) {
            if (f.command == command) {
                out.push_back(f);
            }
        }
        return out;
    }

    // Chips drawn on an area (the chip sprites carry their area as tag).
    int chipsOn(int area) const
    {
        int n = 0;
        for (cocos2d::Node* chip : table->getChipLayer()->getChildren()) {
            n += chip->getTag() == area ? 1 : 0;
        }
        return n;
    }

    // The open message boxes of the table.
    std::vector<UIWarning*> warnings() const { return warningsOn(table); }

    // The centre of an area's hit rectangle.
    cocos2d::Vec2 areaCentre(int area) const
    {
        const cocos2d::Rect& r = table->getAreaRect(area);
        return cocos2d::Vec2(r.getMidX(), r.getMidY());
    }
};

} // namespace bjltest
