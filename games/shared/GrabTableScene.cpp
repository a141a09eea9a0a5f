/*
 * Shows a banker-grab round as the delegate reports it: the seat handlers fetch the room, turn the
 * server's seat into a view index around the own seat, and change the nodes of that view. View 0
 * is the own place, and a seat without a view is skipped. A round passes through grabbing, bets,
 * deal and opening to the result box, and resetView clears the table for the next one. Button
 * presses go the other way, as requests through the delegate. initView must run before the
 * connection is made, because the handlers draw on the nodes it finds or builds.
 */
#include "games/shared/GrabTableScene.h"

#include <cmath>
#include <cstdio>

#include "2d/Sprite.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "net/GameConnection.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

// Only null pointers and cleared flags are set here; the nodes and the delegate come with the
// first onEnter.
GrabTableScene::GrabTableScene(const GrabTableLook& look)
    : _look(look)
    , _delegate(nullptr)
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
    , _answered{}
{
}

void GrabTableScene::startMusic() { AudioManager::getInstance()->playMusic(_look.music, true); }

void GrabTableScene::onRoomInfo()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    // resetView also hides the waiting panel, so showWaiting has to follow it; the other way round
    // the panel would vanish at once.
    resetView();
    showWaiting();
    // Kept through results and rounds watched: the back end drops a
    // silent session.
    startHeartbeat();
    if (_players[0]) {
        _players[0]->setIdText(room.getMyUserId());
    }
    setGoldText(room.getMyGold());
    setRoomNameText(room.getRoomName(), room.getRakeRate());
    sendNoticeRequest();
}

void GrabTableScene::onTableInfo()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    startHeartbeat();
    stopWaiting();
    // Seats beyond the player count are left as resetView put them, which is hidden. With a count
    // of 3, seats 0 to 2 get their name, bet text and marker.
    for (int seat = 0; seat < seatsInPlay(room); ++seat) {
        const int v = viewOf(seat, room);
        if (v < 0) {
            continue;
        }
        const GrabTablePlayerInfo& p = _delegate->getPlayerInfo(seat);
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
    playEffect(_look.startSound);
}

void GrabTableScene::onGrabTurn(float seconds, int seat)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int v = viewOf(seat, room);
    if (v < 0) {
        return;
    }
    // A new turn forgets the earlier answer. If the flag stayed set, a "grabbed" for this seat
    // would only move the mark, without its tip and sound.
    _answered[v] = false;
    if (_players[v]) {
        _players[v]->startCountdown(seconds);
    }
    if (seat == room.getMySeat()) {
        showNode(_grabPanel, true);
    }
}

// Tells a seat's first answer from a later naming of the banker by the _answered flag. A seat that
// declines gets the decline tip and the flag; a "grabbed" that then arrives for the same seat
// takes the early return, so only the mark moves. A first "grabbed" plays its sound, shows its tip
// and moves the mark.
void GrabTableScene::onGrabResult(int seat, bool grabbed)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int v = viewOf(seat, room);
    if (v < 0) {
        return;
    }
    if (_players[v]) {
        _players[v]->stopCountdown();
    }
    // The panel also closes on this report, not just on a button press, so an answer that did not
    // come from a press here removes it too.
    if (seat == room.getMySeat()) {
        showNode(_grabPanel, false);
    }
    if (grabbed && _answered[v]) {
        // The server names the banker with a "grabbed" for its seat after the
        // last answer; a seat that declined and is then made banker keeps
        // its answer on show (it would be replaced in the same frame, and
        // the player would never see it) and gets the mark.
        moveBankerMark(v);
        return;
    }
    _answered[v] = true;
    if (grabbed) {
        playEffect(_look.grabSound);
        if (_players[v]) {
            _players[v]->showTip(_look.grabTip);
        }
        moveBankerMark(v);
    } else {
        playEffect(_look.declineSound);
        if (_players[v]) {
            _players[v]->showTip(_look.declineTip);
        }
    }
}

void GrabTableScene::onBetPhase(float seconds)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    // The titles are written before the panel shows, so the player sees the amounts held for this
    // phase and not those of an earlier one.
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
    showStatus(_look.betBanner);
}

void GrabTableScene::onSeatBet(int seat)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int v = viewOf(seat, room);
    if (v < 0) {
        return;
    }
    const GrabTablePlayerInfo& p = _delegate->getPlayerInfo(seat);
    if (_players[v]) {
        _players[v]->stopCountdown();
    }
    playEffect(_look.chipSound);
    // The bet text's position is the chip's target, so both the player node and the text must
    // exist; without them the amount is still written below.
    if (_players[v] && betText(v)) {
        _players[v]->flyChip(betText(v)->getPosition());
    }
    setBetText(v, p.getRoundBet());
    if (seat == room.getMySeat()) {
        setGoldText(p.getGold());
        showNode(_betPanel, false);
    }
}

// Fills the hands from the records and queues the card sprites in dealing order, one card a seat
// in each round, before the layer is told to deal.
void GrabTableScene::onDeal()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    showNode(_status, false);
    const int count = seatsInPlay(room);
    if (count <= 0) {
        // Each round of the deal goes round the seats modulo the count.
        cocos2d::log("%s: a deal without players; nothing dealt", _look.name);
        return;
    }
    const int banker = room.getBankerSeat();
    for (int k = 0; k < _look.cards; ++k) {
        // The order starts at the banker and goes down the seat numbers. With 3 players and banker
        // 1, j = 2, 1, 0 gives 7 % 3 = 1, 6 % 3 = 0 and 5 % 3 = 2. With no banker (-1) it starts
        // at the last seat: 2, 1, 0.
        for (int j = count - 1; j >= 0; --j) {
            const int seat = (banker + 1 + j + count) % count;
            const int v = viewOf(seat, room);
            if (v < 0 || !_hands[v]) {
                continue;
            }
            // The card value goes in before its sprite is queued. k is both the round of the deal
            // and the card's place in the hand.
            _hands[v]->setCard(k, _delegate->getPlayerInfo(seat).card(k));
            if (_dealLayer) {
                _dealLayer->queueCard(_hands[v]->getCardSprite(k));
            }
        }
    }
    if (_dealLayer) {
        _dealLayer->deal();
    }
}

void GrabTableScene::onOpenPhase(float seconds)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int count = seatsInPlay(room);
    for (int seat = 0; seat < count; ++seat) {
        const int v = viewOf(seat, room);
        if (v >= 0 && _players[v] && !_delegate->getPlayerInfo(seat).isOpened()) {
            _players[v]->startCountdown(seconds);
        }
    }
    // The open button waits a time that grows with the number of players, while the countdowns
    // above start at once.
    if (_openButton && !myRecord(room).isOpened()) {
        // A second open phase replaces the wait of the first; otherwise both would run and show
        // the button and banner twice.
        _openButton->stopActionByTag(ACTION_TAG_OPEN_DELAY);
        auto* wait
            = cocos2d::Sequence::create(cocos2d::DelayTime::create(static_cast<float>(count) * kOpenDelayPerPlayer),
                cocos2d::CallFunc::create([this] {
                    showNode(_openButton, true);
                    showOpenTip();
                }),
                nullptr);
        wait->setTag(ACTION_TAG_OPEN_DELAY);
        _openButton->runAction(wait);
    }
}

void GrabTableScene::onShowHand(int seat)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int v = viewOf(seat, room);
    if (v < 0) {
        return;
    }
    const GrabTablePlayerInfo& p = _delegate->getPlayerInfo(seat);
    // Stopping the actions matters as much as hiding: a wait still running from onOpenPhase would
    // bring the button back after the own hand has been shown.
    if (seat == room.getMySeat() && _openButton) {
        _openButton->setVisible(false);
        _openButton->stopAllActions();
    }
    if (_players[v]) {
        _players[v]->stopCountdown();
    }
    // The type is drawn only while the record is still unopened. The delegate therefore has to
    // call this before it marks the seat as opened, or nothing is drawn here.
    if (p.isOpened()) {
        return;
    }
    showHandType(v, p);
}

void GrabTableScene::onResult(std::vector<int> /*seats*/, std::vector<std::string> userIds,
    std::vector<bool> bankerFlags, std::vector<float> bets, std::vector<float> wins, std::vector<bool> winFlags,
    std::vector<int> cardTypes)
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    // The sound follows the own record's winner state and not the winFlags column, so that record
    // must be settled before the result is reported.
    playEffect(myRecord(room).isWinner() ? _look.winSound : _look.loseSound);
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
    // reset removes the drag listener, so the drag has to be attached after it.
    _result->attachDrag();
    _result->setVisible(true);
}

void GrabTableScene::onContinue()
{
    resetView();
    showWaiting();
}

void GrabTableScene::onPlayerOffline(int seat)
{
    const int v = viewOf(seat, _delegate->getRoomInfo());
    if (v >= 0 && _players[v]) {
        _players[v]->showMark(kOfflineMark);
    }
}

void GrabTableScene::onPlayerOnline(int seat)
{
    const int v = viewOf(seat, _delegate->getRoomInfo());
    if (v >= 0 && _players[v]) {
        _players[v]->hideTip();
    }
}

void GrabTableScene::onSettle()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    showNode(_status, false);
    setGoldText(myRecord(room).getGold());
}

void GrabTableScene::onNotice(std::string text, int passes)
{
    if (_notice) {
        _notice->show(text, passes);
    }
}

// Rebuilds a running round from the records: the banker mark, the types of opened hands and the
// cards of seats in state 1. It hides nothing itself, so leftovers of an earlier view have to be
// cleared beforehand.
void GrabTableScene::onRestore()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const int banker = room.getBankerSeat();
    // Without a banker the mark is left alone; passing -1 to viewOf would look up a seat that does
    // not exist.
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
        const GrabTablePlayerInfo& p = _delegate->getPlayerInfo(seat);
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

void GrabTableScene::showMessage(std::string text, bool leave)
{
    if (leave) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}

// Puts the own cards into view 0 whatever the state, but shows the hand only in state 1: with its
// type when already opened, otherwise with the type hidden.
void GrabTableScene::onMyCards()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    const GrabTablePlayerInfo& p = myRecord(room);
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

void GrabTableScene::onEnter()
{
    TableFrame::onEnter();
    // onEnter can run again when the scene comes back to the front, so the delegate pointer marks
    // the set-up as done. The view is built before connecting, because the handlers use its nodes.
    if (!_delegate) {
        _delegate = ownDelegate(createDelegate());
        initView();
        connectTable();
        startMusic();
    }
}

// Brings the table back to its empty state: hidden seats, bets, cards, banker mark, panels and
// result box, and no remembered grab answers. It hides the waiting panel as well, so callers that
// want it must show it afterwards.
void GrabTableScene::resetView()
{
    for (int v = 0; v < kSeats; ++v) {
        _answered[v] = false;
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

void GrabTableScene::setBetText(int v, float amount) { setNumber(betText(v), formatMoney(amount)); }

void GrabTableScene::setGoldText(float amount) { setNumber(_goldText, formatMoneyFixed(amount)); }

void GrabTableScene::setRoomNameText(const std::string& name, float rake)
{
    if (!_roomName) {
        return;
    }
    // The test is written as a negated range so that NaN, for which both comparisons are false,
    // also takes this branch.
    if (!(rake >= 0.0f && rake <= 1.0f)) {
        // A hostile rate must not become a wild percent (or undefined
        // behaviour in the conversion): the name goes up without it.
        cocos2d::log("%s: rake %g is not a rate from 0 to 1; the room name shows without it", _look.name,
            static_cast<double>(rake));
        _roomName->setString(name);
        return;
    }
    // The title reads as name, rake word and percent: a rate of 0.1 ends it with 10%. The buffer
    // takes 511 characters, and snprintf cuts a longer title at its end.
    char text[512];
    snprintf(text, sizeof(text), "%s(%s:%s%%)", name.c_str(), kRakeWord, rakePercentText(rake).c_str());
    _roomName->setString(text);
}

std::string GrabTableScene::rakePercentText(float rate)
{
    // isfinite is needed for NaN, which passes both comparisons and would make the conversion to
    // int undefined.
    if (!std::isfinite(rate) || rate < 0.0f || rate > 1.0f) {
        cocos2d::log("grab table: a rake rate of %g is not shown", static_cast<double>(rate));
        return "0";
    }
    // The whole percent, cut as the room's rate is written (0.035 reads 3),
    // but not below it: 0.53 arrives as 0.52999997 and still reads 53.
    return std::to_string(static_cast<int>(std::floor(static_cast<double>(rate) * 100.0 + 1e-4)));
}

void GrabTableScene::setBetTitles()
{
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
        if (cocos2d::ui::Button* button = betButton(i)) {
            button->setTitleText(formatMoney(room.betValues[i]));
        }
    }
}

// Puts the banker mark where the view's bet marker stands and hides that marker and its bet text.
// Without a marker the mark keeps its place and visibility.
void GrabTableScene::moveBankerMark(int v)
{
    cocos2d::Node* marker = betMarker(v);
    showNode(marker, false);
    showNode(betText(v), false);
    if (!_bankerMark || !marker || !marker->getParent()) {
        return;
    }
    // The mark is a child of the scene while the marker lives in the layout, so the position goes
    // through world space; copied directly, it would be off by any shift or scale of the parents.
    _bankerMark->setPosition(convertToNodeSpace(marker->getParent()->convertToWorldSpace(marker->getPosition())));
    _bankerMark->setVisible(true);
}

void GrabTableScene::playCardTypeSound(int type)
{
    // A type for which cardTypeSound gives null stays silent.
    if (const char* sound = cardTypeSound(type)) {
        playEffect(sound);
    }
}

void GrabTableScene::showOpenTip() { showStatus(_look.openBanner); }

void GrabTableScene::onOperateButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type)
{
    // A touch reports several event types; acting on the end alone gives one request a press.
    if (type != cocos2d::ui::Widget::TouchEventType::ENDED) {
        return;
    }
    playEffect(_look.clickSound);
    auto* node = dynamic_cast<cocos2d::Node*>(sender);
    const int tag = node ? node->getTag() : -1;
    // One message serves both buttons: the grab tag sends true, the decline tag false. The panel
    // closes without waiting for the server's answer, so a second press cannot follow.
    if (tag == TAG_GRAB || tag == TAG_DECLINE) {
        GrabTableDelegate::sendGrabBanker(tag == TAG_GRAB);
        showNode(_grabPanel, false);
    } else if (tag >= TAG_FIRST_BET && tag < TAG_FIRST_BET + GRAB_TABLE_BET_VALUES) {
        // The tag's distance from the first bet tag is the index into betValues: with buttons 801
        // to 805, tag 803 sends betValues[2]. The range check above keeps the index inside the
        // array.
        _delegate->sendBetAmount(_delegate->getRoomInfo().betValues[tag - TAG_FIRST_BET]);
        showNode(_betPanel, false);
    } else if (tag == TAG_OPEN) {
        GrabTableDelegate::sendOpenCards();
        showNode(_openButton, false);
    }
}

// Gives null for a view outside the table, so a caller may pass any index but must test the result
// or use showNode or setNumber.
cocos2d::ui::Text* GrabTableScene::betText(int v) const
{
    return validView(v) ? cocos2d::LayoutLookup::childByTag<cocos2d::ui::Text>(_chip, TAG_BET_TEXT + v) : nullptr;
}

cocos2d::Node* GrabTableScene::betMarker(int v) const
{
    return validView(v) ? cocos2d::LayoutLookup::childByTag(_chip, TAG_BET_MARKER + v) : nullptr;
}

cocos2d::ui::Button* GrabTableScene::betButton(int i) const
{
    return cocos2d::LayoutLookup::childByTag<cocos2d::ui::Button>(_betPanel, TAG_FIRST_BET + i);
}

cocos2d::ui::Button* GrabTableScene::grabButton(bool grab) const
{
    return cocos2d::LayoutLookup::child<cocos2d::ui::Button>(_grabPanel, grab ? "Button_qz" : "Button_bqz");
}

GrabTableScene::~GrabTableScene()
{
    // The result box keeps a plain pointer to this scene and may be held elsewhere for longer, so
    // the pointer is cleared before the scene is gone.
    if (_result) {
        _result->setCallback(nullptr);
    }
    // The frame deletes the delegate.
    _delegate = nullptr;
}

// The own seat plays in a round that has no result yet.
bool GrabTableScene::isHandInProgress() const
{
    // Before the first onEnter there is no delegate, which counts as no hand in progress.
    if (!_delegate || _delegate->isRoundOver()) {
        return false;
    }
    const GrabTableRoomInfo room = _delegate->getRoomInfo();
    // The seat is checked against the players first, so the own record is read only when that seat
    // takes part.
    return room.getMySeat() >= 0 && room.getMySeat() < seatsInPlay(room) && myRecord(room).getState() == 1;
}

void GrabTableScene::sendLeaveRequests()
{
    sendLeaveTable();
    sendLeaveRoom();
}

void GrabTableScene::resetHands(int v)
{
    if (_hands[v]) {
        _hands[v]->hideCards();
    }
}

void GrabTableScene::takeCards(int v, const GrabTablePlayerInfo& p)
{
    if (_hands[v]) {
        for (int k = 0; k < _look.cards; ++k) {
            _hands[v]->setCard(k, p.card(k));
        }
    }
}

void GrabTableScene::showClosedHand(int v)
{
    if (_hands[v]) {
        _hands[v]->setVisible(true);
        _hands[v]->setResultVisible(false);
    }
}

// Loads the layouts, finds the fixed nodes and builds the seats, deal layer, result box, notice
// and panels. Later steps look things up in _root and _chip, so these two come first.
void GrabTableScene::initView()
{
    using cocos2d::LayoutLookup;
    namespace ui = cocos2d::ui;
    _root = cocos2d::CSLoader::createNode(_look.sceneLayout);
    // An empty node stands in for a layout that fails to load. The lookups then find nothing, and
    // the null checks elsewhere carry the scene on without its parts.
    if (!_root) {
        _root = cocos2d::Node::create();
    }
    addChild(_root);
    _bankerMark = cocos2d::Sprite::createWithSpriteFrameName(_look.bankerFrame);
    if (_bankerMark) {
        addChild(_bankerMark, Z_MARK);
    }
    _chip = LayoutLookup::child(_root, "Node_chip");
    _status = LayoutLookup::child<cocos2d::Sprite>(_root, "Sprite_Status");
    _goldText = LayoutLookup::child<ui::Text>(_root, "Text_gold");
    _roomName = LayoutLookup::child<ui::Text>(_root, "Text_roomname");

    for (int v = 0; v < kSeats; ++v) {
        // For each view the hand is put on the chip node before its type is placed, because
        // placeHandType converts through the hand's own position and scale.
        _players[v] = createPlayerNode();
        placeOnChip(_players[v], TAG_SEAT + v);
        _hands[v] = createHandNode();
        placeOnChip(_hands[v], TAG_HAND + v);
        placeHandType(_hands[v], v);
        addSeatNodes(v);
    }

    _dealLayer = createDealLayer();
    if (_dealLayer) {
        // Without the layout's marker the cards start from (0, 0).
        cocos2d::Vec2 origin;
        if (cocos2d::Node* from = LayoutLookup::child(_chip, "Node_outcardpos")) {
            origin = from->getPosition();
        }
        _dealLayer->setOriginPosition(origin.x, origin.y);
        _dealLayer->setPosition(cocos2d::Vec2::ZERO);
        addChild(_dealLayer, Z_DEAL);
    }

    bindWaitingPanel(_root);

    _openButton = LayoutLookup::child<ui::Button>(_root, "Button_bainiu");
    bindButton(_openButton);

    _result = createResultLayer();
    if (_result) {
        addChild(_result, Z_RESULT);
        _result->setCallback(this);
    }

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(cocos2d::Vec2(kNoticeX, kNoticeY));
        addChild(_notice);
    }

    addCornerMenu(Z_MENU);

    _betPanel = loadPanel(_look.betPanelLayout, "Node_operate2");
    for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
        bindButton(betButton(i));
    }
    _grabPanel = loadPanel(_look.grabPanelLayout, "Node_operate");
    bindButton(grabButton(true));
    bindButton(grabButton(false));

    // The reset comes last so that it reaches the nodes made above and hides them until the first
    // room info.
    resetView();
}

// Gives the node the position and scale of the layout's marker and makes it a sibling of the
// marker's level on the chip node. Without a marker it is still added, with the placement it
// already has.
void GrabTableScene::placeOnChip(cocos2d::Node* node, int markerTag)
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

void GrabTableScene::placeHandType(GrabTableHandNode* hand, int v)
{
    if (!hand || !_chip || !hand->getResultSprite() || !hand->getResultSprite()->getParent()) {
        return;
    }
    cocos2d::Node* marker = cocos2d::LayoutLookup::childByTag(_chip, TAG_HAND_TYPE + v);
    if (!marker) {
        return;
    }
    cocos2d::Sprite* type = hand->getResultSprite();
    // The marker is placed in the chip node's space and the sprite in its parent's, so the point
    // is taken through world space. Moving the hand afterwards would carry the sprite away from
    // the marker.
    type->setPosition(type->getParent()->convertToNodeSpace(_chip->convertToWorldSpace(marker->getPosition())));
}

void GrabTableScene::showStatus(const char* frame)
{
    if (_status) {
        _status->setSpriteFrame(frame);
        _status->setVisible(true);
    }
}

// Limits the room's count to 0 to kSeats, so the seat loops stay within the table: -2 gives 0, and
// a count above kSeats gives kSeats.
int GrabTableScene::seatsInPlay(const GrabTableRoomInfo& room)
{
    const int count = room.getPlayerCount();
    return count < 0 ? 0 : (count > kSeats ? kSeats : count);
}

// Maps a server seat to a place on screen, turned by the own seat. A negative result means the
// seat has no place; it must be tested before indexing _players, _hands or _answered.
int GrabTableScene::viewOf(int seat, const GrabTableRoomInfo& room) const
{
    const int v = SeatLayout::seatToView(seat, room.getMySeat());
    if (v < 0) {
        cocos2d::log(
            "%s: seat %d (own seat %d) has no place at the table; ignored", _look.name, seat, room.getMySeat());
    }
    return v;
}

// Accepts null, so callers can pass the result of a lookup directly when a layout lacks the node.
void GrabTableScene::showNode(cocos2d::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void GrabTableScene::setNumber(cocos2d::ui::Text* text, const std::string& value)
{
    if (text) {
        text->setString(value);
    }
}

void GrabTableScene::bindButton(cocos2d::ui::Button* button)
{
    if (button) {
        button->addTouchEventListener(CC_CALLBACK_2(GrabTableScene::onOperateButton, this));
    }
}

// Adds the panel to the scene and moves it to its marker in the main layout. A missing marker
// leaves it where it was loaded; a layout that fails to load gives null.
cocos2d::Node* GrabTableScene::loadPanel(const char* layout, const char* marker)
{
    cocos2d::Node* panel = cocos2d::CSLoader::createNode(layout);
    if (!panel) {
        return nullptr;
    }
    addChild(panel, Z_PANEL);
    if (cocos2d::Node* at = cocos2d::LayoutLookup::child(_root, marker)) {
        panel->setPosition(at->getPosition());
    }
    return panel;
}

void GrabTableScene::playEffect(const char* sound) { AudioManager::getInstance()->playEffect(sound); }
