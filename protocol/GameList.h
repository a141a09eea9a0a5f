#pragma once
// The games of the hall as the client and the back end both know them: one
// row per game with the facts both sides must agree on. The client's own
// columns (sprite sheets, hall icon and page, scene) stand in
// hall/GameRegistry, the back end's (stakes, coin, game server) in
// server/BuiltinModules; both are checked against this list when they compile,
// so a game cannot be known to one side and missing on the other.
//
// Engine-free and header-only: the lookups that return values are constexpr,
// so a scene can take its heartbeat period as a compile-time constant.

// Game types. The session holds GAME_NONE until the player picks a game; the
// hall and the login are targets of the loading scene, not games.
enum PLATFORM_GAMELIST : int {
    GAME_NONE = -1,
    GAME_HALL = 0,
    GAME_DZ = 1,
    GAME_SH = 2,
    GAME_DDZ = 3,
    GAME_JH = 4,
    GAME_NN = 5,
    GAME_FISH = 6,
    GAME_BJL = 7,
    GAME_SHUIHU = 8,
    GAME_BENZ = 9,
    GAME_ANIMAL = 10,
    GAME_YE = 11,
    GAME_NN2 = 12,
    GAME_LOGIN = 1000
};

struct GameFacts {
    PLATFORM_GAMELIST type;
    const char* webCode;   // the "gid" the room list is asked with
    const char* name;      // the Chinese name rooms are titled with
    int defaultPort;       // the game server's port when the session holds none
    float heartbeatPeriod; // seconds between two heartbeats of the client
};

// In type order; a new game is one row here.
inline constexpr GameFacts kGameList[] = {
    {GAME_DZ, "texas", "德州扑克", 9090, 6.0f},
    {GAME_SH, "showhand", "梭哈", 9091, 6.0f},
    {GAME_DDZ, "dizhu", "斗地主", 9095, 10.0f},
    {GAME_JH, "jinhua", "炸金花", 9094, 6.0f},
    {GAME_NN, "niuniu", "牛牛", 9093, 6.0f},
    {GAME_FISH, "fishing", "捕鱼", 9096, 6.0f},
    {GAME_BJL, "baccarat", "百家乐", 8089, 8.0f},
    {GAME_SHUIHU, "shuihu", "水浒传", 9092, 10.0f},
    {GAME_BENZ, "ddche", "奔驰宝马", 9097, 10.0f},
    {GAME_ANIMAL, "ffniao", "飞禽走兽", 9098, 10.0f},
    {GAME_YE, "yeyeye", "三公", 9099, 6.0f},
    {GAME_NN2, "niuniu2", "百人牛牛", 9100, 8.0f},
};
inline constexpr int kGameCount = static_cast<int>(sizeof(kGameList) / sizeof(kGameList[0]));

// The index in kGameList of a game type; -1 for any other value (the hall,
// the login, a number from the wire). Lookups go through indexes, not
// pointers, so that they stay constant expressions in sanitized builds too.
constexpr int gameIndex(int type)
{
    for (int i = 0; i < kGameCount; ++i) {
        if (kGameList[i].type == type) {
            return i;
        }
    }
    return -1;
}

// The index of the game whose web code is code; -1 for a null or unknown code.
constexpr int gameIndexByCode(const char* code)
{
    if (code == nullptr) {
        return -1;
    }
    for (int i = 0; i < kGameCount; ++i) {
        const char* own = kGameList[i].webCode;
        int c = 0;
        while (own[c] != '\0' && own[c] == code[c]) {
            ++c;
        }
        if (own[c] == code[c]) {
            return i;
        }
    }
    return -1;
}

// The row of a game type; null for any other value.
inline const GameFacts* findGameFacts(int type)
{
    const int i = gameIndex(type);
    return i < 0 ? nullptr : &kGameList[i];
}

// The row whose web code is code; null for a null or unknown code.
inline const GameFacts* findGameFactsByCode(const char* code)
{
    const int i = gameIndexByCode(code);
    return i < 0 ? nullptr : &kGameList[i];
}

// 0 for a type that is no game.
constexpr int gameDefaultPort(int type)
{
    const int i = gameIndex(type);
    return i < 0 ? 0 : kGameList[i].defaultPort;
}

// 0 for a type that is no game.
constexpr float gameHeartbeatPeriod(int type)
{
    const int i = gameIndex(type);
    return i < 0 ? 0.0f : kGameList[i].heartbeatPeriod;
}

// Empty for a type that is no game.
constexpr const char* gameWebCode(int type)
{
    const int i = gameIndex(type);
    return i < 0 ? "" : kGameList[i].webCode;
}
