/*
 * Shows the showhand table and turns the delegate's calls into cards, texts, panels and sounds.
 * onEnter creates the delegate, builds the nodes and connects; after that SHGameDelegate updates
 * its records and calls an on-method here, which reads them and maps each seat to a view with
 * viewOf. View 0 is the own place. Cards to be dealt are first set on their hand node, then
 * queued, and one deal call starts them all. On the own turn the operator panel slides in with a
 * mode picked from the stakes. resetTable clears the table on entering the room and on continuing.
 */
#include "games/sh/SHGameScene.h"

#include <algorithm>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/SeatLayout.h"
#include "common/TextTable.h"
#include "games/sh/SHChipOperatorNode.h"
#include "games/sh/SHGameDelegate.h"
#include "games/sh/SHHandCardNode.h"
#include "games/sh/SHMainOperatorNode.h"
#include "games/sh/SHTables.h"
#include "games/sh/SHUIOutCardLayer.h"
#include "games/sh/SHUIPlayerNode.h"
#include "games/sh/SHUIResultLayer.h"
#include "games/shared/PokerPressLog.h"
#include "games/shared/ResultNames.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/UIDialog.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

namespace {

const Vec2 kNoticePosition(280.0f, 610.0f);

} // namespace

SHGameScene::SHGameScene()
    : _groupButton(nullptr)
    , _delegate(nullptr)
    , _outCardLayer(nullptr)
    , _playerNodes{}
    , _handCardNodes{}
    , _resultLayer(nullptr)
    , _notice(nullptr)
    , _operatorNode(nullptr)
    , _chipNode(nullptr)
    , _root(nullptr)
    , _chipLayer(nullptr)
    , _handTypeSprite(nullptr)
    , _peekButton(nullptr)
{
}

SHGameScene::~SHGameScene()
{
    if (_delegate) {
        // The panels and hand views keep the delegate; they go with the
        // scene's children, after this.
        for (SHHandCardNode* hand : _handCardNodes) {
            if (hand) {
                hand->setDelegate(nullptr);
            }
        }
        if (_operatorNode) {
            _operatorNode->setDelegate(nullptr);
        }
        if (_chipNode) {
            _chipNode->setDelegate(nullptr);
        }
        if (_resultLayer) {
            _resultLayer->setCallback(nullptr);
        }
        _delegate = nullptr;
    }
}

SHGameScene* SHGameScene::create()
{
    auto* scene = new (std::nothrow) SHGameScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool SHGameScene::init() { return TableFrame::init(); }

void SHGameScene::onEnter()
{
    TableFrame::onEnter();
    // onEnter can run again for the same scene, so the table is built only the first time. The
    // delegate comes before setupTable, which hands it to the nodes, and connectTable comes last
    // so that messages find a finished table.
    if (!_delegate) {
        _delegate = ownDelegate(std::make_unique<SHGameDelegate>(this));
        setupTable();
        connectTable();
    }
    AudioManager::getInstance()->playMusic(SH_MUSIC, true);
}

float SHGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_SH); }

void SHGameScene::sendLeaveRequests()
{
    // The table is left before the room that holds it.
    sendLeaveTable();
    sendLeaveRoom();
}

bool SHGameScene::isHandInProgress() const
{
    // A player who has folded is not in the hand any more, and neither is anyone once the result
    // is shown.
    return _delegate && _delegate->isHandRunning() && !_delegate->isResultShown()
        && _delegate->getOwnPlayerInfo().getState() == SH_STATE_PLAYING;
}

// --- Building the table ------------------------------------------------------------

void SHGameScene::setupTable()
{
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _handTypeSprite = LayoutLookup::child<Sprite>(_root, "Sprite_max_paixing");
    if (_handTypeSprite) {
        _handTypeSprite->setScale(0.7f);
    }
    _peekButton = LayoutLookup::child<ui::Button>(_root, "Button_kanpai");
    if (_peekButton) {
        _peekButton->addTouchEventListener(CC_CALLBACK_2(SHGameScene::onPeekButton, this));
        _peekButton->setVisible(false);
    }
    _chipLayer = LayoutLookup::child(_root, "Node_chip");
    // Without a chip node in the layout the seats hang from the root instead. _chipLayer stays
    // null then, and getBetText and getBetChip find nothing.
    Node* chipLayer = _chipLayer ? _chipLayer : _root;

    for (int i = 0; i < kViews; ++i) {
        _playerNodes[i] = SHUIPlayerNode::create();
        // Anchors are numbered by view, not by seat: the tag base plus 0 is the own place. A
        // missing anchor leaves the node at its default position.
        if (Node* anchor = LayoutLookup::childByTag(chipLayer, TAG_SEAT_ANCHOR + i)) {
            _playerNodes[i]->setPosition(anchor->getPosition());
        }
        chipLayer->addChild(_playerNodes[i]);

        _handCardNodes[i] = SHHandCardNode::create();
        if (Node* anchor = LayoutLookup::childByTag(chipLayer, TAG_HAND_ANCHOR + i)) {
            // The anchor's scale is the size of that seat's cards.
            _handCardNodes[i]->setPosition(anchor->getPosition());
            _handCardNodes[i]->setScale(anchor->getScale());
        }
        _handCardNodes[i]->setDelegate(_delegate);
        chipLayer->addChild(_handCardNodes[i]);
    }

    SHHandCardNode* own = _handCardNodes[0];
    own->setOwn(true);
    auto* mouse = EventListenerMouse::create();
    // The lambda keeps a bare pointer to the own hand. The listener is tied to that same node by
    // its scene graph priority and goes when the node goes, so the pointer does not outlive it.
    mouse->onMouseMove = [own](EventMouse* event) { own->onMouseMove(event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, own);

    _outCardLayer = SHUIOutCardLayer::create();
    if (Node* origin = LayoutLookup::child(chipLayer, "Node_outcardpos")) {
        _outCardLayer->setOriginPosition(origin->getPositionX(), origin->getPositionY());
    }
    _outCardLayer->setPosition(Vec2::ZERO);
    addChild(_outCardLayer);

    _operatorNode = SHMainOperatorNode::create();
    if (_operatorNode) {
        _operatorNode->setPosition(Vec2(460.0f, -140.0f));
        _operatorNode->setDelegate(_delegate);
        addChild(_operatorNode);
    }
    _chipNode = SHChipOperatorNode::create();
    if (_chipNode) {
        _chipNode->setPosition(Vec2(1330.0f, 180.0f));
        _chipNode->setDelegate(_delegate);
        addChild(_chipNode);
    }

    bindWaitingPanel(_root);
    _groupButton = LayoutLookup::child<ui::Button>(_root, "Button_group");
    if (_groupButton) {
        _groupButton->setLocalZOrder(1);
        _groupButton->addTouchEventListener(CC_CALLBACK_2(SHGameScene::onGroupButton, this));
    }

    _resultLayer = SHUIResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer);
        // The result layer calls back into this scene; the destructor takes the callback away
        // again.
        _resultLayer->setCallback(this);
    }

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(kNoticePosition);
        addChild(_notice);
    }
    addCornerMenu(1);
    // The reset comes last because it hides nodes that must all have been created by now.
    resetTable();
}

// Returns the table to its state between hands. Nodes are hidden and emptied, not removed, so the
// next hand reuses them. The texts for pot, gold and limits are left as they are; callers that
// want the pot at 0 set it themselves. The waiting panel is hidden as well, so showWaiting has to
// follow a reset and not precede it.
void SHGameScene::resetTable()
{
    // A swap phase's keep belongs to the hand just reset.
    stopActionByTag(ACTION_TAG_SWAP_TIMEOUT);
    if (_operatorNode) {
        _operatorNode->setVisible(false);
    }
    if (_chipNode) {
        _chipNode->setVisible(false);
    }
    for (int v = 0; v < kViews; ++v) {
        if (_playerNodes[v]) {
            _playerNodes[v]->setVisible(false);
            _playerNodes[v]->reset();
        }
        if (Sprite* chip = getBetChip(v)) {
            chip->setVisible(false);
        }
        if (ui::Text* text = getBetText(v)) {
            text->setVisible(false);
        }
        if (_handCardNodes[v]) {
            _handCardNodes[v]->clear();
        }
    }
    if (_handTypeSprite) {
        _handTypeSprite->setVisible(false);
    }
    if (ui::Layout* waiting = getWaitingPanel()) {
        waiting->setVisible(false);
    }
    if (_resultLayer) {
        _resultLayer->setVisible(false);
        _resultLayer->clearResults();
    }
    if (_groupButton) {
        // A fold's delayed continue button belongs to the hand just reset.
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

// --- Reading ------------------------------------------------------------------------

SHUIPlayerNode* SHGameScene::getPlayerNode(int view) const
{
    return (view >= 0 && view < kViews) ? _playerNodes[view] : nullptr;
}

SHHandCardNode* SHGameScene::getHandCardNode(int view) const
{
    return (view >= 0 && view < kViews) ? _handCardNodes[view] : nullptr;
}

// Gives the highest world y reached by the own cards, the own bet text or the caption on the own
// chip, and 0 when none of them exists. onResult places the result box above this height.
float SHGameScene::ownSeatTop() const
{
    float top = 0.0f;
    auto reach = [&top](Node* node) {
        if (node) {
            const Size& size = node->getContentSize();
            // Both corners are converted because a scaled or turned node need not have its upper
            // corner on top in world space.
            top = std::max({top, node->convertToWorldSpace(Vec2::ZERO).y,
                node->convertToWorldSpace(Vec2(size.width, size.height)).y});
        }
    };
    if (SHHandCardNode* hand = getHandCardNode(0)) {
        for (int k = 0; k < SHHandCardNode::kCardCount; ++k) {
            reach(hand->getCard(k));
        }
    }
    reach(getBetText(0));
    if (Sprite* chip = getBetChip(0)) {
        reach(chip->getChildByName("Text_betcaption"));
    }
    return top;
}

ui::Text* SHGameScene::getBetText(int view) const
{
    if (!_chipLayer || view < 0 || view >= kViews) {
        return nullptr;
    }
    // The cast gives null when the tag belongs to another kind of node, so callers have one null
    // case to test.
    return dynamic_cast<ui::Text*>(_chipLayer->getChildByTag(TAG_BET_TEXT + view));
}

Sprite* SHGameScene::getBetChip(int view) const
{
    if (!_chipLayer || view < 0 || view >= kViews) {
        return nullptr;
    }
    return dynamic_cast<Sprite*>(_chipLayer->getChildByTag(TAG_BET_CHIP + view));
}

std::string SHGameScene::getText(const std::string& name) const
{
    Node* found = LayoutLookup::seekByName(_root, name);
    auto* text = dynamic_cast<ui::Text*>(found);
    return text ? text->getString() : std::string();
}

// Gives the view of a seat as seen from the own seat. A negative result means the seat has no
// place; it is logged here, and callers must skip the seat, as the view indexes the node arrays.
int SHGameScene::viewOf(int seat) const
{
    const int view = SeatLayout::seatToView(seat, _delegate ? _delegate->getRoomInfo().getMySeat() : 0);
    if (view < 0) {
        log("SHGameScene: seat %d has no place on the table", seat);
    }
    return view;
}

// Needs a live delegate. The reference points into the delegate's records, which the next message
// may change, so callers that read several fields take a copy.
const SHPlayerInfo& SHGameScene::seatRecord(int seat) const { return _delegate->getPlayerInfo(seat); }

Vec2 SHGameScene::betTextPosition(int view) const
{
    ui::Text* text = getBetText(view);
    return text ? text->getPosition() : Vec2::ZERO;
}

// --- Texts --------------------------------------------------------------------------

void SHGameScene::setTextIn(Node* parent, const std::string& name, const std::string& text)
{
    if (auto* widget = LayoutLookup::child<ui::Text>(parent, name)) {
        widget->setString(text);
    }
}

void SHGameScene::setGoldText(float gold) { setTextIn(_root, "Text_gold", formatMoneyFixed(gold)); }

void SHGameScene::setRoomNameText(const std::string& name, float rate)
{
    char text[512];
    // The rate is a fraction and is cut to whole percent: 0.05 shows as 5%, and so does 0.055.
    snprintf(text, sizeof(text), "%s(%s:%d%%)", name.c_str(), "抽水", static_cast<int>(rate * 100.0f));
    setTextIn(_root, "Text_roomname", text);
}

void SHGameScene::setPotText(float pot) { setTextIn(_chipLayer, "Text_chipmiss", formatMoney(pot)); }

void SHGameScene::setBaseBetText(float baseBet) { setTextIn(_chipLayer, "Text_dizhu", formatMoney(baseBet)); }

void SHGameScene::setLimitText(float limit) { setTextIn(_chipLayer, "Text_shangxian", formatMoney(limit)); }

void SHGameScene::setSeatBetText(int view, float round, float total)
{
    if (ui::Text* widget = getBetText(view)) {
        // The first number is the bet of the running round, the second that of the whole hand; "10
        // / 35" would mean 10 now and 25 in earlier rounds.
        widget->setString(formatMoney(round) + " / " + formatMoney(total));
    }
}

void SHGameScene::showSeat(int view, int state)
{
    if (ui::Text* text = getBetText(view)) {
        // A folded player still has a seat and chips in the pot, so only an empty seat loses its
        // bet text and chip.
        text->setVisible(state != SH_STATE_EMPTY);
    }
    if (Sprite* chip = getBetChip(view)) {
        chip->setVisible(state != SH_STATE_EMPTY);
    }
    if (SHUIPlayerNode* node = getPlayerNode(view)) {
        node->setState(state);
    }
}

// --- Frame callbacks -------------------------------------------------------------------

void SHGameScene::onRoomInfo()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    // The order matters: resetTable hides the waiting panel that showWaiting brings up.
    resetTable();
    showWaiting();
    // Kept through results and hands watched after folding: the back end
    // drops a silent session.
    startHeartbeat();
    if (_playerNodes[0]) {
        _playerNodes[0]->setIdText(room.getSelfIdText());
    }
    setGoldText(room.getMyGold());
    setPotText(0.0f);
    setBaseBetText(room.getBaseBet());
    setLimitText(room.getTableLimit());
    setRoomNameText(room.getRoomName(), room.getRakeRate());
    sendNoticeRequest();
}

void SHGameScene::onTableInfo()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    startHeartbeat();
    stopWaiting();
    setPotText(room.getPot());
    const int mySeat = room.getMySeat();
    for (int s = 0; s < SH_SEAT_COUNT; ++s) {
        // The record is read by seat, the nodes are reached by view; mixing the two up would show
        // a player's data at another place.
        const SHPlayerInfo p = seatRecord(s);
        const int view = viewOf(s);
        if (view < 0) {
            continue;
        }
        showSeat(view, p.getState());
        if (_playerNodes[view]) {
            // The same label held the own id text after onRoomInfo; from here on it shows the
            // nickname.
            _playerNodes[view]->setIdText(p.getNickName());
            _playerNodes[view]->setAddressText(p.getAddress());
        }
        setSeatBetText(view, p.getRoundBet(), p.getTotalBet());
        if (_handCardNodes[s]) {
            // Here s counts views and the seat is worked out from it: with own seat 3, hand node 0
            // gets seat 3 and hand node 2 gets seat (3 + 2) % 5 = 0.
            _handCardNodes[s]->setSeat((mySeat + s) % SH_SEAT_COUNT);
        }
    }
    const SHPlayerInfo own = _delegate->getOwnPlayerInfo();
    // A player who comes back to a hand already folded gets the continue button at once, without
    // the delay that follows a fold made at the table.
    if (own.getState() == SH_STATE_FOLDED && _groupButton) {
        _groupButton->setVisible(true);
    }
    setGoldText(own.getGold());
    AudioManager::getInstance()->playEffect(SH_SOUND_GAME_START, false);
}

void SHGameScene::refreshPot() { setPotText(_delegate->getRoomInfo().getPot()); }

// Lists the seats 0 to n - 1 once each, counting down from a start shifted by r. For n = 4 and r =
// 1 the seats are 2, 1, 0 and 3.
std::vector<int> SHGameScene::dealOrder(int n, int r)
{
    std::vector<int> order;
    if (n <= 0) {
        return order;
    }
    for (int k = 0; k < n; ++k) {
        int seat = (n - 1 - r - k) % n;
        // The remainder of a negative number is negative or 0 in C++: for n = 4, r = 1 and k = 3
        // it is -1, and adding n gives seat 3. With r between 0 and n one addition is enough.
        if (seat < 0) {
            seat += n;
        }
        order.push_back(seat);
    }
    return order;
}

void SHGameScene::onHandStart()
{
    // A hand may start after "continue" with no table message between:
    // the waiting dots go, and the heartbeat is sure to run.
    stopWaiting();
    if (!isHeartbeatRunning()) {
        startHeartbeat();
    }
    const SHRoomInfo room = _delegate->getRoomInfo();
    setPotText(room.getPot());
    // The count is held between 0 and the number of seats because it bounds the seat numbers used
    // below.
    const int n = std::max(0, std::min(room.getPlayerCount(), SH_SEAT_COUNT));
    // Both ends of the random range can come up; r = n gives the same order as r = 0.
    const std::vector<int> order = dealOrder(n, RandomHelper::random_int(0, n));

    // Cards are dealt in two rounds as at a real table: this loop queues the first card of each
    // player, the next loop the second. For the order 2, 1, 0 the queue is first cards of 2, 1, 0
    // and then second cards of 2, 1, 0.
    for (int seat : order) {
        const SHPlayerInfo p = seatRecord(seat);
        const int view = viewOf(seat);
        if (view < 0) {
            continue;
        }
        AudioManager::getInstance()->playEffect(SH_SOUND_CHIP, false);
        if (_playerNodes[view]) {
            _playerNodes[view]->flyChip(betTextPosition(view));
        }
        SHHandCardNode* hand = _handCardNodes[view];
        // The first card is laid face down for every player, the own one included.
        hand->setCard(0, POKER_CARD_BACK);
        _outCardLayer->queueCard(hand->getCard(0));
        showSeat(view, p.getState());
        setSeatBetText(view, p.getRoundBet(), p.getTotalBet());
    }
    for (int seat : order) {
        const SHPlayerInfo p = seatRecord(seat);
        const int view = viewOf(seat);
        if (view < 0) {
            continue;
        }
        SHHandCardNode* hand = _handCardNodes[view];
        hand->setCard(1, p.cards[1]);
        _outCardLayer->queueCard(hand->getCard(1));
    }
    setGoldText(_delegate->getOwnPlayerInfo().getGold());
    // The own hand stays live until the player folds or the showdown or a win ends the hand.
    _handCardNodes[0]->setLive(true);
    // One call after both loops, so that all cards fly as a single sequence.
    _outCardLayer->deal();
}

void SHGameScene::onNextCard()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int n = std::max(0, std::min(room.getPlayerCount(), SH_SEAT_COUNT));
    const int s0 = room.getFirstSeat();
    for (int k = 0; k < n; ++k) {
        // Starts at the first seat and goes up, wrapping at the player count: with 3 players and
        // first seat 2, k = 0 gives -1 and so seat 2, then come seats 0 and 1.
        int seat = s0 + k - n;
        while (seat < 0) {
            seat += n;
        }
        // A first seat beyond the players would lead off the table.
        if (!isPokerSeat(seat)) {
            log("SHGameScene: next card for seat %d skipped", seat);
            continue;
        }
        const int view = viewOf(seat);
        if (view < 0) {
            continue;
        }
        const SHPlayerInfo p = seatRecord(seat);
        // Folded players are refreshed too, since the round bets have just gone back to 0; only
        // the card is withheld from them.
        setSeatBetText(view, p.getRoundBet(), p.getTotalBet());
        if (p.getState() != SH_STATE_FOLDED) {
            // The newest card is the last one of the count: three cards mean index 2. A count of 0
            // gives -1 and is caught by the range test.
            const int i = p.getCardCount() - 1;
            if (i >= 0 && i < SH_MAX_CARDS) {
                _handCardNodes[view]->setCard(i, p.cards[i]);
                _outCardLayer->queueCard(_handCardNodes[view]->getCard(i));
            }
        }
    }
    _outCardLayer->deal();
}

void SHGameScene::onTurn()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int view = viewOf(room.getTurnSeat());
    // The countdown runs for whichever player is to act; everything after the next test is for the
    // own turn only.
    if (view >= 0 && _playerNodes[view]) {
        _playerNodes[view]->startCountdown(true, room.getTurnTime());
    }
    if (room.getTurnSeat() != room.getMySeat() || !_operatorNode || !_chipNode) {
        return;
    }
    _operatorNode->slide(true);
    const int n = _delegate->getOwnPlayerInfo().getCardCount();
    const float base = room.getBaseBet();
    const float call = room.getCallAmount();
    const float limit = room.getBetLimit();
    // While cards are still to come the smallest raise is call plus base bet. With base 10, call
    // 20 and limit 100 the panel starts at 30 and offers call or raise. With limit 25 the 30 does
    // not fit, so the value is held at 25 and only fold or call is offered.
    if (n < SH_MAX_CARDS) {
        const float v = base + call;
        if (v > limit) {
            _chipNode->setValue(limit);
            _operatorNode->setMode(SH_MODE_FOLD_CALL);
        } else {
            _chipNode->setValue(v);
            _operatorNode->setMode(call == 0.0f ? SH_MODE_PASS_RAISE : SH_MODE_CALL_RAISE);
        }
    } else if (n == SH_MAX_CARDS) {
        // With five cards the raise buttons no longer act, so this value is what confirm sends: 20
        // base bets, or the limit if that is lower. Base 10 gives 200, cut to 150 by a limit of
        // 150.
        _chipNode->setValue(std::min(20.0f * base, limit));
        // With nothing to call the player may open. A limit equal to the call leaves only fold or
        // show hand, and a limit above it leaves call or show hand.
        if (call == 0.0f) {
            _operatorNode->setMode(SH_MODE_OPEN);
        } else if (limit == call) {
            _operatorNode->setMode(SH_MODE_FOLD_SHOW);
        } else if (limit > call) {
            _operatorNode->setMode(SH_MODE_CALL_SHOW);
        }
    }
}

void SHGameScene::onPlayerAction()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int code = room.getActionCode();
    const int seat = room.getActionSeat();
    const int view = viewOf(seat);
    if (view < 0) {
        return;
    }
    const SHPlayerInfo p = seatRecord(seat);
    SHUIPlayerNode* node = _playerNodes[view];
    // The countdown stops before the action is shown, as the player has answered.
    node->stopCountdown();
    node->showAction(code);
    setPotText(room.getPot());
    // A fold changes the look of the cards and leaves the bet text at what was last put in.
    if (code == POKER_ACTION_FOLD) {
        _handCardNodes[view]->showFolded(p.getCardCount());
    } else {
        setSeatBetText(view, p.getRoundBet(), p.getTotalBet());
    }
    // The delegate sets the amount of a fold to 0, so neither a fold nor a pass sends a chip
    // flying.
    if (room.getActionAmount() > 0.0f) {
        AudioManager::getInstance()->playEffect(SH_SOUND_CHIP, false);
        node->flyChip(betTextPosition(view));
    }
    if (seat == room.getMySeat()) {
        if (_operatorNode) {
            _operatorNode->slide(false);
        }
        if (code == POKER_ACTION_FOLD) {
            _handCardNodes[0]->setLive(false);
            if (_groupButton) {
                // An earlier delayed show is dropped first, so that only one can be pending.
                // Showdown, win, result and reset stop it as well.
                _groupButton->stopAllActions();
                _groupButton->runAction(
                    Sequence::create(DelayTime::create(kFoldContinueDelay), Show::create(), nullptr));
            }
        }
        setGoldText(_delegate->getOwnPlayerInfo().getGold());
    }
    // Codes outside this range have no sound, while showAction above still gets them.
    if (code >= 0 && code <= POKER_ACTION_OPEN) {
        playActionSound(code);
    }
}

void SHGameScene::playActionSound(int code)
{
    // The give-up sound is the starting choice, so a fold and any code without a case of its own
    // play it.
    const char* sound = "Sound/dz_sh/dz_effect_giveup.mp3";
    switch (code) {
    case POKER_ACTION_CHECK: sound = "Sound/dz_sh/dz_effect_pass_btn.mp3"; break;
    case POKER_ACTION_CALL: sound = "Sound/dz_sh/dz_effect_genzhu.mp3"; break;
    case POKER_ACTION_BET: sound = "Sound/dz_sh/dz_effect_chipin.mp3"; break;
    case POKER_ACTION_RAISE: sound = "Sound/dz_sh/dz_effect_add_btn.mp3"; break;
    case POKER_ACTION_ALL_IN: sound = "Sound/dz_sh/dz_effect_sh_btn.mp3"; break;
    case POKER_ACTION_OPEN: sound = "Sound/dz_sh/dz_effect_opencard.mp3"; break;
    default: break;
    }
    AudioManager::getInstance()->playEffect(sound, false);
}

void SHGameScene::onSwapPhase(float seconds)
{
    const SHPlayerInfo own = _delegate->getOwnPlayerInfo();
    // A folded player gets neither countdown nor panel, but the time-out below is still set for
    // him.
    if (own.getState() != SH_STATE_FOLDED) {
        if (_playerNodes[0]) {
            _playerNodes[0]->startCountdown(false, seconds);
        }
        if (_operatorNode) {
            _operatorNode->setMode(SH_MODE_SWAP);
            _operatorNode->slide(true);
        }
    }
    // The answer goes out a second before the phase ends, whatever the
    // player did; a phase shorter than that answers at once.
    float wait = seconds - 1.0f;
    // Written as a negated comparison so that a value that is not a number also becomes 0. A phase
    // of 10 s waits 9 s, one of 0.5 s answers at once.
    if (!(wait > 0.0f)) {
        wait = 0.0f;
    }
    auto* timeout
        = Sequence::create(DelayTime::create(wait), CallFunc::create([this] { sendKeepOnTimeout(); }), nullptr);
    // The tag is how resetTable and onCardSwapped find this action and stop it without touching
    // others on the scene.
    timeout->setTag(ACTION_TAG_SWAP_TIMEOUT);
    runAction(timeout);
}

void SHGameScene::sendKeepOnTimeout()
{
    // A player who answered with the panel has been heard; one who folded
    // has no panel and is answered for.
    const bool folded = _delegate->getOwnPlayerInfo().getState() == SH_STATE_FOLDED;
    // A mode other than swap means that the panel has moved on to something else, and then no keep
    // may be sent. Without a panel the keep goes out.
    if (!folded && _operatorNode && (_operatorNode->getMode() != SH_MODE_SWAP || _operatorNode->hasAnsweredSwap())) {
        return;
    }
    SHGameDelegate::sendSwapCard(false);
    if (_operatorNode) {
        // Taking the panel out of swap mode stops the player from answering a second time after
        // the keep.
        _operatorNode->setMode(SH_MODE_NONE);
    }
}

void SHGameScene::onCardSwapped(int seat, int swapped)
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int view = viewOf(seat);
    if (view < 0) {
        return;
    }
    // This comes before the test of swapped because keeping the card ends the own phase just as
    // swapping does.
    if (seat == room.getMySeat()) {
        // The server has the own answer: the keep on time-out is not needed.
        stopActionByTag(ACTION_TAG_SWAP_TIMEOUT);
        if (_operatorNode) {
            _operatorNode->slide(false);
        }
        if (_playerNodes[0]) {
            _playerNodes[0]->stopCountdown();
        }
    }
    // A kept card changes no picture, so there is nothing to redraw or animate.
    if (swapped == 0) {
        return;
    }
    const SHPlayerInfo p = seatRecord(seat);
    SHHandCardNode* hand = _handCardNodes[view];
    const int count = std::min(p.getCardCount(), SH_MAX_CARDS);
    // The whole hand is set again before the animation starts, so that it plays over the new
    // cards.
    for (int i = 0; i < count; ++i) {
        hand->setCard(i, p.cards[i]);
    }
    AudioManager::getInstance()->playEffect(SH_SOUND_CHANGE, false);
    hand->playSwap(count - 1);
}

void SHGameScene::onOtherCards()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int n = std::min(room.getPlayerCount(), SH_SEAT_COUNT);
    for (int i = 0; i < n; ++i) {
        const SHPlayerInfo p = seatRecord(i);
        const int view = viewOf(i);
        if (view < 0 || p.getState() == SH_STATE_FOLDED) {
            continue;
        }
        const int count = std::min(p.getCardCount(), SH_MAX_CARDS);
        // Index 0, the hole card, is left as it lies; only the open cards are set.
        for (int j = 1; j < count; ++j) {
            _handCardNodes[view]->setCard(j, p.cards[j]);
            if (Sprite* card = _handCardNodes[view]->getCard(j)) {
                // An entry that is still a card back stands for a card not yet known, and its
                // sprite is hidden rather than shown face down.
                card->setVisible(p.cards[j] != POKER_CARD_BACK);
            }
        }
    }
}

void SHGameScene::onOwnCards()
{
    const SHPlayerInfo own = _delegate->getOwnPlayerInfo();
    if (own.getState() == SH_STATE_FOLDED) {
        return;
    }
    const int count = std::min(own.getCardCount(), SH_MAX_CARDS);
    // Starts at 1 so that the own hole card keeps its current picture; the others take their faces
    // from the record.
    for (int j = 1; j < count; ++j) {
        _handCardNodes[0]->setCard(j, own.cards[j]);
    }
}

void SHGameScene::showHandType(int type)
{
    if (!_handTypeSprite) {
        return;
    }
    // The type indexes the picture table, so a value outside it is logged and the sprite stays as
    // it was.
    if (type < 0 || type >= SH_CARD_TYPE_COUNT) {
        log("SHGameScene: no picture for hand type %d", type);
        return;
    }
    _handTypeSprite->setSpriteFrame(SHCardTypeImageTable[type]);
    _handTypeSprite->setVisible(true);
}

void SHGameScene::onShowdown()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    showHandType(room.getBestCardType());
    // The live state ends before the faces are set, as the hand is over and all its cards are
    // about to be shown.
    _handCardNodes[0]->setLive(false);
    const int n = std::min(room.getPlayerCount(), SH_SEAT_COUNT);
    for (int i = 0; i < n; ++i) {
        const SHPlayerInfo p = seatRecord(i);
        const int view = viewOf(i);
        // Folded hands stay closed and get no win frame.
        if (view < 0 || p.getState() == SH_STATE_FOLDED) {
            continue;
        }
        SHHandCardNode* hand = _handCardNodes[view];
        const int count = std::min(p.getCardCount(), SH_MAX_CARDS);
        for (int j = 0; j < count; ++j) {
            hand->setCard(j, p.cards[j]);
            if (Sprite* card = hand->getCard(j)) {
                card->setVisible(true);
            }
        }
        if (p.getWin() > 0.0f) {
            // More than one hand can get the frame here, since each is judged by its own win. The
            // own gold text changes only with a win, the delegate having added it already.
            hand->showWinFrame(count);
            if (i == room.getMySeat()) {
                setGoldText(p.getGold());
            }
        }
    }
    if (_groupButton) {
        // The result brings its own way to go on, so a continue button still waiting from a fold
        // must not appear over the showdown.
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

void SHGameScene::onPlayerWin(int seat)
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    _handCardNodes[0]->setLive(false);
    const int view = viewOf(seat);
    // A seat without a place skips only the cards and the frame; the live state and the button are
    // dealt with either way.
    if (view >= 0) {
        const SHPlayerInfo p = seatRecord(seat);
        SHHandCardNode* hand = _handCardNodes[view];
        const int count = std::min(p.getCardCount(), SH_MAX_CARDS);
        // The faces of a folded hand are not turned, but the frame below is drawn all the same.
        if (p.getState() != SH_STATE_FOLDED) {
            for (int j = 0; j < count; ++j) {
                hand->setCard(j, p.cards[j]);
                if (Sprite* card = hand->getCard(j)) {
                    card->setVisible(true);
                }
            }
        }
        hand->showWinFrame(count);
        if (seat == room.getMySeat() && p.getWin() > 0.0f) {
            setGoldText(p.getGold());
        }
    }
    if (_groupButton) {
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

void SHGameScene::onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins)
{
    const float ownWin = _delegate->getOwnPlayerInfo().getResultWin();
    // A win of exactly 0 is silent. The delegate clears all wins before reading the rows, so a
    // player without a row stays at 0.
    if (ownWin > 0.0f) {
        AudioManager::getInstance()->playEffect(SH_SOUND_WIN, false);
    } else if (ownWin < 0.0f) {
        AudioManager::getInstance()->playEffect(SH_SOUND_FAIL, false);
    }
    if (_resultLayer) {
        _resultLayer->fillNicknames(resultRowNames(seats, userIds,
            [this](int seat) { return isPokerSeat(seat) ? seatRecord(seat).getNickName() : std::string(); }));
        _resultLayer->fillWins(wins);
        _resultLayer->enableDrag();
        // Centred, the box would hide the top of the own cards the result
        // is about.
        _resultLayer->keepBoxAbove(ownSeatTop() + kResultOverSeatGap);
        _resultLayer->setVisible(true);
    }
    if (_groupButton) {
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

void SHGameScene::onRestoreHand()
{
    const SHRoomInfo room = _delegate->getRoomInfo();
    const int n = std::min(room.getPlayerCount(), SH_SEAT_COUNT);
    // Sets the cards of a running hand straight in place, with no flight and no sound, because
    // they were dealt before the player came back. Sprites are made visible by hand here, a step
    // that the dealing layer otherwise takes care of.
    for (int i = 0; i < n; ++i) {
        const SHPlayerInfo p = seatRecord(i);
        const int view = viewOf(i);
        if (view < 0) {
            continue;
        }
        showSeat(view, p.getState());
        SHHandCardNode* hand = _handCardNodes[view];
        const int count = std::min(p.getCardCount(), SH_MAX_CARDS);
        for (int j = 0; j < count; ++j) {
            hand->setCard(j, p.cards[j]);
            if (Sprite* card = hand->getCard(j)) {
                card->setVisible(true);
            }
        }
    }
    // Rejoining has to set this itself, as onHandStart did not run for this hand.
    _handCardNodes[0]->setLive(true);
}

void SHGameScene::onContinue()
{
    pokerPressLog("showhand continue, connected %d",
        cocos2d::CCSocketServer::getInstance()->getState() == cocos2d::SOCKET_CONNECTED);
    // The request goes out first; then the old hand is cleared, and only after that does the
    // waiting panel show, since the reset hides it. The pot text is set by hand because the reset
    // leaves texts alone.
    sendReady();
    resetTable();
    showWaiting();
    setPotText(0.0f);
}

void SHGameScene::onPlayerOffline(int seat)
{
    const int view = viewOf(seat);
    if (view >= 0 && _playerNodes[view]) {
        // The offline notice uses the same tip as the actions, so a later action replaces it.
        _playerNodes[view]->showAction(SH_TIP_OFFLINE);
    }
}

void SHGameScene::onPlayerOnline(int seat)
{
    const int view = viewOf(seat);
    if (view >= 0 && _playerNodes[view] && _playerNodes[view]->getTip()) {
        _playerNodes[view]->getTip()->setVisible(false);
    }
}

void SHGameScene::onSpareEvent() {}

void SHGameScene::onGoldChanged(int seat)
{
    // The table shows the gold of the own player only, so changes for other seats need no redraw.
    if (seat == _delegate->getRoomInfo().getMySeat()) {
        setGoldText(_delegate->getOwnPlayerInfo().getGold());
    }
}

void SHGameScene::onNotice(const std::string& text, int passes)
{
    if (_notice) {
        _notice->show(text, passes);
    }
}

void SHGameScene::showMessage(const std::string& text, bool leave)
{
    // Messages that end the stay at the table use the leaving warning; the others just show over
    // the running table.
    if (leave) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}

// --- Buttons and leaving ----------------------------------------------------------------

void SHGameScene::onGroupButton(Ref* sender, ui::Widget::TouchEventType type)
{
    pokerPressLog("showhand table continue touch %d", static_cast<int>(type));
    // Only a finished touch counts; a press that slides off the button does nothing.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(SH_SOUND_CLICK, false);
    auto* button = dynamic_cast<ui::Button*>(sender);
    // Which button was pressed is told by its tag, so the layout must give the continue button
    // TAG_CONTINUE.
    if (button && button->getTag() == TAG_CONTINUE) {
        onContinue();
    }
}

void SHGameScene::onPeekButton(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    if (type == ui::Widget::TouchEventType::BEGAN) {
        // The cards are peeked at only while the button is held. A cancelled touch, as when the
        // finger slides off, has to close them too, or they would stay open.
        _handCardNodes[0]->peek(true);
    } else if (type == ui::Widget::TouchEventType::ENDED || type == ui::Widget::TouchEventType::CANCELED) {
        _handCardNodes[0]->peek(false);
    }
}
