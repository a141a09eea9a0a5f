#include "games/sh/SHPlayerInfo.h"

#include <utility>

SHPlayerInfo::SHPlayerInfo() : cards{}, _cardCount(0), _totalBet(0.0f), _resultWin(0.0f), _showdownField2(0)
{
    reset();
}

SHPlayerInfo::~SHPlayerInfo() = default;

void SHPlayerInfo::reset()
{
    static_assert(SH_STATE_EMPTY == 0, "a cleared seat is empty");
    resetSeat();
    _cardCount = 0;
    setSeatAmount(0.0f);
    _totalBet = 0.0f;
    setGold(0.0f);
    setSelf(false);
    for (int& card : cards) {
        card = 0;
    }
}

int SHPlayerInfo::getCardCount() const { return _cardCount; }
void SHPlayerInfo::setCardCount(int value) { _cardCount = value; }
float SHPlayerInfo::getTotalBet() const { return _totalBet; }
void SHPlayerInfo::setTotalBet(float value) { _totalBet = value; }
float SHPlayerInfo::getResultWin() const { return _resultWin; }
void SHPlayerInfo::setResultWin(float value) { _resultWin = value; }
int SHPlayerInfo::getShowdownField2() const { return _showdownField2; }
void SHPlayerInfo::setShowdownField2(int value) { _showdownField2 = value; }
