#pragma once
// The local hundred-player niuniu player: name, id and gold
// (BankerPlayerInfo), then the round's bet total, my score, my stake and my
// bets. Gold is not lowered by my bets; the result record brings the new
// balance. Written by NN2GameDelegate (and its resetRound) only.
#include "games/nn2/NN2Protocol.h"
#include "games/shared/BankerPlayerInfo.h"

class NN2PlayerInfo : public BankerPlayerInfo {
public:
    NN2PlayerInfo();
    ~NN2PlayerInfo() override;
    NN2PlayerInfo(const NN2PlayerInfo&) = default;
    NN2PlayerInfo& operator=(const NN2PlayerInfo&) = default;

    // My bets of the round added together.
    virtual double getBetTotal() const;
    virtual void setBetTotal(double value);
    // My running score in the room.
    virtual double getScore() const;
    virtual void setScore(double value);
    // What I may still bet in this round: half my gold less my bets.
    virtual double getStake() const;
    virtual void setStake(double value);

    // My own bet on each area, by NN2BetArea.
    float myBets[NN2_AREA_COUNT];

private:
    double _betTotal;
    double _score;
    double _stake;
};
