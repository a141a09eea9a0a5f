#pragma once
// Hundred-player niuniu's betting areas, hands, reply-code texts and the
// limits the client holds the server's values to. The command ids and the
// round phases are those of baccarat (protocol/BankerProtocol.h); the
// client's own limits are in games/shared/BankerRoomInfo.h.
#include "games/shared/BankerReplyKeys.h"
#include "protocol/BankerProtocol.h"

// The four betting areas: the index of every per-area array and the area of a bet.
enum NN2BetArea {
    NN2_AREA_TIAN = 0,  // "Layout_tian", history bit 8
    NN2_AREA_DI = 1,    // "Layout_di", history bit 4
    NN2_AREA_XUAN = 2,  // "Layout_xuan", history bit 2
    NN2_AREA_HUANG = 3, // "Layout_huang", history bit 1
};
constexpr int NN2_AREA_COUNT = 4;

// The five hands of a result, five cards each.
constexpr int NN2_HAND_COUNT = 5;
constexpr int NN2_HAND_CARDS = 5;
// A card code is its CardFaceImages index (0 the back, 1 to 52 the cards).
constexpr int NN2_MAX_CARD_CODE = 52;
// Niu types: 0 no niu, 1 to 9 niu one to niu nine, 10 niuniu.
constexpr int NN2_MAX_NIU_TYPE = 10;
// The most rounds the history string keeps (more than one message field can carry).
constexpr int NN2_MAX_HISTORY_DIGITS = 1100;

// The reply code of a refused bet for want of money; its text is followed by
// my stake.
constexpr int NN2_REPLY_NO_MONEY = BANKER_REPLY_NO_MONEY;

// The text-table key shown for each reply code: the family's, with this
// game's own texts for a want of money (52) and for a bet over what the
// banker can cover (55).
constexpr BankerReplyKeys NN2ReplyCodeKeys = bankerReplyKeysWith(
    {{BANKER_REPLY_NO_MONEY, "niuniu2_nomoney"}, {BANKER_REPLY_OVER_BANKER, "niuniu2_up_can_chip"}});
