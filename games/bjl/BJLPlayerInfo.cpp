/*
 * Starts the score and the bet on every area at zero, and gives plain access to the score.
 */
#include "games/bjl/BJLPlayerInfo.h"

BJLPlayerInfo::BJLPlayerInfo() : _score(0.0)
{
    for (float& bet : myBets) {
        bet = 0.0f;
    }
}

BJLPlayerInfo::~BJLPlayerInfo() = default;

double BJLPlayerInfo::getScore() const { return _score; }
void BJLPlayerInfo::setScore(double value) { _score = value; }
