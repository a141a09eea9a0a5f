#pragma once
// A seat's three cards on the zha jin hua table, with the marks drawn over
// them: the winner's mark and frame, the gave-up mark and the looked mark.
// It holds no game data; the scene tells it what to show.
#include "2d/Node.h"

namespace cocos2d {
class Sprite;
}

class JHHandCardNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "JinhuaHandCardNode.csb";
    static constexpr int kFirstCardTag = 101;
    static constexpr const char* kGiveUpFace = "Jinhua/jinhua_xs_qipai.png";
    static constexpr const char* kLostFace = "Jinhua/jinhua_xs_lose.png";

    // The face states of setFaceState.
    enum { FACE_GIVEN_UP = 0, FACE_LOST = 1, FACE_BACKS = 2 };

    static JHHandCardNode* create();
    bool init() override;

    // Card sprite 101 + index takes the face of the card (0 is the back); an
    // index other than 0 to 2 is ignored, a card outside the table shows the back.
    void setCard(int index, int card);
    void setCardsVisible(bool visible);
    // Shows or hides the winner's mark and frame; the other marks go.
    void setWinVisible(bool visible);
    void setGiveUpVisible(bool visible);
    void setLookedVisible(bool visible);
    // FACE_GIVEN_UP, FACE_LOST or FACE_BACKS; any other value changes nothing.
    // The cards keep their visibility.
    void setFaceState(int state);

    // Card sprite 0 to 2, null for another index or when the layout lacks it.
    cocos2d::Sprite* getCardSprite(int index) const;
    cocos2d::Sprite* getWinMark() const { return _win; }
    cocos2d::Sprite* getWinFrame() const { return _frame; }
    cocos2d::Sprite* getGiveUpMark() const { return _giveUp; }
    cocos2d::Sprite* getLookedMark() const { return _looked; }
    cocos2d::Node* getLayout() const { return _layout; }

protected:
    JHHandCardNode();
    ~JHHandCardNode() override;

    void setAllFaces(const char* frame);

    cocos2d::Node* _layout;
    cocos2d::Sprite* _cards[3];
    cocos2d::Sprite* _win;
    cocos2d::Sprite* _frame;
    cocos2d::Sprite* _giveUp;
    cocos2d::Sprite* _looked;
};
