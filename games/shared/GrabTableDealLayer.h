#pragma once
// The deal of a banker-grab table (seated niuniu, san gong): the scene queues
// the card sprites of the hands in dealing order; deal() sends a card back
// from the origin to each of them in turn, one every 0.14 s, and shows the
// real card when its back arrives.
#include <string>

#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "base/Vector.h"
#include "math/Vec2.h"

class GrabTableDealLayer : public cocos2d::Layer {
public:
    static constexpr const char* kCardArrivedEvent = "CUSTOM_EVENT_OUTCARD_END";
    // Card n (from 1) leaves after (n - 1) x kGap + n x kStep and flies kFlight.
    static constexpr float kGap = 0.04f;
    static constexpr float kStep = 0.1f;
    static constexpr float kFlight = 0.04f;

    virtual cocos2d::Vec2 getOriginPosition() const;
    virtual void setOriginPosition(float x, float y);

    // Appends a card sprite of a hand (shown when its back arrives).
    void queueCard(cocos2d::Sprite* card);
    size_t getQueueSize() const { return _queue.size(); }
    // Animates the queue and empties it; an empty queue does nothing.
    void deal();
    // Removes the backs still flying (a table reset during a deal).
    void clear();

    // The steps of one card's flight.
    void onCardShown(cocos2d::Node* node);
    void onCardArrived(cocos2d::Node* node);

protected:
    GrabTableDealLayer() = default;
    ~GrabTableDealLayer() override = default;

    bool initDeal(const char* cardSound);

private:
    cocos2d::Vec2 _origin;
    cocos2d::Vector<cocos2d::Sprite*> _queue;
    std::string _cardSound;
};
