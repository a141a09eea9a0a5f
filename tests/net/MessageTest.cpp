/*
 * Pins down how CCMessage turns a command and its fields into a frame and back. Outgoing messages
 * are filled by addParam and joined by build; incoming ones are split by parseFrame, while parse
 * splits a plain list at a chosen delimiter. Both directions share the fixed field table and text
 * buffer, so many cases sit exactly at a limit and one past it. Log capture tells input that is
 * cut or dropped with a warning from input that passes silently.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "net/CCMessage.h"
#include "support/EngineTest.h"

using cocos2d::CCMessage;
using cocos2d::MAX_MESSAGE_FIELDS;
using cocos2d::MESSAGE_BUFFER_SIZE;

namespace {

// Copies the counted fields into strings, so that one vector comparison checks both their number
// and their content.
std::vector<std::string> fieldsOf(const CCMessage& m)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; i < m.fieldCount; ++i) {
        out.emplace_back(m.fields[i]);
    }
    return out;
}

struct BuildCase {
    const char* name;
    int command;
    std::vector<std::string> fields;
    const char* frame;
};

// A frame is "!^^!", the command, "@", the fields joined by "&", then "$$". The "&" stands between
// fields only, so 7, abc and an empty field give "7&abc&", while a single empty field adds nothing
// and looks the same as no field at all.
TEST(MessageBuild, FramesAreByteExact)
{
    const BuildCase cases[] = {
        {"fields with an empty last one", 1, {"7", "abc", ""}, "!^^!1@7&abc&$$"},
        {"no fields", 102, {}, "!^^!102@$$"},
        {"heartbeat", 250, {}, "!^^!250@$$"},
        {"bet", 14, {"1001", "3", "100.00"}, "!^^!14@1001&3&100.00$$"},
        {"one empty field is the same as none", 8, {""}, "!^^!8@$$"},
        {"negative command", -5, {"x"}, "!^^!-5@x$$"},
        {"enter room", 1, {"1", "test01s", "7A0C55E1B39D42F08C6E1D7B94A3F260"},
            "!^^!1@1&test01s&7A0C55E1B39D42F08C6E1D7B94A3F260$$"},
    };
    for (const auto& c : cases) {
        CCMessage m;
        m.command = c.command;
        for (const auto& f : c.fields) {
            ASSERT_TRUE(m.addParam(f.c_str())) << c.name;
        }
        EXPECT_TRUE(m.build()) << c.name;
        EXPECT_STREQ(m.text, c.frame) << c.name;
    }
    CCMessage heartbeat;
    heartbeat.command = 250;
    heartbeat.build();
    // Four opening characters, three digits, the "@" and two closing characters make 10.
    EXPECT_EQ(strlen(heartbeat.text), 10u);
}

// With no command set, build returns false before it touches the text. This differs from a frame
// over the limit, which also fails but leaves the text empty.
TEST(MessageBuild, UnsetCommandLeavesTextAlone)
{
    CCMessage m;
    m.addParam("x");
    strcpy(m.text, "keep");
    EXPECT_FALSE(m.build());
    EXPECT_STREQ(m.text, "keep");
}

TEST(MessageBuild, FrameOverTheLimitIsRefusedAndEmptied)
{
    // "!^^!1@" + field + "$$" is the field's length plus 8.
    const size_t fits = MESSAGE_BUFFER_SIZE - 1 - 8;
    // The longest frame that builds has MESSAGE_BUFFER_SIZE - 1 characters: the field's
    // MESSAGE_BUFFER_SIZE - 9 plus the 8 around it.
    CCMessage ok;
    ok.command = 1;
    ok.addParam(std::string(fits, 'a').c_str());
    EXPECT_TRUE(ok.build());
    EXPECT_EQ(strlen(ok.text), MESSAGE_BUFFER_SIZE - 1);

    qeltest::LogCapture log;
    CCMessage tooLong;
    tooLong.command = 1;
    // One more character makes the frame exactly MESSAGE_BUFFER_SIZE long, which is already
    // refused.
    tooLong.addParam(std::string(fits + 1, 'a').c_str());
    EXPECT_FALSE(tooLong.build());
    EXPECT_STREQ(tooLong.text, "");
    EXPECT_TRUE(log.contains("over the limit"));

    // Thirty full fields join to far more than a frame holds.
    CCMessage full;
    full.command = 12345;
    std::string big(MESSAGE_BUFFER_SIZE, 'z');
    for (unsigned int i = 0; i < MAX_MESSAGE_FIELDS; ++i) {
        ASSERT_TRUE(full.addParam(big.c_str()));
    }
    EXPECT_FALSE(full.build());
    EXPECT_STREQ(full.text, "");
}

TEST(MessageFields, AddParamLimits)
{
    CCMessage m;
    for (unsigned int i = 0; i < MAX_MESSAGE_FIELDS; ++i) {
        EXPECT_TRUE(m.addParam(std::to_string(i).c_str()));
    }
    // Indexes 0 to 29 are taken, so the next field is refused and the count stays where it was.
    EXPECT_FALSE(m.addParam("31st"));
    EXPECT_EQ(m.fieldCount, MAX_MESSAGE_FIELDS);
    EXPECT_STREQ(m.fields[29], "29");

    CCMessage sizes;
    std::string max(MESSAGE_BUFFER_SIZE, 'm');
    // A single field may hold MESSAGE_BUFFER_SIZE characters, more than any frame can carry. One
    // character longer is refused without using up a slot, which is why "b" lands at index 1.
    std::string over(MESSAGE_BUFFER_SIZE + 1, 'o');
    EXPECT_TRUE(sizes.addParam(max.c_str()));
    EXPECT_FALSE(sizes.addParam(over.c_str()));
    EXPECT_EQ(sizes.fieldCount, 1u);
    EXPECT_TRUE(sizes.addParam("b"));
    // A full-length field stays terminated: reading it never runs into the next one.
    EXPECT_EQ(strlen(sizes.fields[0]), MESSAGE_BUFFER_SIZE);
    EXPECT_EQ(std::string(sizes.fields[0]), max);
    EXPECT_STREQ(sizes.fields[1], "b");
}

// Callers may read a field that the sender left out. Both getField with an index past the count,
// even one beyond the table, and a direct read of an unused slot give an empty string, which atoi
// turns into 0.
TEST(MessageFields, FieldsPastTheCountReadEmpty)
{
    CCMessage m;
    m.parseFrame("3@1&2", 5);
    EXPECT_STREQ(m.getField(1), "2");
    EXPECT_STREQ(m.getField(2), "");
    EXPECT_STREQ(m.getField(1000), "");
    EXPECT_STREQ(m.fields[2], "");
    EXPECT_EQ(atoi(m.fields[29]), 0);
}

struct ParseCase {
    const char* text;
    char delimiter;
    std::vector<std::string> fields;
};

// A text with n delimiters gives n + 1 fields, so ";" gives two empty ones and an empty text gives
// one. The command is stored as passed in, and the text keeps the whole list with its delimiters.
TEST(MessageParse, SplitsListsAtTheDelimiter)
{
    const ParseCase cases[] = {
        {"a;;b", ';', {"a", "", "b"}},
        {"", ',', {""}},
        {"a,", ',', {"a", ""}},
        {"1#2#3", '#', {"1", "2", "3"}},
        {"no delimiter", ';', {"no delimiter"}},
        {";", ';', {"", ""}},
    };
    for (const auto& c : cases) {
        CCMessage m;
        m.parse(-1, c.text, c.delimiter);
        EXPECT_EQ(m.command, -1) << c.text;
        EXPECT_STREQ(m.text, c.text);
        EXPECT_EQ(fieldsOf(m), c.fields) << c.text;
    }
}

TEST(MessageParse, OversizedListsAreBoundedAndLogged)
{
    qeltest::LogCapture log;
    std::string many;
    // Forty numbers, each followed by a comma, split into 41 fields, the last one empty. The first
    // thirty are kept, so index 29 holds "29".
    for (int i = 0; i < 40; ++i) {
        many += std::to_string(i) + ",";
    }
    CCMessage m;
    m.parse(-1, many.c_str(), ',');
    EXPECT_EQ(m.fieldCount, MAX_MESSAGE_FIELDS);
    EXPECT_STREQ(m.fields[29], "29");
    EXPECT_TRUE(log.contains("dropped"));

    // Clearing the log makes sure the next check sees only the line written for the cut text.
    log.clear();
    std::string longText(3000, 'q');
    CCMessage cut;
    cut.parse(-1, longText.c_str(), ',');
    EXPECT_EQ(cut.fieldCount, 1u);
    EXPECT_EQ(strlen(cut.fields[0]), MESSAGE_BUFFER_SIZE);
    EXPECT_EQ(strlen(cut.text), MESSAGE_BUFFER_SIZE);
    EXPECT_TRUE(log.contains("cut"));
}

// For a frame that is not accepted, command and fields are placeholders and are not compared.
struct FrameCase {
    const char* name;
    std::string frame;
    bool accepted;
    int command;
    std::vector<std::string> fields;
    const char* logged; // a piece of the expected log line, or null for none
};

TEST(MessageReceive, FramesBecomeCommandAndFields)
{
    std::string manyFields = "9@";
    for (int i = 0; i < 35; ++i) {
        manyFields += (i ? "&" : "") + std::to_string(i);
    }
    std::vector<std::string> first30;
    for (int i = 0; i < 30; ++i) {
        first30.push_back(std::to_string(i));
    }
    // The two characters "7@" and the filler add up to MAX_RECEIVED_FRAME exactly; the last case
    // adds one "k" to go over.
    std::string longest = "7@" + std::string(cocos2d::MAX_RECEIVED_FRAME - 2, 'k');

    const FrameCase cases[] = {
        {"plain", "25@1&-1&3", true, 25, {"1", "-1", "3"}, nullptr},
        {"no @", "abc", true, 0, {""}, nullptr},
        {"number without @", "42", true, 42, {""}, nullptr},
        {"nothing after @", "5@", true, 5, {""}, nullptr},
        {"empty fields", "3@&&", true, 3, {"", "", ""}, nullptr},
        {"leading space in command", "  17@x", true, 17, {"x"}, nullptr},
        {"second @ stays in its field", "7@a@b&c", true, 7, {"a@b", "c"}, "second '@'"},
        {"more than thirty fields", manyFields, true, 9, first30, "dropped"},
        {"longest frame", longest, true, 7, {std::string(cocos2d::MAX_RECEIVED_FRAME - 2, 'k')}, nullptr},
        {"one over the longest", longest + "k", false, 0, {}, "over the limit"},
    };
    for (const auto& c : cases) {
        qeltest::LogCapture log;
        CCMessage m;
        int marker = 0;
        // A non-null pointer is planted first, because an accepted frame must clear user data left
        // from earlier use.
        m.setUserData(&marker);
        bool accepted = m.parseFrame(c.frame.data(), c.frame.size());
        EXPECT_EQ(accepted, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(m.command, c.command) << c.name;
            EXPECT_EQ(fieldsOf(m), c.fields) << c.name;
            EXPECT_EQ(m.getUserData(), nullptr) << c.name;
        }
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.name;
        } else {
            // Ordinary frames must log nothing, including those with no "@", whose command is read
            // as a number ("abc" gives 0) and which get one empty field.
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

TEST(MessageReceive, TextHoldsThePartAfterTheFirstAt)
{
    CCMessage m;
    m.parseFrame("25@1&-1&3", 9);
    EXPECT_STREQ(m.text, "1&-1&3");
}

// The plain reading of a split, to hold the block-wise one against.
std::vector<std::string> splitPlainly(const std::string& text, char delimiter)
{
    // Starting with one empty field makes an empty text give one field and a trailing delimiter
    // open a last empty one.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == delimiter) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

TEST(MessageReceive, DelimitersAnywhereInABlockSplitLikeAPlainScan)
{
    // Delimiters at the first, last and every other place of the blocks the
    // text is scanned in, a second '@' beside them, and texts that end just
    // before, at and after a block's end.
    std::vector<std::string> texts;
    for (size_t at : {0u, 1u, 7u, 8u, 14u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u}) {
        for (size_t length : {at + 1, at + 2, size_t(16), size_t(32), size_t(47), size_t(48), size_t(49)}) {
            // Some pairs do not fit, such as place 17 in a text of 16. For the rest, the second
            // delimiter's index cannot go below zero: place 16 in length 17 puts it at 17 - 1 - 8
            // = 8.
            if (at >= length) {
                continue;
            }
            std::string t(length, 'v');
            t[at] = '&';
            t[length - 1 - at / 2] = '&';
            texts.push_back(t);
        }
    }
    texts.push_back(std::string(200, '&'));
    texts.push_back("&&&&&&&&&&&&&&&&&&&&&&&&&&&&x");
    for (const std::string& t : texts) {
        CCMessage m;
        std::string frame = "12@" + t;
        ASSERT_TRUE(m.parseFrame(frame.data(), frame.size())) << t;
        std::vector<std::string> expected = splitPlainly(t, '&');
        // The plain split has no limit, so 200 delimiters give 201 fields; only the first
        // MAX_MESSAGE_FIELDS are kept by the message.
        if (expected.size() > MAX_MESSAGE_FIELDS) {
            expected.resize(MAX_MESSAGE_FIELDS);
        }
        EXPECT_EQ(fieldsOf(m), expected) << t;
        EXPECT_STREQ(m.text, t.c_str());
    }

    qeltest::LogCapture log;
    CCMessage watched;
    std::string late = "4@" + std::string(40, 'w') + "@" + std::string(5, 'w');
    ASSERT_TRUE(watched.parseFrame(late.data(), late.size()));
    EXPECT_TRUE(log.contains("second '@'")) << "an '@' past the first block is still seen";
}

TEST(MessageParse, AMessageSplitsItsOwnFieldsAndCopiesStandAlone)
{
    // Here the source of a split lies inside the message being overwritten, so parse must not
    // destroy its input before reading it. Splitting field 0, "1#2#3", at "#" gives three fields
    // and leaves that text in m.text; splitting it again at "2" gives "1#" and "#3".
    CCMessage m;
    ASSERT_TRUE(m.parseFrame("5@1#2#3&x", 9));
    // A field of the message itself, split again in place.
    m.parse(-1, m.getField(0), '#');
    EXPECT_EQ(fieldsOf(m), (std::vector<std::string>{"1", "2", "3"}));
    m.parse(-1, m.text, '2');
    EXPECT_EQ(fieldsOf(m), (std::vector<std::string>{"1#", "#3"}));

    // A copy keeps its own fields: changing the original leaves it as it was.
    CCMessage copy = m;
    m.parse(-1, "other;text", ';');
    EXPECT_EQ(fieldsOf(copy), (std::vector<std::string>{"1#", "#3"}));
    EXPECT_STREQ(copy.getField(1), "#3");
}

// A true result from addParam means the field was counted, not that the message can be sent. That
// is decided by build, so its result has to be checked too.
TEST(MessageFields, FieldsTooLongForAnyFrameAreLoggedAndNeverSent)
{
    qeltest::LogCapture log;
    CCMessage m;
    m.command = 3;
    std::string max(MESSAGE_BUFFER_SIZE, 'm');
    EXPECT_TRUE(m.addParam(max.c_str()));
    EXPECT_TRUE(m.addParam(max.c_str()));
    EXPECT_TRUE(log.lines().empty());
    // Two fields of the longest size are already more than a frame carries;
    // a third is counted, logged, and the frame is refused.
    EXPECT_TRUE(m.addParam("x"));
    EXPECT_TRUE(log.contains("too long together"));
    EXPECT_EQ(m.fieldCount, 3u);
    EXPECT_EQ(std::string(m.getField(1)), max);
    EXPECT_FALSE(m.build());
    EXPECT_STREQ(m.text, "");
}

// A flag is 1 for a number other than zero and 0 for zero or text that is no number.
TEST(MessageValues, FloatsAndFlags)
{
    EXPECT_FLOAT_EQ(CCMessage::toFloat("12.5"), 12.5f);
    EXPECT_FLOAT_EQ(CCMessage::toFloat("abc"), 0.0f);
    EXPECT_EQ(CCMessage::toFlag("0"), 0.0f);
    EXPECT_EQ(CCMessage::toFlag("2"), 1.0f);
    EXPECT_EQ(CCMessage::toFlag("x"), 0.0f);
    // Beyond float and int the readers hold their limits instead of being undefined.
    EXPECT_FLOAT_EQ(CCMessage::toFloat("1e300"), FLT_MAX);
    // The value is held at a limit, which is not zero, so the flag still reads as set.
    EXPECT_EQ(CCMessage::toFlag("99999999999999999999"), 1.0f);
    CCMessage big;
    ASSERT_TRUE(big.parseFrame("99999999999@x", 13));
    EXPECT_EQ(big.command, INT_MAX);
}

} // namespace
