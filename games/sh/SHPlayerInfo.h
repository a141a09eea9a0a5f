#pragma once
// One seat of the showhand table. Written by SHGameDelegate only (and by the
// resets); the scene reads a copy taken at the start of each callback.
#include <string>

#include "games/shared/PokerPlayerInfo.h"

#include "protocol/SHProtocol.h"

class SHPlayerInfo : public PokerPlayerInfo {
public:
    // Empty strings, the reset values; resultWin, showdownField2,
    // showdownField3 and win 0.
    SHPlayerInfo();
    SHPlayerInfo(const SHPlayerInfo&) = default;
    SHPlayerInfo& operator=(const SHPlayerInfo&) = default;
    virtual ~SHPlayerInfo();

    // The number of valid entries of cards, 0 to SH_MAX_CARDS.
    virtual int getCardCount() const;
    virtual void setCardCount(int value);
    virtual float getTotalBet() const;
    virtual void setTotalBet(float value);
    virtual float getResultWin() const;
    virtual void setResultWin(float value);
    virtual int getShowdownField2() const;
    virtual void setShowdownField2(int value);

    // cardCount, seatStatus, state, seatAmount, roundBet, totalBet, gold and
    // spareValue 0, self false, the strings empty, the cards 0. resultWin,
    // showdownField2, showdownField3 and win keep their values.
    void reset();

    // Card numbers (0 to 52, 0 the back); index 0 is the hole card.
    int cards[SH_MAX_CARDS];

private:
    int _cardCount;
    float _totalBet;
    float _resultWin;
    int _showdownField2;
};
