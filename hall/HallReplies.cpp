/*
 * Reads the hall's three server replies: the room list, the player's balances and the login
 * answer. The room list can be long, so RoomsReader takes it as parse events, gathers one
 * element's members in _values and moves each accepted room into the caller's vector. The two
 * small replies are held to kMaxSmallReplyBytes and then parsed into a document. All three use
 * RapidJSON's iterative parser, so deeply nested input does not use up the call stack.
 */
#include "hall/HallReplies.h"

#include <algorithm>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "base/Log.h"
#include "common/FieldText.h"

const char* const kNoRaceTime = "无";

namespace {

using Json = rapidjson::Value;

// The value must already be known to be an object, which FindMember requires; null means the
// member is absent.
const Json* member(const Json& object, const char* key)
{
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readString(const Json& object, const char* key, std::string* out)
{
    const Json* v = member(object, key);
    if (!v || !v->IsString()) {
        return false;
    }
    // Copies by length, so a zero character inside the text does not cut it short. On failure the
    // output keeps its old content.
    out->assign(v->GetString(), v->GetStringLength());
    return true;
}

// The members a room is read from, in the order they are checked.
enum RoomKey {
    // These numbers index both kRoomKeys and _values, so the names below must keep this order.
    // KEY_COUNT also stands for "no member to fill".
    KEY_ID,
    KEY_NAME,
    KEY_ANTES,
    KEY_LIMITPOINT,
    KEY_ROOMTYPE,
    KEY_RACE_TIME,
    KEY_PORT,
    KEY_IP,
    KEY_RACE_STATUS,
    KEY_COUNT
};
const char* const kRoomKeys[KEY_COUNT]
    = {"id", "name", "antes", "limitpoint", "roomtype", "race_time", "Port", "IP", "race_status"};

// One member's value as the reader met it: an integer that fits int, a
// number written with a fraction or an exponent, a text, or anything else.
struct RoomValue {
    // ABSENT also marks a slot as free, which is how setMember recognises the first of several
    // members with one name.
    enum Kind { ABSENT, INT, REAL, TEXT, OTHER } kind = ABSENT;
    int i = 0;
    double d = 0.0;
    std::string s;
};

// Reads the rooms array as a stream of parse events, one room at a time, so
// that a reply of any length costs the memory of one room and of the rooms
// kept. Stops after kMaxRoomElements elements, and at nesting deeper than a
// room needs.
class RoomsReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, RoomsReader> {
public:
    explicit RoomsReader(std::vector<HALLRoomInfo>* rooms, RoomsReplyNotes* notes) : _rooms(rooms), _notes(notes) {}

    bool rootSeen() const { return _rootSeen; }
    bool cut() const { return _cut; }
    bool tooDeep() const { return _tooDeep; }

    // The base class sends null, booleans and integers too wide for 32 bits here. They become
    // OTHER, which no room member accepts.
    bool Default() { return scalar(RoomValue::OTHER, 0, 0.0, nullptr, 0); }
    bool Int(int i) { return scalar(RoomValue::INT, i, 0.0, nullptr, 0); }
    // The parser reports integers from 0 up as unsigned, so ordinary ids and ports come this way.
    // 2147483647 still fits int; 2147483648 becomes OTHER.
    bool Uint(unsigned u)
    {
        return u <= static_cast<unsigned>(INT_MAX) ? scalar(RoomValue::INT, static_cast<int>(u), 0.0, nullptr, 0)
                                                   : Default();
    }
    bool Double(double d) { return scalar(RoomValue::REAL, 0, d, nullptr, 0); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return scalar(RoomValue::TEXT, 0, 0.0, s, n); }
    bool Key(const char* s, rapidjson::SizeType n, bool)
    {
        // Names deeper than the room's own are ignored, so an "id" inside a nested object cannot
        // pass for the room's id.
        if (_depth == 2) {
            _key = KEY_COUNT;
            for (int k = 0; k < KEY_COUNT; ++k) {
                // The lengths are compared first, so "id2" does not match "id" and memcmp stays
                // within both texts.
                if (std::strlen(kRoomKeys[k]) == n && std::memcmp(kRoomKeys[k], s, n) == 0) {
                    _key = k;
                }
            }
        }
        return true;
    }
    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // Rooms sit at depth 2 (the list, then the room); a member may hold a
    // little nesting, which makes it a member of another type.
    static constexpr int kMaxDepth = 8;

    // Runs with _depth still at the level outside the new bracket: 0 is the root, 1 starts an
    // element, 2 is a member whose value is itself a list or object. Such a member is recorded as
    // OTHER, so a name given as a list makes the room unusable.
    bool open(bool object)
    {
        if (_depth == 0) {
            if (object) {
                return false; // the root is no list
            }
            _rootSeen = true;
        } else if (_depth == 1) {
            if (!beginElement()) {
                return false;
            }
            _elementIsObject = object;
        } else if (_depth == 2) {
            setMember(RoomValue::OTHER, 0, 0.0, nullptr, 0);
        }
        // The list and the room take two of the eight levels, which leaves six inside a member;
        // the ninth opening bracket ends the parse.
        if (++_depth > kMaxDepth) {
            _tooDeep = true;
            return false;
        }
        return true;
    }

    bool close()
    {
        --_depth;
        // Being back at depth 1 means that a whole element has just closed. Brackets inside a
        // member end at 2 or more, the root at 0.
        if (_depth == 1) {
            endElement();
        }
        return true;
    }

    bool scalar(RoomValue::Kind kind, int i, double d, const char* s, rapidjson::SizeType n)
    {
        if (_depth == 0) {
            return false; // the root is no list
        }
        // A plain value in the list, such as the 5 in [5, {...}], is an element that begins and
        // ends at once. It is counted and refused like a bad room, so later positions in the log
        // stay right.
        if (_depth == 1) {
            if (!beginElement()) {
                return false;
            }
            _elementIsObject = false;
            endElement();
        } else if (_depth == 2) {
            setMember(kind, i, d, s, n);
        }
        return true;
    }

    bool beginElement()
    {
        // Refused rooms and rooms of other types count too. Exactly kMaxRoomElements elements are
        // read; the next one stops the parse and sets _cut.
        if (_index >= kMaxRoomElements) {
            _cut = true;
            return false;
        }
        // Emptied for each element, or a member missing here would be filled from the room before.
        for (RoomValue& v : _values) {
            v = RoomValue();
        }
        _key = KEY_COUNT;
        return true;
    }

    // The first of duplicate members counts, as a lookup by name finds it.
    void setMember(RoomValue::Kind kind, int i, double d, const char* s, rapidjson::SizeType n)
    {
        if (_key >= KEY_COUNT || _values[_key].kind != RoomValue::ABSENT) {
            return;
        }
        RoomValue& v = _values[_key];
        v.kind = kind;
        v.i = i;
        v.d = d;
        if (kind == RoomValue::TEXT) {
            // An overlong text is not copied but still takes the slot, so a later member of the
            // same name cannot replace it and the room is refused.
            if (n > kMaxRoomTextBytes) {
                v.kind = RoomValue::OTHER;
            } else {
                v.s.assign(s, n);
            }
        }
        _key = KEY_COUNT;
    }

    void endElement()
    {
        // Counts from 0 and moves on for refused elements as well, so the logged number is the
        // position in the reply.
        const unsigned index = static_cast<unsigned>(_index++);
        HALLRoomInfo room;
        int roomType = -1;
        const char* why = nullptr;
        if (!_elementIsObject) {
            why = "not an object";
        } else if (!readRoom(&room, &roomType)) {
            why = "a member is missing, of another type or too long";
        } else if (room.id <= 0 || room.id > INT_MAX - kRoomTagBase) {
            // The upper bound keeps the sum of kRoomTagBase and the id within int.
            why = "its id is out of range";
        }
        if (why) {
            cocos2d::log("rooms reply: element %u skipped: %s", index, why);
            if (_notes) {
                ++_notes->badElements;
            }
            return;
        }
        // A well-formed room of another type is dropped without a log line and is not counted in
        // badElements.
        if (roomType == 0) {
            _rooms->push_back(std::move(room));
        }
    }

    bool take(int key, RoomValue::Kind kind) const { return _values[key].kind == kind; }

    bool readRoom(HALLRoomInfo* room, int* roomType)
    {
        // The kinds must match exactly: an "antes" of 5 arrives as INT and is refused, while 5.0
        // arrives as REAL and is taken. "race_status" is missing from the test because it is
        // optional.
        if (!take(KEY_ID, RoomValue::INT) || !take(KEY_NAME, RoomValue::TEXT) || !take(KEY_ANTES, RoomValue::REAL)
            || !take(KEY_LIMITPOINT, RoomValue::REAL) || !take(KEY_ROOMTYPE, RoomValue::INT)
            || !take(KEY_RACE_TIME, RoomValue::TEXT) || !take(KEY_PORT, RoomValue::INT)
            || !take(KEY_IP, RoomValue::TEXT)) {
            return false;
        }
        room->id = _values[KEY_ID].i;
        // The texts are moved out, which leaves _values unusable until beginElement resets it for
        // the next element.
        room->name = std::move(_values[KEY_NAME].s);
        room->antes = static_cast<float>(_values[KEY_ANTES].d);
        room->limitpoint = static_cast<float>(_values[KEY_LIMITPOINT].d);
        *roomType = _values[KEY_ROOMTYPE].i;
        room->race_time = std::move(_values[KEY_RACE_TIME].s);
        room->port = _values[KEY_PORT].i;
        room->ip = std::move(_values[KEY_IP].s);
        // An absent status, or one that is not an integer, falls back to 3, the default in
        // HALLRoomInfo.
        room->race_status = take(KEY_RACE_STATUS, RoomValue::INT) ? _values[KEY_RACE_STATUS].i : 3;
        if (room->race_time.empty()) {
            room->race_time = kNoRaceTime;
        }
        return true;
    }

    std::vector<HALLRoomInfo>* _rooms;
    RoomsReplyNotes* _notes;
    RoomValue _values[KEY_COUNT];
    int _key = KEY_COUNT;
    int _depth = 0;
    size_t _index = 0;
    bool _elementIsObject = false;
    bool _rootSeen = false;
    bool _cut = false;
    bool _tooDeep = false;
};

} // namespace

// Only LIST can come with rooms; the vector is empty after the other results. The notes may be
// null.
RoomsReply parseRoomsReply(const std::string& body, std::vector<HALLRoomInfo>* rooms, RoomsReplyNotes* notes)
{
    rooms->clear();
    if (notes) {
        *notes = RoomsReplyNotes();
    }
    if (body.empty()) {
        return RoomsReply::EMPTY;
    }
    // Without this test, size() - 2 below would wrap to a huge length for a body of one character.
    if (body.size() < 2) {
        cocos2d::log("rooms reply: a body of %d character(s) holds no list", static_cast<int>(body.size()));
        return RoomsReply::UNREADABLE;
    }
    RoomsReader handler(rooms, notes);
    rapidjson::Reader reader;
    // Skips one wrapper character at each end, whatever they are: x[...]y is parsed as [...]. A
    // body of two characters leaves nothing to parse and ends as UNREADABLE.
    rapidjson::MemoryStream stream(body.data() + 1, body.size() - 2);
    rapidjson::ParseResult ok = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    // Tested before the parse result, because stopping at the limit also makes the parser report
    // an error. The rooms read up to there are kept.
    if (handler.cut()) {
        cocos2d::log("rooms reply: more than %d elements; the rest is not read", static_cast<int>(kMaxRoomElements));
        if (notes) {
            notes->cut = true;
        }
        return RoomsReply::LIST;
    }
    if (!ok || !handler.rootSeen()) {
        cocos2d::log(handler.tooDeep() ? "rooms reply: nested deeper than any room"
                                       : "rooms reply: not a JSON array between the wrapper characters");
        // Rooms before the broken spot were already added; they are dropped so that the caller
        // does not take part of a list for the whole.
        rooms->clear();
        if (notes) {
            notes->badElements = 0;
        }
        return RoomsReply::UNREADABLE;
    }
    return RoomsReply::LIST;
}

// The output is written after the last check, so any failure leaves the caller's earlier balances
// as they were.
bool parseUserInfoReply(const std::string& body, PlayerBalances* out)
{
    if (body.empty()) {
        return false;
    }
    if (body.size() > kMaxSmallReplyBytes) {
        cocos2d::log("balances reply: %d bytes, more than any balances reply", static_cast<int>(body.size()));
        return false;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("balances reply: not a JSON object");
        return false;
    }
    std::string nick, bank, qpcoin, dwcoin;
    // All four must be JSON texts: "bank": "5" is taken, "bank": 5 is refused.
    if (!readString(doc, "nick", &nick) || !readString(doc, "bank", &bank) || !readString(doc, "qpcoin", &qpcoin)
        || !readString(doc, "dwcoin", &dwcoin)) {
        cocos2d::log("balances reply: \"nick\", \"bank\", \"qpcoin\" or \"dwcoin\" is missing or not a text");
        return false;
    }
    PlayerBalances read;
    // The player's number id: a text that is not a number reads as 0, one
    // beyond int is held at its limit.
    read.nick = readFieldInt(nick.c_str());
    // Ties each name to its text and its target in the local result, so one loop reads all three
    // figures and the log can name the bad one.
    const struct {
        const char* name;
        const std::string& text;
        double* value;
    } figures[] = {{"bank", bank, &read.bank}, {"qpcoin", qpcoin, &read.qpcoin}, {"dwcoin", dwcoin, &read.dwcoin}};
    for (const auto& f : figures) {
        if (!readBalanceText(f.text, f.value)) {
            cocos2d::log("balances reply: \"%s\" is \"%.32s\", no balance", f.name, f.text.c_str());
            return false;
        }
    }
    *out = read;
    return true;
}

bool readBalanceText(const std::string& text, double* out)
{
    // The whole text is one number: "12abc", " 5" or "0x10" are no balance.
    double value = 0.0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, so the decimal sign is a point on every device. It stops at
    // the first character that does not fit, and comparing r.ptr with the end exposes such a rest.
    std::from_chars_result r = std::from_chars(text.data(), end, value);
    if (text.empty() || r.ec != std::errc() || r.ptr != end) {
        return false;
    }
    // from_chars also accepts "inf" and "nan", which are refused here. Zero is a balance;
    // kMaxBalance itself is already too much.
    if (!std::isfinite(value) || value < 0.0 || value >= kMaxBalance) {
        return false;
    }
    *out = value;
    return true;
}

// Unless the reply is accepted or refused by the server, kind keeps the default of LoginReply.
// "msg" has two uses: the session key when "success" is true, the server's message when it is
// false.
LoginReply parseLoginReply(const std::string& body)
{
    LoginReply reply;
    if (body.size() > kMaxSmallReplyBytes) {
        cocos2d::log("login reply: %d bytes, more than any login reply", static_cast<int>(body.size()));
        return reply;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("login reply: not a JSON object");
        return reply;
    }
    auto success = doc.FindMember("success");
    auto msg = doc.FindMember("msg");
    if (success == doc.MemberEnd() || !success->value.IsBool() || msg == doc.MemberEnd() || !msg->value.IsString()) {
        cocos2d::log("login reply: \"success\" is not a boolean or \"msg\" not a text");
        return reply;
    }
    reply.msg.assign(msg->value.GetString(), msg->value.GetStringLength());
    // The message of a refused login is returned unchanged; the checks below concern the session
    // key alone.
    if (!success->value.GetBool()) {
        reply.kind = LoginReplyKind::REFUSED;
        return reply;
    }
    // For members the login can do without: one that is absent or not a text reads as empty and
    // does not fail the reply.
    auto textMember = [&doc](const char* key) {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd() || !it->value.IsString()) {
            return std::string();
        }
        return std::string(it->value.GetString(), it->value.GetStringLength());
    };
    if (reply.msg.size() > kMaxSessionKeyBytes) {
        cocos2d::log("login reply: a session key of %d bytes refused (at most %d)", static_cast<int>(reply.msg.size()),
            static_cast<int>(kMaxSessionKeyBytes));
        // Emptied so that the caller cannot take the refused key for a message or a usable key.
        reply.msg.clear();
        return reply;
    }
    // The key goes back inside form bodies and game frames unescaped: a
    // separator of either would split it into fields of its own.
    const size_t bad = reply.msg.find_first_of(kSessionKeySeparators);
    // The cast matters where char is signed: a byte such as 0xE6 would be negative there and count
    // as a control character.
    const bool control = std::any_of(
        reply.msg.begin(), reply.msg.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (bad != std::string::npos || control) {
        cocos2d::log("login reply: a session key holding a separator or a control character refused");
        reply.msg.clear();
        return reply;
    }
    // Set only once the key has passed each check, so ACCEPTED comes with a key free of separators
    // and control characters and within the length limit.
    reply.kind = LoginReplyKind::ACCEPTED;
    reply.url = textMember("url");
    reply.url2 = textMember("url2");
    return reply;
}
