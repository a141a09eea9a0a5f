#pragma once
// The draw of the ordinary spawn every 0.6 s: entries 0 to 17 are the kinds
// of fish (the cloud never comes), entry 18 a single-file group, entry 19 a
// school group.
constexpr int FISH_SPAWN_ENTRY_COUNT = 20;
constexpr int FISH_SPAWN_SINGLE_FILE = 18;
constexpr int FISH_SPAWN_SCHOOL = 19;

constexpr int FISHSpawnWeights[FISH_SPAWN_ENTRY_COUNT] = {
    0, 300, 200, 180, 150, 120, 80, 70, 60, 40, 30, 20, 20, 15, 15, 10, 9, 8,
    20, // single file
    35, // school
};

constexpr int fishSpawnWeightSum()
{
    int sum = 0;
    for (int w : FISHSpawnWeights) {
        sum += w;
    }
    return sum;
}

// The entry that a draw r, uniform from 0 to the weight sum inclusive,
// falls on: the walk takes away each weight until r is below one. The one
// draw past the last weight (r = the sum) and any r out of range give kind 1.
inline int fishPickSpawnEntry(int r)
{
    if (r < 0) {
        return 1;
    }
    for (int entry = 0; entry < FISH_SPAWN_ENTRY_COUNT; ++entry) {
        if (r < FISHSpawnWeights[entry]) {
            return entry;
        }
        r -= FISHSpawnWeights[entry];
    }
    return 1;
}

// The rings of the whirlpool shoal (6) and the fountain shoal (7): how many
// fish of which kind at what radius.
struct FISHShoalRing {
    int fish;
    int kind;
    float radius;
};
constexpr int FISH_SHOAL_RINGS = 5;
constexpr FISHShoalRing FISHWhirlpoolRings[FISH_SHOAL_RINGS]
    = {{60, 1, 220.0f}, {50, 1, 180.0f}, {40, 2, 150.0f}, {30, 4, 100.0f}, {15, 7, 50.0f}};
constexpr FISHShoalRing FISHFountainRings[FISH_SHOAL_RINGS]
    = {{50, 1, 400.0f}, {50, 4, 400.0f}, {40, 6, 400.0f}, {40, 7, 400.0f}, {30, 10, 400.0f}};
