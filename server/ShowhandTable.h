#pragma once
// One showhand table: five-card stud. Every player antes the base bet and
// gets a card face down and one face up; three more come face up, one before
// each later betting round, and the best showing cards open each round.
// With the fifth card out, each player may trade the face-down card for the
// newest face-up one before the last round. Every player can put in at most
// the table limit in a hand (and no more than the smallest stack still in
// play covers), so a show hand is always matched in full. Before the fifth
// card a raise adds one base bet up to raiseCapBases; in the last round a
// bet is finalBetBases (or the show hand).
#include "server/PokerTable.h"

namespace qelserver {

class ShowhandTable : public PokerTable {
public:
    ShowhandTable(GameContext& context, const PokerConfig& config, int number);

    int64_t tableLimitCents() const;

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
    bool canPutMore(int seat) const override;
    void rejoinedMidHand(int seat) override;
    void folded(int seat) override;
    void stopGameTimers() override;

private:
    // What the seat faces on its turn, in cents.
    struct Terms {
        int64_t owed = 0;     // to match the round's bet
        int64_t showHand = 0; // what a show hand puts in
        int64_t betLimit = 0; // the most this turn
        int cards = 0;
        bool others = false; // someone else can still answer a bet
    };
    Terms terms(int seat) const;
    // The most any player still in can have in the pot this hand.
    int64_t handCap() const;
    int cardsOut() const;
    int openingSeat() const;
    bool othersCanRespond(int seat) const;
    // A seat's cards as the others see them: the face-down one as 0.
    std::string shownCards(int seat) const;
    // The "#" records of the card and showdown lists.
    static std::string seatCards(int seat, const std::string& cards);
    static std::string showdownSeat(int seat, const std::string& cards, int type, bool won, int64_t paidCents);
    void startSwapPhase();
    void answerSwap(int seat, bool swap);
    void endSwapPhase();

    poker::CardList _dealt[kSeats]; // each seat's five cards in the order they come
    TimerId _swapTimer = 0;
    std::vector<TimerId> _robotSwapTimers;
    int64_t _swapDeadline = 0;
    bool _swapHeld = false; // this hand has had its swap phase
};

} // namespace qelserver
