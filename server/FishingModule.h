#pragma once
// One room of the fishing game. The client plays the sea on its own: fish,
// bullets, robot cannons and their catches are local. The server hears only
// of the player's own hits and decides each one: the shot is paid when its
// hit is reported, and a draw by the fish kind's multiplier says whether the
// fish is caught.
//
// Frames:
//   enter   -> 1  {user id, coins, account, "0", room name, "1"}
//              5  {room id, room name, unit price, max level, fire interval}
//   10 {fish id, kind, level, client's unit price}
//           -> 10 {"1", fish id, A, B, coins}
// A is the shot's cost (level x unit price), taken from the balance. On a
// catch B = (multiplier - 1) x A and the balance gets A + B back, so the
// client, which paid the shot when it fired and credits A + B, stays in step;
// on a miss B is 0. A player whose balance cannot pay the shot is sent away
// (255). A report that does not read (id, kind 1 to 17, level 1 to the
// maximum) is answered with A and B 0, which frees the fish, and costs
// nothing. Shots whose bullets hit the cloud or nothing at all are never
// reported: the balance keeps them, and the next entry shows it.
#include <cstdint>
#include <map>
#include <string>

#include "server/GameModule.h"

namespace qelserver {

struct FishingConfig {
    int maxLevel = 10;
    double fireInterval = 0.3; // seconds between two shots of the client
};

class FishingModule : public GameModule {
public:
    explicit FishingModule(const FishingConfig& config = FishingConfig());

    bool onEnter(const PlayerInfo& player, std::string* refusal) override;
    void onMessage(const PlayerInfo& player, const Frame& frame) override;
    void onLeave(const PlayerInfo& player) override;

    // The price of one shot per cannon level, in cents (the room's base stake).
    int64_t unitCents() const;
    // Reports judged and fish caught in this room, for tests and logs.
    int64_t reports() const { return _reports; }
    int64_t catches() const { return _catches; }

private:
    void onHit(const PlayerInfo& player, const Frame& frame);
    void answerHit(const PlayerInfo& player, const std::string& fishId, int64_t a, int64_t b);

    FishingConfig _config;
    int64_t _reports = 0;
    int64_t _catches = 0;
    // Accounts whose unit price differed from the room's, logged once each.
    std::map<std::string, bool> _priceWarned;
};

ModuleFactory fishingModuleFactory(const FishingConfig& config = FishingConfig());

} // namespace qelserver
