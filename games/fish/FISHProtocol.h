#pragma once
// The fishing game's commands. The enter-room request (1), the leave request
// (102) and the heartbeat (250) are the shared ones of net/GameConnection.h;
// the server's 1 answers the enter request with the player's record.
enum {
    FISH_CMD_PLAYER_INFO = 1,    // received: -, coins, name, -, room name, rate
    FISH_CMD_ROOM_INFO = 5,      // received: roomValue, room name, unitPrice, maxLevel[, fireInterval]
    FISH_CMD_HIT = 10,           // sent: fish id, kind, level, unitPrice; received: flag, fish id, A, B, -
    FISH_CMD_DEDUCT = 15,        // received: -, amount
    FISH_CMD_NOTICE = 91,        // received: text "#" passes
    FISH_CMD_MESSAGE = 254,      // received: a text in a box
    FISH_CMD_MESSAGE_LEAVE = 255 // received: a text in a box whose OK leaves the game
};

// Values the room record starts with, kept until message 5 says otherwise.
constexpr float FISH_DEFAULT_RATE = 1.0f;
constexpr int FISH_DEFAULT_ROOM_VALUE = 1;
constexpr float FISH_DEFAULT_UNIT_PRICE = 1.0f;
constexpr int FISH_DEFAULT_MAX_LEVEL = 10;
constexpr float FISH_DEFAULT_FIRE_INTERVAL = 0.3f;
