#pragma once
// What the two betting-round poker tables (hold'em and showhand) share of
// their protocol and their panels: the action codes of the server's action
// message (17), the amount of a fold in the bet request (16), the custom
// events between the action buttons and the raise panel, and the card
// numbers both games use. Each game keeps its own commands and records; only
// these names are common, so neither game includes the other.

// The action a player took, as message 17 reports it.
enum PokerActionCode {
    POKER_ACTION_FOLD = 0,
    POKER_ACTION_CHECK = 1,
    POKER_ACTION_CALL = 2,
    POKER_ACTION_BET = 3,
    POKER_ACTION_RAISE = 4,
    POKER_ACTION_ALL_IN = 5,  // showhand: show hand
    POKER_ACTION_OPEN = 6,    // showhand only
};

// The bet request's amount that folds ("%0.2f" writes it as "-1.00"); 0 checks.
constexpr float FOLD_AMOUNT = -1.0f;

// The raise button toggles the raise panel; the action buttons sliding out close it.
constexpr const char* CUSTOM_EVENT_JIAZHU_CLICKED = "CUSTOM_EVENT_JIAZHU_CLICKED";
constexpr const char* CUSTOM_EVENT_CLOSE_CHIPNODE = "CUSTOM_EVENT_CLOSE_CHIPNODE";

// Seats at a poker table.
constexpr int POKER_SEAT_COUNT = 5;
// Card numbers: 0 the back (or a card not known), 1 + 13 x suit + (rank - 1)
// a face, as CardFaceImages indexes them. Neither game deals the jokers.
constexpr int POKER_CARD_BACK = 0;
constexpr int POKER_MAX_CARD = 52;

inline bool isPokerSeat(int seat)
{
    return seat >= 0 && seat < POKER_SEAT_COUNT;
}

inline bool isPokerCard(int card)
{
    return card >= POKER_CARD_BACK && card <= POKER_MAX_CARD;
}
