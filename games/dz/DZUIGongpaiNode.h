#pragma once
// The five community cards of the hold'em table: shown at once (a table
// resent mid-hand) or flipped over (the flop, the turn, the river), with the
// frames of the cards in the winning hand and the hand-type picture. The
// scene replaces the whole node at every table reset.
#include "cocos2d.h"
#include "protocol/DZProtocol.h"

class DZUIGongpaiNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "DZGongpaiNode.csb";
    static constexpr int TAG_FIRST_SLOT = 101;
    // How far a card of the winning hand is raised.
    static constexpr float kWinRaise = 20.0f;
    static constexpr float kFlipHalf = 0.2f;

    static DZUIGongpaiNode* create();
    bool init() override;

    void reset();
    void hideCardTypes();
    // Position 0..4; a position or card out of range is logged and ignored.
    void showCard(int position, int card);
    void revealCard(int position, int card);
    // The winning hand: the slot's frame shows and the slot rises.
    void markWinning(int position);
    // The hand-type picture (tags 0..9 under "Node_cardtype").
    void showCardType(int type);

    cocos2d::Node* getSlot(int position) const;
    cocos2d::Sprite* getCard(int position) const;
    cocos2d::Sprite* getFrame(int position) const;
    cocos2d::Node* getCardTypeNode() const { return _cardTypeNode; }

protected:
    DZUIGongpaiNode() = default;

private:
    bool validPosition(int position, const char* what) const;

    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _cardTypeNode = nullptr;
    cocos2d::Node* _cardSlots[DZ_BOARD_CARD_COUNT] = {};
    cocos2d::Sprite* _cardFrames[DZ_BOARD_CARD_COUNT] = {};
    cocos2d::Vec2 _restPositions[DZ_BOARD_CARD_COUNT];
};
