#pragma once
// What the delegate tests of the two poker tables (hold'em, showhand) share:
// the checks of the behaviour both delegates take from PokerTableDelegate,
// run on each game's delegate with its own frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TextTable.h"
#include "support/GameDelegateFixture.h"

namespace qeltest {

// A frame and the scene calls it makes.
struct FrameCase {
    const char* frame;
    FrameLines calls;
};

template <class Delegate, class Scene>
class PokerDelegateTest : public GameDelegateTest<Delegate, Scene> {
protected:
    // The game's enter-room reply and a table; the scene's record cleared.
    virtual void enter() = 0;

    // Frames cut after their command, each after enter(): every missing field
    // reads as 0 or the empty text, so a seat reads as seat 0. The commands
    // both tables have, then the game's own cases; last, what the table
    // message makes of nothing: seat 0 is the own seat, nobody plays (the
    // table left for the caller to read on).
    void expectFramesWithoutFields(const std::vector<FrameCase>& ownCases)
    {
        std::vector<FrameCase> cases = {
            {"1@", {"roomInfo"}},
            {"9", {}},
            {"10@", {"tableInfo"}},
            {"11@", {}},
            {"12@", {"handStart"}},
            {"16@", {"turn"}},
            {"17@", {"playerAction"}},
            {"19@", {"goldChanged 0"}},
            {"22@", {"showdown"}},
            {"24@", {"playerWin 0"}},
            {"91@", {"notice  0"}},
            {"119@", {"offline 0"}},
            {"120@", {"online 0"}},
            {"250", {}},
            {"254@", {"message  0"}},
            {"255@", {"message  1"}},
            {"@", {}},
            {"", {}},
        };
        cases.insert(cases.end(), ownCases.begin(), ownCases.end());
        for (const FrameCase& c : cases) {
            SCOPED_TRACE(c.frame);
            enter();
            this->feed(c.frame);
            EXPECT_EQ(this->scene.calls, c.calls);
        }
        enter();
        this->feed("10@");
        EXPECT_EQ(this->room().getMySeat(), 0);
        EXPECT_EQ(this->room().getPlayerCount(), 0);
    }

    // After the result (its frame) a lost connection says nothing; the next
    // hand's start, and a new table after another result, make it speak again.
    void expectSilentOnlyBetweenResultAndNextHand(
        const std::string& result, const std::string& handStart, const FrameFields& table)
    {
        const FrameLines disconnect{"message " + TextTable::getInstance()->getString("Disconnect") + " 1"};
        enter();
        this->feed(result);
        this->scene.clear();
        this->delegate->onDisconnected();
        EXPECT_TRUE(this->scene.calls.empty());

        this->feed(handStart);
        this->scene.clear();
        this->delegate->onDisconnected();
        EXPECT_EQ(this->scene.calls, disconnect);

        this->feed(result);
        this->feed(10, table);
        this->scene.clear();
        this->delegate->onDisconnected();
        EXPECT_EQ(this->scene.calls, disconnect);
    }
};

} // namespace qeltest
