#pragma once
// The small alarm clock beside a landlord seat ("DDZClockNode.csb"): the
// remaining whole seconds, counting down every 0.1 s, hidden at zero.

#include "2d/Layer.h"

namespace cocos2d {
namespace ui {
class Text;
}
} // namespace cocos2d

namespace DDZ {

class DDZClockNode : public cocos2d::Layer {
public:
    static constexpr float TICK_INTERVAL = 0.1f;

    // Hidden, time 0; null when initialisation fails.
    static DDZClockNode* create();
    bool init() override;

    // Visible, time = seconds, its whole seconds shown at once, ticking.
    void start(float seconds);
    // Hidden, ticking stopped.
    void stop();
    // "Text_time" = the number with "%02d".
    void setTimeText(int seconds);

    float getTime() const { return _time; }
    // The remaining time only (the text and the ticking stay as they are).
    void setTime(float seconds) { _time = seconds; }
    bool isTicking() const;
    cocos2d::ui::Text* getTimeText() const { return _timeText; }

protected:
    DDZClockNode();
    ~DDZClockNode() override;

private:
    void tick(float dt);

    cocos2d::Node* _root;
    cocos2d::ui::Text* _timeText;
    float _time;
};

} // namespace DDZ
