#pragma once
// The table of a banker-grab game (seated niuniu, san gong): the one screen
// of the game from the loading scene until the player leaves for the hall.
// Both games play the same round on the same screen and differ in files,
// sounds, the number of cards and how a hand shows its type, so the scene is
// written once here; a game gives its files and sounds (GrabTableLook), its
// nodes and delegate (the create hooks) and the hooks by which its hands
// differ.
//
// The scene stands on the table frame (games/shared/TableFrame.h): the
// delegate, the heartbeat, the waiting dots, Escape and the way out, which
// sends 8, then 102, for both games.
//
// The scene decides nothing: the banker, the cards, the types and the wins
// come from the server through the delegate, which updates its records
// before each callback.
//
// Seats are drawn at view positions (seat - own seat) mod 5, view 0 being the
// player; the widgets of a view are the children of "Node_chip" tagged
// 1101 + v (bet text), 1201 + v (bet marker), 1301 + v (seat), 1401 + v
// (hand), 1501 + v (second hand, seated niuniu only), 1601 + v (where the
// picture of the hand's type stands: beside the cards, not over them).
#include <memory>
#include <string>
#include <vector>

#include "common/SeatLayout.h"
#include "games/shared/GrabTableDealLayer.h"
#include "games/shared/GrabTableDelegate.h"
#include "games/shared/GrabTableHandNode.h"
#include "games/shared/GrabTablePlayerNode.h"
#include "games/shared/GrabTableResultLayer.h"
#include "games/shared/IGrabTableUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"
#include "ui/UIWidget.h"

class UINotice;

namespace cocos2d {
class Sprite;
} // namespace cocos2d

// A game's files, frames and sounds at the table.
struct GrabTableLook {
    const char* name; // in log lines
    int cards;        // cards a seat
    float heartbeatPeriod;
    const char* sceneLayout;
    const char* grabPanelLayout;
    const char* betPanelLayout;
    const char* bankerFrame;
    const char* grabTip;
    const char* declineTip;
    const char* betBanner;
    const char* openBanner;
    const char* music;
    const char* clickSound;
    const char* startSound;
    const char* grabSound;
    const char* declineSound;
    const char* chipSound;
    const char* winSound;
    const char* loseSound;
};

class GrabTableScene : public TableFrame, public IGrabTableUISceneCallback {
public:
    static constexpr int kSeats = SeatLayout::kSeats;

    // Children of "Node_chip", by view position v.
    static constexpr int TAG_BET_TEXT = 1101;
    static constexpr int TAG_BET_MARKER = 1201;
    static constexpr int TAG_SEAT = 1301;
    static constexpr int TAG_HAND = 1401;
    static constexpr int TAG_HAND2 = 1501;
    static constexpr int TAG_HAND_TYPE = 1601;
    // The operation buttons.
    static constexpr int TAG_GRAB = 701;
    static constexpr int TAG_DECLINE = 702;
    static constexpr int TAG_FIRST_BET = 801;
    static constexpr int TAG_OPEN = 888;
    static constexpr int ACTION_TAG_OPEN_DELAY = 889;

    static constexpr int Z_MARK = 5;
    static constexpr int Z_DEAL = 6;
    static constexpr int Z_PANEL = 7;
    static constexpr int Z_RESULT = 100;
    static constexpr int Z_MENU = 1;

    static constexpr float kNoticeX = 280.0f;
    static constexpr float kNoticeY = 610.0f;
    // The open button comes this long after the open phase, per player.
    static constexpr float kOpenDelayPerPlayer = 0.5f;
    static constexpr const char* kOfflineMark = "Public/tsdiaoxian.png";
    static constexpr const char* kRakeWord = "抽水";

    // --- The callbacks of the round -------------------------------------------------
    void onRoomInfo() override;
    void onTableInfo() override;
    void onSeatStatus() override {}
    void onGrabTurn(float seconds, int seat) override;
    void onGrabResult(int seat, bool grabbed) override;
    void onBetPhase(float seconds) override;
    void onSeatBet(int seat) override;
    void onDeal() override;
    void onOpenPhase(float seconds) override;
    void onShowHand(int seat) override;
    void onResult(std::vector<int> seats, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
        std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
        std::vector<int> cardTypes) override;
    // The ready request is sent by whoever continues: the delegate with a
    // result without a result, the result box with its continue button.
    // Sending it here as well would tell the server twice.
    void onContinue() override;
    void onPlayerOffline(int seat) override;
    void onPlayerOnline(int seat) override;
    void onReserved() override {}
    void onSettle() override;
    void onNotice(std::string text, int passes) override;
    void onRestore() override;
    void showMessage(std::string text, bool leave) override;
    void onMyCards() override;

    // --- The engine's side ------------------------------------------------------------
    void onEnter() override;
    float heartbeatPeriod() const override { return _look.heartbeatPeriod; }

    // --- The frame of the table ---------------------------------------------------------
    // Every seat and panel hidden, the hands emptied, the result box emptied.
    virtual void resetView();
    void setBetText(int v, float amount);
    void setGoldText(float amount);
    void setRoomNameText(const std::string& name, float rake);
    // The room's rake rate (0.05) as the whole percent shown ("5"), the
    // fraction cut off; "0" (logged) for a rate outside 0 to 1.
    static std::string rakePercentText(float rate);
    void setBetTitles();
    // The banker bets nothing: its bet marker and text give way to the mark.
    void moveBankerMark(int v);
    void playCardTypeSound(int type);
    void showOpenTip();
    void onOperateButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Reading (tests) -------------------------------------------------------------
    GrabTableDelegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getChipNode() const { return _chip; }
    GrabTablePlayerNode* getPlayerNode(int v) const { return validView(v) ? _players[v] : nullptr; }
    GrabTableHandNode* getHandNode(int v) const { return validView(v) ? _hands[v] : nullptr; }
    GrabTableDealLayer* getDealLayer() const { return _dealLayer; }
    GrabTableResultLayer* getResultLayer() const { return _result; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::Node* getGrabPanel() const { return _grabPanel; }
    cocos2d::Node* getBetPanel() const { return _betPanel; }
    cocos2d::ui::Button* getOpenButton() const { return _openButton; }
    cocos2d::Sprite* getStatusSprite() const { return _status; }
    cocos2d::Sprite* getBankerMark() const { return _bankerMark; }
    cocos2d::ui::Text* getGoldText() const { return _goldText; }
    cocos2d::ui::Text* getRoomNameText() const { return _roomName; }
    cocos2d::ui::Text* betText(int v) const;
    cocos2d::Node* betMarker(int v) const;
    // Bet button i (0 to 4) of the bet panel.
    cocos2d::ui::Button* betButton(int i) const;
    cocos2d::ui::Button* grabButton(bool grab) const;

protected:
    explicit GrabTableScene(const GrabTableLook& look);
    ~GrabTableScene() override;

    // Leaving sends 8, then 102.
    void sendLeaveRequests() override;
    // The own seat plays in a round that has no result yet.
    bool isHandInProgress() const override;

    // --- What the games do their own way ----------------------------------------------
    // The game's delegate, talking to this scene.
    virtual std::unique_ptr<GrabTableDelegate> createDelegate() = 0;
    // The game's nodes (null when one cannot be made: the table goes without).
    virtual GrabTablePlayerNode* createPlayerNode() = 0;
    virtual GrabTableHandNode* createHandNode() = 0;
    virtual GrabTableDealLayer* createDealLayer() = 0;
    virtual GrabTableResultLayer* createResultLayer() = 0;
    // The voice of a hand type; null for none.
    virtual const char* cardTypeSound(int type) const = 0;
    // The second hand node of the view, for a game that has one.
    virtual void addSeatNodes(int /*v*/) {}
    // resetView's part of a seat's hands.
    virtual void resetHands(int v);
    // The seat's card codes into its hand nodes (the cards' visibility stays).
    virtual void takeCards(int v, const GrabTablePlayerInfo& p);
    // A shown hand: its cards face up with the type's picture and sound.
    virtual void showHandType(int v, const GrabTablePlayerInfo& p) = 0;
    // A hand already open when the own cards or a running round arrive.
    virtual void showOpenedType(int v, const GrabTablePlayerInfo& p) = 0;
    // The own hand dealt and not opened yet.
    virtual void showClosedHand(int v);
    virtual void startMusic();

    void initView();
    // Places a node on the "Node_chip" marker with the tag and adds it there.
    void placeOnChip(cocos2d::Node* node, int markerTag);
    // Moves the picture of a hand's type to the view's type marker (the
    // hand's own layout stands when the table has none).
    void placeHandType(GrabTableHandNode* hand, int v);
    void showStatus(const char* frame);
    const GrabTablePlayerInfo& myRecord(const GrabTableRoomInfo& room) const
    {
        return _delegate->getPlayerInfo(room.getMySeat());
    }
    // The seats of the round: 0 to the player count - 1 (never above five).
    static int seatsInPlay(const GrabTableRoomInfo& room);
    int viewOf(int seat, const GrabTableRoomInfo& room) const;
    static bool validView(int v) { return v >= 0 && v < kSeats; }
    static void showNode(cocos2d::Node* node, bool visible);
    static void playEffect(const char* sound);
    static void setNumber(cocos2d::ui::Text* text, const std::string& value);

    const GrabTableLook& _look;
    GrabTableDelegate* _delegate; // the frame owns it
    GrabTableDealLayer* _dealLayer;
    GrabTablePlayerNode* _players[kSeats];
    GrabTableHandNode* _hands[kSeats];
    GrabTableResultLayer* _result;
    UINotice* _notice;
    cocos2d::Node* _root;
    cocos2d::Node* _chip;
    cocos2d::Node* _betPanel;
    cocos2d::Node* _grabPanel;
    cocos2d::ui::Button* _openButton;
    cocos2d::Sprite* _status;
    cocos2d::Sprite* _bankerMark;
    cocos2d::ui::Text* _goldText;
    cocos2d::ui::Text* _roomName;
    // Seats (by view) that gave their grab answer since their turn came: a
    // later "grabbed" for one of them only names it the banker.
    bool _answered[kSeats];

private:
    void bindButton(cocos2d::ui::Button* button);
    // A panel layout, added and placed on the root's marker.
    cocos2d::Node* loadPanel(const char* layout, const char* marker);
};
