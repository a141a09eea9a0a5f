#pragma once
// The zha jin hua table: the one screen of the game, from the loading
// scene until the player leaves for the hall. It owns the game delegate,
// lays the table out from "JinhuaGameScene.csb" with five seat views and
// hands (by view position: 0 the player's own seat at the bottom, then round
// the table), the dealing layer, the operator panel, the compare show, the
// result box, the notice marquee and the corner menu, and turns each
// delegate callback into changes of them. It decides nothing about the
// game: every card, turn and result comes from the server.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/jh/IJHUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "ui/CocosGUI.h"

class JHBipaiShowNode;
class JHGameDelegate;
class JHHandCardNode;
class JHMainOperatorNode;
class JHUIOutCardLayer;
class JHUIPlayerNode;
class JHUIResultLayer;
class UINotice;

class JHGameScene : public TableFrame, public IJHUISceneCallback {
public:
    static constexpr const char* kLayoutFile = "JinhuaGameScene.csb";
    static constexpr const char* kMusic = "Sound/Jinhua/jinhua_bg.mp3";
    static constexpr const char* kClickSound = "Sound/Jinhua/jinhua_btn_click.mp3";

    // Tag bases of the seat widgets (plus the view position).
    static constexpr int TAG_BET_TEXT = 1101;
    static constexpr int TAG_PLACE = 1201;
    static constexpr int TAG_PLAYER_MARKER = 1301;
    static constexpr int TAG_HAND_MARKER = 1401;
    static constexpr int TAG_BANKER_FLAG = 1501;
    static constexpr int TAG_GROUP_BUTTON = 1104;

    static constexpr int Z_OUT_CARDS = 5;
    static constexpr int Z_OPERATOR = 6;
    static constexpr int Z_SHOW = 8;
    static constexpr int Z_NOTICE = 9;
    static constexpr int Z_RESULT = 20;
    static constexpr int Z_MENU = 30;

    static constexpr float kGroupButtonDelay = 3.0f;
    // The own seat's hand is drawn at full size, the others smaller.
    static constexpr float kOtherHandScale = 0.62f;

    static JHGameScene* create();
    bool init() override;

    // The rake rate (0.035) as the room name shows it: "3.5", the percentage
    // to the hundredth without trailing zeros; a rate that is not a finite
    // number between 0 and 1 shows as "0" (logged).
    static std::string rakePercentText(float rate);
    // One pass of the deal at a table of n seats with the banker at seat b:
    // seat (b + j) mod n for j = n down to 1, so the banker first and then
    // downwards; with no banker (-1) the pass runs n - 1 down to 0. A banker
    // outside -1 to n - 1 is logged and taken as seat 0.
    static std::vector<int> dealPass(int n, int banker);

    void onEnter() override;
    float heartbeatPeriod() const override;

    // --- IJHUISceneCallback ---------------------------------------------------
    void onRoomInfo() override;
    void onContinue() override;
    void onTableInfo() override;
    void onSeatStatus() override;
    void onAnteAndDeal() override;
    void onCompare() override;
    void onLooked() override;
    void onTurn() override;
    void onPlayerAction() override;
    void onResult(
        std::vector<int> seats, std::vector<int> userIds, std::vector<bool> flags, std::vector<float> wins) override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onRevealAll() override;
    void onNotice(std::string text, int passes) override;
    void onRestore() override;
    void showMessage(std::string text, bool leave) override;
    void onMyCards() override;

    // --- The frame ---------------------------------------------------------------
    void initView();
    void resetView();
    void setBetText(int view, float shown, float total);
    void setGoldText(float gold);
    void setRoomNameText(std::string name, float rake);
    void setPotText(float pot);
    void showRoomLimits();
    void showStakeTexts();
    // 0 hides the seat and its bet; 1 shows it; 2 shows it masked.
    void setSeatState(int view, int state);
    void onGroupButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void onCompareShown();

    // The view position of a seat from the own seat; -1 when either is not 0 to 4.
    int viewOf(int seat) const;

    // --- Reading (tests) -----------------------------------------------------------
    JHGameDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getChipNode() const { return _chipNode; }
    JHUIPlayerNode* getPlayerNode(int view) const;
    JHHandCardNode* getHandNode(int view) const;
    JHUIOutCardLayer* getOutCardLayer() const { return _outCardLayer; }
    JHMainOperatorNode* getOperatorNode() const { return _operatorNode; }
    JHBipaiShowNode* getShowNode() const { return _showNode; }
    JHUIResultLayer* getResultLayer() const { return _resultLayer; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::ui::Button* getGroupButton() const { return _groupButton; }
    cocos2d::Sprite* getHandTypeSprite() const { return _handTypeSprite; }
    cocos2d::ui::Text* getBetText(int view) const;
    cocos2d::Sprite* getPlaceSprite(int view) const;
    cocos2d::Sprite* getBankerFlag(int view) const;
    cocos2d::ui::Text* getText(const char* name) const;

protected:
    JHGameScene();
    ~JHGameScene() override;

    // The shown stake of a seat (doubled once it has looked) and its bet text.
    void writeBetText(int seat);
    void showHandType(int type);
    void showGroupButtonLater();
    void stopGroupButton();
    void stopSeatCountdown(int seat);
    cocos2d::Vec2 markerPosition(int tagBase, int view) const;
    // Leaving sends 8, then 102.
    void sendLeaveRequests() override;
    // The own seat still plays a hand that has no result yet.
    bool isHandInProgress() const override;
    // The seats taking part in the hand, in seat order.
    std::vector<int> seatsInHand() const;
    void deal();

    cocos2d::ui::Button* _groupButton;
    JHGameDelegate* _delegate; // the frame owns it
    JHUIOutCardLayer* _outCardLayer;
    JHUIPlayerNode* _playerNodes[5];
    JHHandCardNode* _handNodes[5];
    JHUIResultLayer* _resultLayer;
    UINotice* _notice;
    JHMainOperatorNode* _operatorNode;
    JHBipaiShowNode* _showNode;
    cocos2d::ui::Layout* _bankerFlags;
    cocos2d::Sprite* _handTypeSprite;
    cocos2d::Node* _root;
    cocos2d::Node* _chipNode;
};
