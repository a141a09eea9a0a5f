#pragma once
// One seat of the seated niuniu table: the grab table's seat record with
// five cards. NNGameDelegate is its only writer; the scene reads copies.
#include "games/nn/NNTables.h"
#include "games/shared/GrabTablePlayerInfo.h"

class NNPlayerInfo : public GrabTablePlayerInfo {
public:
    NNPlayerInfo();
    ~NNPlayerInfo() override = default;
    NNPlayerInfo(const NNPlayerInfo&) = default;
    NNPlayerInfo& operator=(const NNPlayerInfo&) = default;

    // The seat's fields as GrabTablePlayerInfo::reset says, and the cards to 0.
    void reset() override;
    int cardCount() const override;
    int card(int k) const override;
    void setCard(int k, int value) override;

    // Card values: 0 face down, 1 to 52 CardFaceImages indexes (53, 54 the
    // jokers); always 0 to 54.
    int cards[NN_HAND_CARDS];
};
