#pragma once
// One hand of five cards shown with its niu type: the five card sprites of
// "NN2HandCardNode2.csb" (tags 101 to 105, visible from the start) and
// "Sprite_result", which takes the image of the hand's niu type.
#include "cocos2d.h"

class NN2HandCardNode2 : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "NN2HandCardNode2.csb";
    static constexpr int kCardCount = 5;
    static constexpr int TAG_FIRST_CARD = 101;

    static NN2HandCardNode2* create();
    bool init() override;

    // As NN2HandCardNode::setCard.
    void setCard(int index, int cardCode);
    // The image of niu type 1 (niu one) to 10 (niuniu), from NN2NiuTypeImages;
    // any other type is logged and leaves the image as it is.
    void setResultType(int niuType);

    cocos2d::Sprite* getCard(int index) const;
    cocos2d::Sprite* getResultSprite() const { return _result; }
    cocos2d::Node* getRoot() const { return _root; }

protected:
    NN2HandCardNode2();
    ~NN2HandCardNode2() override = default;

    cocos2d::Node* _root;
    cocos2d::Sprite* _cards[kCardCount];
    cocos2d::Sprite* _result;
};
