#pragma once
// Seated niuniu's hand types and static tables. The commands are those of
// the banker-grab table (protocol/GrabProtocol.h), shared with san gong.
#include "protocol/GrabProtocol.h"

constexpr int NN_SEAT_COUNT = GRAB_TABLE_SEATS;
constexpr int NN_HAND_CARDS = 5;

// The hand type the server sends; the client never works it out.
enum NNCardType {
    NN_CARD_TYPE_UNKNOWN = GRAB_TABLE_CARD_TYPE_UNKNOWN, // a type the server sent that is none of these
    NN_CARD_TYPE_WUNIU = 0,                              // no niu
    NN_CARD_TYPE_NIU1 = 1,                               // niu one to niu nine: 1 to 9
    NN_CARD_TYPE_NIU9 = 9,
    NN_CARD_TYPE_NIUNIU = 10,
    NN_CARD_TYPE_JINNIU = 11, // golden niu
};
constexpr int NN_CARD_TYPE_COUNT = 12;

// The hand-type pictures of the second hand node, by type (type 0 is shown
// by the plain hand node's own picture).
constexpr const char* NNCardTypeImageTable[NN_CARD_TYPE_COUNT] = {
    "",
    "Niuniu/niuniu_niu_01.png",
    "Niuniu/niuniu_niu_02.png",
    "Niuniu/niuniu_niu_03.png",
    "Niuniu/niuniu_niu_04.png",
    "Niuniu/niuniu_niu_05.png",
    "Niuniu/niuniu_niu_06.png",
    "Niuniu/niuniu_niu_07.png",
    "Niuniu/niuniu_niu_08.png",
    "Niuniu/niuniu_niu_09.png",
    "Niuniu/niuniu_niu.png",
    "Niuniu/niuniu_jinniu.png",
};

// The names of the hand types in the result box, by type.
constexpr const char* NNCardTypeNameTable[NN_CARD_TYPE_COUNT] = {
    "无牛",
    "牛一",
    "牛二",
    "牛三",
    "牛四",
    "牛五",
    "牛六",
    "牛七",
    "牛八",
    "牛九",
    "牛牛",
    "金牛",
};

inline bool isNNCardType(int type) { return type >= 0 && type < NN_CARD_TYPE_COUNT; }

// NNCardTypeImageTable[type], or "" for a type outside the table.
inline const char* NNCardTypeImage(int type) { return isNNCardType(type) ? NNCardTypeImageTable[type] : ""; }

// NNCardTypeNameTable[type], or "" for a type outside the table.
inline const char* NNCardTypeName(int type) { return isNNCardType(type) ? NNCardTypeNameTable[type] : ""; }
