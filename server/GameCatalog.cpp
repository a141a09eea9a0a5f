#include "server/GameCatalog.h"

namespace qelserver {
namespace {

GameInfo makeGame(int type, const char* code, const char* title, int port, CoinKind coin, double antes)
{
    GameInfo g;
    g.type = type;
    g.code = code;
    g.title = title;
    g.defaultPort = port;
    g.coin = coin;
    struct Level {
        const char* name;
        double factor;
    };
    static const Level levels[] = {{"初级场", 1.0}, {"中级场", 10.0}, {"高级场", 100.0}};
    int n = 1;
    for (const Level& l : levels) {
        RoomInfo r;
        r.id = type * 100 + n++;
        r.name = std::string(title) + l.name;
        r.antes = antes * l.factor;
        r.limitpoint = antes * l.factor * 50.0;
        r.gameType = type;
        r.gameCode = code;
        r.coin = coin;
        g.rooms.push_back(r);
    }
    return g;
}

} // namespace

const std::vector<GameInfo>& gameCatalog()
{
    static const std::vector<GameInfo> games = {
        makeGame(1, "texas", "德州扑克", 9090, CoinKind::Card, 1.0),
        makeGame(2, "showhand", "梭哈", 9091, CoinKind::Card, 1.0),
        makeGame(3, "dizhu", "斗地主", 9095, CoinKind::Card, 1.0),
        makeGame(4, "jinhua", "炸金花", 9094, CoinKind::Card, 1.0),
        makeGame(5, "niuniu", "牛牛", 9093, CoinKind::Card, 1.0),
        makeGame(6, "fishing", "捕鱼", 9096, CoinKind::Arcade, 0.1),
        makeGame(7, "baccarat", "百家乐", 8089, CoinKind::Card, 10.0),
        makeGame(8, "shuihu", "水浒传", 9092, CoinKind::Arcade, 0.1),
        makeGame(9, "ddche", "奔驰宝马", 9097, CoinKind::Arcade, 1.0),
        makeGame(10, "ffniao", "飞禽走兽", 9098, CoinKind::Arcade, 1.0),
        makeGame(11, "yeyeye", "三公", 9099, CoinKind::Card, 1.0),
        makeGame(12, "niuniu2", "百人牛牛", 9100, CoinKind::Card, 10.0),
    };
    return games;
}

const GameInfo* findGameByCode(const std::string& code)
{
    for (const GameInfo& g : gameCatalog())
        if (g.code == code)
            return &g;
    return nullptr;
}

const GameInfo* findGameByType(int type)
{
    for (const GameInfo& g : gameCatalog())
        if (g.type == type)
            return &g;
    return nullptr;
}

const RoomInfo* findRoom(int gameType, int roomId)
{
    const GameInfo* g = findGameByType(gameType);
    if (!g)
        return nullptr;
    for (const RoomInfo& r : g->rooms)
        if (r.id == roomId)
            return &r;
    return nullptr;
}

} // namespace qelserver
