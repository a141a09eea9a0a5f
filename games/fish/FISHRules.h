#pragma once
// Small rules of play the scene and its layers share, as plain functions:
// cannon levels, the cost of a shot, the coins a catch shows, the bullets'
// flight between the walls and the sounds of a death.
#include <cstdint>
#include <string>
#include <vector>

// The next cannon level: up from maxLevel wraps to 1, down from 1 to maxLevel.
int fishNextLevel(int level, int maxLevel, bool up);

// The coins of a flight: n mod 10 small coins ("coin1") and n / 10 large
// ones ("coin10"); a negative count shows none.
struct FISHCoinSplit {
    int ones;
    int tens;
};
FISHCoinSplit fishCoinSplit(int count);

// Money at the table is whole cents, as the back end books it; the room's
// price of a shot per cannon level comes as coins ("0.1").
//
// Moves an amount by delta cents; false, and the amount untouched, when the
// change or the result would pass kMoneyExactLimit coins either way.
bool fishMoveCents(int64_t* amount, int64_t delta);

// The price in whole cents (0.1 -> 10); 0 for a price that is no whole
// number of cents (0.005, 0.125) or not above 0.
int64_t fishUnitCents(double unitPrice);

// What a shot at the level costs, in cents: level x the price. A price that
// is no whole number of cents is taken to the nearest cent, and a shot then
// costs at least one. Held at kMoneyExactLimit coins, which no balance reaches.
int64_t fishShotCents(int level, double unitPrice);

// The shots the coins pay for at level 1: trunc(coins / unitPrice), exact
// for a price in whole cents (50000 at 0.1 is 500000, 0.7 at 0.1 is 7). 0
// for a price not above 0; held within the range of int.
int fishShotCount(int64_t coinCents, double unitPrice);

// The coins that fly for a catch of totalCents at the unit price: the
// nearest whole number of total / unitPrice, a half going up (0.35 at 0.1
// shows 4); 0 for no catch or a price not above 0, at most a million.
int fishCatchCoinCount(int64_t totalCents, double unitPrice);

// The unit price as a hit report carries it, a plain decimal the back end
// reads with atof: two decimals for a price in whole cents ("0.10"), else
// as many as the price needs ("0.005"); never "0.00" for a price above 0,
// never an exponent.
std::string fishUnitPriceText(double unitPrice);

// A robot's catch shows trunc(multiplier x level) coins, at most a million.
int fishRobotCoinCount(int kind, int level);

// A bullet's flight to the next wall of a w x h window, from (x, y) with the
// velocity (vx, vy) in points per second.
struct FISHBulletLeg {
    float time;       // seconds to the wall
    float endX, endY; // where it meets the wall
    int wall;         // 1 a side wall (x), 0 the top or bottom wall (y)
};
FISHBulletLeg fishBulletLeg(float x, float y, float vx, float vy, float w, float h);

// The rotation a bullet takes when it bounces off a wall (1 side, 0 top or
// bottom), from its rotation before (its heading + 270).
float fishBounceRotation(float rotation, int wall);

// A bullet at (x, y) that has just met the wall of its leg: its velocity
// and rotation after the bounce. The wall of the leg turns it as
// fishBounceRotation says; a bullet that meets a corner (it counts as a side
// wall) and still heads out through the top or bottom wall bounces off that
// wall too, so that it comes back along its way rather than leaving the
// window. tolerance is how near a wall counts as on it.
struct FISHBulletBounce {
    float vx, vy;
    float rotation;
    bool corner; // both walls were met
};
FISHBulletBounce fishBulletBounce(
    float x, float y, float vx, float vy, float rotation, int wall, float w, float h, float tolerance = 0.01f);

// The death sounds of a kind, under "Sound/fishing/Effect/", in playing order.
std::vector<std::string> fishDeathSounds(int kind);

// The design size of a window of the given frame size: the game's 800 x 450
// (entering) or the system's 1136 x 640 (leaving), cut down on one axis to
// the window's aspect ratio, so that SHOW_ALL shows no bars. A frame without
// area keeps the full design size.
struct FISHDesignSize {
    float width, height;
};
FISHDesignSize fishDesignSize(float frameWidth, float frameHeight, bool entering);

// The bullet's sprite frame of each seat.
extern const std::string FISHBulletImages[4];
