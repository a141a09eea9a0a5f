#pragma once
// The car wheel: the numbering of results and betting areas, and the game's
// fixed tables. Tables indexed by BenzType have an empty entry 0; use
// benzTableEntry with values from the server, which checks the range.
namespace Benz {

// Results and betting areas 1 to 8: 1 to 4 the small logos, 5 to 8 the big
// ones. 0 stands for "no result yet" (an empty history places the car as 1).
enum BenzType {
    BENZ_NONE = 0,
    BENZ_SMALL_1 = 1,
    BENZ_SMALL_2 = 2,
    BENZ_SMALL_3 = 3,
    BENZ_SMALL_4 = 4,
    BENZ_BIG_1 = 5,
    BENZ_BIG_2 = 6,
    BENZ_BIG_3 = 7,
    BENZ_BIG_4 = 8,
};

constexpr int BENZ_AREA_COUNT = 8;
// Entries of every table indexed by type (0 to 8).
constexpr int BENZ_TYPE_TABLE_SIZE = 9;

inline bool isBenzSmall(int type) { return type >= BENZ_SMALL_1 && type <= BENZ_SMALL_4; }

// The payout multiple of each area (1 to 8): 5 for the small logos, 40, 30,
// 20 and 10 for the big ones, as the multiplier pictures show.
constexpr int BenzAreaMultiples[BENZ_TYPE_TABLE_SIZE] = {0, 5, 5, 5, 5, 40, 30, 20, 10};

// History logos (sprite frames).
constexpr const char* BenzHistoryLogos[BENZ_TYPE_TABLE_SIZE] = {
    "",
    "Benz/benchi_xs_xiao_01.png",
    "Benz/benchi_xs_xiao_02.png",
    "Benz/benchi_xs_xiao_03.png",
    "Benz/benchi_xs_xiao_04.png",
    "Benz/benchi_xs_da_01.png",
    "Benz/benchi_xs_da_02.png",
    "Benz/benchi_xs_da_03.png",
    "Benz/benchi_xs_da_04.png",
};
// Result logos (sprite frames).
constexpr const char* BenzResultLogos[BENZ_TYPE_TABLE_SIZE] = {
    "",
    "Benz/benchi_xs_zhongbiaoxiao_01.png",
    "Benz/benchi_xs_zhongbiaoxiao_02.png",
    "Benz/benchi_xs_zhongbiaoxiao_03.png",
    "Benz/benchi_xs_zhongbiaoxiao_04.png",
    "Benz/benchi_xs_zhongbiaoda_01.png",
    "Benz/benchi_xs_zhongbiaoda_02.png",
    "Benz/benchi_xs_zhongbiaoda_03.png",
    "Benz/benchi_xs_zhongbiaoda_04.png",
};
// Result multiplier pictures (sprite frames); the small logos share one.
constexpr const char* BenzMultiplierPictures[BENZ_TYPE_TABLE_SIZE] = {
    "",
    "Benz/benchi_xs_zhongbiaobeishu_01.png",
    "Benz/benchi_xs_zhongbiaobeishu_01.png",
    "Benz/benchi_xs_zhongbiaobeishu_01.png",
    "Benz/benchi_xs_zhongbiaobeishu_01.png",
    "Benz/benchi_xs_zhongbiaobeishu_05.png",
    "Benz/benchi_xs_zhongbiaobeishu_04.png",
    "Benz/benchi_xs_zhongbiaobeishu_03.png",
    "Benz/benchi_xs_zhongbiaobeishu_02.png",
};
// The betting areas' hit masks, image files whose alpha decides a touch.
constexpr const char* BenzAreaMaskImages[BENZ_TYPE_TABLE_SIZE] = {
    "",
    "benchi_xs_quyu_05.png",
    "benchi_xs_quyu_06.png",
    "benchi_xs_quyu_07.png",
    "benchi_xs_quyu_08.png",
    "benchi_xs_quyu_01.png",
    "benchi_xs_quyu_02.png",
    "benchi_xs_quyu_03.png",
    "benchi_xs_quyu_04.png",
};

// --- The track ---------------------------------------------------------------

constexpr int BENZ_TRACK_SIZE = 32;
// The first track position of each type; the type also stands on start + 8,
// + 16 and + 24. Type 0 shares type 1's.
constexpr int BenzTrackStart[BENZ_TYPE_TABLE_SIZE] = {0, 0, 2, 4, 6, 7, 1, 3, 5};
constexpr int BENZ_TRACK_STRIDE = 8;
// The track position k (0 to 3) of a type (0 to 8); -1 outside those ranges.
int benzTrackPosition(int type, int k);
// The type standing on a track position (1 to 8), or 0 outside 0 to 31.
int benzTrackType(int position);
// The quarter of a position: 3 for 0, else (p - 1) / 8. Quarters 1 and 3 are bends.
inline int benzTrackQuarter(int position) { return position == 0 ? 3 : (position - 1) / 8; }

// Flying bet chips: entry n (1 to 7) is chip button n - 1's picture.
constexpr const char* BenzChipImages[8] = {
    "",
    "Benz/benchi_xs_chouma_01.png",
    "Benz/benchi_xs_chouma_02.png",
    "Benz/benchi_xs_chouma_03.png",
    "Benz/benchi_xs_chouma_04.png",
    "Benz/benchi_xs_chouma_05.png",
    "Benz/benchi_xs_chouma_06.png",
    "Benz/benchi_xs_chouma_07.png",
};
// The car pictures, one drawn at random per car.
constexpr const char* BenzCarImages[5] = {
    "Benz/benchi_xs_cheche_01.png",
    "Benz/benchi_xs_cheche_02.png",
    "Benz/benchi_xs_cheche_03.png",
    "Benz/benchi_xs_cheche_05.png",
    "Benz/benchi_xs_cheche_06.png",
};

// An entry of a table of BENZ_TYPE_TABLE_SIZE texts, or the empty text for a
// type outside 0 to 8.
const char* benzTableEntry(const char* const (&table)[BENZ_TYPE_TABLE_SIZE], int type);

} // namespace Benz
