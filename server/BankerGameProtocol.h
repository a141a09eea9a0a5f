#pragma once
// The commands, phases and reply codes of the banker betting games
// (baccarat and hundred-player niuniu): both speak the same protocol, with
// seven or four betting areas. Lists travel split by ";" (records), "#"
// (fields of a record) and "," (items).
namespace qelserver {
namespace bankergame {

// Server to client (14, 24 and 93 are also the client's requests).
constexpr int kCmdGameState = 5; // the whole room and round, on entering
constexpr int kCmdFree = 12;     // a new round's free phase
constexpr int kCmdBet = 14;      // request: round id, area, amount; answer: 1, area, amount or a reply code
constexpr int kCmdBetStart = 15;
constexpr int kCmdBetUpdate = 16; // limits, area totals, chips laid since the last update
constexpr int kCmdBetting2 = 17;  // the last seconds of betting, with an update
constexpr int kCmdResult = 20;
constexpr int kCmdApplyBanker = 24; // request: no field; answer: 1 or a reply code
constexpr int kCmdBankerList = 29;  // the banker queue
constexpr int kCmdRoadHistory = 92; // the room's history
constexpr int kCmdPlayerList = 93;  // request: no field; answer: 1 and the list, or 0 and a reply code
constexpr int kCmdPlayerListAdd = 94;

// Phases, as the client numbers them.
constexpr int kStateFree = 12;
constexpr int kStateBetting = 15;
constexpr int kStateBetting2 = 17;
constexpr int kStateResult = 20;

// Reply codes of refused requests.
constexpr int kReplyOtherError = 51; // a malformed request
constexpr int kReplyNoMoney = 52;
constexpr int kReplyOverPlayerLimit = 53; // over what one player may stake in a round
constexpr int kReplyOverAreaLimit = 54;   // over what one area may hold
constexpr int kReplyOverBanker = 55;      // over what the banker can cover
constexpr int kReplyApplyingOrBanker = 56;
constexpr int kReplyNoMoneyForBanker = 57;
constexpr int kReplyBankerListFull = 58;
constexpr int kReplyWrongRound = 59; // the round id is not the running round's
constexpr int kReplyNotBetting = 60;
constexpr int kReplyBankerCannotBet = 61;
constexpr int kReplyApplyTooSoon = 62;
constexpr int kReplyPlayerListTooSoon = 63;

constexpr int kChipKinds = 6;
// The banker id that stands for the house.
constexpr const char* kSystemBankerId = "-9";

} // namespace bankergame
} // namespace qelserver
