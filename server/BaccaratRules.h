#pragma once
// Baccarat as the back end plays it: card values, the drawing of the third
// cards, the outcome of a round, its road entry, what each of the seven
// betting areas does with a stake and how much the banker can still cover.
//
// Card codes are those the client draws: 1 + 13 x suit + (rank - 1), suits
// club, diamond, heart, spade, ranks 1 (ace) to 13 (king); 0 is no card.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qelserver {
namespace baccarat {

constexpr int kAreas = 7;
constexpr int kAreaPlayer = 0;
constexpr int kAreaBanker = 1;
constexpr int kAreaTie = 2;
constexpr int kAreaPlayerNatural = 3;
constexpr int kAreaBankerNatural = 4;
constexpr int kAreaPlayerPair = 5;
constexpr int kAreaBankerPair = 6;

// The winner codes the client uses.
constexpr int kWinnerBanker = 0;
constexpr int kWinnerPlayer = 1;
constexpr int kWinnerTie = 2;

// Winnings per coin staked on each area (the stake comes back on top).
using Odds = std::array<int64_t, kAreas>;
Odds defaultOdds();

bool validCard(int code);
int cardRank(int code);  // 1..13, 0 for an invalid code
int cardPoint(int code); // ace 1, 2..9 face value, tens and faces 0
int handPoints(const std::vector<int>& cards);

struct Hands {
    std::vector<int> player; // 2 or 3 cards, in the order dealt
    std::vector<int> banker;
};

// Deals a round: player, banker, player, banker, then the third cards by
// the drawing rules. draw() gives the next card of the shoe.
Hands deal(const std::function<int()>& draw);
// Whether the banker draws, given its two-card total and the player's third
// card (-1 when the player stood).
bool bankerDraws(int bankerTotal, int playerThirdPoint);

struct Outcome {
    int winner = kWinnerTie;
    int playerPoints = 0;
    int bankerPoints = 0;
    bool playerNatural = false; // 8 or 9 on the first two cards
    bool bankerNatural = false;
    bool playerPair = false; // the first two cards of the same rank
    bool bankerPair = false;
};
Outcome evaluate(const Hands& hands);

// Two characters: 'a' + 4 x group (player, banker, tie) + pairs (1 player,
// 2 banker), then '0' + naturals (1 player, 2 banker).
std::string roadEntry(const Outcome& outcome);
// The inverse, for histories made up at start; false for a malformed entry.
bool parseRoadEntry(const std::string& entry, Outcome* out);

enum class AreaResult { Lose, Win, Push };
// A tie returns the stakes on player, banker and the two naturals; a natural
// wins only with its side's win.
AreaResult areaResult(int area, const Outcome& outcome);

// The stake's net change in coins (or cents: the unit is the caller's).
int64_t netResult(const std::array<int64_t, kAreas>& bets, const Outcome& outcome, const Odds& odds);

// The most the banker can lose on these stakes, over every outcome a round
// can have.
int64_t worstBankerLoss(const std::array<int64_t, kAreas>& totals, const Odds& odds);
// The largest stake that can still be added to one area while the worst
// loss stays within what the banker holds (0 when none).
int64_t bankerRoom(int area, const std::array<int64_t, kAreas>& totals, const Odds& odds, int64_t bankerGold);
// bankerRoom of every area at once, for the limits the clients are sent:
// each outcome's loss is worked out once instead of once per area.
std::array<int64_t, kAreas> bankerRooms(
    const std::array<int64_t, kAreas>& totals, const Odds& odds, int64_t bankerGold);

} // namespace baccarat
} // namespace qelserver
