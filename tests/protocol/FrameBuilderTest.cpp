// The tests' frame builder: the frames it writes are the ones the raw
// strings used to spell, and the client's own parser reads each named field
// back where the protocol header puts it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "net/CCMessage.h"
#include "protocol/DDZProtocol.h"
#include "protocol/GrabProtocol.h"
#include "support/FrameBuilder.h"

using qeltest::FrameBuilder;
using qeltest::joinRecords;

// The raw strings are written out by hand, so a field moved in a protocol header shows up here as
// a changed frame.
TEST(FrameBuilderTest, WritesTheFramesTheRawStringsSpelled)
{
    namespace G = GrabField;
    namespace D = DDZField;
    // Three levels of separators are covered: "&" between fields, "#" inside a record and ";"
    // between records. "16@0#3;2#-1" is thus one field with two records, seat 0 with 3 and seat 2
    // with -1. A message of n fields always has n-1 separators, so "60@0&" has two fields, the
    // second one empty.
    const struct {
        std::string built;
        std::string raw;
    } cases[] = {
        {FrameBuilder(GRAB_CMD_GRAB, G::GrabTurn::FIELD_COUNT)
                .set(G::GrabTurn::SECONDS, 5)
                .set(G::GrabTurn::SEAT, 1)
                .text(),
            "12@5&1"},
        // Unset fields stay empty, and a record is one field.
        {FrameBuilder(GRAB_CMD_RESULT, G::Result::FIELD_COUNT).set(G::Result::SHOWN, 0).text(), "60@0&"},
        {FrameBuilder(GRAB_CMD_OWN_CARDS, G::OwnCards::FIELD_COUNT)
                .set(G::OwnCards::RECORD,
                    FrameBuilder::record(G::OwnCardsRecord::FIELD_COUNT)
                        .set(G::OwnCardsRecord::STATE, 1)
                        .set(G::OwnCardsRecord::OPENED, 0)
                        .set(G::OwnCardsRecord::CARDS, "10,11,12")
                        .joined())
                .text(),
            "51@1#0#10,11,12##"},
        {FrameBuilder(GRAB_CMD_BETS, G::Bets::FIELD_COUNT)
                .set(G::Bets::RECORDS,
                    joinRecords(
                        {FrameBuilder::record(G::Bet::FIELD_COUNT).set(G::Bet::SEAT, 0).set(G::Bet::AMOUNT, 3).joined(),
                            FrameBuilder::record(G::Bet::FIELD_COUNT)
                                .set(G::Bet::SEAT, 2)
                                .set(G::Bet::AMOUNT, -1)
                                .joined()}))
                .text(),
            "16@0#3;2#-1"},
        {FrameBuilder(DDZ_CMD_PLAYED, D::Played::FIELD_COUNT)
                .set(D::Played::RESULT, 0)
                .set(D::Played::REFUSAL, 3)
                .text(),
            "25@0&3&&&&&&&&"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.built, c.raw);
    }
}

// Goes the whole way round: text() gives the bare form that parseFrame reads, while sentText()
// adds the "!^^!" and "$$" of a request.
TEST(FrameBuilderTest, TheClientReadsEachNamedFieldBackAndTheSentFormIsWrapped)
{
    namespace P = DDZField::Played;
    const FrameBuilder played = FrameBuilder(DDZ_CMD_PLAYED, P::FIELD_COUNT)
                                    .set(P::RESULT, 1)
                                    .set(P::SEAT, 2)
                                    .set(P::CARDS, "-1")
                                    .set(P::HAND_COUNT, 16)
                                    .set(P::MULTIPLE, 2);
    const std::string text = played.text();
    cocos2d::CCMessage m;
    ASSERT_TRUE(m.parseFrame(text.c_str(), text.size()));
    EXPECT_EQ(m.command, DDZ_CMD_PLAYED);
    // Only five fields were set, yet all of them count: the empty ones hold the places of those
    // behind them.
    EXPECT_EQ(m.fieldCount, static_cast<unsigned>(P::FIELD_COUNT));
    EXPECT_STREQ(m.getField(P::SEAT), "2");
    EXPECT_STREQ(m.getField(P::CARDS), "-1");
    EXPECT_STREQ(m.getField(P::HAND_COUNT), "16");
    EXPECT_STREQ(m.getField(P::MULTIPLE), "2");
    // A field that was never set reads back as an empty string, not as null.
    EXPECT_STREQ(m.getField(P::TYPE), "");

    EXPECT_EQ(FrameBuilder(GRAB_CMD_GRAB, GrabField::Request::FIELD_COUNT).set(GrabField::Request::VALUE, 1).sentText(),
        "!^^!12@1$$");
    EXPECT_EQ(FrameBuilder(CMD_READY, 0).sentText(), "!^^!101@$$");
}

// The valid fields of this message are 0 and 1, so FIELD_COUNT, which is 2, is the first one past
// the end; -1 and 1000 lie further out.
TEST(FrameBuilderTest, AFieldOutsideTheMessageFailsTheTestAndChangesNothing)
{
    const int outside[] = {-1, GrabField::GrabTurn::FIELD_COUNT, 1000};
    for (int field : outside) {
        FrameBuilder turn(GRAB_CMD_GRAB, GrabField::GrabTurn::FIELD_COUNT);
        // Set beforehand so that a stray write would show: the text must still be "12@&4" after
        // the refused call.
        turn.set(GrabField::GrabTurn::SEAT, 4);
        // Catches the failure that set() reports. The test passes only if exactly one non-fatal
        // failure with this text occurs, so a silent refusal fails as well.
        EXPECT_NONFATAL_FAILURE(turn.set(field, "x"), "outside the 2 fields of command 12");
        EXPECT_EQ(turn.text(), "12@&4") << field;
    }
}
