#pragma once
// One seat of the hold'em table: the player's name and place, the two hole
// cards with their winning-hand frames, the action tips, the fold mask, the
// offline mark, the winner mark, the chip that flies to the bet, and the
// turn's countdown ring with its clock. It holds no game data: the scene
// hands it cards and amounts from the records.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class CountdownRing;

class DZUIPlayerNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "DZPlayerNode.csb";
    static constexpr const char* kClockSound = "Sound/dz_sh/dz_effect_clock.mp3";
    // Tips the scene asks for besides the action codes 0 to 5.
    static constexpr int TIP_OFFLINE = 6;
    static constexpr int TIP_ONLINE = 7;
    static constexpr int TIP_CLEAR = 8;
    static constexpr float kTipFade = 3.0f;
    static constexpr float kThrowTime = 0.5f;
    static constexpr float kChipFlightTime = 0.2f;

    static DZUIPlayerNode* create();
    bool init() override;

    // Mask, cards (backs, hidden), frames, winner mark and countdown hidden;
    // the tips and the offline mark stay as they are.
    void reset();
    void setIdText(const std::string& text);
    void setAddressText(const std::string& text);
    // 0..5 an action (0 folds: mask, tip, cards hidden), 6 offline, 7 online,
    // 8 clears the tips. An offline seat keeps its mark unless it folds.
    void setActionTip(int code);
    // Nothing while the fold tip is up; index 0 the left card, any other the right.
    void showHoleCard(int index, int card);
    void hideHoleCards();
    // Two backs fly from the hole cards to target (in the parent's space) and shrink away.
    void throwCards(const cocos2d::Vec2& target);
    // A chip flies from the countdown's place to target (in the parent's space).
    void flyChip(cocos2d::Vec2 target);
    // The turn ring (the shared poker countdown) with its clock in the last
    // five seconds; a time that is not positive shows nothing.
    void startCountdown(float seconds);
    void stopCountdown();

    cocos2d::Sprite* getLeftCard() const { return _leftCard; }
    cocos2d::Sprite* getRightCard() const { return _rightCard; }
    cocos2d::Sprite* getLeftFrame() const { return _leftFrame; }
    cocos2d::Sprite* getRightFrame() const { return _rightFrame; }
    cocos2d::Sprite* getWinMark() const { return _winMark; }
    CountdownRing* getCountdown() const { return _countdown; }
    cocos2d::Node* getTimeNode() const { return _timeNode; }
    // The named child of the root or of its "Node_result" (tips, mask, texts).
    cocos2d::Node* findPart(const std::string& name) const;
    bool isPartVisible(const std::string& name) const;

protected:
    DZUIPlayerNode() = default;

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _cardNode = nullptr;
    cocos2d::Sprite* _leftCard = nullptr;
    cocos2d::Sprite* _rightCard = nullptr;
    cocos2d::Sprite* _leftFrame = nullptr;
    cocos2d::Sprite* _rightFrame = nullptr;
    cocos2d::Sprite* _winMark = nullptr;
    cocos2d::Node* _timeNode = nullptr;
    CountdownRing* _countdown = nullptr;
};
