#pragma once
// The landlord card byte, the pattern codes and the two tables that convert
// between card bytes and the game server's card numbers.
//
// A card byte holds the suit (0 to 3) in its high nibble and the rank in its
// low nibble: 1 is '2', 2 to 12 are '3' to 'K', 13 is 'A'. 0x4E and 0x4F are
// the small and the big joker, 0x00 is a card whose face is not known and
// 0xFF alone in a play list is a pass.

typedef unsigned char DDZCardByte;

const DDZCardByte DDZ_CARD_UNKNOWN = 0x00;
const DDZCardByte DDZ_CARD_SMALL_JOKER = 0x4E;
const DDZCardByte DDZ_CARD_BIG_JOKER = 0x4F;
const DDZCardByte DDZ_CARD_PASS = 0xFF;

// A hand, a play and every out array of the card logic hold at most this many cards.
const int DDZ_MAX_CARD_COUNT = 54;
// One play never holds more cards than this.
const int DDZ_MAX_PLAY_CARDS = 20;
// The number the byte table gives for a byte that is no card.
const int DDZ_SERVER_NO_CARD = 100;

// Pattern codes; the server sends the same numbers, so they are part of the protocol.
enum DDZCardType : unsigned char {
    DDZ_TYPE_INVALID = 0,
    DDZ_TYPE_SINGLE = 1,
    DDZ_TYPE_PAIR = 2,
    DDZ_TYPE_STRAIGHT = 4,
    DDZ_TYPE_TRIPLE = 7,
    DDZ_TYPE_TRIPLE_ONE = 8,
    DDZ_TYPE_TRIPLE_PAIR = 10,
    DDZ_TYPE_PAIR_STRAIGHT = 12,
    DDZ_TYPE_TRIPLE_CHAIN = 14,
    DDZ_TYPE_CHAIN_ONES = 16,
    DDZ_TYPE_CHAIN_TWOS = 18,
    DDZ_TYPE_CHAIN_PAIRS = 20,
    DDZ_TYPE_FOUR_ONE = 23,
    DDZ_TYPE_FOUR_TWO = 24,
    DDZ_TYPE_FOUR_PAIR = 25,
    DDZ_TYPE_FOUR_TWO_PAIRS = 26,
    DDZ_TYPE_QUAD_CHAIN = 28,
    DDZ_TYPE_QUAD_CHAIN_TWOS = 32,
    DDZ_TYPE_QUAD_CHAIN_PAIRS = 36,
    DDZ_TYPE_BOMB = 39,
    DDZ_TYPE_ROCKET = 41,
};

// Server card number (0 to 54) to card byte. Numbers 1 to 52 run through the
// suits, 13 each, every suit in the order 'A', '2', '3' ... 'K'; 53 and 54 are
// the jokers, 0 the unknown card. Index only with 0 to 54: see DDZServerNumberToCard.
inline constexpr unsigned char DDZServerCardToByte[55] = {
    0x00,
    0x0D,
    0x01,
    0x02,
    0x03,
    0x04,
    0x05,
    0x06,
    0x07,
    0x08,
    0x09,
    0x0A,
    0x0B,
    0x0C,
    0x1D,
    0x11,
    0x12,
    0x13,
    0x14,
    0x15,
    0x16,
    0x17,
    0x18,
    0x19,
    0x1A,
    0x1B,
    0x1C,
    0x2D,
    0x21,
    0x22,
    0x23,
    0x24,
    0x25,
    0x26,
    0x27,
    0x28,
    0x29,
    0x2A,
    0x2B,
    0x2C,
    0x3D,
    0x31,
    0x32,
    0x33,
    0x34,
    0x35,
    0x36,
    0x37,
    0x38,
    0x39,
    0x3A,
    0x3B,
    0x3C,
    0x4E,
    0x4F,
};

// Card byte (0x00 to 0x4F) to server card number; 100 for a byte that is no
// card. Index only with 0x00 to 0x4F: see DDZCardToServerNumber.
inline constexpr unsigned char DDZCardByteToServer[80] = {
    //  0    1    2    3    4    5    6    7    8    9    A    B    C    D    E    F
    0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 100, 100,                       // 0x0_
    100, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 14, 100, 100,            // 0x1_
    100, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 27, 100, 100,            // 0x2_
    100, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 40, 100, 100,            // 0x3_
    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 53, 54, // 0x4_
};

// Range-checked forms of the two tables for numbers and bytes from outside.
// A server number outside 0 to 54 gives false and leaves *card unchanged.
inline bool DDZServerNumberToCard(int number, DDZCardByte* card)
{
    if (number < 0 || number > 54 || !card) {
        return false;
    }
    *card = DDZServerCardToByte[number];
    return true;
}

// 100 for every byte that is no card (the unknown card 0x00 gives 0).
inline int DDZCardToServerNumber(int card)
{
    if (card < 0 || card > 0x4F) {
        return DDZ_SERVER_NO_CARD;
    }
    return DDZCardByteToServer[card];
}

// True for the 54 cards of the pack (not for the unknown card, not for a pass).
inline bool DDZIsCard(int card) { return card > 0 && card <= 0x4F && DDZCardByteToServer[card] != DDZ_SERVER_NO_CARD; }
