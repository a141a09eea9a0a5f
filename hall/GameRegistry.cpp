/*
 * Ties each game type to its sprite sheets, its place in the hall and the function that makes its
 * scene, in one table built at compile time. Two templates build the rows, one for games and one
 * for the hall and the login, and static_assert checks compare them with the shared game list. The
 * hall's page grid is derived from the same rows, so a place is stated only once. At run time the
 * lookups scan the constant table and hand out pointers into it, valid for the whole program.
 */
#include "hall/GameRegistry.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "hall/GameHallScene.h"
#include "hall/LoginScene.h"

#include "games/animal/AnimalGameScene.h"
#include "games/benz/BenzGameScene.h"
#include "games/bjl/BJLGameScene.h"
#include "games/ddz/DDZGameScene.h"
#include "games/dz/DZGameScene.h"
#include "games/fish/FISHGameScene.h"
#include "games/jh/JHGameScene.h"
#include "games/nn/NNGameScene.h"
#include "games/nn2/NN2GameScene.h"
#include "games/sh/SHGameScene.h"
#include "games/shuihu/ShuihuGameScene.h"
#include "games/ye/YEGameScene.h"

USING_NS_CC;

namespace {

// A new scene holding the layer a create() made; null when it made none.
Scene* wrap(Node* layer)
{
    // A failed create() is passed on as null, the answer makeScene promises its caller, and no
    // empty scene is made for it.
    if (!layer) {
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

// The rows keep pointers into these arrays, so the arrays must live as long as the table; at
// namespace scope they do. Each list is complete in itself: a sheet used by several targets, such
// as PublicRes, is named in each of their lists.
constexpr const char* kSheetsHall[] = {"DZPokeRes"};
constexpr const char* kSheetsDZ[] = {"DZPokeRes", "CardRes", "PublicRes"};
constexpr const char* kSheetsSH[] = {"DZPokeRes", "ShowhandRes", "CardRes", "PublicRes"};
constexpr const char* kSheetsDDZ[] = {"PublicRes", "DZPokeRes", "DDZAnimation"};
constexpr const char* kSheetsJH[] = {"DZPokeRes", "CardRes", "PublicRes", "Jinhua/JinhuaRes"};
constexpr const char* kSheetsNN[] = {"DZPokeRes", "CardRes", "PublicRes", "NiuniuRes"};
// The sheets the art tools make for the fishing game; the rest of its art
// (the cloud, the coin count, the seas, the water) is loose images.
constexpr const char* kSheetsFish[] = {
    "fishing/tools/bullet/bullet",
    "fishing/UILayer/UILayer0",
    "fishing/tools/coin1/coin10",
    "fishing/tools/coin10/coin100",
    "fishing/fish/fish_scare1/fish_scare10",
    "fishing/fish/fish_scare2/fish_scare20",
    "fishing/fish/fish_scare3/fish_scare30",
    "fishing/fish/fish_scare4/fish_scare40",
    "fishing/fish/fish_scare5/fish_scare50",
    "fishing/fish/fish_scare6/fish_scare60",
    "fishing/fish/fish_scare7/fish_scare70",
    "fishing/fish/fish_scare8/fish_scare80",
    "fishing/fish/fish_scare9/fish_scare90",
    "fishing/fish/fish_scare10/fish_scare100",
    "fishing/fish/fish_scare11/fish_scare110",
    "fishing/fish/fish_scare12/fish_scare120",
    "fishing/fish/fish_scare13/fish_scare130",
    "fishing/fish/fish_scare14/fish_scare140",
    "fishing/fish/fish_scare15/fish_scare150",
    "fishing/fish/fish_scare16/fish_scare160",
    "fishing/fish/fish_scare17/fish_scare170",
    "fishing/fish/fish10",
    "fishing/fish/fish20",
    "fishing/fish/fish30",
    "fishing/fish/fish40",
    "fishing/fish/fish50",
    "fishing/fish/fish60",
    "fishing/fish/fish70",
    "fishing/fish/fish80",
    "fishing/fish/fish90",
    "fishing/fish/fish100",
    "fishing/fish/fish110",
    "fishing/fish/fish120",
    "fishing/fish/fish130",
    "fishing/fish/fish140",
    "fishing/fish/fish150",
    "fishing/fish/fish160",
    "fishing/fish/fish170",
    "PublicRes",
};
constexpr const char* kSheetsBJL[] = {"BaccaratRes", "CardRes", "PublicRes"};
constexpr const char* kSheetsShuihu[] = {
    "PublicRes",
    "ShuihuAnimationIcon0Res",
    "ShuihuAnimationIcon1Res",
    "ShuihuAnimationIcon2Res",
    "ShuihuAnimationIcon3Res",
    "ShuihuAnimationIcon4Res",
    "ShuihuAnimationIcon5Res",
    "ShuihuAnimationIcon6Res",
    "ShuihuAnimationIcon7Res",
    "ShuihuAnimationIcon8Res",
    "ShuihuPublicRes",
    "ShuihuAnimationDrumRes",
    "ShuihuAnimationFlagRes",
    "ShuihuAnimationBoss1Res",
    "ShuihuAnimationBoss2Res",
    "ShuihuAnimationBoss3Res",
    "ShuihuSecondPartRes",
    "ShuihuThreePartRes",
};
constexpr const char* kSheetsBenz[] = {"BenzRes", "PublicRes"};
constexpr const char* kSheetsAnimal[] = {
    "AnimalRes",
    "PublicRes",
    "AnimalRes",
    "suoyoudongwu_feiqingzoushou0",
    "suoyoudongwu_feiqingzoushou1",
    "suoyoudongwu_feiqingzoushou2",
    "suoyoudongwu_feiqingzoushou3",
    "suoyoudongwu_feiqingzoushou4",
    "suoyoudongwu_feiqingzoushou5",
    "suoyoudongwu_feiqingzoushou6",
    "suoyoudongwu_feiqingzoushou7",
    "suoyoudongwu_feiqingzoushou8",
    "suoyoudongwu_feiqingzoushou9",
};
constexpr const char* kSheetsYE[] = {"DZPokeRes", "CardRes", "PublicRes", "YeyeyeRes"};
constexpr const char* kSheetsNN2[] = {"Niuniu2Res", "CardRes", "PublicRes"};
constexpr const char* kSheetsLogin[] = {"LoginRes", "PublicRes"};

// N is deduced from the array, so the count cannot drift from the names: kSheetsDZ has three names
// and gives a count of 3.
template <int N>
constexpr LoadingResEntry sheetList(int type, const char* const (&sheets)[N])
{
    return {type, sheets, N};
}

// The row of game i of the shared list.
template <int N>
constexpr GameRegistryRow game(
    int i, const char* const (&sheets)[N], const char* icon, int page, int slot, Scene* (*makeScene)())
{
    // Type and facts both come from entry i, so they cannot disagree. The rows are constant
    // expressions, so an index outside the list stops the build.
    return {kGameList[i].type, &kGameList[i], sheetList(kGameList[i].type, sheets), icon, page, slot, makeScene};
}

// The page of -1 is what keeps such a row off the grid: buildPages and the count of claimed places
// test hallPage alone.
template <int N>
constexpr GameRegistryRow screen(int type, const char* const (&sheets)[N], Scene* (*makeScene)())
{
    return {type, nullptr, sheetList(type, sheets), nullptr, -1, -1, makeScene};
}

// Each game's row sits at its index in the shared list.
constexpr GameRegistryRow kRows[] = {
    game(0, kSheetsDZ, "GameHall/dating_xs_dezhou_01.png", 1, 4, [] { return wrap(DZGameScene::create()); }),
    game(1, kSheetsSH, "GameHall/dating_xs_suoha_01.png", 1, 5, [] { return wrap(SHGameScene::create()); }),
    game(2, kSheetsDDZ, "GameHall/dating_xs_doudizhu_01.png", 1, 0, [] { return wrap(DDZ::DDZGameScene::create()); }),
    game(3, kSheetsJH, "GameHall/dating_xs_zhajinhua_01.png", 1, 2, [] { return wrap(JHGameScene::create()); }),
    game(4, kSheetsNN, "GameHall/dating_xs_niuniu_01.png", 1, 1, [] { return wrap(NNGameScene::create()); }),
    game(5, kSheetsFish, "GameHall/dating_xs_buyu_01.png", 0, 2, [] { return FISHGameScene::createScene(); }),
    game(6, kSheetsBJL, "GameHall/dating_xs_baijia_01.png", 0, 1, [] { return wrap(BJLGameScene::create()); }),
    game(7, kSheetsShuihu, "GameHall/dating_xs_shuihuzhuan_01.png", 0, 0,
        [] { return wrap(ShuihuGameScene::create()); }),
    game(8, kSheetsBenz, "GameHall/dating_xs_ddche_01.png", 0, 4, [] { return wrap(Benz::BenzGameScene::create()); }),
    game(9, kSheetsAnimal, "GameHall/dating_xs_ffniao_01.png", 0, 5,
        [] { return wrap(Animal::AnimalGameScene::create()); }),
    game(10, kSheetsYE, "GameHall/dating_xs_sangong_01.png", 1, 3, [] { return wrap(YEGameScene::create()); }),
    game(11, kSheetsNN2, "GameHall/dating_xs_baibianniuniu_01.png", 0, 3, [] { return wrap(NN2GameScene::create()); }),
    screen(GAME_HALL, kSheetsHall, [] { return GameHallScene::createScene(); }),
    screen(GAME_LOGIN, kSheetsLogin, [] { return wrap(LoginScene::create()); }),
};
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// Whether each row has its scene factory is checked by the tests: a function
// pointer's test against null is no constant expression in every sanitized build.
constexpr bool rowsFollowTheGameList()
{
    // The two extra rows are the hall and the login. They must stay after the games, because the
    // loop tells the two kinds apart by index: rows 0 to 11 are games, rows 12 and 13 are screens.
    if (kRowCount != kGameCount + 2) {
        return false;
    }
    for (int i = 0; i < kRowCount; ++i) {
        const GameRegistryRow& r = kRows[i];
        // findLoadingResList looks a row up by its outer type and returns the inner entry, so the
        // two types must match.
        if (r.sheets.type != r.type || r.sheets.count <= 0) {
            return false;
        }
        if (i < kGameCount) {
            // Comparing addresses also catches rows in the wrong order: game(3, ...) written at
            // position 2 points at entry 3 and fails. The range tests keep each game inside the
            // grid that buildPages indexes.
            if (r.facts != &kGameList[i] || !r.hallIcon || r.hallPage < 0 || r.hallPage >= kHallPages || r.hallSlot < 0
                || r.hallSlot >= kHallSlots) {
                return false;
            }
        } else if (r.facts || r.hallIcon || r.hallPage != -1) {
            return false;
        }
    }
    return true;
}
static_assert(rowsFollowTheGameList(), "one complete row per game of the game list, in its order");

// The struct is there because a function cannot return a bare array.
struct PageGrid {
    int games[kHallPages][kHallSlots];
};

// The pages as the rows place the games; a place no game claims holds GAME_NONE.
constexpr PageGrid buildPages()
{
    PageGrid grid{};
    for (auto& page : grid.games) {
        for (int& type : page) {
            // Written out, so that the mark for a free place does not rest on GAME_NONE being
            // zero.
            type = GAME_NONE;
        }
    }
    for (const GameRegistryRow& r : kRows) {
        // A second row with the same place overwrites the first here without a sign;
        // everyPlaceHoldsOneGame finds that out.
        if (r.hallPage >= 0) {
            grid.games[r.hallPage][r.hallSlot] = r.type;
        }
    }
    return grid;
}
constexpr PageGrid kPages = buildPages();

constexpr bool everyPlaceHoldsOneGame()
{
    // Two tests together prove one game per place. With 12 claims for 12 places, a place claimed
    // twice leaves another at GAME_NONE, which the scan finds. A thirteenth claim could leave no
    // place free, so only the count reveals it.
    int claimed = 0;
    for (const GameRegistryRow& r : kRows) {
        claimed += r.hallPage >= 0 ? 1 : 0;
    }
    if (claimed != kHallPages * kHallSlots) {
        return false;
    }
    for (const auto& page : kPages.games) {
        for (int type : page) {
            if (type == GAME_NONE) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyPlaceHoldsOneGame(), "each place on the hall's pages holds exactly one game");

} // namespace

// A reference, not a copy: other files read the same constant array the checks above ran on.
const int (&HALLPageGames)[kHallPages][kHallSlots] = kPages.games;

const GameRegistryRow* gameRegistry(int* count)
{
    if (count) {
        *count = kRowCount;
    }
    return kRows;
}

const GameRegistryRow* findGameRegistryRow(int type)
{
    // The first row with the type wins. The hall and the login are found too, so a caller that
    // needs a game must also look at facts, which is null for those two.
    for (const GameRegistryRow& r : kRows) {
        if (r.type == type) {
            return &r;
        }
    }
    return nullptr;
}

const LoadingResEntry* findLoadingResList(int type)
{
    const GameRegistryRow* row = findGameRegistryRow(type);
    return row ? &row->sheets : nullptr;
}
