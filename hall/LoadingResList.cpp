/*
 * Maps each loading target to the sprite sheets to preload for it. Every target has a static array
 * of base names, entry() ties an array and its length to a PLATFORM_GAMELIST value, and kLists
 * gathers the results into the table that findLoadingResList searches and loadingResLists hands
 * out whole. All of it is constant data with static storage, so the returned pointers stay valid
 * for the whole run and must not be freed.
 */
#include "hall/LoadingResList.h"

#include "common/PlatformInfo.h"

namespace {

const char* const kHall[] = {"DZPokeRes"};
const char* const kDZ[] = {"DZPokeRes", "CardRes", "PublicRes"};
const char* const kSH[] = {"DZPokeRes", "ShowhandRes", "CardRes", "PublicRes"};
const char* const kDDZ[] = {"PublicRes", "DZPokeRes", "DDZAnimation"};
const char* const kJH[] = {"DZPokeRes", "CardRes", "PublicRes", "Jinhua/JinhuaRes"};
const char* const kNN[] = {"DZPokeRes", "CardRes", "PublicRes", "NiuniuRes"};
// The loading scene formats these names into buffers of 128 bytes. With ".plist" and the
// terminator added, a base name can therefore have at most 121 characters; a longer one would be
// cut and its file not found.
const char* const kFish[] = {
    "fishing/tools/bullet/bullet",
    "fishing/UILayer/UILayer0",
    "fishing/tools/coin1/coin10",
    "fishing/tools/coin10/coin100",
    "fishing/tools/gold/gold0",
    "fishing/ui/Y_B01_Biology01/Y_B01_Biology010",
    "fishing/ui/Y_B02_Biology01/Y_B02_Biology010",
    "fishing/ui/Y_B02_Biology02/Y_B02_Biology020",
    "fishing/ui/Y_B02_Biology03/Y_B02_Biology030",
    "fishing/ui/Y_B02_Biology04/Y_B02_Biology040",
    "fishing/ui/Y_B02_Biology05/Y_B02_Biology050",
    "fishing/ui/Y_B02_Biology06/Y_B02_Biology060",
    "fishing/ui/Y_B03_Biology03/Y_B03_Biology030",
    "fishing/ui/Y_B03_Biology05/Y_B03_Biology050",
    "fishing/ui/Y_B03_Biology07/Y_B03_Biology070",
    "fishing/ui/Y_B03_Biology010/Y_B03_Biology0100",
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
    "FishingRes",
};
const char* const kBJL[] = {"BaccaratRes", "CardRes", "PublicRes"};
const char* const kShuihu[] = {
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
    "ShuihuFirstPartRes",
    "ShuihuAnimationDrumRes",
    "ShuihuAnimationFlagRes",
    "ShuihuUIRes",
    "ShuihuLineRes",
    "ShuihuAnimationBoss1Res",
    "ShuihuAnimationBoss2Res",
    "ShuihuAnimationBoss3Res",
    "ShuihuSecondPartRes",
    "ShuihuThreePartRes",
};
const char* const kBenz[] = {"BenzRes", "PublicRes"};
const char* const kAnimal[] = {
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
const char* const kYE[] = {"DZPokeRes", "CardRes", "PublicRes", "YeyeyeRes"};
const char* const kNN2[] = {"Niuniu2Res", "CardRes", "PublicRes"};
const char* const kLogin[] = {"DZPokeRes"};

// Takes the array by reference so that its length N is deduced: kHall gives a count of 1, kBenz a
// count of 2. A plain pointer parameter would lose the length, and the count would have to be kept
// by hand.
template <int N>
constexpr LoadingResEntry entry(int type, const char* const (&sheets)[N])
{
    return {type, sheets, N};
}

// A new target needs its array above and a row here. Keep one row per type, since the search stops
// at the first match and a second row would never be found.
const LoadingResEntry kLists[] = {
    entry(GAME_HALL, kHall),     entry(GAME_DZ, kDZ),         entry(GAME_SH, kSH),
    entry(GAME_DDZ, kDDZ),       entry(GAME_JH, kJH),         entry(GAME_NN, kNN),
    entry(GAME_FISH, kFish),     entry(GAME_BJL, kBJL),       entry(GAME_SHUIHU, kShuihu),
    entry(GAME_BENZ, kBenz),     entry(GAME_ANIMAL, kAnimal), entry(GAME_YE, kYE),
    entry(GAME_NN2, kNN2),       entry(GAME_LOGIN, kLogin),
};

} // namespace

// A linear search is enough for 14 rows. The loading scene asks twice: once to check the requested
// type, where null sends the player to the hall, and once to start the preload.
const LoadingResEntry* findLoadingResList(int type)
{
    // The loop variable must stay a reference, because its address is returned. The address of a
    // copy would dangle as soon as the function ends.
    for (const LoadingResEntry& e : kLists) {
        if (e.type == type) {
            return &e;
        }
    }
    return nullptr;
}

// The count comes from the size of the table, so added rows are included by themselves. The count
// pointer must not be null; it is written without a check.
const LoadingResEntry* loadingResLists(int* count)
{
    *count = static_cast<int>(sizeof(kLists) / sizeof(kLists[0]));
    return kLists;
}
