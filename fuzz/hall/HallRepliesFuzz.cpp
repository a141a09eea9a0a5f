// Feeds random text to the hall's readers of the web back end's replies: the
// rooms list and the balances. Every room listed must be one a button can be
// made for, and a refused balances reply must leave its output untouched.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Log.h"
#include "hall/HallReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = [] {
        cocos2d::setLogHandler([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string body(reinterpret_cast<const char*>(data), size);

    std::vector<HALLRoomInfo> rooms;
    RoomsReply result = parseRoomsReply(body, &rooms);
    if (result != RoomsReply::LIST && !rooms.empty()) {
        abort();
    }
    for (const HALLRoomInfo& r : rooms) {
        if (r.id <= 0 || r.id > INT_MAX - kRoomTagBase || r.race_time.empty()) {
            abort();
        }
    }

    PlayerBalances balances;
    balances.nick = -7;
    if (!parseUserInfoReply(body, &balances) && balances.nick != -7) {
        abort();
    }
    return 0;
}
