// The server side of the frame codec: parsing, stream reassembly, limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "server/FrameCodec.h"

using namespace qelserver;

TEST(FrameCodecTest, ParsesClientFrames)
{
    struct Case {
        std::string text;
        int command;
        Fields fields;
    };
    const Case cases[] = {
        {"!^^!1@7&abc&$$", 1, {"7", "abc", ""}},
        {"!^^!102@$$", 102, {}},
        {"!^^!250@$$", 250, {}},
        {"!^^!24@54,53,28$$", 24, {"54,53,28"}},
        {"!^^!14@a@b&c$$", 14, {"a@b", "c"}}, // only the first "@" splits
        {"!^^!5@&&$$", 5, {"", "", ""}},
        {"!^^!7@a$$b$$", 7, {"a$$b"}},
    };
    for (const Case& c : cases) {
        Frame f;
        std::string error;
        ASSERT_TRUE(parseClientFrame(c.text, &f, &error)) << c.text << ": " << error;
        EXPECT_EQ(f.command, c.command) << c.text;
        EXPECT_EQ(f.fields, c.fields) << c.text;
    }
}

TEST(FrameCodecTest, RefusesMalformedClientFrames)
{
    // The field limit is tested by separators: 31 of them make 32 empty fields. The last case has
    // a valid start and end, so its length is what gets it refused.
    const std::string cases[] = {
        "",
        "1@a",                                                    // a server frame, not a client one
        "!^^!1@a",                                                // no "$$"
        "!^^!1a$$",                                               // no "@"
        "!^^!@a$$",                                               // no command
        "!^^!-1@a$$",                                             // not a number
        "!^^!1234567890@$$",                                      // more digits than any command
        "!^^!$$", "!^^!1@" + std::string(31, '&') + "$$",         // 32 fields
        "!^^!1@" + std::string(kMaxClientFrameBytes, 'x') + "$$", // too long
    };
    for (const std::string& c : cases) {
        Frame f;
        std::string error;
        EXPECT_FALSE(parseClientFrame(c, &f, &error)) << c.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
    // 29 separators make 30 empty fields, a count that still parses, so the refusal above is about
    // the number of fields and not about their being empty.
    Frame f;
    std::string error;
    EXPECT_TRUE(parseClientFrame("!^^!1@" + std::string(29, '&') + "$$", &f, &error)) << error;
    EXPECT_EQ(f.fields.size(), 30u);
}

TEST(FrameCodecTest, ReaderJoinsSplitFramesAndSkipsStrayNuls)
{
    // The NUL strings are given with their lengths, because a string built from the bare literal
    // would end at the first NUL and come out empty. The stray ones stand before the first frame
    // and after its own terminator.
    const std::string stream = std::string("\0", 1) + encodeClientFrame(1, {"301", "test01s", "KEY"})
        + std::string("\0\0", 2) + encodeClientFrame(250, {}) + encodeClientFrame(24, {"-1"});
    // Every way of cutting the stream in two gives the same frames.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        // A fresh reader for each cut, so no bytes carry over. Cuts at 0 and at the full size also
        // feed an empty part.
        ClientFrameReader reader;
        std::vector<Frame> got;
        std::string error;
        for (const std::string& part : {stream.substr(0, cut), stream.substr(cut)}) {
            reader.feed(part.data(), part.size());
            Frame f;
            ClientFrameReader::Result r;
            // Drains the complete frames after each half. The loop has to end in NeedMore; an
            // Error on a half frame would mean that a cut is taken for damage.
            while ((r = reader.next(&f, &error)) == ClientFrameReader::Result::Frame)
                got.push_back(f);
            ASSERT_EQ(r, ClientFrameReader::Result::NeedMore) << error;
        }
        ASSERT_EQ(got.size(), 3u) << "cut at " << cut;
        EXPECT_EQ(got[0].command, 1);
        EXPECT_EQ(got[0].fields, (Fields{"301", "test01s", "KEY"}));
        EXPECT_EQ(got[1].command, 250);
        EXPECT_EQ(got[2].fields, Fields{"-1"});
        EXPECT_EQ(reader.pendingBytes(), 0u);
    }
}

TEST(FrameCodecTest, ReaderStopsAtAnEndlessFrame)
{
    ClientFrameReader reader;
    const std::string chunk(600, 'x');
    Frame f;
    std::string error;
    // 600 bytes without a terminator are still below the limit, so the reader waits. The second
    // chunk makes 1200, and the reader has to give up without having seen an end.
    reader.feed(chunk.data(), chunk.size());
    EXPECT_EQ(reader.next(&f, &error), ClientFrameReader::Result::NeedMore);
    reader.feed(chunk.data(), chunk.size());
    EXPECT_EQ(reader.next(&f, &error), ClientFrameReader::Result::Error);
    EXPECT_NE(error.find("1024"), std::string::npos);

    ClientFrameReader bad;
    // The length 6 keeps the NUL, so this is a finished frame without the client's start mark,
    // refused for its form and not its size.
    const std::string junk("hello\0", 6);
    bad.feed(junk.data(), junk.size());
    EXPECT_EQ(bad.next(&f, &error), ClientFrameReader::Result::Error);
}

TEST(FrameCodecTest, EncodesServerFramesWithinTheClientsLimits)
{
    std::string out;
    ASSERT_TRUE(encodeServerFrame(25, {"1", "-1", "3"}, &out));
    EXPECT_EQ(out, std::string("25@1&-1&3\0", 10));
    ASSERT_TRUE(encodeServerFrame(9, {}, &out));
    EXPECT_EQ(out, std::string("9@\0", 3));

    // A refused frame must leave the output as it was, which the comparison after the four
    // refusals checks.
    std::string untouched = "same";
    EXPECT_FALSE(encodeServerFrame(1, {"a&b"}, &untouched));
    EXPECT_FALSE(encodeServerFrame(1, {std::string("a\0b", 3)}, &untouched));
    EXPECT_FALSE(encodeServerFrame(1, Fields(31, "x"), &untouched));
    EXPECT_FALSE(encodeServerFrame(1, {std::string(kMaxServerFrameBytes, 'x')}, &untouched));
    EXPECT_EQ(untouched, "same");
    // The longest frame a client still reads whole.
    EXPECT_TRUE(encodeServerFrame(1, {std::string(kMaxServerFrameBytes - 2, 'x')}, &out));
    // "1@" takes two bytes, so the text fills the limit exactly; the closing NUL is not counted in
    // it and makes the one byte more.
    EXPECT_EQ(out.size(), kMaxServerFrameBytes + 1);

    // The check without building counts what the frame would hold: the
    // command's digits and sign, the "@" and the "&"s, to the last byte.
    struct Case {
        int command;
        Fields fields;
    };
    const std::size_t most = kMaxServerFrameBytes;
    // The first four pairs sit on both sides of the limit. INT_MIN prints as 11 characters, 12
    // with the "@", so most - 12 fits and most - 11 is one byte over. The pair with two empty
    // fields has four bytes around its text, so both fit, the second to the last byte.
    const Case cases[] = {
        {1, {std::string(most - 2, 'x')}},
        {1, {std::string(most - 1, 'x')}},
        {12345, {std::string(most - 6, 'x')}},
        {12345, {std::string(most - 5, 'x')}},
        {-7, {std::string(most - 3, 'x')}},
        {-7, {std::string(most - 2, 'x')}},
        {INT_MIN, {std::string(most - 12, 'x')}},
        {INT_MIN, {std::string(most - 11, 'x')}},
        {3, {std::string(most - 5, 'x'), "", ""}},
        {3, {std::string(most - 4, 'x'), "", ""}},
        {3, Fields(30, "")},
        {3, Fields(31, "")},
        {3, {"ok", std::string("\0", 1)}},
        {3, {"ok", "&"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        const std::string text = std::to_string(c.command) + "@" + joinFields(c.fields, '&');
        // The expected answer is worked out from the joined text. A "&" inside a field shows as
        // one separator too many: {"ok", "&"} joins to "ok&&", which reads as three fields, not
        // two. The max with 1 lets an empty list pass, as it has no separator but would count as
        // one.
        const bool fits = c.fields.size() <= kMaxFrameFields && text.size() <= most
            && std::count(text.begin(), text.end(), '&') + 1
                == static_cast<long>(std::max<std::size_t>(c.fields.size(), 1))
            && text.find('\0') == std::string::npos;
        EXPECT_EQ(serverFrameFits(c.command, c.fields), fits)
            << c.command << " with " << c.fields.size() << " fields, " << text.size() << " bytes";
        EXPECT_EQ(encodeServerFrame(c.command, c.fields, &out), fits);
    }

    EXPECT_EQ(encodeClientFrame(250, {}), std::string("!^^!250@$$\0", 11));
    ServerFrameReader reader;
    // Two finished frames and a third without its NUL, which must stay unread. "5@" has to give no
    // fields at all, not one empty field.
    const std::string in = std::string("1@a&b\0", 6) + std::string("5@\0", 3) + "9@x";
    reader.feed(in.data(), in.size());
    Frame f;
    ASSERT_TRUE(reader.next(&f));
    EXPECT_EQ(f.fields, (Fields{"a", "b"}));
    ASSERT_TRUE(reader.next(&f));
    EXPECT_EQ(f.command, 5);
    EXPECT_TRUE(f.fields.empty());
    EXPECT_FALSE(reader.next(&f));
}
