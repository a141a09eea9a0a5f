#pragma once
// The hundred-player niuniu table: the players of a room bet on four areas
// (tian, di, xuan, huang) against a banker; at the end of a round five
// niuniu hands are dealt, the banker's and one for each area, and each area
// wins or loses against the banker. The scene owns its delegate, lays the
// table out from "NN2GameScene.csb", takes bets by touch with the chosen
// chip, draws everybody's chips, deals and shows the hands and the result,
// and leaves for the hall. It decides nothing that moves coins: a bet is a
// request, and the chip of the player's own bet is drawn only when the
// server accepts it.
//
// Hand h of a result is shown at the place of child 6001 + h of
// "Panel_cardpos": the layout puts hand 0 (the banker's) at the top and
// hand 1 + k above area k, the order in which the back end deals them.
#include <string>

#include "cocos2d.h"
#include "games/nn2/NN2Protocol.h"
#include "games/shared/BankerTableScene.h"
#include "protocol/BankerProtocol.h"
#include "ui/CocosGUI.h"

class ChipCursor;
class NN2BankInfoNode;
class NN2GameDelegate;
class NN2HandCardNode;
class NN2HandCardNode2;
class NN2HistoryCircleNode;
class NN2PlayerListNode;
class NN2ResultLayer;
class NN2RoomInfoNode;
class NN2UIOutCardLayer;

// Chip sprites of chips whose value is not one of the six standard values,
// by chip index; the value is written on them.
static const char* const NN2ChipImages[BANKER_CHIP_KINDS] = {
    "Niuniu2/baibian_touchouma_01.png",
    "Niuniu2/baibian_touchouma_02.png",
    "Niuniu2/baibian_touchouma_03.png",
    "Niuniu2/baibian_touchouma_04.png",
    "Niuniu2/baibian_touchouma_05.png",
    "Niuniu2/baibian_touchouma_06.png",
};

// The chip sprite of each of the six standard chip values (kStandardChipValues).
static const char* const NN2ChipNumberImages[BANKER_CHIP_KINDS] = {
    "Niuniu2/baibian_chouma_xiao_num1.png",
    "Niuniu2/baibian_chouma_xiao_num5.png",
    "Niuniu2/baibian_chouma_xiao_num10.png",
    "Niuniu2/baibian_chouma_xiao_num50.png",
    "Niuniu2/baibian_chouma_xiao_num100.png",
    "Niuniu2/baibian_chouma_xiao_num500.png",
};

// The chip buttons' pictures by chip index; they run backwards.
static const char* const NN2ChipButtonImages[BANKER_CHIP_KINDS] = {
    "Niuniu2/baibian_btn_xschouba_06.png",
    "Niuniu2/baibian_btn_xschouba_05.png",
    "Niuniu2/baibian_btn_xschouba_04.png",
    "Niuniu2/baibian_btn_xschouba_03.png",
    "Niuniu2/baibian_btn_xschouba_02.png",
    "Niuniu2/baibian_btn_xschouba_01.png",
};

// The tips on "Sprite_flag", by tip type 1 to 3: the banker changed, back
// in a running round after a reconnect, betting starts.
static const char* const NN2TipImages[4] = {
    "",
    "Niuniu2/baibian_ts_qiehuanxzj.png",
    "Niuniu2/baibian_ts_duanxiancl.png",
    "Niuniu2/baibian_ts_kaishixz.png",
};

// The image of each niu type of a hand, 1 (niu one) to 10 (niuniu); type 0,
// no niu, is shown by the plain hand node's own result image instead.
static const char* const NN2NiuTypeImages[NN2_MAX_NIU_TYPE + 1] = {
    "",
    "Niuniu2/baibian_xs_niu1.png",
    "Niuniu2/baibian_xs_niu2.png",
    "Niuniu2/baibian_xs_niu3.png",
    "Niuniu2/baibian_xs_niu4.png",
    "Niuniu2/baibian_xs_niu5.png",
    "Niuniu2/baibian_xs_niu6.png",
    "Niuniu2/baibian_xs_niu7.png",
    "Niuniu2/baibian_xs_niu8.png",
    "Niuniu2/baibian_xs_niu9.png",
    "Niuniu2/baibian_xs_niuniu.png",
};

// The phase images of the banker panel: free, betting (both phases), result.
static const char* const NN2StateImageFree = "Niuniu2/baibian_xs_time_02.png";
static const char* const NN2StateImageBetting = "Niuniu2/baibian_xs_time_01.png";
static const char* const NN2StateImageResult = "Niuniu2/baibian_xs_time_03.png";

// The scene's music and the sounds of a round.
static const char* const NN2MusicFile = "Sound/Niuniu2/NN2_Bg.mp3";
static const char* const NN2SoundBetStart = "Sound/Niuniu2/NN2_Game_Start.mp3";
static const char* const NN2SoundChip = "Sound/Niuniu2/NN2_Chip.mp3";
static const char* const NN2SoundClock = "Sound/Niuniu2/NN2_Clock.mp3";
static const char* const NN2SoundCheer = "Sound/Niuniu2/NN2_Chear.mp3";
static const char* const NN2SoundGameOver = "Sound/Niuniu2/NN2_Game_Over.mp3";
static const char* const NN2SoundOutCard = "Sound/Niuniu2/NN2_outCard.mp3";

class NN2GameScene : public BankerTableScene {
public:
    static_assert(NN2_AREA_COUNT <= kMaxAreas, "the shared table keeps at most kMaxAreas areas");
    static constexpr const char* kLayoutFile = "NN2GameScene.csb";

    // No chip chosen; no area under a point.
    static constexpr int NO_CHIP = kNoChip;
    static constexpr int NO_AREA = kNoArea;
    // flashArea's index of the banker highlight.
    static constexpr int BANKER_FLASH = NN2_AREA_COUNT;

    // Tags of the layout.
    static constexpr int TAG_HIGHLIGHT = 3001;
    static constexpr int TAG_BANKER_HIGHLIGHT = 3005;
    static constexpr int TAG_HAND_POS = 6001;
    // The value text on the chip cursor.
    static constexpr int TAG_CURSOR_TEXT = 100;
    // The delayed steps of a round's result, run on the scene.
    static constexpr int ACTION_TAG_RESULT = 4242;

    static constexpr const char* kCursorCharMap = "Niuniu2/choumashangshuzi_16.png";
    // The value on the chip cursor sits at the chip's very centre.
    static constexpr float kCursorTextRaise = 0.0f;

    // Delays, in seconds (the timers: BankerTableScene).
    static constexpr float kCardsDealtDelay = 4.0f;
    static constexpr float kResultDelay = 1.0f;

    // Null (the scene deleted) when init fails.
    CREATE_FUNC(NN2GameScene);

    void onEnter() override;
    void onExit() override;
    float heartbeatPeriod() const override;
    void onMouseMove(cocos2d::Event* event);

    // --- INN2UISceneCallback ----------------------------------------------------
    // (free, betting starts, my accepted bet and the limits: BankerTableScene)
    void onGameState() override;
    void onResult() override;
    void onRoadHistory() override;

    // --- The table's operations ----------------------------------------------------
    void initLayout();
    // A new round: the delegate's round values cleared, the result closed,
    // highlights, texts, chips, tip, chip choice and hands back to empty.
    void resetRound() override;
    void updateMyInfo() override;
    // k 0-5 with its button, or NO_CHIP (button ignored).
    void selectChip(int chipIndex, cocos2d::ui::Button* button) override;
    void addChipSprite(int area, int chipIndex) override;
    void setAreaHighlight(int area, bool on);
    // Areas 0-3, or BANKER_FLASH for the banker: three flashes in 2.5 s.
    void flashArea(int area);
    // The areas a history digit marks as won.
    void flashWinAreas(const std::string& entry);
    void bindButtons();

    // --- The round flow ------------------------------------------------------------
    void onCardsDealt(cocos2d::Node* node);
    void showRoundResult(cocos2d::Node* node);
    void showHands();
    void onChipTick(float dt);

    // --- Reading (tests) -------------------------------------------------------------
    NN2GameDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::ui::Button* getRoomButton() const { return _roomButton; }
    cocos2d::ui::Button* getPlayersButton() const { return _playersButton; }
    cocos2d::Sprite* getHighlight(int area) const;
    cocos2d::ui::Text* getMyIdText() const { return _myIdText; }
    cocos2d::ui::Text* getMyGoldText() const { return _myGoldText; }
    cocos2d::ui::Text* getMyScoreText() const { return _myScoreText; }
    NN2BankInfoNode* getBankInfo() const;
    NN2HistoryCircleNode* getHistory() const { return _history; }
    NN2ResultLayer* getResultLayer() const { return _resultLayer; }
    NN2RoomInfoNode* getRoomInfo() const;
    NN2PlayerListNode* getPlayerList() const;
    NN2UIOutCardLayer* getOutCardLayer() const { return _outCardLayer; }
    NN2HandCardNode* getHandNode(int hand) const;
    NN2HandCardNode2* getNiuHandNode(int hand) const;

protected:
    NN2GameScene();
    ~NN2GameScene() override;

    const BankerRoomInfo* bankerRoom() const override;
    const BankerPlayerInfo* bankerPlayer() const override;
    void sendAreaBet(int area, float value) override;
    float myBet(int area) const override;
    // Whether more may be bet, on the banker panel.
    void showAreaLimits() override;

    // Leaving sends no request; the system cursor comes back first.
    void onLeaving() override;
    // The chips of kind chipIndex on the area not drawn yet, at most one.
    bool drawMissingChip(int area, int chipIndex);
    // The result steps still waiting when a new round starts: the history
    // digit is added and my balance shown, with no popup, flash or sound.
    void finishPendingResult();

    NN2GameDelegate* _delegate;
    NN2UIOutCardLayer* _outCardLayer;
    NN2HistoryCircleNode* _history;
    NN2ResultLayer* _resultLayer;
    NN2HandCardNode* _handNodes[NN2_HAND_COUNT];
    NN2HandCardNode2* _niuHandNodes[NN2_HAND_COUNT];
    cocos2d::Node* _root;
    cocos2d::ui::Layout* _flashLayer;
    cocos2d::ui::Layout* _textLabels;
    cocos2d::ui::Layout* _chipButtonLayer;
    cocos2d::ui::Button* _roomButton;
    cocos2d::ui::Button* _playersButton;
    cocos2d::ui::Text* _myIdText;
    cocos2d::ui::Text* _myGoldText;
    cocos2d::ui::Text* _myScoreText;
    bool _layoutBuilt;
    // A result is being dealt and its popup, digit and flash are still to come.
    bool _resultPending;
};
