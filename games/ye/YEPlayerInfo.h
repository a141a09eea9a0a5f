#pragma once
// One seat of the san gong table: the grab table's seat record with
// three cards. YEGameDelegate is its only writer; the scene reads copies.
#include "games/shared/GrabTablePlayerInfo.h"
#include "games/ye/YETables.h"

class YEPlayerInfo : public GrabTablePlayerInfo {
public:
    YEPlayerInfo();
    ~YEPlayerInfo() override = default;
    YEPlayerInfo(const YEPlayerInfo&) = default;
    YEPlayerInfo& operator=(const YEPlayerInfo&) = default;

    // The seat's fields as GrabTablePlayerInfo::reset says, and the cards to 0.
    void reset() override;
    int cardCount() const override;
    int card(int k) const override;
    void setCard(int k, int value) override;

    // Card values: 0 face down, 1 to 52 CardFaceImages indexes (53, 54 the
    // jokers); always 0 to 54.
    int cards[YE_HAND_CARDS];
};
