/*
 * Checks how result rows get their ranks and names: ranks come from the wins alone, and names come
 * from a lookup by seat that falls back to the user id.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "games/shared/ResultNames.h"

TEST(ResultNamesTest, RanksFollowTheWinsNotTheRowOrder)
{
    struct Case {
        std::vector<float> wins;
        std::vector<int> ranks;
    };
    // Equal wins share a rank and the next rank is skipped: 5, -2, 5, -8 gives 1, 3, 1, 4.
    const Case cases[] = {
        {{-20.0f, 40.0f, -20.0f}, {2, 1, 2}}, // the winner listed second still ranks 1
        {{5.0f, -2.0f, 5.0f, -8.0f}, {1, 3, 1, 4}},
        {{0.0f}, {1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resultRanks(c.wins), c.ranks);
    }
}

TEST(ResultNamesTest, RowsShowTheSeatsNamesAndTheIdOnlyWhereThereIsNone)
{
    const std::map<int, std::string> seatNames = {{0, "test01s"}, {1, "李逍遥"}, {2, ""}};
    auto nameOf = [&](int seat) {
        auto it = seatNames.find(seat);
        return it == seatNames.end() ? std::string() : it->second;
    };
    // Seat 2 has an empty name, so its row shows the id 10003.
    EXPECT_EQ(resultRowNames({1, 0, 2}, {10002, 10001, 10003}, nameOf),
        (std::vector<std::string>{"李逍遥", "test01s", "10003"}));
    // A seat out of range, or a row without a seat: the id.
    EXPECT_EQ(resultRowNames({7}, {10009, 10010}, nameOf), (std::vector<std::string>{"10009", "10010"}));
    // Without a lookup function the id is used.
    EXPECT_EQ(resultRowNames({0}, {10001}, nullptr), (std::vector<std::string>{"10001"}));
}
