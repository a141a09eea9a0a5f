#pragma once
// Birds and beasts: the numbering of results and betting areas, and the
// game's fixed tables. Every table is indexed by AnimalType (entry 0 empty)
// or by a ring position; use the lookups below with values from the server,
// which check the range.
#include <string>

namespace Animal {

// Results and betting areas. 1 to 9 are drawn and bet on; 10 and 11 are bet
// on only (any bird, any beast); 12 and 13 have pictures and history icons.
enum AnimalType {
    ANIMAL_NONE = 0,
    ANIMAL_SWALLOW = 1,
    ANIMAL_PIGEON = 2,
    ANIMAL_PEACOCK = 3,
    ANIMAL_EAGLE = 4,
    ANIMAL_RABBIT = 5,
    ANIMAL_MONKEY = 6,
    ANIMAL_PANDA = 7,
    ANIMAL_LION = 8,
    ANIMAL_SHARK = 9,
    ANIMAL_BIRDS = 10,
    ANIMAL_BEASTS = 11,
    ANIMAL_SKULL = 12,
    ANIMAL_BOMB = 13,
};

// Betting areas 1 to 11; the record keeps keys 0 to ANIMAL_LAST_KEY.
constexpr int ANIMAL_AREA_COUNT = 11;
constexpr int ANIMAL_LAST_KEY = 13;
// Entries of every table indexed by type (0 to 13).
constexpr int ANIMAL_TYPE_TABLE_SIZE = 14;

// Birds are 1 to 4, beasts 5 to 8; the shark belongs to neither.
inline bool isAnimalBird(int type) { return type >= ANIMAL_SWALLOW && type <= ANIMAL_EAGLE; }
inline bool isAnimalBeast(int type) { return type >= ANIMAL_RABBIT && type <= ANIMAL_LION; }
// The group area of a type (10 birds, 11 beasts), 0 for any other type.
inline int animalGroupArea(int type)
{
    return isAnimalBird(type) ? ANIMAL_BIRDS : (isAnimalBeast(type) ? ANIMAL_BEASTS : 0);
}

// The payout multiple of a betting area (1 to 11); 0 outside.
constexpr int AnimalAreaMultiples[ANIMAL_AREA_COUNT + 1] = {0, 6, 8, 8, 12, 6, 8, 8, 12, 24, 2, 2};

// --- The ring --------------------------------------------------------------

constexpr int ANIMAL_RING_SIZE = 28;
// The type each ring position shows.
constexpr int AnimalRingTypes[ANIMAL_RING_SIZE]
    = {1, 8, 2, 7, 3, 6, 9, 4, 5, 1, 8, 2, 7, 9, 3, 6, 4, 5, 1, 8, 9, 2, 7, 3, 6, 4, 5, 9};
// The positions of each type 1 to 9 (three each, four for the shark; -1 ends a row).
constexpr int ANIMAL_MAX_RING_POSITIONS = 4;
constexpr int AnimalRingPositions[10][ANIMAL_MAX_RING_POSITIONS] = {
    {-1, -1, -1, -1},
    {0, 9, 18, -1},
    {2, 11, 21, -1},
    {4, 14, 23, -1},
    {7, 16, 25, -1},
    {8, 17, 26, -1},
    {5, 15, 24, -1},
    {3, 12, 22, -1},
    {1, 10, 19, -1},
    {6, 13, 20, 27},
};
// How many positions a type has on the ring (0 for a type without any).
int animalRingPositionCount(int type);
// Position index i of the type, or -1.
int animalRingPosition(int type, int i);
// The type at a ring position, or 0 outside 0 to 27.
int animalRingType(int position);

// Ticks per step at the slow start and the slow end of a run; the middle
// steps take ANIMAL_STEP_DELAY_CRUISE.
constexpr int AnimalStepDelaysIn[4] = {50, 35, 25, 15};
constexpr int AnimalStepDelaysOut[4] = {15, 25, 35, 50};
constexpr int ANIMAL_STEP_DELAY_CRUISE = 4;

// --- Pictures, frames and sounds --------------------------------------------

// Image stems of the types 1 to 11.
constexpr const char* AnimalTypeStems[ANIMAL_TYPE_TABLE_SIZE] = {"", "yanzi", "gezi", "kongque", "laoying", "tuzi",
    "houzi", "xiongmao", "shizi", "shayu", "feiqin", "zoushou", "", ""};

// Highlight of each betting area 1 to 11, an image file.
constexpr const char* AnimalAreaHighlightImages[ANIMAL_AREA_COUNT + 1] = {
    "",
    "feiqin_btn_yanzikuang_02.png",
    "feiqin_btn_gezikuang_02.png",
    "feiqin_btn_kongquekuang_02.png",
    "feiqin_btn_laoyingkuang_02.png",
    "feiqin_btn_tuzikuang_02.png",
    "feiqin_btn_houzikuang_02.png",
    "feiqin_btn_xiongmaokuang_02.png",
    "feiqin_btn_shizikuang_02.png",
    "feiqin_btn_shayukuang_02.png",
    "feiqin_btn_feiqinkuang_02.png",
    "feiqin_btn_zoushoukuang_02.png",
};

// The result animation of types 1 to 9: frame-name format and frame count.
constexpr const char* AnimalResultFrameFormats[10] = {"", "yanzi%04d.png", "gezi%04d.png", "kongque%04d.png",
    "ying%04d.png", "tuzi%04d.png", "houzi%04d.png", "xiongmao%04d.png", "shizi%04d.png", "shayu%04d.png"};
constexpr int AnimalResultFrameCounts[10] = {0, 17, 17, 13, 13, 17, 13, 13, 13, 17};

// History icons (sprite frames), formatted with 1, or 2 for the newest entry.
constexpr const char* AnimalHistoryIconFormats[ANIMAL_TYPE_TABLE_SIZE] = {
    "",
    "Animal/feiqin_xs_xiaoyanzi_%02d.png",
    "Animal/feiqin_xs_xiaogezi_%02d.png",
    "Animal/feiqin_xs_xiaokongque_%02d.png",
    "Animal/feiqin_xs_xiaolaoying_%02d.png",
    "Animal/feiqin_xs_xiaotuzi_%02d.png",
    "Animal/feiqin_xs_xiaohouzi_%02d.png",
    "Animal/feiqin_xs_xiaoxiongmao_%02d.png",
    "Animal/feiqin_xs_xiaoshizi_%02d.png",
    "Animal/feiqin_xs_xiaoyinsha_%02d.png",
    "",
    "",
    "Animal/feiqin_xs_xiaokulou_%02d.png",
    "Animal/feiqin_xs_xiaozadan_%02d.png",
};

// The result panel's pictures (sprite frames).
constexpr const char* AnimalResultPictures[ANIMAL_TYPE_TABLE_SIZE] = {
    "",
    "Animal/feiqin_xs_kaiyanzi_01.png",
    "Animal/feiqin_xs_kaigezi_01.png",
    "Animal/feiqin_xs_kaikongque_01.png",
    "Animal/feiqin_xs_kailaoying_01.png",
    "Animal/feiqin_xs_kaituzi_01.png",
    "Animal/feiqin_xs_kaihouzi_01.png",
    "Animal/feiqin_xs_kaixiongmao_01.png",
    "Animal/feiqin_xs_kaishizi_01.png",
    "Animal/feiqin_xs_kaiyinsha_01.png",
    "",
    "",
    "Animal/feiqin_xs_kaikulou_01.png",
    "Animal/feiqin_xs_kaizadan_01.png",
};
constexpr const char* AnimalMultiplierPictures[ANIMAL_TYPE_TABLE_SIZE] = {
    "",
    "Animal/score_6.png",
    "Animal/score_8.png",
    "Animal/score_8.png",
    "Animal/score_12.png",
    "Animal/score_6.png",
    "Animal/score_8.png",
    "Animal/score_8.png",
    "Animal/score_12.png",
    "Animal/score_24.png",
    "Animal/score_2.png",
    "Animal/score_2.png",
    "",
    "",
};
constexpr const char* ANIMAL_BIRDS_PICTURE = "Animal/feiqin_xs_feiqin.png";
constexpr const char* ANIMAL_BEASTS_PICTURE = "Animal/feiqin_xs_zoushou.png";

// An entry of a table of ANIMAL_TYPE_TABLE_SIZE texts, or the empty text for a
// type outside 0 to 13.
const char* animalTableEntry(const char* const (&table)[ANIMAL_TYPE_TABLE_SIZE], int type);

} // namespace Animal
