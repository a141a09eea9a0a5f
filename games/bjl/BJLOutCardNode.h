#pragma once
// The round's cards of the baccarat table: dealt one by one (player 1,
// banker 1, player 2, banker 2, then the third cards that were drawn), each
// flying face down from the shoe and turning over where it lies, 0.55 s a
// card; then the two hands' points.
//
// "BaccaratOutCardNode.csb": "Node_beginPoint" (the shoe), "Panel_xian"
// with the card sprites tagged 301-303, "Panel_zhuang" with 401-403, and the
// texts "Text_xianpos" and "Text_zhuangpos".
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class BJLOutCardNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "BaccaratOutCardNode.csb";
    static constexpr int kPlayerCardTag = 301;
    static constexpr int kBankerCardTag = 401;
    static constexpr int kCardsPerHand = 3;
    static constexpr int kDealSteps = 6;
    // Seconds from a card's start to its reveal.
    static constexpr float kDropTime = 0.2f;
    static constexpr float kFlyTime = 0.2f;
    static constexpr float kTurnTime = 0.15f;
    static constexpr float kCardTime = kDropTime + kFlyTime + kTurnTime;
    static constexpr int kFlyingCardTag = 900;
    static constexpr const char* kDealSound = "Sound/baccarat/BJL_Deal_Card.mp3";

    static BJLOutCardNode* create();
    bool init() override;

    // Hides the six cards and any card still in flight, empties the points
    // and starts over.
    void reset();
    // The faces of the hands (card codes, at most three a hand used) and
    // their points; nothing is shown yet.
    void setCards(std::vector<int> playerCards, std::vector<int> bankerCards, int playerPoints, int bankerPoints);
    // Deals the next card, or shows the points when every card lies.
    void dealNext();
    // A card's flight ended: its place shows the card and the next one goes.
    void onCardArrived(cocos2d::Node* card);
    void showPoints();
    // Every card at once, no flight and no sound, then the points.
    void showAll();

    // The card sprite of a deal step (0-5), null for another step.
    cocos2d::Sprite* cardOfStep(int step) const;
    int getDealStep() const { return _dealStep; }
    int getPlayerCardCount() const { return _playerCardCount; }
    int getBankerCardCount() const { return _bankerCardCount; }
    const cocos2d::Vec2& getStartPoint() const { return _startPoint; }
    cocos2d::ui::Text* getPlayerPointsText() const { return _playerPointsText; }
    cocos2d::ui::Text* getBankerPointsText() const { return _bankerPointsText; }
    // Cards in flight now.
    int getFlyingCards() const;

protected:
    BJLOutCardNode();
    ~BJLOutCardNode() override = default;

    // Whether the card of a step belongs to a hand of this round.
    bool stepHasCard(int step) const;

    cocos2d::Node* _root;
    cocos2d::Vec2 _startPoint;
    cocos2d::ui::Layout* _playerPanel;
    cocos2d::ui::Layout* _bankerPanel;
    cocos2d::ui::Text* _playerPointsText;
    cocos2d::ui::Text* _bankerPointsText;
    int _playerPoints;
    int _bankerPoints;
    int _dealStep;
    int _playerCardCount;
    int _bankerCardCount;
    bool _playerThirdCard;
    bool _bankerThirdCard;
};
