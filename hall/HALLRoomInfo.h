#pragma once
// One room of the chosen game's room list, as the rooms reply gives it and
// the hall screen keeps it behind each room button.
#include <string>

struct HALLRoomInfo {
    int id = 0;              // room id; sent to the game server as decimal text
    std::string name;        // room title on the button
    float antes = 0.0f;      // base stake
    float limitpoint = 0.0f; // entry minimum
    std::string race_time;   // match time; "无" when the reply gives none
    int port = 0;            // game-server TCP port
    std::string ip;          // game-server address
    int race_status = 3;     // match state; 2: the match is over
};
