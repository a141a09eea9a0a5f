#pragma once
// The Texas hold'em table. It creates its network delegate on entering,
// builds the table from "DZGameScene.csb", connects to the room's server and
// turns the delegate's callbacks into the table's pictures: seats (rotated
// so the own seat sits at the bottom), role flags, bets and the pot, the
// community cards, the deal, the turn countdown, the action buttons and the
// raise panel, the showdown and the result box. Leaving sends requests 8
// and 27 and goes back to the hall.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/dz/IDZUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "ui/CocosGUI.h"

class DZButtonNode;
class DZChipNode;
class DZGameDelegate;
class DZUIGongpaiNode;
class DZUIOutCardLayer;
class DZUIPlayerNode;
class DZUIResultLayer;
class UINotice;

// Role flag pictures: dealer, small blind, big blind.
static const char* const DZRoleFlagImages[3] = {
    "DZPoke/dezhou_zhuang.png",
    "DZPoke/dezhou_xiao.png",
    "DZPoke/dezhou_da.png",
};

// Action sounds by PokerActionCode (fold, check, call, bet, raise, all-in).
static const char* const DZActionSounds[6] = {
    "Sound/dz_sh/dz_effect_giveup.mp3",
    "Sound/dz_sh/dz_effect_pass_btn.mp3",
    "Sound/dz_sh/dz_effect_genzhu.mp3",
    "Sound/dz_sh/dz_effect_chipin.mp3",
    "Sound/dz_sh/dz_effect_add_btn.mp3",
    "Sound/dz_sh/dz_effect_sh_btn.mp3",
};

class DZGameScene : public TableFrame, public IDZUISceneCallback {
public:
    static constexpr const char* kLayoutFile = "DZGameScene.csb";
    static constexpr const char* kMusic = "Sound/dz_sh/dz_music_bg.mp3";
    static constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";
    static constexpr const char* kHandStartSound = "Sound/dz_sh/dz_effect_game_start.mp3";
    static constexpr const char* kChipSound = "Sound/dz_sh/dz_effect_chip.mp3";
    static constexpr const char* kWinSound = "Sound/dz_sh/dz_effect_win.mp3";
    static constexpr const char* kFailSound = "Sound/dz_sh/dz_effect_fail.mp3";

    static constexpr int TAG_CONTINUE = 1104;
    static constexpr int TAG_SEAT_ANCHOR = 1301;
    static constexpr int TAG_BET_TEXT = 1401;
    static constexpr int TAG_BET_CHIP = 1501;
    static constexpr int TAG_ROLE_FLAG = 1601;
    // Second role flags (a seat holding two roles): 1610 + view position.
    static constexpr int TAG_SECOND_FLAG = 1610;
    static constexpr float kContinueAfterFold = 3.0f;
    static constexpr float kDealStep = 0.2f;
    static constexpr float kSeatCardLag = 0.3f;

    static DZGameScene* create();
    bool init() override;
    ~DZGameScene() override;

    void onEnter() override;
    float heartbeatPeriod() const override;

    // --- The frame of the table ----------------------------------------------
    void setupTable();
    void resetTable();
    void setGoldText(float gold);
    void setRoomNameText(const std::string& name, float rate);
    void setPotText(float pot);
    void setSeatBetText(int view, float amount);
    void showSeat(int view, int state);
    void setRoleFlag(int seat, int role);
    void onGroupButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- IDZUISceneCallback: the room and the table ----------------------------
    void onRoomInfo() override;
    void onTableInfo() override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onNotice(const std::string& text, int passes) override;
    void showMessage(const std::string& text, bool leave) override;
    // --- The hand, in its order -------------------------------------------------
    void onHandStart() override;
    void playDealAnimation() override;
    void onHoleCards() override;
    void onOwnHoleCards() override;
    void onTurn() override;
    void onPlayerAction() override;
    void refreshPot() override;
    void onBoardCards(int stage) override;
    void onGoldChanged(int seat) override;
    void onShowdown() override;
    void onPlayerWin(int seat) override;
    void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) override;
    void onContinue() override;

    // --- The hand's helpers -----------------------------------------------------
    void showSeatCard(int seat, bool first, int card, float delay);
    void playActionSound(int code);
    // The view position of a seat (0 the own seat at the bottom); -1 when
    // the seat or the own seat is not 0..4.
    int viewOf(int seat) const;

    // --- For the tests ---------------------------------------------------------
    DZGameDelegate* getDelegate() const { return _delegate; }
    DZUIPlayerNode* getPlayerNode(int view) const;
    DZButtonNode* getButtonNode() const { return _buttonNode; }
    DZChipNode* getChipNode() const { return _chipNode; }
    DZUIGongpaiNode* getBoardNode() const { return _boardNode; }
    DZUIOutCardLayer* getOutCardLayer() const { return _outCardLayer; }
    DZUIResultLayer* getResultLayer() const { return _resultLayer; }
    cocos2d::ui::Button* getGroupButton() const { return _groupButton; }
    cocos2d::Node* getChipLayer() const { return _chipLayer; }
    cocos2d::Node* getFlagLayer() const { return _flagLayer; }
    cocos2d::ui::Text* getGoldText() const;
    cocos2d::ui::Text* getRoomNameText() const;
    cocos2d::ui::Text* getPotText() const;
    cocos2d::ui::Text* getBetText(int view) const;
    cocos2d::Node* getBetChip(int view) const;
    cocos2d::ui::ImageView* getRoleFlag(int view) const;
    cocos2d::ui::ImageView* getSecondFlag(int view) const;

protected:
    DZGameScene();
    // Leaving sends 8, then 102.
    void sendLeaveRequests() override;
    // The own seat plays in a hand that has no result yet.
    bool isHandInProgress() const override;

private:
    void placeBoardNode();

    cocos2d::ui::Button* _groupButton;
    DZGameDelegate* _delegate; // the frame owns it
    DZUIOutCardLayer* _outCardLayer;
    DZUIPlayerNode* _playerNodes[5];
    DZUIResultLayer* _resultLayer;
    DZUIGongpaiNode* _boardNode;
    UINotice* _notice;
    cocos2d::Node* _root;
    DZChipNode* _chipNode;
    DZButtonNode* _buttonNode;
    cocos2d::Node* _chipLayer;
    cocos2d::Node* _flagLayer;
};
