#pragma once
// The hall's readings of the web back end's data replies. Engine-free.
#include <string>
#include <vector>

#include "hall/HALLRoomInfo.h"

// The race time shown for a room without a match.
extern const char* const kNoRaceTime;

// Room buttons are tagged with the room id plus this; larger ids are refused.
constexpr int kRoomTagBase = 20000;

enum class RoomsReply {
    EMPTY,      // an empty body: the player is told
    UNREADABLE, // no JSON array between the two wrapper characters: ignored
    LIST        // a list, possibly empty
};

// The rooms reply: one wrapper character, a JSON array of room objects, one
// more wrapper character. Lists, in array order, the rooms of room type 0
// whose members are all there with their types: "id" an integer from 1 to
// INT_MAX - kRoomTagBase, "name" a text, "antes" and "limitpoint" numbers
// written with a fraction or an exponent, "roomtype" and "Port" integers,
// "race_time" and "IP" texts; "race_status" an integer or absent (3). Other
// elements are skipped, each with one log line.
RoomsReply parseRoomsReply(const std::string& body, std::vector<HALLRoomInfo>* rooms);

struct HallBalances {
    int nick = 0; // the player's number id
    double bank = 0.0;
    double qpcoin = 0.0; // card-game coins
    double dwcoin = 0.0; // arcade coins
};

// The balances reply: a JSON object whose "nick", "bank", "qpcoin" and
// "dwcoin" are texts (numbers included). False, and nothing written, when
// any of them is missing or not a text or the body is not such an object.
bool parseUserInfoReply(const std::string& body, HallBalances* out);

enum class LoginReplyKind {
    UNREADABLE, // not an object with a boolean "success" and a text "msg": try the other host
    REFUSED,    // "success" false: "msg" is the warning to show
    ACCEPTED    // "success" true: "msg" is the session key
};

struct LoginReply {
    LoginReplyKind kind = LoginReplyKind::UNREADABLE;
    std::string msg;
    std::string url;  // "url" when it is a text, else empty
    std::string url2; // "url2" when it is a text, else empty
};

// The login reply: a JSON object with "success", "msg" and, when accepted,
// the hosts to use next as "url" and "url2".
LoginReply parseLoginReply(const std::string& body);
