#pragma once
// The game registry: one row per game, and one each for the hall and the
// login, the other two targets of the loading scene. A game's row joins the
// facts the back end shares (protocol/GameList.h: type, web code, name,
// default port, heartbeat period) with what only the client knows: the sprite
// sheets the loading scene preloads, the icon and place on the hall's pages
// and how its scene is made.
//
// The rows follow the shared list one for one; the build fails when a game
// of the list has no row, a row lacks a column, or two games claim one place
// on the hall's pages. A new game is one row in the shared list and one here.
#include "protocol/GameList.h"

namespace cocos2d {
class Scene;
}

// The sprite sheets a target of the loading scene preloads, in order. A base
// name stands for "<name>.png" (the texture) and "<name>.plist" (its frame
// list), found through the search paths.
struct LoadingResEntry {
    int type; // PLATFORM_GAMELIST
    const char* const* sheets;
    int count;
};

struct GameRegistryRow {
    int type;               // PLATFORM_GAMELIST
    const GameFacts* facts; // the shared half; null for the hall and the login
    LoadingResEntry sheets;
    const char* hallIcon;           // the icon button's image; null off the pages
    int hallPage;                   // 0 (arcade) or 1 (cards); -1 off the pages
    int hallSlot;                   // 0 to 5, left to right
    cocos2d::Scene* (*makeScene)(); // a new scene; null when it cannot be made
};

// The hall shows its games on two pages of six.
constexpr int kHallPages = 2;
constexpr int kHallSlots = 6;

// Every row: the games in the shared list's order, then the hall and the login.
const GameRegistryRow* gameRegistry(int* count);
// The row of a type; null for any other value.
const GameRegistryRow* findGameRegistryRow(int type);

// The sheet list of a target; null for a type that has none.
const LoadingResEntry* findLoadingResList(int type);

// The game types of the two pages, left to right.
extern const int (&HALLPageGames)[kHallPages][kHallSlots];
