/*
 * Checks the text lookup that TextTable reads from chinese.json. The table is a singleton that
 * loads when first asked for, so a test has to put its file in place before getInstance and
 * destroy the instance to load another. Bad files and absent keys both end in an empty text; the
 * last test reads the shipped file instead of a written one.
 */
#include <gtest/gtest.h>

#include <string>

#include "CommonTest.h"
#include "common/TextTable.h"

namespace {

class TextTableTest : public commontest::ServiceTest {};

TEST_F(TextTableTest, LooksUpElementZeroOnly)
{
    writeResource("chinese.json", R"([{"Disconnect":"连接已断开","n":5,"e":""},{"only_in_one":"x"}])");
    TextTable* table = TextTable::getInstance();
    // Only a string in the first object counts: the number under "n" and the key in the second
    // object give the empty text.
    EXPECT_EQ(table->getString("Disconnect"), "连接已断开");
    EXPECT_EQ(table->getString("e"), "");
    EXPECT_EQ(table->getString("only_in_one"), "");
    EXPECT_EQ(table->getString("absent"), "");
    EXPECT_EQ(table->getString("n"), "");
    EXPECT_EQ(table->getString(""), "");
}

TEST_F(TextTableTest, BadFilesLogAndEveryLookupGivesTheEmptyText)
{
    struct Case {
        const char* what;
        const char* text; // null: no file
        const char* logLine;
    };
    const Case cases[] = {
        {"missing file", nullptr, "json file is not find [chinese.json]"},
        {"object root", R"({"Disconnect":"x"})", "get json data err!"},
        {"broken JSON", R"([{"Disconnect":"x")", "get json data err!"},
        {"empty file", "", "get json data err!"},
        {"empty array", "[]", nullptr},
        {"element 0 not an object", R"(["Disconnect",{"Disconnect":"x"}])", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the table loaded by the previous row would answer again.
        TextTable::destroyInstance();
        cocos2d::FileUtils::getInstance()->removeFile(root + "chinese.json");
        if (c.text) {
            writeResource("chinese.json", c.text);
        }
        // FileUtils remembers paths it has resolved, so a removed or rewritten file could be
        // looked up by a stale entry.
        cocos2d::FileUtils::getInstance()->purgeCachedEntries();
        // Capture starts before getInstance, because loading is what logs.
        qeltest::LogCapture log;
        TextTable* table = TextTable::getInstance();
        if (c.logLine) {
            EXPECT_TRUE(log.contains(c.logLine));
            EXPECT_EQ(log.lines().size(), 1u);
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
        EXPECT_EQ(table->getString("Disconnect"), "");
    }
}

// The shipped texts cover every key the code looks up so far.
TEST(TextTableShipped, HasEveryKeyInUse)
{
    commontest::destroyServices();
    // A new FileUtils forgets the search paths that earlier tests set.
    cocos2d::FileUtils::destroyInstance();
    qeltest::LogCapture log;
    TextTable* table = TextTable::getInstance();
    EXPECT_TRUE(log.lines().empty());
    for (const char* key : {"Connect_Timeout", "Disconnect", "Connect_Error", "WantToExitGame", "login_exit",
             "login_error", "getRoom_error", "session_refused"}) {
        EXPECT_FALSE(table->getString(key).empty()) << key;
    }
    TextTable::destroyInstance();
}

} // namespace
