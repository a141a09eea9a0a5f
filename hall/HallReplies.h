#pragma once
// The hall's readings of the web back end's data replies. Engine-free.
#include <string>
#include <vector>

#include "common/PlatformInfo.h"
#include "hall/HALLRoomInfo.h"
#include "protocol/MoneyText.h"

// The race time shown for a room without a match.
extern const char* const kNoRaceTime;

// Room buttons are tagged with the room id plus this; larger ids are refused.
constexpr int kRoomTagBase = 20000;

// At most this many elements of a rooms reply are read; a longer list is cut
// there (logged). A page shows a few rooms, and the hall builds buttons only
// for the rooms in view, so a kept room costs only its record.
constexpr size_t kMaxRoomElements = 500;
// A room whose name, race time or IP is longer than this is malformed.
constexpr size_t kMaxRoomTextBytes = 256;
// The balances and the login replies are a few short members; a longer body
// is refused before it is parsed.
constexpr size_t kMaxSmallReplyBytes = 64 * 1024;
// The back end's keys are 32 characters; the key is sent back with every
// request and in the game login, whose fields hold at most 1024.
constexpr size_t kMaxSessionKeyBytes = 256;
// What a session key may not hold: the separators of form bodies and of
// game frames, and white space.
constexpr const char* kSessionKeySeparators = "&=+%?#@$;, ";
// A balance is at most what the back end can book (and what the hall's
// header has room for): 9999999999999.99 at the most.
constexpr double kMaxBalance = kMoneyExactLimit;

enum class RoomsReply {
    EMPTY,      // an empty body: the player is told
    UNREADABLE, // no JSON array between the two wrapper characters: ignored
    LIST        // a list, possibly empty
};

// What a rooms reply held besides its rooms.
struct RoomsReplyNotes {
    size_t badElements = 0; // elements skipped as malformed
    bool cut = false;       // the list went on past kMaxRoomElements
};

// The rooms reply: one wrapper character, a JSON array of room objects, one
// more wrapper character. Lists, in array order, the rooms of room type 0
// whose members are all there with their types: "id" an integer from 1 to
// INT_MAX - kRoomTagBase, "name" a text, "antes" and "limitpoint" numbers
// written with a fraction or an exponent, "roomtype" and "Port" integers,
// "race_time" and "IP" texts (of at most kMaxRoomTextBytes); "race_status"
// an integer or absent (3). Other elements are malformed: skipped, each
// with one log line, and counted in the notes. Reads the first
// kMaxRoomElements elements only.
RoomsReply parseRoomsReply(const std::string& body, std::vector<HALLRoomInfo>* rooms, RoomsReplyNotes* notes = nullptr);

// The balances reply: a JSON object whose "nick", "bank", "qpcoin" and
// "dwcoin" are texts (numbers included). False, and nothing written, when
// any of them is missing or not a text, a balance is no balance
// (readBalanceText), or the body is not such an object.
bool parseUserInfoReply(const std::string& body, PlayerBalances* out);

// A balance's text: the whole text one finite number from 0 up to (not
// including) kMaxBalance. Nothing the back end books is negative, so a
// negative figure is a broken reply, not a debt.
bool readBalanceText(const std::string& text, double* out);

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
