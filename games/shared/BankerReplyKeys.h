#pragma once
// The text-table key each banker game (baccarat, hundred-player niuniu)
// shows for a reply code, from BANKER_REPLY_CODE_FIRST (51) on; any other
// code shows the first. The games share the family's keys and replace the
// few whose text is their own. Engine-free.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "protocol/BankerProtocol.h"

using BankerReplyKeys = std::array<const char*, BANKER_REPLY_CODE_COUNT>;

constexpr BankerReplyKeys kBankerReplyKeys = {
    "bjl_other_error",              // 51
    "bjl_nomoney",                  // 52
    "bjl_up_common_can_chip",       // 53
    "bjl_up_area_can_chip",         // 54
    "bjl_up_zxp_can_chip",          // 55
    "bjl_applying_or_in_banker",    // 56
    "bjl_nomoney_apply_banker",     // 57
    "bjl_bankerlist_is_full",       // 58
    "bjl_chip_paijushu_error",      // 59
    "bjl_notin_xiazhu",             // 60
    "bjl_banker_cannot_chip",       // 61
    "bjl_upspeed_apply_banker",     // 62
    "bjl_upspeed_apply_playerlist", // 63
};

// The family's keys with the key of each listed code replaced; a code
// outside the table does not compile.
constexpr BankerReplyKeys bankerReplyKeysWith(std::initializer_list<std::pair<int, const char*>> own)
{
    BankerReplyKeys keys = kBankerReplyKeys;
    for (const std::pair<int, const char*>& key : own) {
        keys[static_cast<std::size_t>(key.first - BANKER_REPLY_CODE_FIRST)] = key.second;
    }
    return keys;
}
