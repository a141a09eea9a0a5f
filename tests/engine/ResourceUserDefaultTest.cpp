/*
 * Checks the key-value store that UserDefault keeps as a JSON file in the writable folder. The
 * tests go through the file: they write it by hand or by flush, destroy the instance and let the
 * next getInstance read it again. This covers round trips, damaged files, conversions between
 * types and a write that fails. A pointer from getInstance is dead after destroyInstance, so it
 * must be fetched anew after each restart.
 */
#include "ResourceTestUtil.h"

USING_NS_CC;

namespace {

class UserDefaultTest : public restest::ResourceTest {
protected:
    void SetUp() override
    {
        restest::ResourceTest::SetUp();
        // An instance made earlier could still be tied to another folder; the next one takes the
        // writable path set by the base SetUp.
        UserDefault::destroyInstance();
        file = writable + "/UserDefault.json";
    }
    // The next getInstance reads the file again, as a new process would.
    UserDefault* restart()
    {
        // Destroying also writes changes not yet flushed, so a restart does not lose them.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string file;
};

TEST_F(UserDefaultTest, ValuesSurviveARestart)
{
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), file);
    // A first run: everything takes its default.
    EXPECT_EQ(ud->getStringForKey("ACCOUNT", ""), "");
    EXPECT_TRUE(ud->getBoolForKey("REMBERPWD", true));
    EXPECT_EQ(ud->getIntegerForKey("PORT", 9090), 9090);

    ud->setStringForKey("ACCOUNT", "玩家 \"one\"\n");
    // An empty string is a stored value: after the restart it must come back as empty, not as the
    // default.
    ud->setStringForKey("PASSWORD", "");
    ud->setBoolForKey("REMBERPWD", false);
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
    ud->setIntegerForKey("PORT", -2147483647 - 1);
    ud->setFloatForKey("VOLUME", 0.75f);
    // The sum is not exactly 0.3, so the file must keep about 17 digits for it to come back the
    // same.
    ud->setDoubleForKey("RATIO", 0.1 + 0.2);
    EXPECT_TRUE(ud->flush());
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << "the temporary file is renamed into place";

    ud = restart();
    EXPECT_EQ(ud->getStringForKey("ACCOUNT", "x"), "玩家 \"one\"\n");
    EXPECT_EQ(ud->getStringForKey("PASSWORD", "x"), "");
    EXPECT_FALSE(ud->getBoolForKey("REMBERPWD", true));
    EXPECT_EQ(ud->getIntegerForKey("PORT", 9090), -2147483647 - 1);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("VOLUME", 0.0f), 0.75f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("RATIO", 0.0), 0.1 + 0.2);
    EXPECT_EQ(ud->getIntegerForKey("ABSENT", 7), 7);

    // Changes not yet flushed are written when the store goes away.
    ud->setStringForKey("ACCOUNT", "two");
    ud->deleteValueForKey("PASSWORD");
    ud = restart();
    EXPECT_EQ(ud->getStringForKey("ACCOUNT", ""), "two");
    EXPECT_EQ(ud->getStringForKey("PASSWORD", "gone"), "gone");
}

TEST_F(UserDefaultTest, ACorruptFileIsKeptAsideAndDefaultsAreUsed)
{
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"truncated", "{\"ACCOUNT\": \"abc"},
        {"not an object", "[1, 2, 3]"},
        {"binary", "\x01\x02\xff\xfe"},
    };
    // Each round finds the names of earlier rounds taken and moves on to the next free one.
    std::string aside[] = {file + ".corrupt", file + ".corrupt.1", file + ".corrupt.2"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        // Must come before the write: the store is read when the instance is made, and destroying
        // it later could write over the bad text.
        UserDefault::destroyInstance();
        restest::writeText(file, cases[i].text);
        qeltest::LogCapture logs;
        auto* ud = UserDefault::getInstance();
        EXPECT_TRUE(logs.contains("corrupt"));
        EXPECT_EQ(ud->getStringForKey("ACCOUNT", "default"), "default");
        // Kept, not deleted, and earlier copies are not overwritten.
        EXPECT_EQ(restest::readText(aside[i]), cases[i].text);
        // The bad file was moved and not copied, which leaves the name free for the flush below.
        EXPECT_FALSE(std::filesystem::exists(file));
        ud->setStringForKey("ACCOUNT", "fresh");
        EXPECT_TRUE(ud->flush());
    }
    EXPECT_EQ(restart()->getStringForKey("ACCOUNT", ""), "fresh");
    EXPECT_EQ(restest::readText(aside[0]), cases[0].text);
}

TEST_F(UserDefaultTest, GettersConvertWhatMakesSense)
{
    restest::writeText(file, R"({"s42": "42", "sx": "4x2", "i7": 7, "d": 2.5, "t": true, "big": 99999999999,
                                 "strue": "true", "list": [1], "obj": {"a": 1}})");
    qeltest::LogCapture logs;
    auto* ud = UserDefault::getInstance();
    // The list and the object are reported on reading, before any getter is called.
    EXPECT_EQ(logs.lines().size(), 2u) << "one line per unusable value";
    struct Case {
        const char* key;
        int asInt;
        double asDouble;
        bool asBool;
        const char* asString;
    } cases[] = {
        {"s42", 42, 42.0, false, "42"},
        {"sx", -1, -1.0, false, "4x2"},
        {"i7", 7, 7.0, true, "7"},
        {"d", 2, 2.5, true, "2.5"},
        {"t", 1, 1.0, true, "true"},
        {"big", -1, 99999999999.0, true, "99999999999"},
        {"strue", -1, -1.0, true, "true"},
        {"list", -1, -1.0, false, "def"},
        {"obj", -1, -1.0, false, "def"},
    };
    // The defaults differ from the stored values, so a fallback shows. "4x2" is no number and is
    // not cut to 4; 2.5 loses its fraction as an int; 99999999999 is beyond an int and gives the
    // default, but reads well as a double.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ud->getIntegerForKey(c.key, -1), c.asInt);
        EXPECT_DOUBLE_EQ(ud->getDoubleForKey(c.key, -1.0), c.asDouble);
        EXPECT_EQ(ud->getBoolForKey(c.key, false), c.asBool);
        EXPECT_EQ(ud->getStringForKey(c.key, "def"), c.asString);
    }
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFile)
{
    auto* ud = UserDefault::getInstance();
    ud->setIntegerForKey("PORT", 1);
    ASSERT_TRUE(ud->flush());
    std::string before = restest::readText(file);
    // Something in the way of the temporary file.
    std::filesystem::create_directories(file + ".tmp");
    ud->setIntegerForKey("PORT", 2);
    qeltest::LogCapture logs;
    EXPECT_FALSE(ud->flush());
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(restest::readText(file), before);
    std::filesystem::remove(file + ".tmp");
    // The failed flush kept the change pending, so trying again without setting it anew writes the
    // 2.
    EXPECT_TRUE(ud->flush());
    EXPECT_EQ(restart()->getIntegerForKey("PORT", 0), 2);
}

} // namespace
