#pragma once
// The table of a banker-grab game (seated niuniu, san gong): the one screen
// of the game from the loading scene until the player leaves for the hall.
// Both games play the same round on the same screen and differ in files,
// sounds, the number of cards and how a hand shows its type, so the scene is
// written once here, as a template over the game:
//
//   struct Game {
//       using Callback;     // the game's scene callback interface
//       using Delegate;     // getRoomInfo, getPlayerInfo, disconnectForLeave,
//                           // static sendGrabBanker, sendBet, sendOpenCards
//       using PlayerInfo;   // a seat record with int cards[kCards]
//       using RoomInfo;
//       using PlayerNode, HandNode, DealLayer;  // the table nodes (static create())
//       using ResultLayer;  // the result box (static create(), setCallback(Callback*))
//       static constexpr int kCards;
//       static constexpr float kHeartbeatPeriod;
//       static constexpr const char* kSceneLayout, kGrabPanelLayout, kBetPanelLayout,
//           kBankerFrame, kGrabTip, kDeclineTip, kBetBanner, kOpenBanner, kMusic,
//           kClickSound, kStartSound, kGrabSound, kDeclineSound, kChipSound,
//           kWinSound, kLoseSound;
//       static const char* cardTypeSound(int type);   // null: none
//   };
//
// The scene stands on the table frame (games/shared/TableFrame.h): the
// delegate, the heartbeat, the waiting dots, Escape and the way out, which
// sends 8, then 102, for both games.
//
// The game's scene derives from GrabTableScene<Game> and gives the hooks by
// which its hands differ. The scene decides nothing: the banker, the cards,
// the types and the wins come from the server through the delegate, which
// updates its records before each callback; every callback reads copies.
//
// Seats are drawn at view positions (seat - own seat) mod 5, view 0 being the
// player; the widgets of a view are the children of "Node_chip" tagged
// 1101 + v (bet text), 1201 + v (bet marker), 1301 + v (seat), 1401 + v
// (hand), 1501 + v (second hand, seated niuniu only).
#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/Money.h"
#include "common/AudioManager.h"
#include "games/shared/GrabTableProtocol.h"
#include "common/PlatformInfo.h"
#include "common/SeatLayout.h"
#include "common/TextTable.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"
#include "games/shared/TableFrame.h"
#include "net/GameConnection.h"
#include "ui/CocosGUI.h"

template <class Game>
class GrabTableScene : public TableFrame, public Game::Callback {
public:
    using Delegate = typename Game::Delegate;
    using PlayerInfo = typename Game::PlayerInfo;
    using RoomInfo = typename Game::RoomInfo;
    using PlayerNode = typename Game::PlayerNode;
    using HandNode = typename Game::HandNode;
    using DealLayer = typename Game::DealLayer;
    using ResultLayer = typename Game::ResultLayer;

    static constexpr int kSeats = SeatLayout::kSeats;
    static constexpr int kCards = Game::kCards;

    // Children of "Node_chip", by view position v.
    static constexpr int TAG_BET_TEXT = 1101;
    static constexpr int TAG_BET_MARKER = 1201;
    static constexpr int TAG_SEAT = 1301;
    static constexpr int TAG_HAND = 1401;
    static constexpr int TAG_HAND2 = 1501;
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
    void onRoomInfo() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        resetView();
        showWaiting();
        if (_players[0]) {
            _players[0]->setIdText(room.getMyUserId());
        }
        setGoldText(room.getMyGold());
        setRoomNameText(room.getRoomName(), room.getRakeRate());
        sendNoticeRequest();
    }

    void onTableInfo() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        startHeartbeat();
        stopWaiting();
        for (int seat = 0; seat < seatsInPlay(room); ++seat) {
            const int v = viewOf(seat, room);
            if (v < 0) {
                continue;
            }
            const PlayerInfo p = _delegate->getPlayerInfo(seat);
            showNode(betText(v), true);
            showNode(betMarker(v), true);
            if (_players[v]) {
                _players[v]->setIdText(p.getNickName());
                _players[v]->setVisible(true);
                _players[v]->setAddressText(p.getAddress());
            }
            setBetText(v, p.getRoundBet());
        }
        setGoldText(myRecord(room).getGold());
        playEffect(Game::kStartSound);
    }

    void onSeatStatus() override {}

    void onGrabTurn(float seconds, int seat) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int v = viewOf(seat, room);
        if (v < 0) {
            return;
        }
        if (_players[v]) {
            _players[v]->startCountdown(seconds);
        }
        if (seat == room.getMySeat()) {
            showNode(_grabPanel, true);
        }
    }

    void onGrabResult(int seat, bool grabbed) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int v = viewOf(seat, room);
        if (v < 0) {
            return;
        }
        if (_players[v]) {
            _players[v]->stopCountdown();
        }
        if (seat == room.getMySeat()) {
            showNode(_grabPanel, false);
        }
        if (grabbed) {
            playEffect(Game::kGrabSound);
            if (_players[v]) {
                _players[v]->showTip(Game::kGrabTip);
            }
            moveBankerMark(v);
        } else {
            playEffect(Game::kDeclineSound);
            if (_players[v]) {
                _players[v]->showTip(Game::kDeclineTip);
            }
        }
    }

    void onBetPhase(float seconds) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        if (myRecord(room).isStillToBet()) {
            setBetTitles();
            showNode(_betPanel, true);
        }
        for (int seat = 0; seat < seatsInPlay(room); ++seat) {
            const int v = viewOf(seat, room);
            if (v >= 0 && _players[v] && _delegate->getPlayerInfo(seat).isStillToBet()) {
                _players[v]->startCountdown(seconds);
            }
        }
        showStatus(Game::kBetBanner);
    }

    void onSeatBet(int seat) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int v = viewOf(seat, room);
        if (v < 0) {
            return;
        }
        const PlayerInfo p = _delegate->getPlayerInfo(seat);
        if (_players[v]) {
            _players[v]->stopCountdown();
        }
        playEffect(Game::kChipSound);
        if (_players[v] && betText(v)) {
            _players[v]->flyChip(betText(v)->getPosition());
        }
        setBetText(v, p.getRoundBet());
        if (seat == room.getMySeat()) {
            setGoldText(p.getGold());
            showNode(_betPanel, false);
        }
    }

    void onDeal() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        showNode(_status, false);
        const int count = seatsInPlay(room);
        if (count <= 0) {
            // Each round of the deal goes round the seats modulo the count.
            cocos2d::log("%s: a deal without players; nothing dealt", Game::kName);
            return;
        }
        const int banker = room.getBankerSeat();
        for (int k = 0; k < kCards; ++k) {
            for (int j = count - 1; j >= 0; --j) {
                const int seat = (banker + 1 + j + count) % count;
                const int v = viewOf(seat, room);
                if (v < 0 || !_hands[v]) {
                    continue;
                }
                _hands[v]->setCard(k, _delegate->getPlayerInfo(seat).cards[k]);
                if (_dealLayer) {
                    _dealLayer->queueCard(_hands[v]->getCardSprite(k));
                }
            }
        }
        if (_dealLayer) {
            _dealLayer->deal();
        }
    }

    void onOpenPhase(float seconds) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int count = seatsInPlay(room);
        for (int seat = 0; seat < count; ++seat) {
            const int v = viewOf(seat, room);
            if (v >= 0 && _players[v] && !_delegate->getPlayerInfo(seat).isOpened()) {
                _players[v]->startCountdown(seconds);
            }
        }
        if (_openButton && !myRecord(room).isOpened()) {
            _openButton->stopActionByTag(ACTION_TAG_OPEN_DELAY);
            auto* wait = cocos2d::Sequence::create(
                cocos2d::DelayTime::create(static_cast<float>(count) * kOpenDelayPerPlayer),
                cocos2d::CallFunc::create([this] {
                    showNode(_openButton, true);
                    showOpenTip();
                }),
                nullptr);
            wait->setTag(ACTION_TAG_OPEN_DELAY);
            _openButton->runAction(wait);
        }
    }

    void onShowHand(int seat) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int v = viewOf(seat, room);
        if (v < 0) {
            return;
        }
        const PlayerInfo p = _delegate->getPlayerInfo(seat);
        if (seat == room.getMySeat() && _openButton) {
            _openButton->setVisible(false);
            _openButton->stopAllActions();
        }
        if (_players[v]) {
            _players[v]->stopCountdown();
        }
        if (p.isOpened()) {
            return;
        }
        showHandType(v, p);
    }

    void onResult(std::vector<int> /*seats*/, std::vector<std::string> userIds, std::vector<bool> bankerFlags,
                  std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
                  std::vector<int> cardTypes) override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        this->stopHeartbeat();
        playEffect(myRecord(room).isWinner() ? Game::kWinSound : Game::kLoseSound);
        if (!_result) {
            return;
        }
        // A second result before continue replaces the rows of the first.
        _result->reset();
        _result->fillNicknames(userIds);
        _result->fillBankers(bankerFlags);
        _result->fillCardTypes(cardTypes);
        _result->fillWinFlags(winFlags);
        _result->fillBets(bets);
        _result->fillWins(wins);
        _result->attachDrag();
        _result->setVisible(true);
    }

    // The ready request is sent by whoever continues: the delegate with a
    // result without a result, the result box with its continue button.
    // Sending it here as well would tell the server twice.
    void onContinue() override
    {
        resetView();
        showWaiting();
    }

    void onPlayerOffline(int seat) override
    {
        const int v = viewOf(seat, _delegate->getRoomInfo());
        if (v >= 0 && _players[v]) {
            _players[v]->showMark(kOfflineMark);
        }
    }

    void onPlayerOnline(int seat) override
    {
        const int v = viewOf(seat, _delegate->getRoomInfo());
        if (v >= 0 && _players[v]) {
            _players[v]->hideTip();
        }
    }

    void onReserved() override {}

    void onSettle() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        showNode(_status, false);
        setGoldText(myRecord(room).getGold());
    }

    void onNotice(std::string text, int passes) override
    {
        if (_notice) {
            _notice->show(text, passes);
        }
    }

    void onRestore() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const int banker = room.getBankerSeat();
        if (banker > -1) {
            const int v = viewOf(banker, room);
            if (v >= 0) {
                moveBankerMark(v);
            }
        }
        for (int seat = 0; seat < seatsInPlay(room); ++seat) {
            const int v = viewOf(seat, room);
            if (v < 0) {
                continue;
            }
            const PlayerInfo p = _delegate->getPlayerInfo(seat);
            if (p.isOpened()) {
                showOpenedType(v, p);
            }
            if (p.getState() == 1) {
                takeCards(v, p);
                if (_hands[v]) {
                    _hands[v]->setCardsVisible(true);
                }
            }
        }
    }

    void showMessage(std::string text, bool leave) override
    {
        if (leave) {
            showLeaveWarning(text);
        } else {
            UIWarning::create(text, this);
        }
    }

    void onMyCards() override
    {
        const RoomInfo room = _delegate->getRoomInfo();
        const PlayerInfo p = myRecord(room);
        takeCards(0, p);
        if (p.getState() != 1) {
            return;
        }
        if (p.isOpened()) {
            showOpenedType(0, p);
        } else {
            showClosedHand(0);
        }
    }

    // --- The engine's side ------------------------------------------------------------
    void onEnter() override
    {
        TableFrame::onEnter();
        if (!_delegate) {
            _delegate = ownDelegate(std::make_unique<Delegate>(this));
            initView();
            connectTable();
            startMusic();
        }
    }

    float heartbeatPeriod() const override { return Game::kHeartbeatPeriod; }

    // --- The frame of the table ---------------------------------------------------------
    // Every seat and panel hidden, the hands emptied, the result box emptied.
    virtual void resetView()
    {
        for (int v = 0; v < kSeats; ++v) {
            if (_players[v]) {
                _players[v]->setVisible(false);
                _players[v]->reset();
            }
            showNode(betMarker(v), false);
            showNode(betText(v), false);
            resetHands(v);
        }
        if (_dealLayer) {
            _dealLayer->clear();
        }
        showNode(_bankerMark, false);
        showNode(getWaitingPanel(), false);
        if (_result) {
            _result->setVisible(false);
            _result->reset();
        }
        if (_openButton) {
            // A button still waiting to show belongs to the round that ended.
            _openButton->stopAllActions();
            _openButton->setVisible(false);
        }
        showNode(_betPanel, false);
        showNode(_grabPanel, false);
        showNode(_status, false);
    }


    void setBetText(int v, float amount)
    {
        setNumber(betText(v), formatMoney(amount));
    }

    void setGoldText(float amount)
    {
        setNumber(_goldText, formatMoneyFixed(amount));
    }

    void setRoomNameText(const std::string& name, float rake)
    {
        if (!_roomName) {
            return;
        }
        char text[512];
        snprintf(text, sizeof(text), "%s(%s:%d%%)", name.c_str(), kRakeWord, static_cast<int>(rake * 100.0f));
        _roomName->setString(text);
    }

    void setBetTitles()
    {
        const RoomInfo room = _delegate->getRoomInfo();
        for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
            if (cocos2d::ui::Button* button = betButton(i)) {
                button->setTitleText(formatMoney(room.betValues[i]));
            }
        }
    }

    // The banker bets nothing: its bet marker and text give way to the mark.
    void moveBankerMark(int v)
    {
        cocos2d::Node* marker = betMarker(v);
        showNode(marker, false);
        showNode(betText(v), false);
        if (!_bankerMark || !marker || !marker->getParent()) {
            return;
        }
        _bankerMark->setPosition(this->convertToNodeSpace(marker->getParent()->convertToWorldSpace(marker->getPosition())));
        _bankerMark->setVisible(true);
    }

    void playCardTypeSound(int type)
    {
        if (const char* sound = Game::cardTypeSound(type)) {
            playEffect(sound);
        }
    }

    void showOpenTip()
    {
        showStatus(Game::kOpenBanner);
    }

    void onOperateButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
    {
        if (type != cocos2d::ui::Widget::TouchEventType::ENDED) {
            return;
        }
        playEffect(Game::kClickSound);
        auto* node = dynamic_cast<cocos2d::Node*>(sender);
        const int tag = node ? node->getTag() : -1;
        if (tag == TAG_GRAB || tag == TAG_DECLINE) {
            Delegate::sendGrabBanker(tag == TAG_GRAB);
            showNode(_grabPanel, false);
        } else if (tag >= TAG_FIRST_BET && tag < TAG_FIRST_BET + GRAB_TABLE_BET_VALUES) {
            Delegate::sendBet(_delegate->getRoomInfo().betValues[tag - TAG_FIRST_BET]);
            showNode(_betPanel, false);
        } else if (tag == TAG_OPEN) {
            Delegate::sendOpenCards();
            showNode(_openButton, false);
        }
    }


    // --- Reading (tests) -------------------------------------------------------------
    Delegate* getDelegate() const { return _delegate; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getChipNode() const { return _chip; }
    PlayerNode* getPlayerNode(int v) const { return validView(v) ? _players[v] : nullptr; }
    HandNode* getHandNode(int v) const { return validView(v) ? _hands[v] : nullptr; }
    DealLayer* getDealLayer() const { return _dealLayer; }
    ResultLayer* getResultLayer() const { return _result; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::Node* getGrabPanel() const { return _grabPanel; }
    cocos2d::Node* getBetPanel() const { return _betPanel; }
    cocos2d::ui::Button* getOpenButton() const { return _openButton; }
    cocos2d::Sprite* getStatusSprite() const { return _status; }
    cocos2d::Sprite* getBankerMark() const { return _bankerMark; }
    cocos2d::ui::Text* getGoldText() const { return _goldText; }
    cocos2d::ui::Text* getRoomNameText() const { return _roomName; }
    cocos2d::ui::Text* betText(int v) const
    {
        return validView(v) ? cocos2d::LayoutLookup::childByTag<cocos2d::ui::Text>(_chip, TAG_BET_TEXT + v) : nullptr;
    }
    cocos2d::Node* betMarker(int v) const
    {
        return validView(v) ? cocos2d::LayoutLookup::childByTag(_chip, TAG_BET_MARKER + v) : nullptr;
    }
    // Bet button i (0 to 4) of the bet panel.
    cocos2d::ui::Button* betButton(int i) const
    {
        return cocos2d::LayoutLookup::childByTag<cocos2d::ui::Button>(_betPanel, TAG_FIRST_BET + i);
    }
    cocos2d::ui::Button* grabButton(bool grab) const
    {
        return cocos2d::LayoutLookup::child<cocos2d::ui::Button>(_grabPanel, grab ? "Button_qz" : "Button_bqz");
    }

protected:
    GrabTableScene()
        : _delegate(nullptr)
        , _dealLayer(nullptr)
        , _players{}
        , _hands{}
        , _result(nullptr)
        , _notice(nullptr)
        , _root(nullptr)
        , _chip(nullptr)
        , _betPanel(nullptr)
        , _grabPanel(nullptr)
        , _openButton(nullptr)
        , _status(nullptr)
        , _bankerMark(nullptr)
        , _goldText(nullptr)
        , _roomName(nullptr)
    {
    }

    ~GrabTableScene() override
    {
        if (_result) {
            _result->setCallback(nullptr);
        }
        // The frame deletes the delegate.
        _delegate = nullptr;
    }

    // Leaving sends 8, then 102.
    void sendLeaveRequests() override
    {
        sendLeaveTable();
        sendLeaveRoom();
    }

    // --- What the games do their own way ----------------------------------------------
    // The second hand node of the view, for a game that has one.
    virtual void addSeatNodes(int /*v*/) {}
    // resetView's part of a seat's hands.
    virtual void resetHands(int v)
    {
        if (_hands[v]) {
            _hands[v]->hideCards();
        }
    }
    // The seat's card codes into its hand nodes (the cards' visibility stays).
    virtual void takeCards(int v, const PlayerInfo& p)
    {
        if (_hands[v]) {
            for (int k = 0; k < kCards; ++k) {
                _hands[v]->setCard(k, p.cards[k]);
            }
        }
    }
    // A shown hand: its cards face up with the type's picture and sound.
    virtual void showHandType(int v, const PlayerInfo& p) = 0;
    // A hand already open when the own cards or a running round arrive.
    virtual void showOpenedType(int v, const PlayerInfo& p) = 0;
    // The own hand dealt and not opened yet.
    virtual void showClosedHand(int v)
    {
        if (_hands[v]) {
            _hands[v]->setVisible(true);
            _hands[v]->setResultVisible(false);
        }
    }
    virtual void startMusic() { AudioManager::getInstance()->playMusic(Game::kMusic, true); }

    void initView()
    {
        using cocos2d::LayoutLookup;
        namespace ui = cocos2d::ui;
        _root = cocos2d::CSLoader::createNode(Game::kSceneLayout);
        if (!_root) {
            _root = cocos2d::Node::create();
        }
        this->addChild(_root);
        _bankerMark = cocos2d::Sprite::createWithSpriteFrameName(Game::kBankerFrame);
        if (_bankerMark) {
            this->addChild(_bankerMark, Z_MARK);
        }
        _chip = LayoutLookup::child(_root, "Node_chip");
        _status = LayoutLookup::child<cocos2d::Sprite>(_root, "Sprite_Status");
        _goldText = LayoutLookup::child<ui::Text>(_root, "Text_gold");
        _roomName = LayoutLookup::child<ui::Text>(_root, "Text_roomname");

        for (int v = 0; v < kSeats; ++v) {
            _players[v] = PlayerNode::create();
            placeOnChip(_players[v], TAG_SEAT + v);
            _hands[v] = HandNode::create();
            placeOnChip(_hands[v], TAG_HAND + v);
            addSeatNodes(v);
        }

        _dealLayer = DealLayer::create();
        if (_dealLayer) {
            cocos2d::Vec2 origin;
            if (cocos2d::Node* from = LayoutLookup::child(_chip, "Node_outcardpos")) {
                origin = from->getPosition();
            }
            _dealLayer->setOriginPosition(origin.x, origin.y);
            _dealLayer->setPosition(cocos2d::Vec2::ZERO);
            this->addChild(_dealLayer, Z_DEAL);
        }

        bindWaitingPanel(_root);

        _openButton = LayoutLookup::child<ui::Button>(_root, "Button_bainiu");
        bindButton(_openButton);

        _result = ResultLayer::create();
        if (_result) {
            this->addChild(_result, Z_RESULT);
            _result->setCallback(this);
        }

        _notice = UINotice::create();
        if (_notice) {
            _notice->setPosition(cocos2d::Vec2(kNoticeX, kNoticeY));
            this->addChild(_notice);
        }

        addCornerMenu(Z_MENU);

        _betPanel = loadPanel(Game::kBetPanelLayout, "Node_operate2");
        for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
            bindButton(betButton(i));
        }
        _grabPanel = loadPanel(Game::kGrabPanelLayout, "Node_operate");
        bindButton(grabButton(true));
        bindButton(grabButton(false));

        resetView();
    }

    // Places a node on the "Node_chip" marker with the tag and adds it there.
    void placeOnChip(cocos2d::Node* node, int markerTag)
    {
        if (!node || !_chip) {
            return;
        }
        if (cocos2d::Node* marker = cocos2d::LayoutLookup::childByTag(_chip, markerTag)) {
            node->setPosition(marker->getPosition());
            node->setScale(marker->getScale());
        }
        _chip->addChild(node);
    }

    void showStatus(const char* frame)
    {
        if (_status) {
            _status->setSpriteFrame(frame);
            _status->setVisible(true);
        }
    }

    const PlayerInfo& myRecord(const RoomInfo& room) const { return _delegate->getPlayerInfo(room.getMySeat()); }

    // The seats of the round: 0 to the player count - 1 (never above five).
    static int seatsInPlay(const RoomInfo& room)
    {
        const int count = room.getPlayerCount();
        return count < 0 ? 0 : (count > kSeats ? kSeats : count);
    }

    static int viewOf(int seat, const RoomInfo& room)
    {
        const int v = SeatLayout::seatToView(seat, room.getMySeat());
        if (v < 0) {
            cocos2d::log("%s: seat %d (own seat %d) has no place at the table; ignored", Game::kName, seat,
                         room.getMySeat());
        }
        return v;
    }

    static bool validView(int v) { return v >= 0 && v < kSeats; }

    static void showNode(cocos2d::Node* node, bool visible)
    {
        if (node) {
            node->setVisible(visible);
        }
    }

    static void playEffect(const char* sound) { AudioManager::getInstance()->playEffect(sound); }

    static void setNumber(cocos2d::ui::Text* text, const std::string& value)
    {
        if (text) {
            text->setString(value);
        }
    }

    Delegate* _delegate;  // the frame owns it
    DealLayer* _dealLayer;
    PlayerNode* _players[kSeats];
    HandNode* _hands[kSeats];
    ResultLayer* _result;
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

private:
    void bindButton(cocos2d::ui::Button* button)
    {
        if (button) {
            button->addTouchEventListener(CC_CALLBACK_2(GrabTableScene::onOperateButton, this));
        }
    }

    // A panel layout, added and placed on the root's marker.
    cocos2d::Node* loadPanel(const char* layout, const char* marker)
    {
        cocos2d::Node* panel = cocos2d::CSLoader::createNode(layout);
        if (!panel) {
            return nullptr;
        }
        this->addChild(panel, Z_PANEL);
        if (cocos2d::Node* at = cocos2d::LayoutLookup::child(_root, marker)) {
            panel->setPosition(at->getPosition());
        }
        return panel;
    }
};
