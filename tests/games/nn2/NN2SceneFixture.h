#pragma once
// The hundred-player niuniu table in a running scene, connected to a fake
// game server that plays scripted server frames: the scene's frames are read
// back from the fake, and the table is read from the scene graph.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2GameScene.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace nn2test {

using qeltest::centreOf;
using qeltest::CountingDelegate;

inline std::string join(const std::vector<std::string>& fields, const char* sep)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        out += (i ? sep : "") + fields[i];
    }
    return out;
}

// The room of the scripts: chips 10, 50, 100, 500, 1000 and 20 (the last is
// no standard value), banker limit 100000, player limit 5000, area limit
// 20000, 3 s between applications and 5 s between player-list requests.
constexpr const char* kRoomConfig = "room#0#0#0#0#0#0#10,50,100,500,1000,20#100000#5000#20000#0#3000#5000";
constexpr const char* kBanker = "u5#20000#4#100";

// A result record: hand 0 (the banker's) niu 3, hand 1 (tian) niuniu,
// hand 2 (di) no niu, hand 3 (xuan) niu 8, hand 4 (huang) niu 1; the
// banker won 50 and paid 2.5, I won 120 and paid 6, my gold is now 1114.
constexpr const char* kResult = "1,2,3,4,5,3,1,0;14,15,16,17,18,10,2,1;27,28,29,30,31,0,1,0;40,41,42,43,44,8,2,1;"
                                "6,7,8,9,10,1,1,0;50;2.5;120;6;1114;33";

class SceneTest : public qeltest::TableSceneTest<NN2GameScene> {
protected:
    int gameType() const override { return GAME_NN2; }
    std::string roomId() const override { return "1201"; }

    void SetUp() override
    {
        TableSceneTest::SetUp();
        cocos2d::RandomHelper::seed(20240612);
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
        if (auto* view = cocos2d::Director::getInstance()->getOpenGLView()) {
            view->setCursorVisible(true);
        }
    }

    void TearDown() override
    {
        TableSceneTest::TearDown();
        if (auto* view = cocos2d::Director::getInstance()->getOpenGLView()) {
            view->setCursorVisible(true);
        }
    }

    // The enter reply: gold 1000, score 50, stake 500.
    void enterReply(const std::string& gold = "1000") { serve(1, {"nick", "test01s", "x", gold, "50", "500"}); }

    // A full state: reconnect flag, state, seconds left, the history (newest
    // first), the area totals, the chip counts and my bets.
    void fullState(int state, int seconds = 10, const std::string& history = "a3f0",
        const std::string& totals = "0,0,0,0",
        const std::string& chips = "0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0;0,0,0,0,0,0",
        const std::string& myBets = "0,0,0,0", bool reconnect = false)
    {
        serve(5,
            {reconnect ? "1" : "0", std::to_string(state), std::to_string(seconds), "R100", kRoomConfig, kBanker,
                "8000", myBets, history, totals, chips, kResult});
    }

    // Entered, with a full state in the free phase, then betting started.
    void enterBetting(const std::string& gold = "1000")
    {
        enterReply(gold);
        fullState(BJL_STATE_FREE);
        sent(1); // the delegate's heartbeat
        serve(15, {"15"});
    }

    void clickNode(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        qeltest::click(centreOf(node));
    }

    cocos2d::Vec2 areaCentre(int area) const
    {
        const cocos2d::Rect& r = table->getAreaRect(area);
        return cocos2d::Vec2(r.getMidX(), r.getMidY());
    }

    size_t chipCount() const { return table->getChipLayer()->getChildrenCount(); }

    bool cursorShown() const { return cocos2d::Director::getInstance()->getOpenGLView()->isCursorVisible(); }

    UIWarning* warning() const { return dynamic_cast<UIWarning*>(table->getChildByTag(UIWarning::kFirstTag)); }
    UIDialog* dialog() const { return dynamic_cast<UIDialog*>(table->getChildByTag(UIDialog::kTag)); }
};

} // namespace nn2test
