#pragma once
// What the two wheel betting games, birds and beasts (Animal) and the car
// wheel (Benz), share of their protocol on the client's side: the betting
// rules' answer, the bet list and the readers of the room settings. The
// command ids and field positions are in protocol/WheelProtocol.h.
#include <map>
#include <string>

#include "protocol/WheelProtocol.h"

// The answer of checkBet in both games.
enum AnimalBetCheck {
    BET_OK = 0,
    BET_NO_MONEY = 1,    // the chip is more than the gold left
    BET_AREA_LIMIT = 2,  // the area would pass the area bet limit
    BET_TOTAL_LIMIT = 3, // the round would pass the total bet limit
};

// Seconds a result stays shown when the server gives no positive delay.
constexpr float WHEEL_DEFAULT_RESULT_DELAY = 3.0f;

// The text-table key shown for a refusal of checkBet; the empty text for BET_OK.
const char* wheelBetRefusalKey(int check);

// The text-table keys of what the tables say between the draw and the next
// round: a press while betting is closed, and bets laid but not sent going
// back to the gold.
constexpr const char* WHEEL_BETS_CLOSED_KEY = "Wheel_bets_closed";
constexpr const char* WHEEL_BETS_RETURNED_KEY = "Wheel_bets_returned";

// The coins laid on areas 1 to areaCount beyond the list last sent (an area
// missing from a map counts 0), rounded to the cent; 0 when nothing was
// added since.
double wheelUnsentBets(const std::map<int, float>& areaTotals, const std::map<int, float>& sentTotals, int areaCount);

// The bet list of CMD_WHEEL_BETS: the totals of areas 1 to areaCount in
// order, each exactly as formatMoney writes it (a million stays 1000000),
// joined by ",". An area without an entry is read as 0 and gets one (as the
// record's map does when it is read).
std::string formatWheelBetList(std::map<int, float>& areaTotals, int areaCount);

// Field 4 of CMD_ROOM_SETTINGS: a ","-list of chip values read as integers
// into the six chips. A missing value leaves 0 and values after the sixth are
// dropped, a negative value becomes 0; each case is logged. Returns the
// number of values the list held.
int readWheelChipList(const char* text, float chips[WHEEL_CHIP_COUNT]);

// Field 8 of CMD_ROOM_SETTINGS: the result delay in seconds; a value not
// above 0 (an empty field too) gives WHEEL_DEFAULT_RESULT_DELAY.
float readWheelResultDelay(const char* text);
