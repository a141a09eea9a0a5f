#pragma once
// A seat of the zha jin hua table: the player's name and place, the tip of
// the last action (fading), the mask of a seat that is out, the offline mark
// and the countdown ring of the seat's turn with its clock ticks.
#include <string>

#include "2d/Node.h"
#include "games/shared/CountdownRing.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
namespace ui {
class Text;
}
} // namespace cocos2d

// The tip images of a seat, by the action code of JHUIPlayerNode::showAction.
constexpr int JH_PROMPT_IMAGE_COUNT = 5;
constexpr const char* JHPromptImageTable[JH_PROMPT_IMAGE_COUNT] = {
    "DZPoke/dezhou_tsqipai.png",    // gave up
    "DZPoke/dezhou_tsgenzhu.png",   // followed
    "DZPoke/dezhou_tsjiazhu.png",   // added
    "Jinhua/jinhua_tskanpai.png",   // looked
    "DZPoke/dezhou_tsdiaoxian.png", // offline
};

class JHUIPlayerNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "JinhuaPlayerNode.csb";
    static constexpr const char* kChipFrame = "Public/chip03.png";
    static constexpr const char* kClockSound = "Sound/Jinhua/jinhua_Clock.mp3";
    static constexpr float kTipFade = 3.0f;
    static constexpr float kChipFlight = 0.2f;

    enum { TIP_GIVE_UP = 0, TIP_FOLLOW = 1, TIP_ADD = 2, TIP_LOOKED = 3, TIP_OFFLINE = 4, TIP_HIDE = 5 };

    static JHUIPlayerNode* create();
    bool init() override;

    // Name and place empty; tip, mask and ring hidden; the countdown stopped.
    void reset();
    void setIdText(std::string text);
    void setAddressText(std::string text);
    // The tip takes the frame at full opacity and fades out.
    void showTip(std::string frame);
    // 5 hides the tip; 4 shows the offline mark, which stays; 0 to 3 show
    // their tip (0 also the mask). Another code only shows the tip as it is.
    void showAction(int code);
    void setMaskVisible(bool visible);
    // A chip flies from the ring's place to target (in the parent's space).
    void flyChip(const cocos2d::Vec2& target);

    // The turn's ring, ticking the clock at 5 to 0 seconds left. A time that
    // is not above 0 shows no ring.
    void startCountdown(float seconds);
    void stopCountdown();
    bool isCountingDown() const;

    cocos2d::Sprite* getTip() const { return _tip; }
    cocos2d::Sprite* getMask() const { return _mask; }
    CountdownRing* getRing() const { return _ring; }
    cocos2d::ui::Text* getIdText() const;
    cocos2d::ui::Text* getAddressText() const;

protected:
    JHUIPlayerNode();
    ~JHUIPlayerNode() override;

    cocos2d::Node* _layout;
    cocos2d::Sprite* _tip;
    cocos2d::Sprite* _mask;
    cocos2d::Node* _timeNode;
    CountdownRing* _ring;
};
