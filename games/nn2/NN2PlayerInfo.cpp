/*
 * Stores the player's round values as given: the setters derive nothing, so a change to myBets
 * does not update the bet total or the stake, which must be set separately.
 */
#include "games/nn2/NN2PlayerInfo.h"

NN2PlayerInfo::NN2PlayerInfo() : _betTotal(0.0), _score(0.0), _stake(0.0)
{
    for (float& bet : myBets) {
        bet = 0.0f;
    }
}

NN2PlayerInfo::~NN2PlayerInfo() = default;

double NN2PlayerInfo::getBetTotal() const { return _betTotal; }
void NN2PlayerInfo::setBetTotal(double value) { _betTotal = value; }
double NN2PlayerInfo::getScore() const { return _score; }
void NN2PlayerInfo::setScore(double value) { _score = value; }
double NN2PlayerInfo::getStake() const { return _stake; }
void NN2PlayerInfo::setStake(double value) { _stake = value; }
