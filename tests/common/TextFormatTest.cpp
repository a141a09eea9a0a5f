/*
 * Checks that formatTextArgs fills %s in order, turns %% into one percent sign and copies other %
 * sequences unchanged.
 */
#include <gtest/gtest.h>

#include "common/TextFormat.h"

TEST(TextFormatTest, OnlyTextPlaceholdersAreFilled)
{
    struct Case {
        const char* format;
        std::vector<std::string> args;
        size_t max;
        const char* expected;
    };
    const Case cases[] = {
        {"%s won %s in %s", {"ann", "500", "slots"}, 64, "ann won 500 in slots"},
        {"%s and %s", {"one"}, 64, "one and "},
        {"100%% %d %n %s", {"x"}, 64, "100% %d %n x"},
        {"trailing %", {}, 64, "trailing %"},
        {"%s", {"abcdefgh"}, 5, "abcd"},
        {"%s", {"\xe4\xb8\xad\xe6\x96\x87"}, 5, "\xe4\xb8\xad"}, // never half a character
        {"%s", {"x"}, 0, ""},
    };
    // The limit counts a closing zero byte: 5 leaves four bytes, so "abcdefgh" gives "abcd". Two
    // three-byte characters need six, so the second is dropped whole.
    for (const Case& c : cases) {
        EXPECT_EQ(formatTextArgs(c.format, c.args, c.max), c.expected) << c.format;
    }
}
