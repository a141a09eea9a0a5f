#pragma once
// One showhand seat: the player's name and place, the action tip (with its
// 3 s fade), the fold mask, the offline mark, the chip thrown to the bet and
// the turn ring with its clock.
#include <string>

#include "2d/Node.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
namespace ui {
class Text;
}
} // namespace cocos2d

class CountdownRing;

class SHUIPlayerNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "SHPlayerNode.csb";
    static constexpr const char* kClockSound = "Sound/dz_sh/dz_effect_clock.mp3";
    static constexpr float kTipFadeSeconds = 3.0f;

    static SHUIPlayerNode* create();
    bool init() override;

    // Texts empty, mask and tip hidden, the ring stopped.
    void reset();
    void setIdText(const std::string& text);
    void setAddressText(const std::string& text);
    // 0 hides the seat; 1 shows it; 2 shows it with the mask and the fold
    // tip; other states change nothing.
    void setState(int state);
    // The tip of an action code (see SHPromptImageTable): 8 hides the tip,
    // 7 shows the offline mark without fading, 0 also shows the mask; codes
    // beyond the table show nothing.
    void showAction(int code);
    // The tip takes the frame, full opacity, and fades out in 3 s.
    void showTip(const std::string& frame);
    // A chip from the ring to the target (in the parent's space).
    void flyChip(const cocos2d::Vec2& target);
    void startCountdown(bool clockSound, float seconds);
    void stopCountdown();

    cocos2d::ui::Text* getIdText() const { return _idText; }
    cocos2d::ui::Text* getAddressText() const { return _addressText; }
    cocos2d::Sprite* getTip() const { return _tip; }
    cocos2d::Sprite* getMask() const { return _mask; }
    CountdownRing* getCountdown() const { return _countdown; }
    // The code of the last tip shown (-1 none).
    int getTipCode() const { return _tipCode; }

protected:
    SHUIPlayerNode();
    ~SHUIPlayerNode() override;

private:
    cocos2d::Node* _root;
    cocos2d::Sprite* _tip;
    cocos2d::Sprite* _mask;
    cocos2d::Node* _clockNode;
    CountdownRing* _countdown;
    cocos2d::ui::Text* _idText;
    cocos2d::ui::Text* _addressText;
    int _tipCode;
};
