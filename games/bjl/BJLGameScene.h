#pragma once
// The baccarat table: the one screen of the baccarat game, from the loading
// scene until the player leaves for the hall. It owns the game's delegate,
// lays the table out from "BaccaratGameScene.csb" with its panels (banker,
// history, road board, room limits, player list, cards, result), lets the
// player pick a chip and bet on one of the seven areas while betting is open,
// draws the chips every player has laid, flashes the winning areas and plays
// the round's sounds.
//
// It decides nothing that moves coins: a bet is a request, and the player's
// own chip is drawn only when the server accepts it (onBetPlaced). Every
// value comes from the delegate's records, read by copy; the scene never
// writes them (clearBets aside, through the delegate).
#include <string>

#include "cocos2d.h"
#include "games/shared/BankerTableScene.h"
#include "ui/CocosGUI.h"

class BJLBankInfoNode;
class BJLGameDelegate;
class BJLHistoryCircleNode;
class BJLLuziNode;
class BJLOutCardNode;
class BJLPlayerListNode;
class BJLResultLayer;
class BJLRoomInfoNode;
class ChipCursor;

// The table chips without a number, by chip index (a value of their own is
// written on them).
static const char* const BJLChipImages[6] = {
    "baccarat/baijia_touchouma_01.png",
    "baccarat/baijia_touchouma_02.png",
    "baccarat/baijia_touchouma_03.png",
    "baccarat/baijia_touchouma_04.png",
    "baccarat/baijia_touchouma_05.png",
    "baccarat/baijia_touchouma_06.png",
};

// The table chips of the standard values 1, 5, 10, 50, 100 and 500.
static const char* const BJLChipNumberImages[6] = {
    "baccarat/baijia_touchouma_num1.png",
    "baccarat/baijia_touchouma_num5.png",
    "baccarat/baijia_touchouma_num10.png",
    "baccarat/baijia_touchouma_num50.png",
    "baccarat/baijia_touchouma_num100.png",
    "baccarat/baijia_touchouma_num500.png",
};

// The chip buttons (and the chip that follows the mouse), by chip index; the
// pictures run backwards.
static const char* const BJLChipButtonImages[6] = {
    "baccarat/baijia_btn_xschouba_06.png",
    "baccarat/baijia_btn_xschouba_05.png",
    "baccarat/baijia_btn_xschouba_04.png",
    "baccarat/baijia_btn_xschouba_03.png",
    "baccarat/baijia_btn_xschouba_02.png",
    "baccarat/baijia_btn_xschouba_01.png",
};

// The tips of "Sprite_flag" by showTip type (1 new banker, 2 back in a
// running round, 3 betting starts); [0] is no tip.
static const char* const BJLTipImages[4] = {
    nullptr,
    "baccarat/baijia_ts_qiehuanxzj.png",
    "baccarat/baijia_ts_duanxiancl.png",
    "baccarat/baijia_ts_kaishixz.png",
};

// The winner's sound by BJLWinner (banker, player, tie).
static const char* const BJLWinnerSounds[3] = {
    "Sound/baccarat/BJL_Banker_Win.mp3",
    "Sound/baccarat/BJL_Xian_Win.mp3",
    "Sound/baccarat/BJL_HeJu.mp3",
};

class BJLGameScene : public BankerTableScene {
public:
    static constexpr const char* kLayoutFile = "BaccaratGameScene.csb";
    static constexpr const char* kCursorCharMap = "Baccarat/choumashangshuzi_16.png";
    static constexpr float kCursorTextRaise = 3.0f;

    static constexpr int kAreas = 7;
    static_assert(kAreas <= kMaxAreas, "the shared table keeps at most kMaxAreas areas");
    static constexpr int kChips = 6;

    // Tags of the layout (the areas' texts and rectangles: BankerTableScene).
    static constexpr int TAG_AREA_LIGHT = 3001;
    static constexpr int TAG_ROAD_BUTTON = 7003;
    // Drawing order of what lies over the table: the popups above the
    // panels, the result above them, the corner menu and the chip that
    // follows the mouse on top (message boxes take 50000 and up).
    static constexpr int Z_PANEL = 0;
    static constexpr int Z_POPUP = 10;
    static constexpr int Z_RESULT = 20;
    static constexpr int Z_MENU = 30;
    static constexpr int Z_CURSOR = 40;
    // The action that waits for the dealing before the round's result.
    static constexpr int ACTION_TAG_RESULT = 7100;

    static constexpr const char* kMusic = "Sound/baccarat/BJL_Bg.mp3";
    static constexpr const char* kStartSound = "Sound/baccarat/BJL_Game_Start.mp3";
    static constexpr const char* kChipSound = "Sound/baccarat/BJL_Chip.mp3";
    static constexpr const char* kClockSound = "Sound/baccarat/BJL_Clock.mp3";
    static constexpr const char* kCheerSound = "Sound/baccarat/BJL_Chear.mp3";
    static constexpr const char* kGameOverSound = "Sound/baccarat/BJL_Game_Over.mp3";

    // Null when init fails.
    CREATE_FUNC(BJLGameScene);

    void onEnter() override;
    float heartbeatPeriod() const override;
    void onMouseMove(cocos2d::EventMouse* event);

    // --- IBJLUISceneCallback ------------------------------------------------------
    // (free, betting starts, my accepted bet and the limits: BankerTableScene)
    void onGameState() override;
    void onResult() override;
    void onRoadHistory() override;

    // --- The table's operations ---------------------------------------------------
    void resetRound() override;
    void updateMyInfo() override;
    // k 0-5 with its button, or kNoChip (button ignored).
    void selectChip(int chipIndex, cocos2d::ui::Button* button) override;
    // On the area's picture, at most kMaxChipSpritesPerArea on one area.
    void addChipSprite(int area, int chipIndex) override;
    void flashArea(int area);
    void flashWinAreas(const std::string& entry);
    void playWinnerSound(int winner);
    void setAreaHighlight(int area, bool on);
    void bindButtons();
    // The end of the dealing: the popup, the lists, the road, the history,
    // the flashing and the sounds.
    void showRoundResult(cocos2d::Node* node);

    // --- Timers ------------------------------------------------------------------------
    void onChipTick(float dt);

    // --- Reading (tests) -----------------------------------------------------------------
    BJLGameDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    BJLBankInfoNode* getBankInfoNode() const;
    BJLHistoryCircleNode* getHistoryNode() const { return _history; }
    BJLLuziNode* getLuziNode() const { return _luzi; }
    BJLOutCardNode* getOutCardNode() const { return _outCard; }
    BJLResultLayer* getResultLayer() const { return _resultLayer; }
    BJLRoomInfoNode* getRoomInfoNode() const;
    BJLPlayerListNode* getPlayerListNode() const;
    cocos2d::Sprite* getAreaLight(int area) const;
    cocos2d::ui::Button* getPanelButton(int tag) const;
    cocos2d::ui::Text* getMyText(const std::string& name) const;
    bool isResultPending() const;

protected:
    BJLGameScene();
    ~BJLGameScene() override;

    const BankerRoomInfo* bankerRoom() const override;
    const BankerPlayerInfo* bankerPlayer() const override;
    void sendAreaBet(int area, float value) override;
    // The road board's button (7003).
    void onPanelButton(int tag) override;
    float myBet(int area) const override;
    // The banker, player and tie areas' remaining limits.
    void showAreaLimits() override;

    void initLayout();
    void placeAt(cocos2d::Node* node, const char* marker, int zOrder);
    // Leaving sends no request; the system cursor comes back first.
    void onLeaving() override;
    // True while a message or confirm box covers the table.
    bool isBoxOpen() const;
    // The round's result steps that change no picture, for a result whose
    // showing a new round cut short.
    void catchUpResult();

    BJLGameDelegate* _delegate; // the frame owns it

    BJLOutCardNode* _outCard;
    BJLHistoryCircleNode* _history;
    BJLResultLayer* _resultLayer;
    BJLLuziNode* _luzi;
    cocos2d::Node* _root;
    cocos2d::ui::Layout* _chipsIn;
    cocos2d::ui::Layout* _flashlight;
    cocos2d::ui::Layout* _chipButtonLayer;
    cocos2d::ui::Layout* _textLabels;
    cocos2d::Sprite* _areaLights[kAreas];
    bool _built;
};
