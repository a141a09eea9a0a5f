#pragma once
// One hand of five cards as it is dealt, and as it stays when it has no
// niu: the five card sprites of "NN2HandCardNode.csb" (tags 101 to 105,
// card index 0 to 4, left to right) and the layout's fixed result image
// "Sprite_result" (no niu). The card sprites start hidden; the dealing layer
// reveals each as its card lands.
#include "cocos2d.h"

class NN2HandCardNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "NN2HandCardNode.csb";
    static constexpr int kCardCount = 5;
    static constexpr int TAG_FIRST_CARD = 101;

    static NN2HandCardNode* create();
    bool init() override;

    // Hides the five cards and the result image.
    void hideCards();
    // The card of index 0-4 shows the face of the CardFaceImages code (the
    // back, logged, for a code out of range); its visibility is kept. An
    // index out of range is logged and ignored.
    void setCard(int index, int cardCode);
    void setResultVisible(bool visible);

    // Null for an index out of range.
    cocos2d::Sprite* getCard(int index) const;
    cocos2d::Sprite* getResultSprite() const { return _result; }
    cocos2d::Node* getRoot() const { return _root; }

protected:
    NN2HandCardNode();
    ~NN2HandCardNode() override = default;

    cocos2d::Node* _root;
    cocos2d::Sprite* _cards[kCardCount];
    cocos2d::Sprite* _result;
};
