#pragma once
// A banker-grab table (seated niuniu or san gong) in a running scene,
// connected to a fake game server that plays server frames on cue: the
// scene's frames are read back from the fake, the table from the scene graph
// and the sounds from the audio engine's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/include/AudioEngine.h"
#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "support/Input.h"
#include "support/TableSceneFixture.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

namespace grabtabletest {

using qeltest::centreOf;
using qeltest::CountingDelegate;
using qeltest::frameIs;
using qeltest::shown;

using Fields = std::vector<std::string>;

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

template <class Scene>
class SceneTest : public qeltest::TableSceneTest<Scene> {
protected:
    using Base = qeltest::TableSceneTest<Scene>;
    using Base::counter;
    using Base::fake;
    using Base::serve;
    using Base::table;

    std::string roomId() const override { return "501"; }

    void SetUp() override
    {
        Base::SetUp();
        cocos2d::experimental::AudioEngine::clearRecordedEvents();
    }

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
};

} // namespace grabtabletest
