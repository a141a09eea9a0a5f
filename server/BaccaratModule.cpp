/*
 * Plugs baccarat into the banker game's round: it deals from a shoe, evaluates the hands and turns
 * the outcome into money and text fields. playRound leaves the hands and the outcome in members
 * that netResult, recordRound, resultHead and resultCards read, so it has to run before them. Both
 * history strings grow oldest first, two characters a round, and are reversed only when sent.
 */
#include "server/BaccaratModule.h"

#include <algorithm>

#include "server/Log.h"

namespace qelserver {

using namespace baccarat;

namespace {

constexpr int kPacks = 8;
// A new shoe when fewer cards than this are left at a round's start.
constexpr std::size_t kCutCards = 60;

// The rules take a fixed array where the base class hands over vectors: missing areas count as 0,
// surplus ones are dropped.
std::array<int64_t, kAreas> toAreas(const std::vector<int64_t>& values)
{
    std::array<int64_t, kAreas> out{};
    for (std::size_t i = 0; i < out.size() && i < values.size(); ++i)
        out[i] = values[i];
    return out;
}

std::string cardList(const std::vector<int>& cards)
{
    // Three places a hand; 0 marks a card not dealt.
    std::string out;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i)
            out += ",";
        out += std::to_string(i < cards.size() ? cards[i] : 0);
    }
    return out;
}

// Puts the newest round first but keeps each two-character entry whole: "a0b1c2" becomes "c2b1a0".
std::string reversedPairs(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = text.size() / 2; i > 0; --i)
        out.append(text, (i - 1) * 2, 2);
    return out;
}

} // namespace

BaccaratModule::BaccaratModule(const BankerGameConfig& config, const Odds& odds)
    : BankerGameModule(config, kAreas, "baccarat")
    , _odds(odds)
{
    // With odds of 0 a win returns just the stake; negative odds would make a win cost the player
    // money.
    for (int64_t& o : _odds)
        if (o < 0)
            o = 0;
}

void BaccaratModule::stackCards(const std::vector<int>& cards)
{
    for (int c : cards) {
        if (validCard(c))
            _stacked.push_back(c);
        else
            serverLog("baccarat: stacked card %d is no card; skipped", c);
    }
}

void BaccaratModule::newShoe()
{
    // What is left of the old shoe is dropped; the new one has 8 x 52 = 416 cards.
    _shoe.clear();
    for (int p = 0; p < kPacks; ++p)
        for (int c = 1; c <= 52; ++c)
            _shoe.push_back(c);
    std::shuffle(_shoe.begin(), _shoe.end(), ctx().random());
    _shoePos = 0;
}

int BaccaratModule::draw()
{
    if (!_stacked.empty()) {
        int c = _stacked.front();
        _stacked.pop_front();
        return c;
    }
    if (_shoePos >= _shoe.size())
        newShoe();
    return _shoe[_shoePos++];
}

int64_t BaccaratModule::bankerRoomCents(int area, const std::vector<int64_t>& totals, int64_t bankerGold) const
{
    return bankerRoom(area, toAreas(totals), _odds, bankerGold);
}

std::string BaccaratModule::limitsField() const
{
    std::string out;
    const std::array<int64_t, kAreas> rooms = bankerRooms(toAreas(areaTotals()), _odds, bankerGoldCents());
    for (int a = 0; a < kAreas; ++a) {
        // The smaller of the area's own limit and the banker's cover counts: 50000 cents left
        // under the limit with a room of 30000 gives 30000.
        int64_t left = areaLimitCents() - areaTotals()[static_cast<std::size_t>(a)];
        int64_t room = rooms[static_cast<std::size_t>(a)];
        if (room < left)
            left = room;
        if (left < 0)
            left = 0;
        if (a)
            out += ",";
        out += formatCents(left);
    }
    return out;
}

void BaccaratModule::playRound()
{
    // An empty first shoe gives 0 - 0 < 60 and is filled here. A round takes six cards at most, so
    // the shoe cannot run out in the middle of one.
    if (_shoe.size() - _shoePos < kCutCards)
        newShoe();
    _hands = deal([this] { return draw(); });
    _outcome = evaluate(_hands);
}

int64_t BaccaratModule::netResult(const std::vector<int64_t>& bets) const
{
    return baccarat::netResult(toAreas(bets), _outcome, _odds);
}

void BaccaratModule::recordRound()
{
    _road = trimmed(_road + roadEntry(_outcome), 2);
    // Points are a sum modulo 10, so one digit always holds them.
    _points += static_cast<char>('0' + _outcome.playerPoints);
    _points += static_cast<char>('0' + _outcome.bankerPoints);
    _points = trimmed(_points, 2);
}

void BaccaratModule::seedHistory(int rounds)
{
    // Made-up rounds come from the shoe, never from cards stacked for a real one.
    std::deque<int> stacked;
    stacked.swap(_stacked);
    // These rounds use the normal deal and record, so the last one also stays in _hands and
    // _outcome.
    for (int i = 0; i < rounds; ++i) {
        playRound();
        recordRound();
    }
    _stacked.swap(stacked);
}

Fields BaccaratModule::historyFields() const { return {reversedPairs(_points), reversedPairs(_road)}; }

std::string BaccaratModule::historyText() const { return reversedPairs(_road); }

Fields BaccaratModule::resultHead() const
{
    std::string points;
    points += static_cast<char>('0' + _outcome.playerPoints);
    points += static_cast<char>('0' + _outcome.bankerPoints);
    return {roadEntry(_outcome), points};
}

std::string BaccaratModule::resultCards() const { return cardList(_hands.player) + ";" + cardList(_hands.banker); }

// In the order of the area constants: of 100 robot bets about 40 go to each side, 8 to the tie and
// 3 to each remaining area.
std::vector<int> BaccaratModule::robotAreaWeights() const { return {40, 40, 8, 3, 3, 3, 3}; }

ModuleFactory baccaratModuleFactory(const BankerGameConfig& config, const Odds& odds)
{
    return [config, odds](const RoomInfo&) -> std::unique_ptr<GameModule> {
        return std::make_unique<BaccaratModule>(config, odds);
    };
}

} // namespace qelserver
