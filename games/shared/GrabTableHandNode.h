#pragma once
// The cards of one seat at a banker-grab table (seated niuniu, san gong): a
// layout with the card sprites tagged 101, 102, ... (card k at 101 + k) and
// the sprite "Sprite_result", which shows the hand's type. Each game gives
// its own layout and number of cards; the scene decides what shows when.
#include "2d/Node.h"

namespace cocos2d {
class Sprite;
}

class GrabTableHandNode : public cocos2d::Node {
public:
    static constexpr int kFirstCardTag = 101;
    static constexpr int kMaxCards = 5;
    static constexpr const char* kResultName = "Sprite_result";

    // The cards and the type picture hidden.
    void hideCards();
    // Card sprite 101 + index takes the face of the card code (0 the back; a
    // code out of range shows the back, logged). An index out of range is
    // logged and ignored.
    void setCard(int index, int code);
    // The card sprites shown or hidden together.
    void setCardsVisible(bool visible);
    void setResultVisible(bool visible);
    // "Sprite_result" takes the frame; an empty name (a type without a
    // picture) leaves it as it is.
    void setResultFrame(const char* frame);

    int getCardCount() const { return _cardCount; }
    // Null for an index out of range or a card the layout lacks.
    cocos2d::Sprite* getCardSprite(int index) const;
    cocos2d::Sprite* getResultSprite() const { return _result; }
    cocos2d::Node* getRoot() const { return _root; }

protected:
    GrabTableHandNode();
    ~GrabTableHandNode() override = default;

    // Loads the layout and finds cardCount cards (at most kMaxCards); with
    // hideAtStart the cards and the type picture start hidden.
    bool initHand(const char* layoutFile, int cardCount, bool hideAtStart);

private:
    cocos2d::Node* _root;
    cocos2d::Sprite* _cards[kMaxCards];
    cocos2d::Sprite* _result;
    int _cardCount;
};
