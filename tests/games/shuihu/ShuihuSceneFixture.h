#pragma once
// The slot scene running against a fake game server: frames are served to
// it, its requests read back, and its modes, reels and panel read from the
// scene graph.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "common/PlatformInfo.h"
#include "games/shuihu/RollNode.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/UIShuihuNode.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "ui/CocosGUI.h"

namespace shuihutest {

using qeltest::centreOf;
using qeltest::CountingDelegate;

class SlotSceneTest : public qeltest::TableSceneTest<ShuihuGameScene> {
protected:
    int gameType() const override { return GAME_SHUIHU; }
    std::string roomId() const override { return "801"; }

    void enterScene() { enterTable(); }

    // The enter answer and the room: 1000 coins at 0.1 coin a credit.
    void enterRoom()
    {
        serve("1@10001&1000.00&&&水浒传初级场&0.1");
        serve("5@801&水浒传初级场&0.1");
    }

    static std::vector<int> commands(const std::vector<qeltest::FakeGameServer::Frame>& frames)
    {
        std::vector<int> out;
        for (const auto& f : frames) {
            out.push_back(f.command);
        }
        return out;
    }

    ShuihuLayer* slot() const { return scene->getSlotLayer(); }
    UIShuihuNode* panel() const { return slot() ? slot()->getPanel() : nullptr; }
    std::string panelText(const char* name) const
    {
        cocos2d::ui::Text* t = panel() ? panel()->getText(name) : nullptr;
        return t ? t->getString() : "<none>";
    }
    void press(cocos2d::Node* node)
    {
        ASSERT_TRUE(node);
        ASSERT_TRUE(node->isVisible());
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }
    void pressOp(int i) { press(panel()->getButton(i)); }

    bool frameIs(cocos2d::Sprite* sprite, const std::string& frame) const
    {
        return sprite && sprite->getSpriteFrame()
            && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    // Runs frames until pred holds, at most the given seconds of game time.
    bool runUntil(const std::function<bool()>& pred, float seconds)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            if (pred()) {
                return true;
            }
            qeltest::runFrames(1);
            fake->pump();
        }
        return pred();
    }

    // Runs fixed frames of 1/60 s for the given seconds.
    void runSeconds(float seconds) { qeltest::runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The table under the name these tests know it by.
    ShuihuGameScene*& scene = TableSceneTest::table;
};

} // namespace shuihutest
