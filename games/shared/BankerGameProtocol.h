#pragma once
// The protocol of the two banker betting games, baccarat and hundred-player
// niuniu. Both speak it with the same command ids and the same round phases,
// so it lives here, where both games can include it without including each
// other. The common commands (1 and 250) are in net/GameConnection.h.

// Command ids (received unless marked sent).
enum {
    BJL_CMD_GAME_STATE = 5,       // the full room and round state
    BJL_CMD_FREE = 12,            // a new round's free phase
    BJL_CMD_BET = 14,             // sent: a bet; received: its answer
    BJL_CMD_BET_START = 15,       // betting starts
    BJL_CMD_BET_UPDATE = 16,      // limits and chips during betting
    BJL_CMD_BETTING_2 = 17,       // second betting phase
    BJL_CMD_RESULT = 20,          // the round's result
    BJL_CMD_APPLY_BANKER = 24,    // sent: apply for banker; received: its answer
    BJL_CMD_BANKER_LIST = 29,     // the banker queue
    BJL_CMD_NOTICE = 91,          // ignored
    BJL_CMD_ROAD_HISTORY = 92,    // a new road (history)
    BJL_CMD_PLAYER_LIST = 93,     // sent: ask for the player list; received: the list
    BJL_CMD_PLAYER_LIST_ADD = 94, // entries to add to the player list
    BJL_CMD_MESSAGE = 254,        // a text for a message box
    BJL_CMD_MESSAGE_LEAVE = 255,  // a text for a message box whose OK leaves the game
};

// The phase of a round; the same numbers as the messages that start them.
enum BJLGameState {
    BJL_STATE_FREE = 12,      // between rounds
    BJL_STATE_BETTING = 15,   // bets are accepted
    BJL_STATE_BETTING_2 = 17, // treated exactly like 15
    BJL_STATE_RESULT = 20,    // cards and result are shown
};

// True in the two phases in which bets are sent (15 and 17).
inline bool isBettingState(int state) { return state == BJL_STATE_BETTING || state == BJL_STATE_BETTING_2; }

// A full state carries area totals and chip counts in 15, 17 and 20.
inline bool stateCarriesChips(int state) { return isBettingState(state) || state == BJL_STATE_RESULT; }

// The six chip denominations of a room, by chip index.
constexpr int BANKER_CHIP_KINDS = 6;

// The first reply code of a refused request; codes 51 to 63 have texts of
// their own, any other code shows the text of the first.
constexpr int BANKER_REPLY_CODE_FIRST = 51;
constexpr int BANKER_REPLY_CODE_COUNT = 13;

// The most chips of one kind the client keeps on one area. The scene draws a
// sprite per chip, so a count from the server is held to this.
constexpr int BANKER_MAX_CHIPS_PER_KIND = 500;

// The most entries the client keeps in the player list and in the banker
// queue, however many messages add to them.
constexpr int BANKER_MAX_LIST_ENTRIES = 500;

// A banker id of the system as the server sends it.
constexpr const char* BANKER_SYSTEM_ID = "-9";
// The text-table key shown as the banker id while the system is the banker.
constexpr const char* BANKER_SYSTEM_TEXT_KEY = "bjl_system_is_banker";
