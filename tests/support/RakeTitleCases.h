#pragma once
// The room title of a poker table for hostile rake rates: a rate outside 0 to
// 1 is held there with one log line, one that reads as no number is 0.
// 0.1e308 reads past float: shown as a percent it once made infinity an int.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineTest.h"

namespace qeltest {

// enterWithRate serves the enter reply with the given rate and returns the
// title the table then shows for the room "RoomA".
template <class EnterWithRate>
void expectRakeRatesHeldInTheTitle(EnterWithRate enterWithRate)
{
    struct Case {
        const char* rate;
        const char* shown;
        bool logged;
    };
    const Case cases[] = {
        {"0.1e308", "RoomA(抽水:100%)", true},
        {"2147483648", "RoomA(抽水:100%)", true},
        {"-0.5", "RoomA(抽水:0%)", true},
        {"inf", "RoomA(抽水:0%)", false},
        {"nan", "RoomA(抽水:0%)", false},
        {"0.05", "RoomA(抽水:5%)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        LogCapture log;
        EXPECT_EQ(enterWithRate(std::string(c.rate)), c.shown);
        EXPECT_EQ(log.contains("commission rate"), c.logged);
    }
}

} // namespace qeltest
