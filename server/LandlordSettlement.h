#pragma once
// The coins of one landlord game. Every farmer plays against the landlord:
// a farmer's stake is base x call points x the game's multiple, doubled once
// for each of the two (farmer, landlord) who doubled. The losing side pays,
// but nobody pays more than their balance: a landlord who cannot cover both
// farmers pays what he has, shared between them in proportion to their stakes.
#include <cstdint>

namespace qelserver {

struct LandlordStakes {
    int64_t baseCents = 0;
    int callPoints = 1;
    int bombs = 0;   // bombs played, each doubles the multiple
    int rockets = 0; // rockets played, each doubles the multiple
    bool spring = false;
    bool antiSpring = false;
    int landlord = 0; // seat 0 to 2
    bool landlordWon = false;
    bool doubled[3] = {false, false, false};
    int64_t balanceCents[3] = {0, 0, 0}; // what each seat holds before the game is paid
};

// The game's multiple: 2 to the power of bombs + rockets + spring + anti-spring.
int64_t landlordMultiple(const LandlordStakes& stakes);

struct LandlordSettlement {
    int64_t multiple = 1;               // landlordMultiple
    int64_t totalMultiple = 1;          // call points x multiple
    int64_t stakeCents[3] = {0, 0, 0};  // each farmer's stake (0 for the landlord)
    int64_t changeCents[3] = {0, 0, 0}; // sums to 0; a loss never exceeds the balance
};

LandlordSettlement settleLandlordGame(const LandlordStakes& stakes);

// Spring: the landlord won and neither farmer played a card. Anti-spring: the
// farmers won and the landlord played nothing after the first lead.
// plays = the plays (not passes) of each seat this game.
void springFlags(int landlord, bool landlordWon, const int plays[3], bool* spring, bool* antiSpring);

} // namespace qelserver
