#pragma once
// One seat's showhand cards: up to five card sprites (the layout's children
// tagged 101 to 105, card 0 the hole card), the winner's frame and mark,
// the swap animation of the hole card with the newest card, and, for the
// own seat, the peek at the face-down hole card (while the mouse is over it
// or the peek button is held).
#include "2d/Node.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
class EventMouse;
} // namespace cocos2d

class SHGameDelegate;

class SHHandCardNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "SHHandCardNode.csb";
    static constexpr int kFirstCardTag = 101;
    static constexpr int kCardCount = 5;
    static constexpr float kSwapSeconds = 0.3f;

    static SHHandCardNode* create();
    bool init() override;
    void onExit() override;

    void setDelegate(SHGameDelegate* delegate) { _delegate = delegate; }
    void setSeat(int seat) { _seat = seat; }
    int getSeat() const { return _seat; }
    void setOwn(bool own) { _own = own; }
    bool isOwn() const { return _own; }
    void setLive(bool live) { _live = live; }
    bool isLive() const { return _live; }
    bool isAnimating() const { return _animating; }

    // The five cards hidden and face down, the winner's frame and mark
    // hidden, no animation, no hand in play (the own flag stays).
    void clear();
    // Card index (0 to 4) shows the face of the card value (0 the back);
    // its visibility is not changed. A bad index is logged and ignored.
    void setCard(int index, int value);
    // Cards 0 to count - 1 show the folded picture.
    void showFolded(int count);
    // The own hole card face up (show) or face down; only for the own view,
    // while a hand is in play and no swap animation runs.
    void peek(bool show);
    // The hover peek: face up while the cursor is over the hole card.
    void onMouseMove(cocos2d::EventMouse* event);
    // The hole card and card lastIndex change places in 0.3 s.
    void playSwap(int lastIndex);
    // The winner's frame around cardCount cards (2 to 5) and the mark.
    void showWinFrame(int cardCount);

    // Card sprite 0 to 4, null otherwise.
    cocos2d::Sprite* getCard(int index) const;
    cocos2d::Sprite* getWinFrame() const { return _winFrame; }
    cocos2d::Sprite* getWinMark() const { return _winMark; }
    // The card value each sprite shows (0 the back, -1 the folded picture).
    int getShownValue(int index) const;

protected:
    SHHandCardNode();

private:
    void showFace(cocos2d::Sprite* card, int value);
    void onSwapCardLanded(cocos2d::Node* flying, bool toHole);

    cocos2d::Node* _root;
    cocos2d::Sprite* _swapCard;
    cocos2d::Sprite* _holeCard;
    cocos2d::Sprite* _winMark;
    cocos2d::Sprite* _winFrame;
    SHGameDelegate* _delegate;
    int _seat;
    int _swapIndex;
    bool _animating;
    bool _live;
    bool _own;
    int _shown[kCardCount];
};
