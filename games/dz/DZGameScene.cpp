/*
 * Draws the hold'em table and follows the game through callbacks that the delegate makes after it
 * has changed its records. The first onEnter creates the delegate, builds the nodes once and then
 * connects, so the nodes exist before any message arrives. The callbacks read what they show from
 * the delegate's records. Seat numbers go through viewOf to become places on the screen, and a
 * seat without a place gives -1, for which the node getters return null. resetTable brings the
 * screen back to an empty table when a room is entered or the player continues.
 */
#include "games/dz/DZGameScene.h"

#include <new>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/SeatLayout.h"
#include "common/TextTable.h"
#include "games/dz/DZButtonNode.h"
#include "games/dz/DZChipNode.h"
#include "games/dz/DZGameDelegate.h"
#include "games/dz/DZUIGongpaiNode.h"
#include "games/dz/DZUIOutCardLayer.h"
#include "games/dz/DZUIPlayerNode.h"
#include "games/dz/DZUIResultLayer.h"
#include "games/shared/PokerPressLog.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "protocol/PokerProtocol.h"
#include "widgets/UIDialog.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

// Both lie above the table's nodes, which are added with the default order 0.
constexpr int Z_MENU = 1;
constexpr int Z_RESULT = 1;

} // namespace

DZGameScene::DZGameScene()
    : _groupButton(nullptr)
    , _delegate(nullptr)
    , _outCardLayer(nullptr)
    , _playerNodes{}
    , _resultLayer(nullptr)
    , _boardNode(nullptr)
    , _notice(nullptr)
    , _root(nullptr)
    , _chipNode(nullptr)
    , _buttonNode(nullptr)
    , _chipLayer(nullptr)
    , _flagLayer(nullptr)
{
}

DZGameScene::~DZGameScene()
{
    // This body runs before the base destructors release the children, so the panels can still be
    // reached here.
    if (_delegate) {
        // The panels that keep the delegate go with the scene's children,
        // after the frame has deleted it.
        if (_buttonNode) {
            _buttonNode->setDelegate(nullptr);
        }
        if (_chipNode) {
            _chipNode->setDelegate(nullptr);
        }
        if (_resultLayer) {
            _resultLayer->setScene(nullptr);
        }
        _delegate = nullptr;
    }
}

DZGameScene* DZGameScene::create()
{
    auto* scene = new (std::nothrow) DZGameScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DZGameScene::init() { return TableFrame::init(); }

void DZGameScene::onEnter()
{
    TableFrame::onEnter();
    // cocos2d calls onEnter each time the scene comes on stage, so the delegate and the nodes are
    // made only the first time. The delegate comes before setupTable, which hands it to the
    // panels, and connecting comes last, while the music and the connection are asked for on every
    // entry.
    if (!_delegate) {
        _delegate = ownDelegate(std::make_unique<DZGameDelegate>(this));
        setupTable();
    }
    connectTable();
    AudioManager::getInstance()->playMusic(kMusic, true);
}

float DZGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_DZ); }

// Turns false once the own player has folded, even while the others play on, because only the
// playing state counts. Before the table info names the own seat the record is blank, which also
// gives false.
bool DZGameScene::isHandInProgress() const
{
    // A hand has blinds from its start (or from the table info of a hand
    // joined while it runs) until the result.
    return _delegate && !_delegate->isResultShown()
        && (_delegate->isHandRunning() || _delegate->getRoomInfo().getBigBlindSeat() >= 0)
        && _delegate->getOwnPlayerInfo().getState() == DZ_STATE_PLAYING;
}

void DZGameScene::sendLeaveRequests()
{
    sendLeaveTable();
    DZGameDelegate::sendLeave();
}

// --- Building and resetting the table ---------------------------------------------

void DZGameScene::placeBoardNode()
{
    // Called again by every resetTable. The member is null if creation fails, so its users test it
    // first.
    _boardNode = DZUIGongpaiNode::create();
    if (!_boardNode) {
        return;
    }
    addChild(_boardNode);
    if (Node* marker = LayoutLookup::child(_root, "Node_gongpai")) {
        _boardNode->setPosition(marker->getPosition());
    }
}

void DZGameScene::setupTable()
{
    // The layout has to be loaded first, since the lookups below and in placeBoardNode search in
    // it.
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);

    placeBoardNode();

    _buttonNode = DZButtonNode::create();
    if (_buttonNode) {
        // The panel keeps this bare pointer, which the destructor takes back.
        _buttonNode->setDelegate(_delegate);
        addChild(_buttonNode);
    }
    _groupButton = LayoutLookup::child<ui::Button>(_root, "Button_group");
    if (_groupButton) {
        _groupButton->addTouchEventListener(CC_CALLBACK_2(DZGameScene::onGroupButton, this));
    }
    _chipNode = DZChipNode::create();
    if (_chipNode) {
        _chipNode->setDelegate(_delegate);
        addChild(_chipNode);
    }

    _chipLayer = LayoutLookup::child(_root, "Node_chip");
    _flagLayer = LayoutLookup::child(_root, "Node_flag");
    for (int i = 0; i < 5; ++i) {
        _playerNodes[i] = DZUIPlayerNode::create();
        if (!_playerNodes[i] || !_chipLayer) {
            continue;
        }
        _chipLayer->addChild(_playerNodes[i]);
        // i is a place on the screen, not a server seat. The layout marks the places with
        // consecutive tags from TAG_SEAT_ANCHOR on.
        if (Node* anchor = LayoutLookup::childByTag(_chipLayer, TAG_SEAT_ANCHOR + i)) {
            _playerNodes[i]->setPosition(anchor->getPosition());
        }
    }

    _outCardLayer = DZUIOutCardLayer::create();
    if (_outCardLayer) {
        if (Node* origin = LayoutLookup::child(_chipLayer, "Node_outcardpos")) {
            _outCardLayer->setOriginPosition(origin->getPositionX(), origin->getPositionY());
        }
        addChild(_outCardLayer);
    }

    bindWaitingPanel(_root);

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(Vec2(280.0f, 610.0f));
        addChild(_notice);
    }

    _resultLayer = DZUIResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer, Z_RESULT);
        _resultLayer->setScene(this);
    }

    addCornerMenu(Z_MENU);

    // Hides whatever the layout shows at first, until messages bring something to show.
    resetTable();
}

void DZGameScene::resetTable()
{
    if (_chipNode) {
        _chipNode->setVisible(false);
    }
    for (int v = 0; v < 5; ++v) {
        if (_playerNodes[v]) {
            _playerNodes[v]->setVisible(false);
            _playerNodes[v]->reset();
        }
        if (Node* chip = getBetChip(v)) {
            chip->setVisible(false);
        }
        if (Node* bet = getBetText(v)) {
            bet->setVisible(false);
        }
        // Hiding the flags is needed for more than looks: setRoleFlag takes a visible flag to mean
        // that the seat already holds a role, so one left over from the last hand would send the
        // new role to the second flag.
        if (Node* flag = getRoleFlag(v)) {
            flag->setVisible(false);
        }
        if (Node* second = getSecondFlag(v)) {
            second->setVisible(false);
        }
    }
    if (ui::Layout* waiting = getWaitingPanel()) {
        waiting->setVisible(false);
    }
    if (_resultLayer) {
        _resultLayer->setVisible(false);
        _resultLayer->clearResults();
    }
    if (_boardNode) {
        // The node is replaced instead of its cards being turned back one by one, so no shown card
        // or running action outlives the hand.
        _boardNode->removeFromParentAndCleanup(true);
        _boardNode = nullptr;
    }
    placeBoardNode();
    if (_outCardLayer) {
        _outCardLayer->targets.clear();
    }
    if (_groupButton) {
        // Stopped before hiding, so that no action goes on changing the button afterwards.
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

// --- Texts and flags ------------------------------------------------------------------

ui::Text* DZGameScene::getGoldText() const { return LayoutLookup::child<ui::Text>(_root, "Text_gold"); }

ui::Text* DZGameScene::getRoomNameText() const { return LayoutLookup::child<ui::Text>(_root, "Text_roomname"); }

ui::Text* DZGameScene::getPotText() const { return LayoutLookup::child<ui::Text>(_chipLayer, "Text_chipmiss"); }

ui::Text* DZGameScene::getBetText(int view) const
{
    // viewOf's -1 ends up here. Without the test, TAG_BET_TEXT + view would look up a tag outside
    // the range of the bet texts.
    if (view < 0 || view >= 5) {
        return nullptr;
    }
    return LayoutLookup::childByTag<ui::Text>(_chipLayer, TAG_BET_TEXT + view);
}

Node* DZGameScene::getBetChip(int view) const
{
    if (view < 0 || view >= 5) {
        return nullptr;
    }
    return LayoutLookup::childByTag(_chipLayer, TAG_BET_CHIP + view);
}

ui::ImageView* DZGameScene::getRoleFlag(int view) const
{
    if (view < 0 || view >= 5) {
        return nullptr;
    }
    return LayoutLookup::childByTag<ui::ImageView>(_flagLayer, TAG_ROLE_FLAG + view);
}

ui::ImageView* DZGameScene::getSecondFlag(int view) const
{
    if (view < 0 || view >= 5) {
        return nullptr;
    }
    return LayoutLookup::childByTag<ui::ImageView>(_flagLayer, TAG_SECOND_FLAG + view);
}

DZUIPlayerNode* DZGameScene::getPlayerNode(int view) const
{
    return (view >= 0 && view < 5) ? _playerNodes[view] : nullptr;
}

int DZGameScene::viewOf(int seat) const
{
    // -1 stands both for no delegate and for a seat without a place. Callers may pass it on to the
    // getters, setRoleFlag's lookup and showSeat, which do nothing with it.
    if (!_delegate) {
        return -1;
    }
    const int view = SeatLayout::seatToView(seat, _delegate->getRoomInfo().getMySeat());
    if (view < 0) {
        log("DZGameScene: seat %d has no place at the table", seat);
    }
    return view;
}

void DZGameScene::setGoldText(float gold)
{
    if (ui::Text* text = getGoldText()) {
        text->setString(formatMoneyFixed(gold));
    }
}

void DZGameScene::setRoomNameText(const std::string& name, float rate)
{
    if (ui::Text* text = getRoomNameText()) {
        char buffer[256];
        // The rate is a fraction and the cast drops what follows the whole percent: 0.055 is shown
        // as 5%. snprintf cuts a text that does not fit the buffer.
        snprintf(buffer, sizeof(buffer), "%s(%s:%d%%)", name.c_str(), "抽水", static_cast<int>(rate * 100.0f));
        text->setString(buffer);
    }
}

void DZGameScene::setPotText(float pot)
{
    if (ui::Text* text = getPotText()) {
        text->setString(formatMoney(pot));
    }
}

void DZGameScene::setSeatBetText(int view, float amount)
{
    if (ui::Text* text = getBetText(view)) {
        text->setString(formatMoney(amount));
    }
}

// Takes the state as the seat record holds it. 0 hides the whole place, while 1 and 2 show it and
// differ in the action tip. Another value shows the bet and chip but leaves the player node as it
// was.
void DZGameScene::showSeat(int view, int state)
{
    if (view < 0 || view >= 5) {
        return;
    }
    const bool shown = state != 0;
    if (Node* bet = getBetText(view)) {
        bet->setVisible(shown);
    }
    if (Node* chip = getBetChip(view)) {
        chip->setVisible(shown);
    }
    DZUIPlayerNode* seat = _playerNodes[view];
    if (!seat) {
        return;
    }
    if (state == 0) {
        seat->setVisible(false);
    } else if (state == 1) {
        seat->setVisible(true);
        seat->setActionTip(DZUIPlayerNode::TIP_CLEAR);
    } else if (state == 2) {
        seat->setVisible(true);
        seat->setActionTip(0);
    }
}

void DZGameScene::setRoleFlag(int seat, int role)
{
    const int view = viewOf(seat);
    ui::ImageView* flag = getRoleFlag(view);
    // Covers a seat without a place as well as a layout without the flag.
    if (!flag) {
        return;
    }
    if (flag->isVisible()) {
        // The seat holds a second role (the dealer who is also the small
        // blind): each seat has its own second flag.
        if (ui::ImageView* second = getSecondFlag(view)) {
            // Only made visible: no texture is loaded, so it keeps the picture it already has. If
            // seat 0 is dealer and small blind, the first call loads the dealer's picture and the
            // second call ends here.
            second->setVisible(true);
        }
        return;
    }
    flag->setVisible(true);
    // The role indexes the table of three flag pictures, so anything else must not reach it.
    if (role >= 0 && role < 3) {
        flag->loadTexture(DZRoleFlagImages[role], ui::Widget::TextureResType::PLIST);
    }
}

// --- Waiting, continuing, leaving -------------------------------------------------------

void DZGameScene::onGroupButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // Logged before the phase is tested, so began, moved and cancelled touches appear in the log
    // too.
    pokerPressLog("hold'em table continue touch %d", static_cast<int>(type));
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (button && button->getTag() == TAG_CONTINUE) {
        onContinue();
    }
}

// --- Callbacks of the frame -------------------------------------------------------------

void DZGameScene::onRoomInfo()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    // resetTable hides the waiting panel, so showWaiting has to follow it.
    resetTable();
    showWaiting();
    setGoldText(room.getMyGold());
    setPotText(0.0f);
    setRoomNameText(room.getRoomName(), room.getRakeRate());
    sendNoticeRequest();
}

void DZGameScene::onTableInfo()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    startHeartbeat();
    stopWaiting();

    // The flags appear only when all three roles are known. The order of the calls matters,
    // because the first role set on a seat takes its main flag: dealer, then small blind, then big
    // blind.
    if (room.getDealerSeat() >= 0 && room.getSmallBlindSeat() >= 0 && room.getBigBlindSeat() >= 0) {
        setRoleFlag(room.getDealerSeat(), 0);
        setRoleFlag(room.getSmallBlindSeat(), 1);
        setRoleFlag(room.getBigBlindSeat(), 2);
    }
    setPotText(room.getPot());
    if (_boardNode) {
        for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
            // Slots not yet known are skipped, so a table joined at the flop shows three cards.
            if (room.boardKnown[i]) {
                _boardNode->showCard(i, room.boardCards[i]);
            }
        }
    }
    const int count = room.getPlayerCount();
    // The second bound keeps the index within the seat records, whatever the count says.
    for (int s = 0; s < count && s < DZ_SEAT_COUNT; ++s) {
        const int view = viewOf(s);
        if (view < 0) {
            continue;
        }
        const DZPlayerInfo seat = _delegate->getPlayerInfo(s);
        showSeat(view, seat.getState());
        if (_playerNodes[view]) {
            _playerNodes[view]->setIdText(seat.getNickName());
            _playerNodes[view]->setAddressText(seat.getAddress());
        }
        setSeatBetText(view, seat.getRoundBet());
    }
    const DZPlayerInfo own = _delegate->getOwnPlayerInfo();
    // A player who comes back to a hand already folded gets the continue button at once.
    if (own.getState() == DZ_STATE_FOLDED && _groupButton) {
        _groupButton->setVisible(true);
    }
    // Replaces the room record's gold that onRoomInfo showed, since the seat's figure is the one
    // that follows the bets.
    setGoldText(own.getGold());
}

void DZGameScene::refreshPot() { setPotText(_delegate->getRoomInfo().getPot()); }

void DZGameScene::onContinue()
{
    pokerPressLog("hold'em continue, connected %d",
        cocos2d::CCSocketServer::getInstance()->getState() == cocos2d::SOCKET_CONNECTED);
    DZGameDelegate::sendContinue();
    // The table is cleared without waiting for an answer, whether sendContinue sent its request or
    // had to connect again. showWaiting comes after it for the same reason as in onRoomInfo.
    resetTable();
    showWaiting();
    setPotText(0.0f);
}

void DZGameScene::onPlayerOffline(int seat)
{
    // A seat without a place gives a null node, and the event then changes nothing on the screen.
    if (DZUIPlayerNode* node = getPlayerNode(viewOf(seat))) {
        node->setActionTip(DZUIPlayerNode::TIP_OFFLINE);
    }
}

void DZGameScene::onPlayerOnline(int seat)
{
    if (DZUIPlayerNode* node = getPlayerNode(viewOf(seat))) {
        node->setActionTip(DZUIPlayerNode::TIP_ONLINE);
    }
}

void DZGameScene::onGoldChanged(int seat)
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    // The gold text shows the own player's gold, so changes at other seats are passed over.
    // isPokerSeat also stops the case where both numbers are equal but name no seat.
    if (seat == room.getMySeat() && isPokerSeat(seat)) {
        setGoldText(_delegate->getPlayerInfo(seat).getGold());
    }
}

void DZGameScene::onNotice(const std::string& text, int passes)
{
    if (_notice) {
        _notice->show(text, passes);
    }
}

void DZGameScene::showMessage(const std::string& text, bool leave)
{
    if (leave) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}

// The cards are already in the seat records when this is called, and nothing is drawn at this
// point.
void DZGameScene::onHoleCards() {}
