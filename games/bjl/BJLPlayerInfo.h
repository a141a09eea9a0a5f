#pragma once
// The local baccarat player: name, id and gold (BankerPlayerInfo), my score
// in the room and my bets of the round. Written by BJLGameDelegate only.
#include "games/bjl/BJLProtocol.h"
#include "games/shared/BankerPlayerInfo.h"

class BJLPlayerInfo : public BankerPlayerInfo {
public:
    BJLPlayerInfo();
    ~BJLPlayerInfo() override;
    BJLPlayerInfo(const BJLPlayerInfo&) = default;
    BJLPlayerInfo& operator=(const BJLPlayerInfo&) = default;

    // My running score in the room.
    virtual double getScore() const;
    virtual void setScore(double value);

    // My own bet on each area in this round, by BJLBetArea.
    float myBets[BJL_AREA_COUNT];

private:
    double _score;
};
