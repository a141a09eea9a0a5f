#include "hall/HallReplies.h"

#include <climits>
#include <cstdlib>

#include <rapidjson/document.h>

#include "base/Log.h"
#include "common/FieldText.h"

const char* const kNoRaceTime = "无";

namespace {

using Json = rapidjson::Value;

const Json* member(const Json& object, const char* key)
{
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool readInt(const Json& object, const char* key, int* out)
{
    const Json* v = member(object, key);
    if (!v || !v->IsInt()) {
        return false;
    }
    *out = v->GetInt();
    return true;
}

bool readString(const Json& object, const char* key, std::string* out)
{
    const Json* v = member(object, key);
    if (!v || !v->IsString()) {
        return false;
    }
    out->assign(v->GetString(), v->GetStringLength());
    return true;
}

// An amount is a JSON real: written with a fraction or an exponent.
bool readAmount(const Json& object, const char* key, float* out)
{
    const Json* v = member(object, key);
    if (!v || !v->IsDouble()) {
        return false;
    }
    *out = static_cast<float>(v->GetDouble());
    return true;
}

bool readRoom(const Json& element, HALLRoomInfo* room, int* roomType, const char** why)
{
    if (!element.IsObject()) {
        *why = "not an object";
        return false;
    }
    if (!readInt(element, "id", &room->id) || !readString(element, "name", &room->name)
        || !readAmount(element, "antes", &room->antes) || !readAmount(element, "limitpoint", &room->limitpoint)
        || !readInt(element, "roomtype", roomType) || !readString(element, "race_time", &room->race_time)
        || !readInt(element, "Port", &room->port) || !readString(element, "IP", &room->ip)) {
        *why = "a member is missing or of another type";
        return false;
    }
    if (room->id <= 0 || room->id > INT_MAX - kRoomTagBase) {
        *why = "its id is out of range";
        return false;
    }
    if (!readInt(element, "race_status", &room->race_status)) {
        room->race_status = 3;
    }
    if (room->race_time.empty()) {
        room->race_time = kNoRaceTime;
    }
    return true;
}

} // namespace

RoomsReply parseRoomsReply(const std::string& body, std::vector<HALLRoomInfo>* rooms)
{
    rooms->clear();
    if (body.empty()) {
        return RoomsReply::EMPTY;
    }
    if (body.size() < 2) {
        cocos2d::log("rooms reply: a body of %d character(s) holds no list", static_cast<int>(body.size()));
        return RoomsReply::UNREADABLE;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data() + 1, body.size() - 2);
    if (doc.HasParseError() || !doc.IsArray()) {
        cocos2d::log("rooms reply: not a JSON array between the wrapper characters");
        return RoomsReply::UNREADABLE;
    }
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        HALLRoomInfo room;
        int roomType = -1;
        const char* why = "";
        if (!readRoom(doc[i], &room, &roomType, &why)) {
            cocos2d::log("rooms reply: element %u skipped: %s", static_cast<unsigned>(i), why);
            continue;
        }
        if (roomType != 0) {
            continue;
        }
        rooms->push_back(room);
    }
    return RoomsReply::LIST;
}

bool parseUserInfoReply(const std::string& body, HallBalances* out)
{
    if (body.empty()) {
        return false;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        cocos2d::log("balances reply: not a JSON object");
        return false;
    }
    std::string nick, bank, qpcoin, dwcoin;
    if (!readString(doc, "nick", &nick) || !readString(doc, "bank", &bank) || !readString(doc, "qpcoin", &qpcoin)
        || !readString(doc, "dwcoin", &dwcoin)) {
        cocos2d::log("balances reply: \"nick\", \"bank\", \"qpcoin\" or \"dwcoin\" is missing or not a text");
        return false;
    }
    // A text that is not a number reads as 0; one beyond int is held at its
    // limit, and a real that is not finite reads as 0.
    out->nick = readFieldInt(nick.c_str());
    out->bank = readFieldReal(bank.c_str());
    out->qpcoin = readFieldReal(qpcoin.c_str());
    out->dwcoin = readFieldReal(dwcoin.c_str());
    return true;
}

LoginReply parseLoginReply(const std::string& body)
{
    LoginReply reply;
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
    if (!success->value.GetBool()) {
        reply.kind = LoginReplyKind::REFUSED;
        return reply;
    }
    auto textMember = [&doc](const char* key) {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd() || !it->value.IsString()) {
            return std::string();
        }
        return std::string(it->value.GetString(), it->value.GetStringLength());
    };
    reply.kind = LoginReplyKind::ACCEPTED;
    reply.url = textMember("url");
    reply.url2 = textMember("url2");
    return reply;
}
