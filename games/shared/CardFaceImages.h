#pragma once
// The 55 card-face images shared by the card games: [0] the card back, then
// clubs, diamonds, hearts and spades, ace to king, at 1 + 13 * suit +
// (rank - 1), then [53] the small and [54] the big joker. Each name is both a
// file and a frame of the "CardRes" sheet.

constexpr int kCardFaceCount = 55;
constexpr int kCardFaceBack = 0;
constexpr int kCardFaceSmallJoker = 53;
constexpr int kCardFaceBigJoker = 54;

extern const char* const CardFaceImages[kCardFaceCount];

// The index of a card: suit 0 club, 1 diamond, 2 heart, 3 spade; rank 1 (ace)
// to 13 (king). 0, the back, for a suit or rank out of range.
int cardFaceIndex(int suit, int rank);

// CardFaceImages[code], or the card back (logged) for a code out of range,
// such as a bad card number from a server.
const char* cardFaceImage(int code);
