#pragma once
// The landlord table: the one screen of the landlord game, from the loading
// scene until the player leaves for the hall. It owns the game delegate,
// lays the table out from "DDZGameScene.csb", places the table nodes on the
// layout's markers and turns each delegate callback into changes of those
// nodes, texts, sounds and animations. It decides nothing about the game:
// every card, turn and result comes from the server through the delegate;
// the scene shows them and forwards the player's choices.
//
// Every seat here is a view seat: 0 is the player's own, 1 and 2 the others
// (seat 1 sits on the left of the table, seat 2 on the right).
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/ddz/IDDZSceneCallback.h"
#include "games/shared/TableFrame.h"
#include "ui/CocosGUI.h"

class UINotice;

namespace DDZ {

class DDZAutoNode;
class DDZCardDipaiNode;
class DDZCardOutList;
class DDZClockNode;
class DDZGameDelegate;
class DDZHandCardNode;
class DDZOperatorNode;
class DDZPlayerNode;
class DDZUIResultLayer;

// The voice of each call, double and pass, by the prompt number the scene
// uses: 0 to 3 the call points, 4 + doubled, 7 a pass.
static const char* const DDZCallSoundTable[8] = {
    "dizhu/bujiao.mp3",
    "dizhu/1fen.mp3",
    "dizhu/2fen.mp3",
    "dizhu/3fen.mp3",
    "dizhu/bujiabei.mp3",
    "dizhu/jiabei.mp3",
    "dizhu/pass.mp3",
    "dizhu/pass.mp3",
};

// The prompt image at a seat by the same numbers; 8 is the offline prompt
// of the seat view.
static const char* const DDZPromptImageTable[9] = {
    "Dizhu/dizhu_ts_bujiao.png",
    "Dizhu/dizhu_ts_1fen.png",
    "Dizhu/dizhu_ts_2fen.png",
    "Dizhu/dizhu_ts_3fen.png",
    "Dizhu/dizhu_ts_bujiabei.png",
    "Dizhu/dizhu_ts_jiabei.png",
    "Dizhu/dizhu_ts_buchu.png",
    "Dizhu/dizhu_ts_buyao.png",
    "Public/tsdiaoxian.png",
};

class DDZGameScene : public TableFrame, public IDDZSceneCallback {
public:
    static constexpr const char* kLayoutFile = "DDZGameScene.csb";

    // Prompt numbers of the tables above.
    enum Prompt { PROMPT_NO_CALL = 0, PROMPT_NOT_DOUBLED = 4, PROMPT_DOUBLED = 5, PROMPT_PASS = 7, PROMPT_COUNT = 9 };

    // Tags and z-orders.
    static constexpr int TAG_SORT_BUTTON = 101;
    static constexpr int TAG_HOSTING_BUTTON = 102;
    static constexpr int TAG_TIP = 321;
    static constexpr int ACTION_TAG_BOTTOM_BACKS = 123;
    static constexpr int Z_HOSTING_BUTTON = 101;
    static constexpr int Z_HOSTING_OVERLAY = 102;
    static constexpr int Z_RESULT = 1000;
    static constexpr int Z_MENU = 2000;

    static constexpr float kClockInterval = 0.1f;
    static constexpr float kBottomBacksDelay = 4.0f;
    static constexpr float kResultDelay = 0.1f;

    static constexpr const char* kTipCalling = "Dizhu/dizhu_ts_jiaofen.png";
    static constexpr const char* kTipDoubling = "Dizhu/dizhu_ts_xiazhu.png";
    static constexpr const char* kTipBadPlay = "Dizhu/dizhu_ts_feifachupai.png";
    static constexpr const char* kHostingNormal = "Dizhu/dizhu_btn_tuoguan_01.png";
    static constexpr const char* kHostingPressed = "Dizhu/dizhu_btn_tuoguan_02.png";
    static constexpr const char* kClickSound = "dizhu/click.mp3";

    // Null (the scene deleted) when init fails.
    static DDZGameScene* create();
    bool init() override;

    void onEnter() override;
    float heartbeatPeriod() const override;

    // --- IDDZSceneCallback ------------------------------------------------------
    void onEnterRoom() override;
    void onTableReset() override;
    void onTableSnapshot() override;
    void onGameStart() override;
    void onDeal() override;
    void onStageNotice() override;
    void onCallPrompt(unsigned char seat, float seconds) override;
    void onCalled(unsigned char seat, float amount) override;
    void onDoublePrompt(unsigned char seat, float seconds) override;
    void onDoubled(unsigned char seat, bool doubled) override;
    void onLandlordChosen() override;
    void onHostingChanged(unsigned char seat) override;
    void onHostButtonsChanged() override;
    void onTurn(int seat, float seconds) override;
    void onPlayed(int seat, const std::vector<unsigned char>& cards) override;
    void onPlayRejected(int code) override;
    void onGameOver(unsigned char winner, bool spring, bool antiSpring) override;
    void onHandsRevealed() override;
    void onOwnHand() override;
    void onSettlement(const std::vector<bool>& landlords, const std::vector<int>& playerNumbers,
        const std::vector<bool>& wins, const std::vector<bool>& doubled, const std::vector<float>& coins,
        const DDZSettleTotals* totals) override;
    void showNotice(std::string text, int passes) override;
    void onPlayerOffline(unsigned char seat) override;
    void onPlayerOnline(unsigned char seat) override;
    void onSpareEvent() override;
    void showMessage(std::string text) override;
    void showLeaveMessage(std::string text) override;
    void selectCards(unsigned char seat, const std::vector<unsigned char>& cards) override;
    void showHand(unsigned char seat, const std::vector<unsigned char>& cards) override;

    // --- The player's input ------------------------------------------------------
    // "Button_sort" (101) and the hosting button (102), on touch-ended.
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    // The own board's drag selection ended: the delegate refines it.
    void onSelectionDone(DDZHandCardNode* board);
    // The right mouse button or the play button: plays the raised cards when
    // it is the player's turn, the panel stands still, no box covers the
    // table and the cards make a legal play; an illegal one shows a tip.
    void playSelectedCards();
    // True while a message box, the confirm box, the notice board, the busy
    // overlay or a result box covers the table.
    bool isModalOpen();

    // --- Effects -----------------------------------------------------------------------
    void playCallSound(int index);
    void showPrompt(int seat, int index);
    void showFirstCard(int seat, unsigned char card);
    void playCardTypeSound(int type, int value);
    void playCardTypeAnimation(int seat, int type);
    void showCardWarning(int seat, int count);
    void playSpringAnimation();
    void playAntiSpringAnimation();
    // The end step of every temporary sprite; the shared removeNode.
    static void removeNode(cocos2d::Node* node);
    // The result box's delayed appearance.
    static void showNode(cocos2d::Node* node);
    // The sound of a play, "" for a type without one.
    static std::string cardTypeSoundName(int type, int value);

    // --- Reading (tests) -----------------------------------------------------------------
    DDZGameDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    DDZPlayerNode* getPlayerNode(int seat) const;
    DDZHandCardNode* getHandBoard(int seat) const;
    DDZCardOutList* getOutList(int seat) const;
    DDZClockNode* getClock(int seat) const;
    DDZCardDipaiNode* getBottomCards() const { return _bottomCards; }
    DDZOperatorNode* getOperatorNode() const { return _operator; }
    DDZAutoNode* getHostingOverlay() const { return _hostingOverlay; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::ui::Text* getRoomTitle() const { return _roomTitle; }
    cocos2d::ui::Text* getBaseText() const { return _baseText; }
    cocos2d::ui::Text* getCallText() const { return _callText; }
    cocos2d::ui::Text* getMultipleText() const { return _multipleText; }
    cocos2d::ui::Text* getGoldText() const { return _goldText; }
    cocos2d::ui::Button* getSortButton() const { return _sortButton; }
    cocos2d::ui::Button* getHostingButton() const { return _hostingButton; }
    // The tip image, null when none is shown.
    cocos2d::Sprite* getTip();
    // The marker's position relative to "Node_pos"; false when it is missing.
    bool markerPosition(const std::string& name, cocos2d::Vec2* position) const;

protected:
    DDZGameScene();
    ~DDZGameScene() override;

    void initUI();
    void resetTable();
    // Leaving sends 102, then 8.
    void sendLeaveRequests() override;
    // From the start of a hand to its end the exit question says that the
    // server plays the hand on for the player.
    bool isHandInProgress() const override;
    // Slides the operation panel in or out; a wish made during a slide is
    // applied when the slide ends.
    void slidePanel(bool visible);
    void retryPanelSlide(float dt);
    // The panel out of view at once, forgetting any wish and any slide.
    void hidePanel();

    // Places a node on the marker (formatted with seat when it holds %d) and
    // adds it to the scene.
    void placeAt(cocos2d::Node* node, const char* marker, int seat, int zOrder = 0);
    std::string markerName(const char* marker, int seat) const;
    void showTip(const char* frame);
    void removeTip();
    void startSeatTimers(int seat, float seconds);
    void stopSeatTimers(int seat);
    void setRoomTitle();
    // "Text_beishu": the own hand's multiple (DDZGameDelegate::getShownMultiple).
    void showMultiple();
    static void setNumberText(cocos2d::ui::Text* text, const std::string& value);
    static void setIntText(cocos2d::ui::Text* text, int value);
    bool validSeat(int seat, const char* what) const;
    cocos2d::Sprite* addEffectSprite(const char* marker, int seat, const char* frame);

    // The frame owns it.
    DDZGameDelegate* _delegate;
    cocos2d::Node* _root;
    DDZPlayerNode* _players[3];
    DDZHandCardNode* _boards[3];
    DDZCardOutList* _outLists[3];
    DDZClockNode* _clocks[3];
    DDZCardDipaiNode* _bottomCards;
    DDZOperatorNode* _operator;
    DDZAutoNode* _hostingOverlay;
    UINotice* _notice;
    cocos2d::Node* _markers;
    cocos2d::ui::Text* _roomTitle;
    cocos2d::ui::Text* _baseText;
    cocos2d::ui::Text* _callText;
    cocos2d::ui::Text* _multipleText;
    cocos2d::ui::Text* _goldText;
    cocos2d::ui::Button* _sortButton;
    cocos2d::ui::Button* _hostingButton;
    bool _panelWanted;
};

} // namespace DDZ
