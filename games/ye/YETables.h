#pragma once
// San gong's hand types and static tables. The commands are those of the
// banker-grab table (protocol/GrabProtocol.h), shared with seated niuniu.
#include "protocol/GrabProtocol.h"

constexpr int YE_SEAT_COUNT = GRAB_TABLE_SEATS;
constexpr int YE_HAND_CARDS = 3;

// The hand type the server sends; the client never works it out. Type 0 has
// no picture, text or sound.
enum YECardType {
    YE_CARD_TYPE_UNKNOWN = GRAB_TABLE_CARD_TYPE_UNKNOWN, // a type the server sent that is none of these
    YE_CARD_TYPE_NONE = 0,
    YE_CARD_TYPE_1DIAN = 1, // one to ten points: 1 to 10
    YE_CARD_TYPE_10DIAN = 10,
    YE_CARD_TYPE_SANGONG = 11,
    YE_CARD_TYPE_ZHADAN = 12, // bomb
};
constexpr int YE_CARD_TYPE_COUNT = 13;

// The hand-type pictures, by type (entry 0 is empty and not used).
constexpr const char* YECardTypeImageTable[YE_CARD_TYPE_COUNT] = {
    "",
    "Yeyeye/sangong_px_01.png",
    "Yeyeye/sangong_px_02.png",
    "Yeyeye/sangong_px_03.png",
    "Yeyeye/sangong_px_04.png",
    "Yeyeye/sangong_px_05.png",
    "Yeyeye/sangong_px_06.png",
    "Yeyeye/sangong_px_07.png",
    "Yeyeye/sangong_px_08.png",
    "Yeyeye/sangong_px_09.png",
    "Yeyeye/sangong_px_010.png",
    "Yeyeye/sangong_px_sg.png",
    "Yeyeye/sangong_px_zd.png",
};

// The text-table keys of the hand types' names in the result box, by type
// (entry 0 is empty and not used).
constexpr const char* YECardTypeKeyTable[YE_CARD_TYPE_COUNT] = {
    "",
    "yeyeye_1dian",
    "yeyeye_2dian",
    "yeyeye_3dian",
    "yeyeye_4dian",
    "yeyeye_5dian",
    "yeyeye_6dian",
    "yeyeye_7dian",
    "yeyeye_8dian",
    "yeyeye_9dian",
    "yeyeye_10dian",
    "yeyeye_yeyeye",
    "yeyeye_zhadan",
};

inline bool isYECardType(int type) { return type >= 0 && type < YE_CARD_TYPE_COUNT; }

// YECardTypeImageTable[type], or "" for a type outside the table.
inline const char* YECardTypeImage(int type) { return isYECardType(type) ? YECardTypeImageTable[type] : ""; }

// YECardTypeKeyTable[type], or "" for a type outside the table.
inline const char* YECardTypeKey(int type) { return isYECardType(type) ? YECardTypeKeyTable[type] : ""; }
