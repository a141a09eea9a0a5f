// The hall's rules that need no screen: the login payload, percent-encoding,
// the request bodies and game codes, the room and balance replies, the
// loading lists and counter, the member-page sets and addresses.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/PlatformInfo.h"
#include "hall/GameHallScene.h"
#include "hall/GameRegistry.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/HALLWebPageSets.h"
#include "hall/HallReplies.h"
#include "hall/LoadingScene.h"
#include "hall/LoginScene.h"
#include "hall/UrlEncode.h"
#include "server/FormData.h"
#include "server/LoginPayload.h"
#include "support/EngineTest.h"

namespace {

// These tests hand literal input to the hall's free functions and static methods and compare what
// comes back, with no fixture, scene or web host. Text the hall sends is also read by the back
// end's own parsers, so both ends have to agree on the format. Text the hall receives is built
// here as JSON, with the room helper making well-formed rooms that single tests then damage.
// Several tests pass the same output objects to one parse after another, so they also rely on a
// parse replacing what an earlier one left behind.
const std::string kHash(32, 'A');
// It has the same length as kHash but another letter, so the fixed part of a payload keeps its
// size while the two texts can still be told apart.
const std::string kMachine(32, 'B');

// The offsets follow from the field lengths: 7 characters of prefix and 3 of account make 10, the
// hash runs to 42, the version to 47, and the 32 machine characters end at 79.
TEST(LoginPayloadTest, ThreeByteAccountGivesTheDocumentedLayout)
{
    std::string p = formatLoginPayload("abc", upperMd5("k908172"), kMachine);
    // The two digits after the leading 1 are the account's length, so "abc" gives 03.
    EXPECT_EQ(p.substr(0, 10), "1033205abc");
    EXPECT_EQ(p.size(), 79u);
    EXPECT_EQ(p.substr(10, 32), upperMd5("k908172"));
    EXPECT_EQ(p.substr(42, 5), "1.0.1");
    EXPECT_EQ(p.substr(47), kMachine);
}

// The limit is on bytes, not characters. An account that does not fit is refused with an empty
// payload and is not shortened.
TEST(LoginPayloadTest, LengthsCountBytesAndTheBufferHoldsFiftyOneOfThem)
{
    struct Case {
        std::string account;
        std::string prefix; // "" when refused
    };
    // The last case has only 30 characters, so a check that counted characters would let its 54
    // bytes through. The cases of 51 and 52 bytes stand on either side of the limit.
    const std::vector<Case> cases = {
        {"", "1003205"}, {"玩家", "1063205玩家"}, // six bytes of UTF-8
        {std::string(51, 'x'), "1513205" + std::string(51, 'x')}, {std::string(52, 'x'), ""},
        {std::string(18, 'x') + "玩家玩家玩家玩家玩家玩家", ""}, // 18 + 36 = 54 bytes
    };
    for (const Case& c : cases) {
        std::string p = formatLoginPayload(c.account, kHash, kMachine);
        if (c.prefix.empty()) {
            EXPECT_TRUE(p.empty()) << c.account.size() << " bytes";
        } else {
            EXPECT_EQ(p.substr(0, c.prefix.size()), c.prefix);
            // Without the account a payload is 76 bytes: 7 of prefix, 32 of hash, 5 of version and
            // 32 of machine text. The longest account allowed brings it to 127.
            EXPECT_EQ(p.size(), 76u + c.account.size());
        }
    }
}

// The expected values are the well-known MD5 digests of the empty text and of "abc". The
// comparison is exact, so lower-case digits would fail.
TEST(LoginPayloadTest, UpperMd5IsThirtyTwoUpperHexDigits)
{
    EXPECT_EQ(upperMd5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(upperMd5("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

// This is a round trip: the hall's formatting and percent-encoding, then the back end's form
// parser and payload decoder. A change to the layout on one side only shows up here.
TEST(LoginPayloadTest, TheBackEndReadsBackEveryAccountThatFits)
{
    // The second account holds characters with a meaning in a form body. Unencoded, its & would
    // start another parameter and its + would read as a space. The last one has the full 51 bytes.
    for (const std::string& account :
        {std::string("test01s"), std::string("a&p=x+y %z"), std::string("玩家01"), std::string(51, 'q')}) {
        std::string body = "p=" + percentEncode(formatLoginPayload(account, upperMd5("pw"), kMachine));
        std::map<std::string, std::string> form;
        ASSERT_TRUE(qelserver::parseFormBody(body, &form)) << account;
        ASSERT_EQ(form.size(), 1u) << "the account added a parameter: " << account;
        qelserver::LoginPayload decoded;
        std::string why;
        ASSERT_TRUE(qelserver::decodeLoginPayload(form["p"], &decoded, &why)) << account << ": " << why;
        EXPECT_EQ(decoded.account, account);
        EXPECT_EQ(decoded.passwordHash, upperMd5("pw"));
    }
}

// Encoding works byte by byte, so one Chinese character of three UTF-8 bytes becomes three
// escapes. A space becomes %20 rather than +, and the hex digits are upper case.
TEST(UrlEncodeTest, OnlyBytesOutsideTheUnreservedSetChange)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"test01s", "test01s"},
        {"Az09-._~", "Az09-._~"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1 %", "1%2B1%20%25"},
        {"?#/", "%3F%23%2F"},
        {"玩", "%E7%8E%A9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.first), c.second) << c.first;
    }
}

// The account and key are encoded before they go into the body, so an & or = inside them stays
// part of the value.
TEST(HallRequestTest, BodiesCarryTheSessionAndCannotBeExtendedByTheAccount)
{
    EXPECT_EQ(buildUserInfoBody("test01s", "7A0C55E1B39D42F08C6E1D7B94A3F260"),
        "action=getuserinfo&uid=test01s&key=7A0C55E1B39D42F08C6E1D7B94A3F260");
    EXPECT_EQ(buildRoomsBody(GAME_BJL, "test01s", "K"), "action=getrooms&gid=baccarat&uid=test01s&key=K");

    std::map<std::string, std::string> form;
    // Both values try to bring in a parameter that the body already has. After parsing, gid must
    // still be the game asked for, and the two texts must come back whole.
    ASSERT_TRUE(qelserver::parseFormBody(buildRoomsBody(GAME_DDZ, "x&gid=texas", "k&uid=y"), &form));
    EXPECT_EQ(form["gid"], "dizhu");
    EXPECT_EQ(form["uid"], "x&gid=texas");
    EXPECT_EQ(form["key"], "k&uid=y");
}

// Codes exist for types 1 to 12 only. The cases just outside, 0 and 13, as well as a negative and
// a large type, give an empty text.
TEST(HallRequestTest, GameCodes)
{
    const std::vector<std::pair<int, std::string>> codes = {
        {1, "texas"},
        {2, "showhand"},
        {3, "dizhu"},
        {4, "jinhua"},
        {5, "niuniu"},
        {6, "fishing"},
        {7, "baccarat"},
        {8, "shuihu"},
        {9, "ddche"},
        {10, "ffniao"},
        {11, "yeyeye"},
        {12, "niuniu2"},
        {0, ""},
        {1000, ""},
        {-1, ""},
        {13, ""},
    };
    for (const auto& c : codes) {
        EXPECT_EQ(getGameCode(c.first), c.second) << c.first;
    }
    EXPECT_STREQ(HALLPostNames[0], "post_getcoins");
    EXPECT_STREQ(HALLPostNames[1], "post_getrooms");
    EXPECT_STREQ(HALLPostNames[2], "post_getnotice");
}

// One room object with the given overrides spliced in ("k":v pairs).
std::string room(int id, const std::string& extra = "", const std::string& antes = "1.0")
{
    // The antes text goes in unquoted, so a caller can make it a real, an integer or even an
    // object. The extra text lands after the standard members, so a name repeated there is the
    // second of the two.
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"R" + std::to_string(id) + "\",\"antes\":" + antes
        + ",\"limitpoint\":50.0,\"roomtype\":0,\"race_time\":\"\",\"race_status\":1,\"Port\":9095,\"IP\":\"127.0.0.1\""
        + extra + "}";
}

// The ids keep the order of the list, so comparing them checks which rooms were kept and also that
// their order did not change.
std::vector<int> ids(const std::vector<HALLRoomInfo>& rooms)
{
    std::vector<int> out;
    for (const auto& r : rooms) {
        out.push_back(r.id);
    }
    return out;
}

// An empty body is its own result, apart from a body that cannot be read, and the hall shows a
// different message for each. A readable array without rooms is still a LIST.
TEST(RoomsReplyTest, WrappersAndEmptyBodies)
{
    std::vector<HALLRoomInfo> rooms;
    EXPECT_EQ(parseRoomsReply("", &rooms), RoomsReply::EMPTY);
    EXPECT_EQ(parseRoomsReply("(", &rooms), RoomsReply::UNREADABLE);
    EXPECT_EQ(parseRoomsReply("()", &rooms), RoomsReply::UNREADABLE);
    EXPECT_EQ(parseRoomsReply("({\"id\":1})", &rooms), RoomsReply::UNREADABLE); // not an array
    EXPECT_EQ(parseRoomsReply("([1,2", &rooms), RoomsReply::UNREADABLE);
    EXPECT_EQ(parseRoomsReply("([])", &rooms), RoomsReply::LIST);
    EXPECT_TRUE(rooms.empty());
    // The wrappers are not checked.
    EXPECT_EQ(parseRoomsReply("x[" + room(301) + "]y", &rooms), RoomsReply::LIST);
    EXPECT_EQ(ids(rooms), std::vector<int>{301});
}

// The parser has to give up at a depth limit instead of recursing once per bracket. Both reply
// parsers are tried, the second with the nesting at the top and then inside a member.
TEST(RoomsReplyTest, DeepNestingIsRejectedWithoutExhaustingTheStack)
{
    // A reply nested a hundred thousand levels deep once overflowed the parser's stack.
    std::vector<HALLRoomInfo> rooms;
    const std::string deep(100000, '[');
    EXPECT_EQ(parseRoomsReply("(" + deep + ")", &rooms), RoomsReply::UNREADABLE);
    PlayerBalances b;
    EXPECT_FALSE(parseUserInfoReply(std::string(100000, '{'), &b));
    EXPECT_FALSE(parseUserInfoReply("{\"nick\":" + deep, &b));
}

// A bad element costs only itself: the rooms before and after it are still listed, in their order.
// Of the elements below only 1, 3, INT_MAX - 20000 and 6 are left.
TEST(RoomsReplyTest, MalformedElementsAreSkippedOneByOne)
{
    std::string portAsText = room(7);
    // The count 11 is the length of the replaced text "Port":9095 with its quotes, and the 6 below
    // is that of "id":8. A changed member needs its count changed too.
    portAsText.replace(portAsText.find("\"Port\":9095"), 11, "\"Port\":\"9095\"");
    std::string idAsReal = room(8);
    idAsReal.replace(idAsReal.find("\"id\":8"), 6, "\"id\":8.0");
    const std::string body = "([" + room(1) + // listed
        "," + room(2, "", "5") +              // antes written as an integer
        "," + room(3, "", "5e0") +            // an exponent makes a real
        ",7,\"text\",null,[]" +               // not objects
        ",{\"id\":4}" +                       // members missing
        "," + room(0) + "," + room(-5) +      // ids that are no room
        "," + room(INT_MAX - 20000) +         // the largest id whose tag fits
        "," + room(INT_MAX - 19999) +         // its tag would overflow
        "," + portAsText + "," + idAsReal +   // members of another type
        "," + room(6) + "])";
    std::vector<HALLRoomInfo> rooms;
    ASSERT_EQ(parseRoomsReply(body, &rooms), RoomsReply::LIST);
    // A room's button tag is 20000 plus its id, so INT_MAX - 20000 gives exactly INT_MAX, and one
    // more would overflow an int.
    EXPECT_EQ(ids(rooms), (std::vector<int>{1, 3, INT_MAX - 20000, 6}));
}

// The cap bounds the work as well as the result. It counts the elements read, good or bad, so a
// list of worthless elements cannot keep the parser busy past it.
TEST(RoomsReplyTest, ReadingStopsAfterTheLastElementItKeeps)
{
    // A list longer than the cap: the first rooms are kept, the rest is not
    // even read (here it is cut off mid-room, which goes unnoticed).
    std::string body = "([";
    // This writes 100 rooms more than the cap, so the broken end of the body lies well beyond the
    // point where reading stops.
    for (int id = 1; id <= static_cast<int>(kMaxRoomElements) + 100; ++id) {
        body += room(id) + ",";
    }
    body += "{\"id\":";
    std::vector<HALLRoomInfo> rooms;
    RoomsReplyNotes notes;
    ASSERT_EQ(parseRoomsReply(body, &rooms, &notes), RoomsReply::LIST);
    ASSERT_EQ(rooms.size(), kMaxRoomElements);
    EXPECT_EQ(rooms.front().id, 1);
    EXPECT_EQ(rooms.back().id, static_cast<int>(kMaxRoomElements));
    EXPECT_TRUE(notes.cut);
    EXPECT_EQ(notes.badElements, 0u);

    // Thirty megabytes of elements that are no rooms cost no more.
    std::string zeros = "([0";
    zeros.reserve(30u << 20);
    // Each pass adds two bytes, so the body holds roughly fifteen million zeros.
    while (zeros.size() < (30u << 20)) {
        zeros += ",0";
    }
    ASSERT_EQ(parseRoomsReply(zeros + "])", &rooms, &notes), RoomsReply::LIST);
    // The vector still held the rooms of the first parse, so this also shows that a new parse
    // empties it.
    EXPECT_TRUE(rooms.empty());
    // The bad elements stop at the cap as well, which shows that they use it up just as rooms do.
    EXPECT_EQ(notes.badElements, kMaxRoomElements);
    EXPECT_TRUE(notes.cut);

    // A list of the cap's length exactly is whole.
    body = "([" + room(1);
    for (int id = 2; id <= static_cast<int>(kMaxRoomElements); ++id) {
        body += "," + room(id);
    }
    ASSERT_EQ(parseRoomsReply(body + "])", &rooms, &notes), RoomsReply::LIST);
    EXPECT_EQ(rooms.size(), kMaxRoomElements);
    // The same notes object said cut after the parse before, so the parser has to reset it each
    // time.
    EXPECT_FALSE(notes.cut);
}

// A text of kMaxRoomTextBytes is accepted and one byte more makes its element bad. Unknown members
// may hold nested values as long as these stay within the depth limit.
TEST(RoomsReplyTest, OverlongTextsAndNestingMakeAnElementBad)
{
    const std::string longest(kMaxRoomTextBytes, 'n');
    const std::string body = "([" + room(1, ",\"x\":{\"a\":[1,{\"b\":2}]}") + // members the hall does not read
        "," + room(2, "", "{\"v\":1.0}") +                                    // antes an object
        ",{\"id\":3,\"name\":\"" + longest + "\",\"antes\":1.0,\"limitpoint\":1.0,\"roomtype\":0,"
        + "\"race_time\":\"\",\"Port\":9095,\"IP\":\"127.0.0.1\"}" + ",{\"id\":4,\"name\":\"" + longest
        + "n\",\"antes\":1.0,\"limitpoint\":1.0,\"roomtype\":0,"
        + "\"race_time\":\"\",\"Port\":9095,\"IP\":\"127.0.0.1\"}" + "," + room(5, ",\"id\":\"x\"")
        + // the first of two members counts
        "])";
    std::vector<HALLRoomInfo> rooms;
    RoomsReplyNotes notes;
    ASSERT_EQ(parseRoomsReply(body, &rooms, &notes), RoomsReply::LIST);
    EXPECT_EQ(ids(rooms), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(rooms[1].name, longest);
    // The two are room 2, whose antes is an object, and room 4, whose name is one byte too long.
    EXPECT_EQ(notes.badElements, 2u);

    // Deeper than any room: no list.
    const std::string deep = "([" + room(1) + ",{\"x\":[[[[[[[[1]]]]]]]]}])";
    EXPECT_EQ(parseRoomsReply(deep, &rooms, &notes), RoomsReply::UNREADABLE);
    // Nesting past the limit fails the whole reply, unlike other faults in an element. Room 1
    // stood before it in the list and is not kept either.
    EXPECT_TRUE(rooms.empty());
}

// A missing race_status reads as 3 and an empty race_time as 无. A room of roomtype 1 is left out
// of the list.
TEST(RoomsReplyTest, FieldsAndDefaults)
{
    std::vector<HALLRoomInfo> rooms;
    std::string noStatus = room(5);
    // The cut starts at the comma before the member and is 16 characters long, so the object stays
    // valid JSON without it.
    noStatus.replace(noStatus.find(",\"race_status\":1"), 16, "");
    std::string typeOne = room(9);
    typeOne.replace(typeOne.find("\"roomtype\":0"), 12, "\"roomtype\":1");
    const std::string body = "([" + noStatus + ","
        + "{\"id\":8,\"name\":\"比赛场\",\"antes\":0.5,\"limitpoint\":25.5,\"roomtype\":0,"
          "\"race_time\":\"20:00\",\"race_status\":2,\"Port\":0,\"IP\":\"10.0.0.2\"},"
        + typeOne + "])";
    ASSERT_EQ(parseRoomsReply(body, &rooms), RoomsReply::LIST);
    ASSERT_EQ(rooms.size(), 2u); // room 9 is of type 1
    EXPECT_EQ(rooms[0].race_status, 3);
    EXPECT_EQ(rooms[0].race_time, "无");
    EXPECT_EQ(rooms[0].port, 9095);
    EXPECT_EQ(rooms[1].name, "比赛场");
    EXPECT_FLOAT_EQ(rooms[1].antes, 0.5f);
    EXPECT_FLOAT_EQ(rooms[1].limitpoint, 25.5f);
    EXPECT_EQ(rooms[1].race_time, "20:00");
    EXPECT_EQ(rooms[1].race_status, 2);
    EXPECT_EQ(rooms[1].port, 0); // listed here; the screen leaves it out
    EXPECT_EQ(rooms[1].ip, "10.0.0.2");
}

// The four members must all be there and be texts, even though they hold numbers. A reply that
// fails leaves the caller's struct as it was.
TEST(BalancesReplyTest, FourTextsOrNothing)
{
    PlayerBalances b;
    ASSERT_TRUE(parseUserInfoReply(
        "{\"nick\":\"10001\",\"bank\":\"1234567.89\",\"qpcoin\":\"100000.00\",\"dwcoin\":\"0.5\"}", &b));
    EXPECT_EQ(b.nick, 10001);
    EXPECT_DOUBLE_EQ(b.bank, 1234567.89);
    EXPECT_DOUBLE_EQ(b.qpcoin, 100000.0);
    EXPECT_DOUBLE_EQ(b.dwcoin, 0.5);

    PlayerBalances untouched;
    untouched.nick = 7;
    // The fourth body has bank as a bare number and the last one lacks dwcoin. Either fault
    // refuses the reply as a whole.
    for (const char* bad : {"", "{", "[]", "{\"nick\":\"1\",\"bank\":2.0,\"qpcoin\":\"1\",\"dwcoin\":\"1\"}",
             "{\"nick\":\"1\",\"bank\":\"2\",\"qpcoin\":\"1\"}"}) {
        EXPECT_FALSE(parseUserInfoReply(bad, &untouched)) << bad;
        EXPECT_EQ(untouched.nick, 7);
    }
    // The number id reads as atoi does, held within int.
    ASSERT_TRUE(parseUserInfoReply("{\"nick\":\"abc\",\"bank\":\"0\",\"qpcoin\":\"1\",\"dwcoin\":\"2\"}", &b));
    EXPECT_EQ(b.nick, 0);
    ASSERT_TRUE(parseUserInfoReply("{\"nick\":\"99999999999\",\"bank\":\"0\",\"qpcoin\":\"1\",\"dwcoin\":\"2\"}", &b));
    // The text is beyond the range of an int, so it is held at the upper end and does not wrap
    // round.
    EXPECT_EQ(b.nick, INT_MAX);
}

// The rule is checked twice for each text: directly through readBalanceText, and inside a reply
// with the text in each of the three balance members in turn.
TEST(BalancesReplyTest, AFigureThatIsNoBalanceRefusesTheWholeReply)
{
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // Functions such as strtod would take several of the refused texts, among them nan, inf, " 5",
    // "+5" and "0x10", and would stop early in "12abc". The upper bound lies between
    // 9999999999999.99 and 10000000000000.
    const Case cases[] = {
        {"0", true, 0.0},
        {"0.50", true, 0.5},
        {"1234567.89", true, 1234567.89},
        {"1e5", true, 100000.0},
        {"9999999999999.99", true, 9999999999999.99}, // the largest the back end books
        {"10000000000000", false, 0},
        {"1e308", false, 0},
        {"1e999", false, 0},
        {"-0.01", false, 0}, // nothing the back end books is below zero
        {"nan", false, 0},
        {"inf", false, 0},
        {"-inf", false, 0},
        {"", false, 0},
        {"x", false, 0},
        {"12abc", false, 0},
        {" 5", false, 0},
        {"+5", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted text gives -1, so finding it still there after a refusal proves that the
        // output was not written.
        double value = -1.0;
        EXPECT_EQ(readBalanceText(c.text, &value), c.read) << c.text;
        if (c.read) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -1.0) << c.text;
        }
        // In any one member, a figure that is no balance refuses the reply.
        for (const char* name : {"bank", "qpcoin", "dwcoin"}) {
            std::string body = "{\"nick\":\"1\",\"bank\":\"1\",\"qpcoin\":\"1\",\"dwcoin\":\"1\"}";
            const std::string member = std::string("\"") + name + "\":\"1\"";
            body.replace(body.find(member), member.size(), std::string("\"") + name + "\":\"" + c.text + "\"");
            PlayerBalances b;
            b.nick = 7;
            EXPECT_EQ(parseUserInfoReply(body, &b), c.read) << body;
            // The nick in the body is good in each case. It must still stay at 7 when a balance is
            // bad, so nothing may be stored before the whole reply has been checked.
            EXPECT_EQ(b.nick, c.read ? 1 : 7) << body;
        }
    }
    // A body far longer than any balances reply is not parsed.
    PlayerBalances b;
    EXPECT_FALSE(parseUserInfoReply(
        "{\"nick\":\"1\",\"bank\":\"1\",\"qpcoin\":\"1\",\"dwcoin\":\"1\",\"x\":\"" + std::string(70000, 'x') + "\"}",
        &b));
}

// The success member must be a real boolean and msg must be there. An address that is not a text
// only comes out empty, and a refusal carries no address even if the reply has one.
TEST(HallRepliesTest, LoginReplyKinds)
{
    struct Case {
        const char* body;
        LoginReplyKind kind;
        const char* msg;
        const char* url;
    };
    const Case cases[] = {
        {R"({"success":true,"msg":"K1","url":"http://a/","url2":"http://b/"})", LoginReplyKind::ACCEPTED, "K1",
            "http://a/"},
        {R"({"success":true,"msg":"K2","url":7})", LoginReplyKind::ACCEPTED, "K2", ""},
        {R"({"success":false,"msg":"no","url":"http://a/"})", LoginReplyKind::REFUSED, "no", ""},
        {R"({"success":"true","msg":"x"})", LoginReplyKind::UNREADABLE, "", ""},
        {R"({"success":true})", LoginReplyKind::UNREADABLE, "", ""},
        {"[1]", LoginReplyKind::UNREADABLE, "", ""},
        {"", LoginReplyKind::UNREADABLE, "", ""},
    };
    for (const Case& c : cases) {
        LoginReply r = parseLoginReply(c.body);
        EXPECT_EQ(r.kind, c.kind) << c.body;
        EXPECT_EQ(r.msg, c.msg) << c.body;
        EXPECT_EQ(r.url, c.url) << c.body;
    }
    // The key goes back with every request and in the game login: one far
    // past the back end's 32 characters is no key.
    const std::string longest(kMaxSessionKeyBytes, 'K');
    // A key of exactly kMaxSessionKeyBytes is still accepted, and the one below with a single K
    // more is not.
    LoginReply r = parseLoginReply(R"({"success":true,"msg":")" + longest + R"("})");
    EXPECT_EQ(r.kind, LoginReplyKind::ACCEPTED);
    EXPECT_EQ(r.msg, longest);
    r = parseLoginReply(R"({"success":true,"msg":")" + longest + R"(K"})");
    EXPECT_EQ(r.kind, LoginReplyKind::UNREADABLE);
    EXPECT_TRUE(r.msg.empty());
    r = parseLoginReply(R"({"success":true,"msg":")" + std::string(4 << 20, 'K') + R"("})");
    EXPECT_EQ(r.kind, LoginReplyKind::UNREADABLE);
    // A key that would split the request it is sent in is no key either.
    for (const char* key : {"K&uid=admin", "K@1", "K$$", "K;2", "K#3", "K,4", "K 5", "K\\n6", "K\\u00007"}) {
        r = parseLoginReply(std::string(R"({"success":true,"msg":")") + key + R"("})");
        EXPECT_EQ(r.kind, LoginReplyKind::UNREADABLE) << key;
        EXPECT_TRUE(r.msg.empty()) << key;
    }
}

TEST(LoadingListTest, ListsPerTarget)
{
    // A type without a list gives an empty vector, so a missing entry fails a comparison below and
    // is not read through a null pointer.
    auto names = [](int type) {
        std::vector<std::string> out;
        const LoadingResEntry* e = findLoadingResList(type);
        for (int i = 0; e && i < e->count; ++i) {
            out.push_back(e->sheets[i]);
        }
        return out;
    };
    EXPECT_EQ(names(GAME_HALL), std::vector<std::string>{"DZPokeRes"});
    EXPECT_EQ(names(GAME_LOGIN), (std::vector<std::string>{"LoginRes", "PublicRes"}));
    EXPECT_EQ(names(GAME_DDZ), (std::vector<std::string>{"PublicRes", "DZPokeRes", "DDZAnimation"}));
    EXPECT_EQ(names(GAME_BENZ), (std::vector<std::string>{"BenzRes", "PublicRes"}));
    // Only the sheets the build makes: the bullets, the panel, the coins,
    // each kind's dying and swimming frames, the shared sheet.
    auto fish = names(GAME_FISH);
    // The count is 4 sheets of tools, 17 of dying fish at 4 to 20, 17 of swimming fish at 21 to
    // 37, and the shared sheet at 38.
    ASSERT_EQ(fish.size(), 39u);
    EXPECT_EQ(fish[0], "fishing/tools/bullet/bullet");
    EXPECT_EQ(fish[3], "fishing/tools/coin10/coin100");
    EXPECT_EQ(fish[4], "fishing/fish/fish_scare1/fish_scare10");
    EXPECT_EQ(fish[20], "fishing/fish/fish_scare17/fish_scare170");
    EXPECT_EQ(fish[21], "fishing/fish/fish10");
    EXPECT_EQ(fish[37], "fishing/fish/fish170");
    EXPECT_EQ(fish[38], "PublicRes");
    auto animal = names(GAME_ANIMAL);
    ASSERT_EQ(animal.size(), 13u);
    // The list names one sheet twice, and the repeat counts towards its 13 entries.
    EXPECT_EQ(animal[0], animal[2]);
    EXPECT_EQ(animal[12], "suoyoudongwu_feiqingzoushou9");
    auto shuihu = names(GAME_SHUIHU);
    ASSERT_EQ(shuihu.size(), 18u);
    EXPECT_EQ(shuihu[9], "ShuihuAnimationIcon8Res");
    EXPECT_EQ(shuihu[17], "ShuihuThreePartRes");
    for (int type = 1; type <= 12; ++type) {
        EXPECT_NE(findLoadingResList(type), nullptr) << type;
    }
    EXPECT_EQ(findLoadingResList(13), nullptr);
    EXPECT_EQ(findLoadingResList(-1), nullptr);
}

// The counter is stepped until it reaches 100. It goes 3, 6, 9 and so on up to 96, then 97, 98,
// 99, 100, which makes 36 steps.
TEST(LoadingCounterTest, ClimbsByThreeThenByOne)
{
    std::vector<int> shown;
    int percent = 0;
    while (percent < 100) {
        percent = LoadingScene::stepPercent(percent, LoadingScene::targetPercent(1, 1));
        shown.push_back(percent);
    }
    std::vector<int> expected;
    for (int v = 3; v <= 96; v += 3) {
        expected.push_back(v);
    }
    for (int v : {97, 98, 99, 100}) {
        expected.push_back(v);
    }
    EXPECT_EQ(shown, expected);

    // Half the sheets: the figure stops at 50 without passing it.
    EXPECT_EQ(LoadingScene::targetPercent(1, 2), 50);
    percent = 0;
    // Each step short of the target adds at least one, so 50 calls are enough to arrive and the
    // others check that the figure stays there.
    for (int i = 0; i < 60; ++i) {
        percent = LoadingScene::stepPercent(percent, 50);
    }
    EXPECT_EQ(percent, 50);
    // The percentage is rounded down: 100 / 3 gives 33 and 200 / 3 gives 66.
    EXPECT_EQ(LoadingScene::targetPercent(1, 3), 33);
    EXPECT_EQ(LoadingScene::targetPercent(2, 3), 66);
    EXPECT_EQ(LoadingScene::stepPercent(99, 100), 100);
    EXPECT_EQ(LoadingScene::stepPercent(100, 100), 100);
}

// The order of the sets matters, because both tables below are indexed by the set's number.
TEST(WebPageSetTest, SetsAndAddresses)
{
    const HALLWebPageSetInfo* account = findWebPageSet(WEBPAGE_ACCOUNT);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->mode, WEBPAGE_MULTI_PAGE);
    ASSERT_EQ(account->count, 8);
    EXPECT_STREQ(account->pages[0].page, "user_info.aspx");
    EXPECT_STREQ(account->pages[0].title, " 个人信息 ");
    EXPECT_STREQ(account->pages[7].page, "report_record.aspx");
    const int expectedCounts[] = {1, 2, 2, 8, 5, 7, 1, 1, 1};
    const char* firstPages[] = {"bank.aspx", "bank_Exchange.aspx", "stored_value.aspx", "user_info.aspx",
        "match_info.aspx", "lottery.aspx", "customer.aspx", "lottery_SignIn.aspx", "promotion_sys.aspx"};
    for (int set = 0; set < WEBPAGE_SET_COUNT; ++set) {
        const HALLWebPageSetInfo* info = findWebPageSet(set);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->count, expectedCounts[set]) << set;
        EXPECT_STREQ(info->pages[0].page, firstPages[set]) << set;
        // The one-page sets are number 0 and those from 6 on, the same ones that have a count of
        // 1.
        EXPECT_EQ(info->mode == WEBPAGE_ONE_PAGE, set == 0 || set >= 6) << set;
    }
    EXPECT_EQ(findWebPageSet(-1), nullptr);
    EXPECT_EQ(findWebPageSet(9), nullptr);

    // The account is percent-encoded into the query, so the second address below keeps a single
    // opentype parameter. An empty page address gives an empty result, not a bare query.
    EXPECT_EQ(buildWebPageURL("http://h/user_info.aspx", "test01s", "KEY"),
        "http://h/user_info.aspx?uid=test01s&key=KEY&opentype=2");
    EXPECT_EQ(buildWebPageURL("http://h/bank.aspx", "a&opentype=9", "k"),
        "http://h/bank.aspx?uid=a%26opentype%3D9&key=k&opentype=2");
    EXPECT_EQ(buildWebPageURL("", "a", "k"), "");

    // The caller owns the array returned and frees it with delete[], hence the unique_ptr of
    // char[]. A null input still returns an array, holding an empty text.
    std::unique_ptr<char[]> copy(ansiToUtf8(" 兑换 "));
    EXPECT_STREQ(copy.get(), " 兑换 ");
    std::unique_ptr<char[]> empty(ansiToUtf8(nullptr));
    EXPECT_STREQ(empty.get(), "");
}

// A type that is on no page gives -1 as its page, while an icon is always returned: an unknown
// type gets the same picture as GAME_NN2.
TEST(HallPagesTest, PagesIconsAndPageOfAGame)
{
    EXPECT_EQ(getGamePage(GAME_BJL), 0);
    EXPECT_EQ(getGamePage(GAME_DDZ), 1);
    EXPECT_EQ(getGamePage(GAME_SH), 1);
    EXPECT_EQ(getGamePage(0), -1);
    EXPECT_EQ(getGamePage(1000), -1);
    EXPECT_STREQ(getGameIcon(GAME_DDZ), "GameHall/dating_xs_doudizhu_01.png");
    EXPECT_STREQ(getGameIcon(GAME_NN2), "GameHall/dating_xs_baibianniuniu_01.png");
    EXPECT_STREQ(getGameIcon(99), "GameHall/dating_xs_baibianniuniu_01.png");
    // Every game is on exactly one page.
    int seen[13] = {};
    // The game types index the array directly, so it has 13 places and place 0 stays at zero.
    for (const auto& page : HALLPageGames) {
        for (int type : page) {
            ++seen[type];
        }
    }
    for (int type = 1; type <= 12; ++type) {
        EXPECT_EQ(seen[type], 1) << type;
    }
}

} // namespace
