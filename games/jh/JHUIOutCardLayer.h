#pragma once
// The deal of the zha jin hua table: one card back per queued card sprite
// flies from the dealer's point to the card, and the card shows as its back
// lands, one after the other.
#include <vector>

#include "2d/Layer.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

class JHUIOutCardLayer : public cocos2d::Layer {
public:
    static constexpr const char* kOutCardSound = "Sound/Jinhua/jinhua_outCard.mp3";
    static constexpr const char* kDealEndEvent = "CUSTOM_EVENT_OUTCARD_END";
    static constexpr float kFlight = 0.051f;
    static constexpr float kGap = 0.12f;

    static JHUIOutCardLayer* create();
    bool init() override;

    virtual cocos2d::Vec2 getOriginPosition() const { return _origin; }
    virtual void setOriginPosition(float x, float y) { _origin.set(x, y); }

    // The card sprites to deal, in order (not owned: they belong to the hands).
    void enqueue(cocos2d::Sprite* card);
    void clearQueue();
    size_t queuedCount() const { return _queue.size(); }
    // Card n (from 1) shows at n x (kFlight + kGap) seconds; the queue empties.
    void deal();
    // Stops a deal under way: the flying backs go and the cards' pending
    // appearances are cancelled (a new hand must not see the last one's cards
    // pop up).
    void cancelDeal();
    void onCardShown(cocos2d::Node* node);
    void onCardArrived(cocos2d::Node* node);

protected:
    JHUIOutCardLayer();
    ~JHUIOutCardLayer() override;

    cocos2d::Vec2 _origin;
    std::vector<cocos2d::Sprite*> _queue;
    std::vector<cocos2d::Sprite*> _dealt; // cards with a pending appearance
};
