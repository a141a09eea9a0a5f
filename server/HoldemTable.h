#pragma once
// One Texas hold'em table: two hole cards each, the blinds (the base bet and
// twice it), four betting rounds around the flop, the turn card and the
// river, and the best five of seven cards at the showdown. No limit: a bet
// or raise adds at least one base bet, up to everything the player has.
#include "server/PokerTable.h"

namespace qelserver {

class HoldemTable : public PokerTable {
public:
    HoldemTable(GameContext& context, const PokerConfig& config, int number);

    // For tests and logs.
    int smallBlind() const { return _smallBlind; }
    int bigBlind() const { return _bigBlind; }

protected:
    std::string seatRecords() const override;
    Fields snapshot(int to, const std::string& records) const override;
    void sendOwnCards(int seat) override;
    void dealHand() override;
    Limits limits(int seat) const override;
    int classify(int seat, int64_t amountCents, int64_t* chips) const override;
    void sendTurn(int to, int64_t msLeft) override;
    void announceAction(int seat, int code, int64_t chips) override;
    void afterRound() override;
    void announceReturn(int seat, int64_t cents) override;
    void announceShowdown(const std::vector<int64_t>& payout) override;
    void announceWin(int seat, int64_t payout) override;
    int resultCommand() const override;
    poker::CardList handCards(int seat) const override;
    poker::RobotTurn robotView(int seat) const override;
    void gameMessage(int seat, SessionId session, const Frame& frame) override;

private:
    bool othersCanRespond(int seat) const;
    std::string boardText() const;

    poker::CardList _board; // all five, dealt with the hole cards
    int _shown = 0;         // how many of them the players have seen
    int _smallBlind = -1;
    int _bigBlind = -1;
};

} // namespace qelserver
