#pragma once
// The slot machine's commands. The common commands (1, 91, 102, 250) are in
// net/GameConnection.h.
enum {
    SHUIHU_CMD_ROOM_INFO = 5,       // room number, name and coins per credit
    SHUIHU_CMD_MODE = 7,            // sent: "bibei"; received: the mode and balance
    SHUIHU_CMD_SPIN = 10,           // sent: bet per line and 9 lines; received: the spin
    SHUIHU_CMD_BONUS_STEP = 11,     // sent: next bonus round; received: the round
    SHUIHU_CMD_OPEN_BONUS = 12,     // the bonus game opens with its rounds
    SHUIHU_CMD_DOUBLE = 20,         // sent: stake and choice; received: the dice
    SHUIHU_CMD_RANK = 30,           // sent: ask for the rank list; received: the list
    SHUIHU_CMD_PRIZE = 66,          // another player's prize
    SHUIHU_CMD_NOTICE = 91,         // the scrolling notice
    SHUIHU_CMD_MESSAGE = 254,       // a text for a message box
    SHUIHU_CMD_MESSAGE_LEAVE = 255, // a text for a message box whose OK leaves the game
};

const float SHUIHU_HEARTBEAT_PERIOD = 10.0f;
const int SHUIHU_MIN_BET_PER_LINE = 1;
const int SHUIHU_MAX_BET_PER_LINE = 5;
// The prize text is composed in a 64-byte buffer.
const int SHUIHU_PRIZE_TEXT_BYTES = 64;
