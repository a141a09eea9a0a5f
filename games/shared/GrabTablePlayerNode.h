#pragma once
// One seat of a banker-grab table (seated niuniu, san gong): the layout with
// the texts "Text_id" and "Text_address", the tip sprite "Sprite_result"
// (grab and decline tips that fade, the offline mark that stays) and the
// marker "Node_time", under which the countdown ring turns from green through
// yellow to red while the seat has to decide. It also throws a chip towards
// the seat's bet when the seat bets.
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

class GrabTablePlayerNode : public cocos2d::Node {
public:
    static constexpr const char* kChipFrame = "Public/chip03.png";
    static constexpr float kChipScale = 0.4f;
    static constexpr float kChipFlight = 0.2f;
    static constexpr float kTipFade = 3.0f;

    // Empty texts, tip and ring hidden, a running countdown stopped.
    void reset();
    void setIdText(const std::string& text);
    void setAddressText(const std::string& text);

    // A chip from "Node_time" to the target (in the parent's coordinates),
    // gone when it lands.
    void flyChip(const cocos2d::Vec2& target);

    // A full ring counting the seconds down; a running one restarts. Zero,
    // negative or unreadable seconds show no ring (logged).
    void startCountdown(float seconds);
    void stopCountdown();

    // The tip shows the frame at full opacity and fades out.
    void showTip(const char* frame);
    // The tip shows the frame and stays (the offline mark).
    void showMark(const char* frame);
    void hideTip();

    // --- Reading (the scene, tests) ---
    bool isCountingDown() const;
    CountdownRing* getRing() const { return _ring; }
    cocos2d::Sprite* getTipSprite() const { return _tip; }
    cocos2d::Node* getTimeNode() const { return _timeNode; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::ui::Text* getIdText() const;
    cocos2d::ui::Text* getAddressText() const;

protected:
    GrabTablePlayerNode();
    ~GrabTablePlayerNode() override;

    // Loads the layout, finds its parts, builds the hidden ring; clockSound
    // ticks the last seconds.
    bool initPlayer(const char* layoutFile, const char* clockSound);

private:
    void setText(const char* name, const std::string& text);

    cocos2d::Node* _root;
    cocos2d::Sprite* _tip;
    cocos2d::Node* _timeNode;
    CountdownRing* _ring;
};
