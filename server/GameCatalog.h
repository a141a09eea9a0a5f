#pragma once
// The games of the hall as the back end knows them: the game type the client
// uses, the code it asks for rooms with ("gid"), the default port of the
// game's server (all three from the shared game list, protocol/GameList.h)
// and the rooms it offers.
#include <string>
#include <vector>

#include "server/AccountStore.h"

namespace qelserver {

struct RoomInfo {
    int id = 0; // unique over every game; the client sends it in command 1
    std::string name;
    double antes = 0;      // base stake
    double limitpoint = 0; // entry minimum
    int roomtype = 0;      // only type 0 is listed by the client
    std::string raceTime;  // empty: no match
    int raceStatus = 3;
    int gameType = 0;
    std::string gameCode;
    CoinKind coin = CoinKind::Card;
};

struct GameInfo {
    int type = 0;
    std::string code;
    std::string title;
    int defaultPort = 0;
    CoinKind coin = CoinKind::Card;
    std::vector<RoomInfo> rooms;
};

// The catalogue every part of the back end reads; built once, never changed.
const std::vector<GameInfo>& gameCatalog();
const GameInfo* findGameByCode(const std::string& code);
const GameInfo* findGameByType(int type);
const RoomInfo* findRoom(int gameType, int roomId);

} // namespace qelserver
