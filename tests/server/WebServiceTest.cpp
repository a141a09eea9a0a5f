// The web back end over loopback HTTP: login, balances, rooms, notices,
// member pages, and requests that are broken on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <array>
#include <filesystem>

#include <rapidjson/document.h>

#include "ServerFixture.h"
#include "server/AccountStore.h"
#include "server/FormData.h"
#include "server/GameCatalog.h"
#include "server/LoginPayload.h"
#include "server/Md5.h"
#include "server/WebConnectionGate.h"

using namespace qelserver;
using namespace qelservertest;

namespace {

// Has the same shape as an issued key, 32 upper-case hex digits, so its refusal in the user info
// test can't be put down to its format.
const char kDefaultKey[] = "7A0C55E1B39D42F08C6E1D7B94A3F260";

// Lower-case digits fail here: the tests hold login keys to the upper-case form that md5UpperHex
// also writes.
bool isUpperHex32(const std::string& s)
{
    if (s.size() != 32)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    return true;
}

// Escapes every byte, even letters and digits that need no escaping, so the decoder has to rebuild
// the whole value: 'a' is 0x61 and becomes "%61".
std::string percentEncodeAll(const std::string& s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned. With a signed char, a byte from 0x80 up would be negative and c
    // >> 4 would index before the start of hex.
    for (unsigned char c : s) {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Sends raw bytes to the web port and returns whatever comes back before the close.
std::string rawExchange(int port, const std::string& bytes)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect returns the same empty string as a peer that closes without a word, so
    // callers can't tell the two apart.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        return "";
    }
    // Bounds each recv to three seconds, so a server that neither answers nor closes ends the read
    // loop instead of hanging the test.
    timeval tv{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
    // The server may close before all bytes are sent. MSG_NOSIGNAL turns that into an error
    // return, where SIGPIPE would end the whole test process.
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // Closes only the sending half: the server sees the end of the input, while the reply can
    // still be read.
    shutdown(fd, SHUT_WR);
    std::string reply;
    char buf[4096];
    ssize_t n;
    // Ends on 0, the peer's close, and on -1, a timeout or an error. In both cases the bytes read
    // so far are returned.
    while ((n = recv(fd, buf, sizeof(buf), 0)) > 0)
        reply.append(buf, static_cast<std::size_t>(n));
    close(fd);
    return reply;
}

} // namespace

TEST(LoginPayloadTest, BuiltAsTheClientDoesAndDecoded)
{
    // A published MD5 test value. It pins the hash by itself, since the later checks compare
    // md5UpperHex only with its own output.
    EXPECT_EQ(md5UpperHex("abc"), "900150983CD24FB0D6963F7D28E17F72");

    const std::string p = buildLoginPayload("abc", "secret");
    // The header is seven digits: "1", then the lengths "03", "32" and "05", with the account
    // right after it.
    EXPECT_EQ(p.substr(0, 10), "1033205abc");
    // 7 header digits, 3 bytes of account, two hashes of 32 and the 5 characters of "1.0.1" make
    // 79.
    EXPECT_EQ(p.size(), 79u);

    LoginPayload decoded;
    std::string error;
    ASSERT_TRUE(decodeLoginPayload(p, &decoded, &error)) << error;
    EXPECT_EQ(decoded.account, "abc");
    EXPECT_EQ(decoded.passwordHash, md5UpperHex("secret"));
    EXPECT_EQ(decoded.version, "1.0.1");
    EXPECT_EQ(decoded.machineHash.size(), 32u);

    // A UTF-8 account counts bytes, as the client does.
    const std::string chinese = "玩家";
    // Two characters of three UTF-8 bytes each, so the length in the header is 06 and not 02.
    ASSERT_TRUE(decodeLoginPayload(buildLoginPayload(chinese, "x"), &decoded, &error)) << error;
    EXPECT_EQ(decoded.account, chinese);
}

TEST(LoginPayloadTest, MalformedPayloadsAreRefused)
{
    const std::string good = buildLoginPayload("abc", "secret");
    std::string notHex = good;
    // Index 10 is the first digit of the password hash, after 7 header digits and the 3 bytes of
    // "abc". The lengths stay right, so only the hex check can refuse this payload.
    notHex[10] = 'Z';
    // Most cases spoil one part of a good payload and keep the rest, so that each reaches its own
    // check. "103320" stops one digit short of a full header, and "1993205abc" promises 99 account
    // bytes where 3 follow.
    const std::string cases[] = {
        "",
        "1",
        "103320",
        "2" + good.substr(1),            // wrong leading character
        "1x33205" + good.substr(7),      // length not digits
        "1003205" + good.substr(7),      // empty account
        "1033105" + good.substr(7),      // hash length not 32
        good.substr(0, good.size() - 1), // one byte short
        good + "0",                      // one byte over
        "1993205abc",                    // account length past the end
        notHex,
    };
    for (const std::string& c : cases) {
        // Fresh for each case, so an error text left by the case before can't satisfy the check
        // below.
        LoginPayload decoded;
        std::string error;
        EXPECT_FALSE(decodeLoginPayload(c, &decoded, &error)) << c;
        EXPECT_FALSE(error.empty()) << c;
    }
}

TEST(FormDataTest, DecodesPercentAndPlus)
{
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    };
    // Hex digits count in either case, and "+" is a space while "%2B" is a real plus. An escape
    // cut short or with a non-hex digit fails the whole string; the output is then left unchecked.
    const Case cases[] = {
        {"abc", true, "abc"},
        {"a%26b", true, "a&b"},
        {"a+b", true, "a b"},
        {"%E4%B8%AD", true, "中"},
        {"%2b%2B", true, "++"},
        {"%", false, ""},
        {"%2", false, ""},
        {"%zz", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(percentDecode(c.in, &out), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(out, c.out) << c.in;
        }
    }
    std::map<std::string, std::string> form;
    // The body has to be split at "&" before values are decoded: "uid=a%26b" then yields "a&b",
    // where decoding first would cut it into two fields.
    ASSERT_TRUE(parseFormBody("action=getrooms&gid=dizhu&uid=a%26b&key=&flag", &form));
    EXPECT_EQ(form["action"], "getrooms");
    EXPECT_EQ(form["uid"], "a&b");
    EXPECT_EQ(form["key"], "");
    // A name without "=" still counts as a field. count is used because form["flag"] would insert
    // the entry it is looking for.
    EXPECT_EQ(form.count("flag"), 1u);
    // One bad escape refuses the whole body, not just its field.
    EXPECT_FALSE(parseFormBody("uid=%G0", &form));
}

// Adds nothing to BackEndTest; it gives these tests a suite name of their own to filter by.
class WebServiceTest : public BackEndTest {};

TEST_F(WebServiceTest, LoginWithRightAndWrongPassword)
{
    int status = 0;
    std::string reply;
    ASSERT_TRUE(post("/data/login.ashx?", "p=" + buildLoginPayload("test01s", "k908172"), &status, &reply));
    EXPECT_EQ(status, 200);
    rapidjson::Document doc;
    doc.Parse(reply.c_str());
    ASSERT_FALSE(doc.HasParseError()) << reply;
    // The type is asserted before each value is read, because rapidjson's getters assert on a
    // value of another type and would take down the test run.
    ASSERT_TRUE(doc["success"].IsBool());
    EXPECT_TRUE(doc["success"].GetBool());
    ASSERT_TRUE(doc["msg"].IsString());
    const std::string key = doc["msg"].GetString();
    EXPECT_TRUE(isUpperHex32(key)) << key;
    ASSERT_TRUE(doc["url"].IsString());
    EXPECT_EQ(std::string(doc["url"].GetString()), backEnd->baseUrl());
    ASSERT_TRUE(doc["url2"].IsString());
    // The key must be live in the account store as well as well formed, since the data requests
    // depend on it.
    EXPECT_TRUE(backEnd->accounts().checkKey("test01s", key));

    // A second login gets a fresh key; both stay valid.
    const std::string key2 = login("test01s", "k908172");
    EXPECT_TRUE(isUpperHex32(key2));
    EXPECT_NE(key, key2);
    EXPECT_TRUE(backEnd->accounts().checkKey("test01s", key));

    struct Bad {
        std::string account, password;
    };
    // A wrong password, an empty one, an unknown account, and a password that is right but for the
    // other account. Each must get a readable JSON refusal with a message in it.
    const Bad bad[] = {{"test01s", "wrong"}, {"test01s", ""}, {"nobody", "k908172"}, {"test02s", "k908172"}};
    for (const Bad& b : bad) {
        ASSERT_TRUE(post("/data/login.ashx?", "p=" + buildLoginPayload(b.account, b.password), &status, &reply));
        rapidjson::Document d;
        d.Parse(reply.c_str());
        ASSERT_FALSE(d.HasParseError()) << reply;
        ASSERT_TRUE(d["success"].IsBool());
        EXPECT_FALSE(d["success"].GetBool()) << b.account;
        ASSERT_TRUE(d["msg"].IsString());
        EXPECT_FALSE(std::string(d["msg"].GetString()).empty());
    }
    // The loop has just refused this account once; one failed attempt must not keep the right
    // password out.
    EXPECT_FALSE(login("test02s", "test0202").empty());
}

TEST_F(WebServiceTest, LoginPathVariantsAndPercentEncodedBody)
{
    // The same handler must answer with a bare trailing "?", without it, and with a doubled
    // leading slash.
    for (const char* path : {"/data/login.ashx?", "/data/login.ashx", "//data/login.ashx?"}) {
        int status = 0;
        std::string reply;
        ASSERT_TRUE(post(path, "p=" + buildLoginPayload("test02s", "test0202"), &status, &reply)) << path;
        EXPECT_NE(reply.find("\"success\":true"), std::string::npos) << path << " " << reply;
    }
    int status = 0;
    std::string reply;
    // Only the value is escaped. "p=" stays plain, and the payload's own lengths count the decoded
    // bytes, so decoding must come before the payload is read.
    ASSERT_TRUE(
        post("/data/login.ashx?", "p=" + percentEncodeAll(buildLoginPayload("test02s", "test0202")), &status, &reply));
    EXPECT_NE(reply.find("\"success\":true"), std::string::npos) << reply;
}

TEST_F(WebServiceTest, MalformedLoginGetsAFailureTheClientShows)
{
    // Must exist before the requests, or the lines they log would be missed.
    ServerLogCapture log;
    // Four different stages fail: no body, no "p" field, a "p" that is no payload, and a "p" that
    // can't be percent-decoded. The client gets the same JSON shape for all of them.
    for (const std::string& body :
        {std::string(""), std::string("q=1"), std::string("p=garbage"), std::string("p=%ZZ")}) {
        int status = 0;
        std::string reply;
        ASSERT_TRUE(post("/data/login.ashx?", body, &status, &reply));
        rapidjson::Document d;
        d.Parse(reply.c_str());
        ASSERT_FALSE(d.HasParseError()) << body;
        ASSERT_TRUE(d["success"].IsBool());
        EXPECT_FALSE(d["success"].GetBool());
        EXPECT_TRUE(d["msg"].IsString());
    }
    EXPECT_TRUE(log.contains("login refused"));
}

TEST_F(WebServiceTest, UserInfoWithRightAndWrongKey)
{
    const std::string key = login("test01s", "k908172");
    ASSERT_FALSE(key.empty());
    int status = 0;
    std::string reply;
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=getuserinfo&uid=test01s&key=" + key, &status, &reply));
    EXPECT_EQ(status, 200);
    rapidjson::Document doc;
    doc.Parse(reply.c_str());
    ASSERT_FALSE(doc.HasParseError()) << reply;
    // Balances travel as strings with two decimals, not as JSON numbers, and the presence check
    // comes first because indexing a missing member is an error in rapidjson.
    for (const char* member : {"nick", "bank", "qpcoin", "dwcoin"})
        ASSERT_TRUE(doc.HasMember(member) && doc[member].IsString()) << member << " in " << reply;
    EXPECT_STREQ(doc["nick"].GetString(), "10001");
    EXPECT_STREQ(doc["bank"].GetString(), "20000.00");
    EXPECT_STREQ(doc["qpcoin"].GetString(), "100000.00");
    EXPECT_STREQ(doc["dwcoin"].GetString(), "50000.00");

    // The key built into older clients is no key: only a login makes one.
    ASSERT_TRUE(post(
        "/data/client_data.ashx?", std::string("action=getuserinfo&uid=test01s&key=") + kDefaultKey, &status, &reply));
    EXPECT_EQ(status, 403);

    // A well-formed key that no login gave out, no key at all, and a live key sent with another
    // account or an unknown one. The last two show that a key holds only for the account that
    // logged in.
    const std::string wrong[]
        = {"action=getuserinfo&uid=test01s&key=0123456789ABCDEF0123456789ABCDEF", "action=getuserinfo&uid=test01s",
            "action=getuserinfo&uid=test02s&key=" + key, "action=getuserinfo&uid=nobody&key=" + key};
    for (const std::string& body : wrong) {
        ASSERT_TRUE(post("/data/client_data.ashx?", body, &status, &reply));
        EXPECT_EQ(status, 403) << body;
        rapidjson::Document d;
        d.Parse(reply.c_str());
        ASSERT_FALSE(d.HasParseError()) << reply;
        // A refusal must not carry account data beside its failure flag.
        EXPECT_FALSE(d.HasMember("nick") || d.HasMember("qpcoin")) << reply;
        ASSERT_TRUE(d.HasMember("success") && d["success"].IsBool());
        EXPECT_FALSE(d["success"].GetBool());
    }
}

TEST_F(WebServiceTest, RoomsOfEveryGameWithRightKeyAndRefusedWithWrongKey)
{
    const std::string key = login("test02s", "test0202");
    ASSERT_FALSE(key.empty());
    for (const GameInfo& game : gameCatalog()) {
        int status = 0;
        std::string reply;
        ASSERT_TRUE(post("/data/client_data.ashx?", "action=getrooms&gid=" + game.code + "&uid=test02s&key=" + key,
            &status, &reply));
        EXPECT_EQ(status, 200);
        // Guards the substr below: on an empty reply, starting at 1 would throw out_of_range.
        ASSERT_GE(reply.size(), 2u);
        // One wrapper character on each side of a JSON array.
        const std::string inner = reply.substr(1, reply.size() - 2);
        rapidjson::Document doc;
        doc.Parse(inner.c_str());
        ASSERT_FALSE(doc.HasParseError()) << reply;
        ASSERT_TRUE(doc.IsArray());
        // The count and the id lookup together tie the list to the catalog: as many rooms as the
        // game has, each one known under that game's type.
        ASSERT_EQ(doc.Size(), game.rooms.size()) << game.code;
        for (const auto& room : doc.GetArray()) {
            ASSERT_TRUE(room.IsObject());
            ASSERT_TRUE(room["id"].IsInt());
            EXPECT_TRUE(findRoom(game.type, room["id"].GetInt()) != nullptr);
            EXPECT_TRUE(room["name"].IsString());
            // Amounts must be JSON reals (written with a fraction), not integers.
            EXPECT_TRUE(room["antes"].IsDouble() && !room["antes"].IsInt());
            EXPECT_TRUE(room["limitpoint"].IsDouble() && !room["limitpoint"].IsInt());
            ASSERT_TRUE(room["roomtype"].IsInt());
            EXPECT_EQ(room["roomtype"].GetInt(), 0);
            EXPECT_TRUE(room["race_time"].IsString());
            EXPECT_TRUE(room["race_status"].IsInt());
            ASSERT_TRUE(room["Port"].IsInt());
            // Every room of a game names the same port, the one that belongs to the game's type.
            EXPECT_EQ(room["Port"].GetInt(), gamePort(game.type));
            ASSERT_TRUE(room["IP"].IsString());
            EXPECT_STREQ(room["IP"].GetString(), "127.0.0.1");
        }
        // A wrong key gets an empty body: the hall's "no rooms" warning.
        ASSERT_TRUE(post(
            "/data/client_data.ashx?", "action=getrooms&gid=" + game.code + "&uid=test02s&key=BAD", &status, &reply));
        EXPECT_EQ(status, 403);
        EXPECT_TRUE(reply.empty()) << reply;
    }
    int status = 0;
    std::string reply;
    // With a good key but no game named, the reply is an empty list in its wrapper, "([])". That
    // differs from the empty body a wrong key gets.
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=getrooms&gid=&uid=test02s&key=" + key, &status, &reply));
    EXPECT_EQ(reply, "([])");
}

TEST_F(WebServiceTest, NoticesAndGameAddress)
{
    int status = 0;
    std::string reply;
    // Neither notice request sends an account or a key, so both must be answered before any login.
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=getnotice2", &status, &reply));
    EXPECT_EQ(status, 200);
    EXPECT_EQ(reply, backEnd->notices().login);
    EXPECT_FALSE(reply.empty());
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=getnotice", &status, &reply));
    EXPECT_EQ(reply, backEnd->notices().hall);

    // The reply is an array of two strings, address and port. The port is text, so it goes through
    // atoi before it is compared with the port of game type 3, the type expected for "dizhu".
    ASSERT_TRUE(post("/data/client_data.ashx?", std::string("action=getgameip&gid=dizhu&uid=test01s&key=") + key01s(),
        &status, &reply));
    rapidjson::Document doc;
    doc.Parse(reply.c_str());
    ASSERT_FALSE(doc.HasParseError()) << reply;
    ASSERT_TRUE(doc.IsArray() && doc.Size() == 2 && doc[0].IsString() && doc[1].IsString());
    EXPECT_STREQ(doc[0].GetString(), "127.0.0.1");
    EXPECT_EQ(atoi(doc[1].GetString()), gamePort(3));
}

TEST_F(WebServiceTest, MemberPages)
{
    httplib::Client cli("127.0.0.1", webPort());
    // httplib gives an empty result when the request itself fails, so each result is asserted
    // before its status or body is touched.
    auto res = cli.Get((std::string("/user_info.aspx?uid=test01s&key=") + key01s() + "&opentype=2").c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("test01s"), std::string::npos);
    EXPECT_NE(res->body.find("个人信息"), std::string::npos);

    // Runs over the service's own title table, so a page added there is covered here too. A bad
    // key still gets status 200, with a page saying that the login has expired.
    for (const auto& kv : WebService::pageTitles()) {
        auto r = cli.Get(("/" + kv.first + "?uid=x&key=y&opentype=2").c_str());
        ASSERT_TRUE(r) << kv.first;
        EXPECT_EQ(r->status, 200) << kv.first;
        EXPECT_NE(r->body.find("登录已失效"), std::string::npos) << kv.first;
    }
    // The account is shown escaped, never as markup.
    res = cli.Get("/bank.aspx?uid=%3Cscript%3E&key=x");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.find("<script>"), std::string::npos);

    res = cli.Get("/nothing.aspx");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

TEST_F(WebServiceTest, BrokenRequestsAreAnsweredAndLogged)
{
    ServerLogCapture log;
    int status = 0;
    std::string reply;

    // Four refusals with their own status: an unknown action and a bad escape give 400, a body of
    // 65536 bytes gives 413, and an unknown path gives 404.
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=nothing", &status, &reply));
    EXPECT_EQ(status, 400);
    ASSERT_TRUE(post("/data/client_data.ashx?", "action=getuserinfo&uid=%Q", &status, &reply));
    EXPECT_EQ(status, 400);
    ASSERT_TRUE(post("/data/client_data.ashx?", std::string(64 * 1024, 'a'), &status, &reply));
    EXPECT_EQ(status, 413);
    ASSERT_TRUE(post("/data/unknown.ashx", "x=1", &status, &reply));
    EXPECT_EQ(status, 404);

    // Closing without a reply is as acceptable as a 400; any other answer fails. The
    // 20000-character path below is judged the same way, with 414.
    const std::string garbage = rawExchange(webPort(), "THIS IS NOT HTTP\r\n\r\n");
    EXPECT_TRUE(garbage.empty() || garbage.find(" 400 ") != std::string::npos) << garbage;
    const std::string longUri = rawExchange(webPort(), "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(longUri.empty() || longUri.find(" 414 ") != std::string::npos) << longUri.substr(0, 100);
    // The length is given because the first byte is NUL, which would end a plain C string at once.
    // The seven bytes are three of binary and the two line ends. Any reply will do; the login at
    // the end shows whether the server survived.
    const std::string binary = rawExchange(webPort(), std::string("\x00\xff\x01\r\n\r\n", 7));
    (void)binary;

    EXPECT_TRUE(log.contains("unknown data action"));
    EXPECT_TRUE(log.contains("refused with 413"));

    // Still serving.
    EXPECT_FALSE(login("test01s", "k908172").empty());
}

// The gate on socket pairs: which connection makes way for a new one.
TEST(WebConnectionGateTest, TheOldestIdleConnectionMakesWay)
{
    // Keeps both ends of each pair open until the end of the test, so an end of stream seen by a
    // client can only come from the gate.
    std::vector<std::array<int, 2>> pairs; // [0] the service's end, [1] the client's
    // Hands out the service's end through the pointer and returns the client's end, which is what
    // the checks read from.
    auto connection = [&](int* server) {
        int sv[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
        pairs.push_back({sv[0], sv[1]});
        *server = sv[0];
        return sv[1];
    };
    // The service's end was shut down: the client reads the end at once.
    auto dropped = [](int client) {
        char c;
        // MSG_DONTWAIT separates the two states without blocking: 0 is the end of the stream,
        // while -1 means still open with nothing to read.
        return recv(client, &c, 1, MSG_DONTWAIT) == 0;
    };

    // At most 3 connections for one address and 5 in all.
    WebConnectionGate gate(3, 5);
    int a, b, c, d, e, f, g, h, i;
    connection(&a);
    const int bc = connection(&b);
    const int cc = connection(&c);
    ASSERT_TRUE(gate.admit(a, "A"));
    ASSERT_TRUE(gate.admit(b, "A"));
    ASSERT_TRUE(gate.admit(c, "A"));
    gate.setWaiting(a, false);                                // at work
    ASSERT_EQ(send(bc, "GET / HTTP/1.1\r\n\r\n", 18, 0), 18); // a whole head, not read yet
    ASSERT_EQ(send(cc, "GET / HT", 8, 0), 8);                 // a head that drips

    // "A" is at its limit of 3. a is at work and b has a whole request waiting, so only c, with
    // its unfinished head, can go.
    const int dc = connection(&d);
    EXPECT_TRUE(gate.admit(d, "A"));
    EXPECT_TRUE(dropped(cc));
    EXPECT_FALSE(dropped(dc));
    const int ec = connection(&e);
    EXPECT_TRUE(gate.admit(e, "A")); // d, new and silent, was the only idle one
    EXPECT_TRUE(dropped(dc));
    gate.setWaiting(e, false);
    connection(&f);
    // a, b and e now fill the limit of "A" and none of them may be cut off, so the newcomer is
    // turned away and e stays open.
    EXPECT_FALSE(gate.admit(f, "A")); // every connection of A at work or with a request
    EXPECT_FALSE(dropped(ec));

    // Another address has room of its own, up to the cap of all connections.
    const int gc = connection(&g);
    connection(&h);
    connection(&i);
    EXPECT_TRUE(gate.admit(g, "B"));
    EXPECT_TRUE(gate.admit(h, "B"));
    // Three of "A" (a, b, e) and two of "B" (g, h). The refused f is not counted.
    EXPECT_EQ(gate.size(), 5u);
    // "B" holds only 2 of its 3, but the total is at 5, so the overall cap forces the choice. g
    // and h are both idle, and g came first.
    EXPECT_TRUE(gate.admit(i, "B"));
    EXPECT_TRUE(dropped(gc));
    EXPECT_EQ(gate.size(), 5u);

    // A released connection frees its place; the end shuts every one down.
    gate.release(i);
    EXPECT_EQ(gate.size(), 4u);
    gate.shutdownAll();
    // Unlike making way, this spares nobody: e was at work, and its client reads the end below.
    EXPECT_EQ(gate.size(), 0u);
    char buf[32];
    EXPECT_EQ(recv(ec, buf, sizeof(buf), MSG_DONTWAIT), 0);
    for (const auto& p : pairs) {
        close(p[0]);
        close(p[1]);
    }
}

// On loopback a client that has just connected shares its address with the
// connections that drip: it is not taken for one of them before its bytes
// are in.
TEST(WebConnectionGateTest, AHeadLeftUnfinishedMakesWayBeforeAConnectionThatHasSentNothingYet)
{
    int silent[2], dripping[2], fresh[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, silent), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, dripping), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fresh), 0);
    // Two places for one address, so the third connection forces a choice between the silent one
    // and the dripping one.
    WebConnectionGate gate(2, 10);
    ASSERT_TRUE(gate.admit(silent[0], "127.0.0.1"));
    ASSERT_TRUE(gate.admit(dripping[0], "127.0.0.1"));
    ASSERT_EQ(send(dripping[1], "POST /", 6, 0), 6);

    // By age alone the silent connection would go, being the first admitted. The started head
    // outweighs that, so the younger one makes way.
    EXPECT_TRUE(gate.admit(fresh[0], "127.0.0.1"));
    char c;
    EXPECT_EQ(recv(dripping[1], &c, 1, MSG_DONTWAIT), 0) << "the head left unfinished was kept";
    // A negative result means the connection is open with nothing to read; 0 would mean it had
    // been shut down.
    EXPECT_LT(recv(silent[1], &c, 1, MSG_DONTWAIT), 0) << "the older silent connection was closed";
    EXPECT_EQ(gate.size(), 2u);
    for (int* p : {silent, dripping, fresh}) {
        close(p[0]);
        close(p[1]);
    }
}
