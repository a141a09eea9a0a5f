#pragma once
// The dealing of a round's hands: each queued card sprite in turn gets a
// card back that flies from the origin onto it; when the back lands it goes
// away and the card sprite shows its face. One card leaves every 0.12 s and
// takes 0.1 s, with a sound as it sets off, so 25 cards take 3.0 s. Each
// landing dispatches the custom event "CUSTOM_EVENT_OUTCARD_END".
//
// The queued cards must be hidden beforehand (NN2HandCardNode::hideCards);
// the layer only reveals them. Flying backs land on their card wherever the
// card's hand stands.
#include <vector>

#include "cocos2d.h"

class NN2UIOutCardLayer : public cocos2d::Layer {
public:
    static constexpr const char* kCardEndEvent = "CUSTOM_EVENT_OUTCARD_END";
    static constexpr float kCardInterval = 0.1f;
    static constexpr float kCardGap = 0.02f;
    static constexpr float kFlightTime = 0.1f;

    static NN2UIOutCardLayer* create();
    bool init() override;

    virtual cocos2d::Vec2 getOriginPosition() const;
    virtual void setOriginPosition(float x, float y);

    // Queues a card sprite (not owned; it must outlive the dealing).
    void addCard(cocos2d::Node* card);
    // Starts the flights of the queued cards in order and empties the queue.
    void dealCards();
    // Stops the flights under way and the reveals still to come (the cards
    // stay as they are). A new round calls it.
    void cancelDealing();

    // Targets of the flights' call-back actions.
    void onCardShown(cocos2d::Node* flyingCard);
    void onCardArrived(cocos2d::Node* flyingCard);
    void showNode(cocos2d::Node* card);

    size_t getQueuedCount() const { return _queue.size(); }

protected:
    NN2UIOutCardLayer();
    ~NN2UIOutCardLayer() override;

    cocos2d::Vec2 _origin;
    std::vector<cocos2d::Node*> _queue;
    // Cards whose reveal is still to come; retained until it runs or is cancelled.
    std::vector<cocos2d::Node*> _revealing;
};
