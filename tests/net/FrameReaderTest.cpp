#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "net/FrameReader.h"
#include "support/EngineTest.h"

using cocos2d::FrameReader;
using cocos2d::INetDelegate;
using qeltest::RecordedMessage;
using qeltest::RecordingDelegate;

namespace {

std::string nul(const std::string& s) { return s + std::string(1, '\0'); }

struct StreamCase {
    const char* name;
    std::vector<std::string> reads;
    std::vector<RecordedMessage> expected;
    size_t pendingAfter;
};

TEST(FrameReader, JoinsAndCutsTheStream)
{
    const std::string bet = nul("14@1001&3&100.00");
    std::vector<std::string> bytewise;
    for (char c : bet) {
        bytewise.emplace_back(1, c);
    }
    const RecordedMessage betMsg{14, {"1001", "3", "100.00"}};

    const StreamCase cases[] = {
        {"one frame", {bet}, {betMsg}, 0},
        {"three frames in one read", {nul("25@1&-1&3") + nul("5@") + bet}, {{25, {"1", "-1", "3"}}, {5, {""}}, betMsg},
            0},
        {"a frame split over two reads", {bet.substr(0, 6), bet.substr(6)}, {betMsg}, 0},
        {"a frame one byte per read", bytewise, {betMsg}, 0},
        {"the NUL alone in the second read", {bet.substr(0, bet.size() - 1), std::string(1, '\0')}, {betMsg}, 0},
        {"an empty frame does not hide what follows", {nul("1@a") + std::string(1, '\0') + nul("2@b")},
            {{1, {"a"}}, {2, {"b"}}}, 0},
        {"NULs before the first frame", {std::string(3, '\0') + bet}, {betMsg}, 0},
        {"a tail waits for its end", {nul("1@a") + "2@b"}, {{1, {"a"}}}, 3},
        {"head of one frame and tail of another", {nul("1@a") + "2@", "b" + nul("") + "3@c"}, {{1, {"a"}}, {2, {"b"}}},
            3},
    };
    for (const auto& c : cases) {
        FrameReader reader;
        RecordingDelegate d;
        INetDelegate* target = &d;
        for (const auto& r : c.reads) {
            EXPECT_EQ(reader.feed(r.data(), r.size(), target), FrameReader::FEED_OK) << c.name;
        }
        EXPECT_EQ(d.messages, c.expected) << c.name;
        EXPECT_EQ(reader.pendingBytes(), c.pendingAfter) << c.name;
    }
}

TEST(FrameReader, OverLongFramesAreDroppedAndTheStreamGoesOn)
{
    qeltest::LogCapture log;
    FrameReader reader;
    RecordingDelegate d;
    INetDelegate* target = &d;
    std::string tooLong = "3@" + std::string(cocos2d::MAX_RECEIVED_FRAME, 'x');
    std::string stream = nul(tooLong) + nul("4@ok");
    // In pieces, so the long frame runs through the unfinished tail.
    EXPECT_EQ(reader.feed(stream.data(), 700, target), FrameReader::FEED_OK);
    EXPECT_EQ(reader.feed(stream.data() + 700, stream.size() - 700, target), FrameReader::FEED_OK);
    EXPECT_EQ(d.messages, (std::vector<RecordedMessage>{{4, {"ok"}}}));
    EXPECT_TRUE(log.contains("over the limit"));
}

TEST(FrameReader, GarbageWithoutAnEndOverflows)
{
    const size_t cap = FrameReader::MAX_PENDING_BYTES;
    std::string atCap(cap, 'g');
    {
        // A tail of exactly the cap is still kept.
        FrameReader reader;
        RecordingDelegate d;
        INetDelegate* target = &d;
        EXPECT_EQ(reader.feed(atCap.data(), atCap.size(), target), FrameReader::FEED_OK);
        EXPECT_EQ(reader.pendingBytes(), cap);
        EXPECT_EQ(reader.feed("g", 1, target), FrameReader::FEED_OVERFLOW);
        EXPECT_EQ(reader.pendingBytes(), 0u);
    }
    {
        // Growing past the cap in several reads.
        FrameReader reader;
        RecordingDelegate d;
        INetDelegate* target = &d;
        std::string chunk(3000, 'g');
        EXPECT_EQ(reader.feed(chunk.data(), chunk.size(), target), FrameReader::FEED_OK);
        EXPECT_EQ(reader.feed(chunk.data(), chunk.size(), target), FrameReader::FEED_OK);
        EXPECT_EQ(reader.feed(chunk.data(), chunk.size(), target), FrameReader::FEED_OVERFLOW);
        EXPECT_TRUE(d.messages.empty());
    }
    {
        // A frame over the cap overflows even when it arrives whole, after the frames before it.
        FrameReader reader;
        RecordingDelegate d;
        INetDelegate* target = &d;
        std::string stream = nul("1@a") + nul(std::string(cap + 1, 'g')) + nul("2@b");
        EXPECT_EQ(reader.feed(stream.data(), stream.size(), target), FrameReader::FEED_OVERFLOW);
        EXPECT_EQ(d.messages, (std::vector<RecordedMessage>{{1, {"a"}}}));
    }
}

TEST(FrameReader, ResetDuringDispatchStopsTheRead)
{
    FrameReader reader;
    RecordingDelegate d;
    INetDelegate* target = &d;
    d.onMessageHook = [&reader](cocos2d::CCMessage* m) {
        if (m->command == 2) {
            reader.reset();
        }
    };
    std::string stream = nul("1@") + nul("2@") + nul("3@") + "4@";
    EXPECT_EQ(reader.feed(stream.data(), stream.size(), target), FrameReader::FEED_STOPPED);
    ASSERT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(d.messages[1].command, 2);
    EXPECT_EQ(reader.pendingBytes(), 0u);
}

TEST(FrameReader, DelegateChangedDuringDispatchGetsTheRest)
{
    qeltest::LogCapture log;
    FrameReader reader;
    RecordingDelegate first;
    RecordingDelegate second;
    INetDelegate* target = &first;
    first.onMessageHook = [&](cocos2d::CCMessage*) { target = first.messages.size() == 1 ? &second : nullptr; };
    second.onMessageHook = [&](cocos2d::CCMessage*) { target = nullptr; };
    std::string stream = nul("1@") + nul("2@") + nul("3@");
    EXPECT_EQ(reader.feed(stream.data(), stream.size(), target), FrameReader::FEED_OK);
    EXPECT_EQ(first.messages.size(), 1u);
    ASSERT_EQ(second.messages.size(), 1u);
    EXPECT_EQ(second.messages[0].command, 2);
    // Nobody to take frame 3: dropped with a line, not a crash.
    EXPECT_TRUE(log.contains("no delegate"));
}

TEST(FrameReader, EachFrameStartsFromNothingAndAFeedInsideADispatchLeavesTheOuterMessage)
{
    // One message object serves every frame: a short frame after a long one
    // must not show the long one's fields. Fields are read where the frame
    // was split, so the text stays empty.
    FrameReader reader;
    RecordingDelegate d;
    INetDelegate* target = &d;
    std::vector<std::string> texts;
    d.onMessageHook = [&](cocos2d::CCMessage* m) { texts.emplace_back(m->text); };
    std::string longFrame = "7@" + std::string(40, 'x') + "&" + std::string(30, 'y') + "&z";
    std::string stream = nul(longFrame) + nul("8@") + nul("9@q");
    EXPECT_EQ(reader.feed(stream.data(), stream.size(), target), FrameReader::FEED_OK);
    EXPECT_EQ(d.messages,
        (std::vector<RecordedMessage>{{7, {std::string(40, 'x'), std::string(30, 'y'), "z"}}, {8, {""}}, {9, {"q"}}}));
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", ""}));

    // A delegate that feeds the reader again (a nested read) sees the inner
    // frames once it returns, and its own message is untouched when it goes
    // on reading it.
    FrameReader nestedReader;
    RecordingDelegate outer;
    INetDelegate* outerTarget = &outer;
    std::vector<std::string> afterInner;
    outer.onMessageHook = [&](cocos2d::CCMessage* m) {
        if (m->command == 1) {
            std::string inner = nul("2@in&ner");
            EXPECT_EQ(nestedReader.feed(inner.data(), inner.size(), outerTarget), FrameReader::FEED_OK);
            afterInner = {std::to_string(m->command), m->getField(0), m->getField(1)};
        }
    };
    std::string first = nul("1@out&side") + nul("3@after") + "4@ta";
    EXPECT_EQ(nestedReader.feed(first.data(), first.size(), outerTarget), FrameReader::FEED_OK);
    // The nested bytes came off the connection after the outer read's, so
    // they are read after them, the outer read's tail included.
    EXPECT_EQ(
        outer.messages, (std::vector<RecordedMessage>{{1, {"out", "side"}}, {3, {"after"}}, {4, {"ta2@in", "ner"}}}));
    EXPECT_EQ(afterInner, (std::vector<std::string>{"1", "out", "side"}));
    EXPECT_EQ(nestedReader.pendingBytes(), 0u);
}

TEST(FrameReader, AReceivedMessageKeptOrExtendedHoldsItsOwnFields)
{
    // The message handed on reads its fields from the reader's buffer; a copy
    // of it, or one given more fields, must not depend on that buffer.
    FrameReader reader;
    RecordingDelegate d;
    INetDelegate* target = &d;
    std::vector<cocos2d::CCMessage> kept;
    std::string built;
    d.onMessageHook = [&](cocos2d::CCMessage* m) {
        kept.push_back(*m);
        if (m->command == 2) {
            ASSERT_TRUE(m->addParam("more"));
            m->command = 9;
            ASSERT_TRUE(m->build());
            built = m->text;
        }
    };
    std::string stream = nul("1@a&bb&") + nul("2@x&y&") + nul("3@" + std::string(300, 'z'));
    EXPECT_EQ(reader.feed(stream.data(), stream.size(), target), FrameReader::FEED_OK);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].fieldCount, 3u);
    EXPECT_STREQ(kept[0].getField(0), "a");
    EXPECT_STREQ(kept[0].getField(1), "bb");
    EXPECT_STREQ(kept[0].getField(2), "");
    EXPECT_STREQ(kept[0].fields[7], "");
    EXPECT_STREQ(kept[1].getField(1), "y");
    // The empty last field is a field, not a slot past the count.
    EXPECT_EQ(built, "!^^!9@x&y&&more$$");
    EXPECT_EQ(kept[2].getField(0), std::string(300, 'z'));
}

// The frames of a stream as the message parser reads them one by one: the
// reader must dispatch exactly these however reads cut the stream.
struct Expected {
    std::vector<RecordedMessage> messages;
    bool overflow = false;
};

Expected parseOneByOne(const std::string& stream)
{
    Expected out;
    size_t start = 0;
    while (start < stream.size()) {
        size_t end = stream.find('\0', start);
        size_t length = (end == std::string::npos ? stream.size() : end) - start;
        if (length > FrameReader::MAX_PENDING_BYTES) {
            out.overflow = true;
            break;
        }
        if (end == std::string::npos) {
            break;
        }
        cocos2d::CCMessage m;
        if (length > 0 && m.parseFrame(stream.data() + start, length)) {
            RecordedMessage r{m.command, {}};
            for (unsigned int i = 0; i < m.fieldCount; ++i) {
                r.fields.emplace_back(m.fields[i]);
            }
            out.messages.push_back(r);
        }
        start = end + 1;
    }
    return out;
}

// Every way of walking the bytes this processor runs.
std::vector<FrameReader::ScanPath> availablePaths()
{
    std::vector<FrameReader::ScanPath> paths;
    for (FrameReader::ScanPath p :
        {FrameReader::SCAN_PLAIN, FrameReader::SCAN_SSE2, FrameReader::SCAN_AVX2, FrameReader::SCAN_AVX512}) {
        if (FrameReader::scanPathAvailable(p)) {
            paths.push_back(p);
        }
    }
    return paths;
}

TEST(FrameReader, RandomStreamsInRandomReadsGiveTheFramesOfAPlainParse)
{
    // Frames built from the bytes that matter (NUL, '&', '@', digits, signs
    // and spaces) in runs that cross block edges, with field counts and
    // lengths around the limits, fed in reads of random sizes, on every path.
    qeltest::LogCapture quiet;
    const std::vector<FrameReader::ScanPath> paths = availablePaths();
    ASSERT_EQ(paths.front(), FrameReader::SCAN_PLAIN);
    EXPECT_EQ(paths.back(), FrameReader::bestScanPath());
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char alphabet[] = {'&', '&', '@', '0', '7', '-', ' ', 'x', 'x', 'x'};
    for (int round = 0; round < 300; ++round) {
        std::string stream;
        int frames = pick(1, 12);
        for (int f = 0; f < frames; ++f) {
            int shape = pick(0, 9);
            // Commands of every length up to past int, most of them short.
            std::string frame;
            if (pick(0, 3) == 0) {
                for (int d = pick(1, 12); d > 0; --d) {
                    frame += static_cast<char>('0' + pick(0, 9));
                }
            } else {
                frame = std::to_string(pick(0, 400));
            }
            frame += shape == 0 ? "" : "@";
            size_t length = shape < 5 ? static_cast<size_t>(pick(0, 40))
                : shape < 8           ? static_cast<size_t>(pick(990, 1040))
                : shape == 8          ? static_cast<size_t>(pick(0, 200))
                                      : static_cast<size_t>(pick(8180, 8200));
            while (frame.size() < length) {
                int run = pick(1, 40);
                char c = alphabet[pick(0, sizeof(alphabet) - 1)];
                frame.append(static_cast<size_t>(c == '&' || c == '@' ? 1 : run), c);
            }
            if (shape == 8) {
                // Past thirty fields.
                for (int i = 0; i < pick(25, 40); ++i) {
                    frame += "&" + std::to_string(i);
                }
            }
            stream += frame;
            if (pick(0, 15) > 0 || f + 1 < frames) {
                stream += std::string(static_cast<size_t>(pick(1, 2)), '\0');
            }
        }
        Expected expected = parseOneByOne(stream);

        for (FrameReader::ScanPath path : paths) {
            for (int cut = 0; cut < 3; ++cut) {
                FrameReader reader;
                ASSERT_TRUE(reader.setScanPath(path));
                RecordingDelegate d;
                INetDelegate* target = &d;
                bool overflow = false;
                for (size_t pos = 0; pos < stream.size() && !overflow;) {
                    size_t n = cut == 0 ? stream.size() : static_cast<size_t>(pick(1, cut == 1 ? 40 : 9000));
                    n = std::min(n, stream.size() - pos);
                    overflow = reader.feed(stream.data() + pos, n, target) == FrameReader::FEED_OVERFLOW;
                    pos += n;
                }
                ASSERT_EQ(overflow, expected.overflow) << "round " << round << " path " << path << " cut " << cut;
                ASSERT_EQ(d.messages, expected.messages) << "round " << round << " path " << path << " cut " << cut;
            }
        }
    }
}

TEST(FrameReader, FramesAcrossTheEndOfALongReadKeepTheirFields)
{
    // A long read is walked a piece at a time, the unfinished frame at the
    // end of each piece moved ahead of the next: a frame with fields on both
    // sides of that edge, its command cut, its '@' or an '&' right at it, or
    // the longest frame that is dispatched, must come out whole. The frame
    // of interest starts at every offset around the first edges.
    qeltest::LogCapture quiet;
    const std::string longest = "6@" + std::string(cocos2d::MAX_RECEIVED_FRAME - 2, 'y');
    const std::string tail = nul("77@a&bb&&ccc@d&") + nul(longest) + nul("123456789@q") + nul("5@z");
    for (size_t lead = 8192 - 80; lead <= 8192 + 80; lead += 3) {
        std::string stream;
        while (stream.size() + 200 < lead) {
            stream += nul("1@" + std::string(97, 'x'));
        }
        stream += nul("2@" + std::string(lead - stream.size() - 3, 'w'));
        stream += tail;
        ASSERT_EQ(stream.find("77@"), lead);
        const Expected expected = parseOneByOne(stream);
        ASSERT_GE(expected.messages.size(), 4u);
        const RecordedMessage& cut = expected.messages[expected.messages.size() - 4];
        ASSERT_EQ(cut, (RecordedMessage{77, {"a", "bb", "", "ccc@d", ""}}));
        for (FrameReader::ScanPath path : availablePaths()) {
            // In one read, then in two that leave the frame unfinished across them.
            for (size_t split : {stream.size(), lead + 5}) {
                FrameReader reader;
                ASSERT_TRUE(reader.setScanPath(path));
                RecordingDelegate d;
                INetDelegate* target = &d;
                EXPECT_EQ(reader.feed(stream.data(), split, target), FrameReader::FEED_OK);
                if (split < stream.size()) {
                    EXPECT_EQ(reader.feed(stream.data() + split, stream.size() - split, target), FrameReader::FEED_OK);
                }
                ASSERT_EQ(d.messages, expected.messages) << "lead " << lead << " path " << path << " split " << split;
                EXPECT_EQ(reader.pendingBytes(), 0u);
            }
        }
    }
}

TEST(FrameReader, CommandsReadAsTheMessageReadsThemOnEveryPath)
{
    // The command is read from the frame buffer in whole words: bytes of an
    // earlier, longer frame lie past it, and they must not count.
    qeltest::LogCapture quiet;
    const char* const heads[] = {"0", "7", "42", "250", "00000001", "12345678", "99999999", "123456789", "2147483647",
        "2147483648", "99999999999", "-5", "+5", " 7", "1a", "a1", "", "7&8", "1 2", "9/", ":1"};
    for (FrameReader::ScanPath path : availablePaths()) {
        FrameReader reader;
        ASSERT_TRUE(reader.setScanPath(path));
        RecordingDelegate d;
        INetDelegate* target = &d;
        std::vector<RecordedMessage> expected;
        for (const char* head : heads) {
            for (const std::string& frame :
                {std::string("88888888888888@x"), std::string(head) + "@f&g", std::string(head)}) {
                if (frame.empty()) {
                    continue; // an empty frame is skipped
                }
                cocos2d::CCMessage m;
                ASSERT_TRUE(m.parseFrame(frame.data(), frame.size()));
                RecordedMessage r{m.command, {}};
                for (unsigned int i = 0; i < m.fieldCount; ++i) {
                    r.fields.emplace_back(m.fields[i]);
                }
                expected.push_back(r);
                std::string bytes = nul(frame);
                reader.feed(bytes.data(), bytes.size(), target);
            }
        }
        ASSERT_EQ(d.messages, expected) << "path " << path;
        // The values themselves, so that both readers cannot be wrong together.
        EXPECT_EQ(d.messages[3 * 5 + 1].command, 12345678);
        EXPECT_EQ(d.messages[3 * 9 + 1].command, INT_MAX);
        EXPECT_EQ(d.messages[3 * 11 + 1].command, -5);
        EXPECT_EQ(d.messages[3 * 14 + 1].command, 1);
    }
}

} // namespace
