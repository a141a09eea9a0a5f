#pragma once
// The deal of the showhand table: card backs fly one after another from the
// dealer's place to the queued card sprites of the hand-card views; each
// queued card shows as its flying copy arrives.
#include <vector>

#include "2d/Layer.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

class SHUIOutCardLayer : public cocos2d::Layer {
public:
    static constexpr const char* kEndEvent = "CUSTOM_EVENT_OUTCARD_END";
    static constexpr const char* kDealSound = "Sound/dz_sh/dz_effect_btn_click.mp3";
    static constexpr float kFlightSeconds = 0.1f;

    static SHUIOutCardLayer* create();
    bool init() override;

    virtual cocos2d::Vec2 getOriginPosition() const { return _origin; }
    virtual void setOriginPosition(float x, float y) { _origin = cocos2d::Vec2(x, y); }

    // The card joins the queue (held until the deal); null is ignored.
    void queueCard(cocos2d::Sprite* card);
    // Deals the queue in order (card k starts 0.22 k - 0.1 s from now and
    // lands 0.1 s later) and empties it.
    void deal();
    size_t getQueueSize() const { return _queue.size(); }

protected:
    SHUIOutCardLayer() = default;
    ~SHUIOutCardLayer() override;

private:
    void clearQueue();

    cocos2d::Vec2 _origin;
    std::vector<cocos2d::Sprite*> _queue;
};
