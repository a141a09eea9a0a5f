#pragma once
// The showhand table: the one screen of the game, from the loading scene
// until the player leaves for the hall. It owns the game delegate, lays the
// table out from "SHGameScene.csb" (seat views, hand-card views, bet texts
// and chips on the anchors of "Node_chip"), and turns every delegate
// callback into changes of those views. It decides nothing about the game:
// cards, turns, limits and results come from the server; the scene shows
// them and forwards the player's choices.
//
// View positions: seat s sits at (s - own seat) mod 5, view 0 being the
// player at the bottom (SeatLayout).
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/sh/ISHUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "ui/CocosGUI.h"

class SHChipOperatorNode;
class SHGameDelegate;
class SHHandCardNode;
class SHMainOperatorNode;
class SHPlayerInfo;
class SHUIOutCardLayer;
class SHUIPlayerNode;
class SHUIResultLayer;
class UINotice;

class SHGameScene : public TableFrame, public ISHUISceneCallback {
public:
    static constexpr const char* kLayoutFile = "SHGameScene.csb";
    static constexpr int kViews = 5;
    static constexpr int TAG_CONTINUE = 1104;
    static constexpr int TAG_SEAT_ANCHOR = 1301;
    static constexpr int TAG_HAND_ANCHOR = 201;
    static constexpr int TAG_BET_TEXT = 1401;
    static constexpr int TAG_BET_CHIP = 1501;
    static constexpr int TAG_CARD = 101;
    static constexpr float kFoldContinueDelay = 2.0f;
    // Points between the result box and the own seat below it.
    static constexpr float kResultOverSeatGap = 8.0f;
    static constexpr int ACTION_TAG_SWAP_TIMEOUT = 3101;

    // Null when init fails.
    static SHGameScene* create();
    bool init() override;
    void onEnter() override;
    float heartbeatPeriod() const override;

    // --- ISHUISceneCallback: the room and the table ----------------------------
    void onRoomInfo() override;
    void onTableInfo() override;
    void onRestoreHand() override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onNotice(const std::string& text, int passes) override;
    void showMessage(const std::string& text, bool leave) override;
    void onSpareEvent() override;
    // --- The hand, in its order: two cards, then a card and a betting round
    // three times, the swap between ----------------------------------------------
    void onHandStart() override;
    void onOwnCards() override;
    void onTurn() override;
    void onPlayerAction() override;
    void onGoldChanged(int seat) override;
    void refreshPot() override;
    void onNextCard() override;
    void onSwapPhase(float seconds) override;
    void onCardSwapped(int seat, int swapped) override;
    void onOtherCards() override;
    void onPlayerWin(int seat) override;
    void onShowdown() override;
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override;
    void onContinue() override;

    // --- The table ------------------------------------------------------------
    void setupTable();
    void resetTable();
    void setGoldText(float gold);
    void setRoomNameText(const std::string& name, float rate);
    void setPotText(float pot);
    void setBaseBetText(float baseBet);
    void setLimitText(float limit);
    void setSeatBetText(int view, float round, float total);
    void showSeat(int view, int state);
    void playActionSound(int code);
    void showHandType(int type);
    // The swap phase's end: keep (request 32 "0") and no buttons.
    void sendKeepOnTimeout();
    // The dealing order of the hand start for n players and the draw r
    // (0 to n): n - 1 - r - k, taken into 0..n - 1.
    static std::vector<int> dealOrder(int n, int r);

    // --- Buttons ----------------------------------------------------------------
    void onGroupButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onPeekButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Reading (tests) ------------------------------------------------------------
    SHGameDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getChipLayer() const { return _chipLayer; }
    SHUIPlayerNode* getPlayerNode(int view) const;
    SHHandCardNode* getHandCardNode(int view) const;
    SHMainOperatorNode* getOperatorNode() const { return _operatorNode; }
    SHChipOperatorNode* getChipNode() const { return _chipNode; }
    SHUIOutCardLayer* getOutCardLayer() const { return _outCardLayer; }
    SHUIResultLayer* getResultLayer() const { return _resultLayer; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::ui::Button* getGroupButton() const { return _groupButton; }
    cocos2d::ui::Button* getPeekButton() const { return _peekButton; }
    cocos2d::Sprite* getHandTypeSprite() const { return _handTypeSprite; }
    cocos2d::ui::Text* getBetText(int view) const;
    cocos2d::Sprite* getBetChip(int view) const;
    std::string getText(const std::string& name) const;

protected:
    SHGameScene();
    ~SHGameScene() override;
    // Leaving sends 8, then 102.
    void sendLeaveRequests() override;
    // The own seat still plays a hand that has no result yet.
    bool isHandInProgress() const override;

private:
    // The view position of a seat, -1 (logged) for a seat not on the table.
    int viewOf(int seat) const;
    // The seat at view 0..4 and its record; false when the seat is unknown.
    const SHPlayerInfo& seatRecord(int seat) const;
    void setTextIn(cocos2d::Node* parent, const std::string& name, const std::string& text);
    cocos2d::Vec2 betTextPosition(int view) const;
    // The top edge, in window points, of what the player reads at the own
    // seat under the result box: the five card places and the bet figure
    // with its caption.
    float ownSeatTop() const;

    cocos2d::ui::Button* _groupButton;
    SHGameDelegate* _delegate; // the frame owns it
    SHUIOutCardLayer* _outCardLayer;
    SHUIPlayerNode* _playerNodes[kViews];
    SHHandCardNode* _handCardNodes[kViews];
    SHUIResultLayer* _resultLayer;
    UINotice* _notice;
    SHMainOperatorNode* _operatorNode;
    SHChipOperatorNode* _chipNode;
    cocos2d::Node* _root;
    cocos2d::Node* _chipLayer;
    cocos2d::Sprite* _handTypeSprite;
    cocos2d::ui::Button* _peekButton;
};
