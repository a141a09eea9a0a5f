#pragma once
// The three bottom cards of the landlord table ("DDZCardDipaiNode.csb"):
// hidden between games, face down during the deal, face up once the
// landlord is known.

#include "2d/Node.h"

namespace DDZ {

class DDZPokerCard;

class DDZCardDipaiNode : public cocos2d::Node {
public:
    static const int CARD_COUNT = 3;
    static constexpr float CARD_SCALE = 0.5f;

    // Null when initialisation fails.
    static DDZCardDipaiNode* create();
    bool init() override;

    // All three show the back, hold 0x00 and are hidden.
    void reset();
    // All three show the back, hold 0x00 and are visible.
    void showBacks();
    // Card index (0 to 2) is shown; a byte with a card image (0x00 to 0x3D's
    // cards, 0x4E, 0x4F) replaces its image and byte, any other keeps them.
    // An index outside 0 to 2 is logged and ignored.
    void setCard(int index, unsigned char card);

    // Null for an index outside 0 to 2.
    DDZPokerCard* getCard(int index) const;

protected:
    DDZCardDipaiNode();
    ~DDZCardDipaiNode() override = default;

private:
    cocos2d::Node* _root;
    DDZPokerCard* _cards[CARD_COUNT];
};

} // namespace DDZ
