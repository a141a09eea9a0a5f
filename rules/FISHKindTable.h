#pragma once
// The eighteen kinds of fish: what a catch is worth, how each swims and
// dies, and the constants the scene's physics and tags share. Kind 0 is the
// cloud, an obstacle that stops bullets and is never caught.
#include <cstdint>
#include <string>

constexpr int FISH_KIND_COUNT = 18;
constexpr int FISH_KIND_CLOUD = 0;

struct FISHKindInfo {
    int multiplier;   // catch value in cannon levels
    int swimFrames;   // frames of the looping swim animation
    float swimDelay;  // seconds per swim frame
    int dyingFrames;  // frames of the death animation, after the swim frames
    float dyingDelay; // seconds per dying frame
};

constexpr FISHKindInfo FISHKindTable[FISH_KIND_COUNT] = {
    {0, 0, 0.0f, 0, 0.0f},     // 0 the cloud
    {2, 7, 0.14f, 7, 0.11f},   // 1
    {2, 5, 0.14f, 4, 0.11f},   // 2
    {3, 7, 0.14f, 4, 0.11f},   // 3
    {4, 10, 0.14f, 7, 0.11f},  // 4
    {5, 16, 0.1f, 4, 0.11f},   // 5
    {6, 9, 0.23f, 3, 0.11f},   // 6
    {7, 11, 0.14f, 3, 0.11f},  // 7
    {8, 39, 0.2f, 8, 0.11f},   // 8
    {9, 6, 0.14f, 4, 0.11f},   // 9
    {10, 8, 0.14f, 7, 0.11f},  // 10
    {12, 8, 0.14f, 3, 0.11f},  // 11
    {15, 16, 0.14f, 4, 0.11f}, // 12
    {18, 16, 0.1f, 3, 0.11f},  // 13
    {20, 11, 0.14f, 3, 0.11f}, // 14
    {25, 16, 0.2f, 4, 0.11f},  // 15
    {30, 11, 0.2f, 4, 0.11f},  // 16
    {70, 15, 0.2f, 4, 0.11f},  // 17
};

inline bool isFishKind(int kind) { return kind >= 0 && kind < FISH_KIND_COUNT; }

// The row of a kind; a kind out of range reads as the cloud's row (worth
// nothing, no frames).
inline const FISHKindInfo& fishKindInfo(int kind) { return FISHKindTable[isFishKind(kind) ? kind : FISH_KIND_CLOUD]; }

// Out of 10001 equally likely draws (0 to 10000), how many catch a fish of
// the kind: 10000 / multiplier, by integer division. The cloud, and any kind
// out of range, is never caught.
inline int fishCatchThreshold(int kind)
{
    int m = fishKindInfo(kind).multiplier;
    return m > 0 ? 10000 / m : 0;
}

// Whether a draw from 0 to 10000 catches the kind.
inline bool fishIsCatch(int kind, int draw) { return draw < fishCatchThreshold(kind); }

// Tags of the nodes that meet in a contact.
constexpr int FISH_TAG_BULLET = 1000;
constexpr int FISH_TAG_FISH = 2000;

// Physics categories: fish and bullets report contacts with each other only
// and push nothing.
constexpr int FISH_CATEGORY_FISH = 1;
constexpr int FISH_CATEGORY_BULLET = 16;

// The four cannon seats: 0 and 1 at the bottom, 2 and 3 at the top.
enum FISH_POSITION { FISH_POSITION_0 = 0, FISH_POSITION_1 = 1, FISH_POSITION_2 = 2, FISH_POSITION_3 = 3 };
constexpr int FISH_SEAT_COUNT = 4;

// Frame names of a kind: the first swim frame "FISH_%d_01.png", and frame n
// as "FISH_%d_%d%d.png" with the tens and units digits of n (frames 1 to
// 99; the swim frames come first, then the dying frames).
std::string fishFrameName(int kind, int frame);
