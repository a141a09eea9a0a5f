/*
 * Builds the table once, then keeps its widgets in step with the records held by the network
 * delegate. The delegate is made first, because the widgets built after it are handed its pointer,
 * and the connection is opened only when the scene enters. Seats are the server's numbers and
 * widgets are stored by view position, so a seat goes through viewOf before it picks a widget.
 * Widgets found in the layout may be absent, and the helpers then do nothing. resetView brings the
 * table back to its state between hands and cancels delayed actions left from the last one.
 */
#include "games/jh/JHGameScene.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/SeatLayout.h"
#include "common/TextTable.h"
#include "games/jh/JHBipaiShowNode.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHMainOperatorNode.h"
#include "games/jh/JHUIOutCardLayer.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/UIDialog.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {
// Action tags are looked up on the node that runs the action, so this 1104 does not clash with the
// equal node tag TAG_GROUP_BUTTON.
const int kGroupShowActionTag = 1104;
// Marks an action run on the scene itself; resetView stops it by this tag.
const int kCompareShownTag = 1402;
} // namespace

// Everything starts null because create deletes the scene when init fails, and the destructor then
// tests these pointers.
JHGameScene::JHGameScene()
    : _groupButton(nullptr)
    , _delegate(nullptr)
    , _outCardLayer(nullptr)
    , _playerNodes{}
    , _handNodes{}
    , _resultLayer(nullptr)
    , _notice(nullptr)
    , _operatorNode(nullptr)
    , _showNode(nullptr)
    , _bankerFlags(nullptr)
    , _handTypeSprite(nullptr)
    , _root(nullptr)
    , _chipNode(nullptr)
{
}

// The child nodes outlive this body, since the base Node releases them later. The operator panel
// and the result box hold raw pointers to the delegate and to this scene, so both are detached
// first and cannot call into something already destroyed.
JHGameScene::~JHGameScene()
{
    if (_operatorNode) {
        _operatorNode->setDelegate(nullptr);
    }
    if (_resultLayer) {
        _resultLayer->setCallback(nullptr);
    }
    _delegate = nullptr;
}

// Returns an autoreleased scene, so the caller must run or retain it; null when allocation or init
// fails.
JHGameScene* JHGameScene::create()
{
    auto* scene = new (std::nothrow) JHGameScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool JHGameScene::init()
{
    if (!TableFrame::init()) {
        return false;
    }
    // The frame takes ownership and the scene keeps only a plain pointer. This must come before
    // initView, which passes the pointer to the operator panel.
    _delegate = ownDelegate(std::make_unique<JHGameDelegate>(this));
    initView();
    return true;
}

// --- Building the table ----------------------------------------------------------

Vec2 JHGameScene::markerPosition(int tagBase, int view) const
{
    // The layout carries one marker per view, tagged base plus view: the player marker of view 2
    // has tag 1301 + 2 = 1303. A missing marker gives the origin.
    Node* marker = _chipNode ? LayoutLookup::childByTag(_chipNode, tagBase + view) : nullptr;
    return marker ? marker->getPosition() : Vec2::ZERO;
}

void JHGameScene::initView()
{
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);

    _showNode = JHBipaiShowNode::create();
    if (_showNode) {
        const Size win = Director::getInstance()->getWinSize();
        _showNode->setPosition(Vec2(win.width / 2, win.height / 2));
        addChild(_showNode, Z_SHOW);
    }

    _chipNode = LayoutLookup::child(_root, "Node_chip");
    // The five seats are made in code and placed on the layout's markers. They become children of
    // the marker's parent, so the marker positions can be used without conversion.
    for (int v = 0; v < SeatLayout::kSeats; ++v) {
        _playerNodes[v] = JHUIPlayerNode::create();
        if (_playerNodes[v] && _chipNode) {
            _playerNodes[v]->setPosition(markerPosition(TAG_PLAYER_MARKER, v));
            _chipNode->addChild(_playerNodes[v]);
        }
        _handNodes[v] = JHHandCardNode::create();
        if (_handNodes[v] && _chipNode) {
            _handNodes[v]->setPosition(markerPosition(TAG_HAND_MARKER, v));
            _handNodes[v]->setScale(v == 0 ? 1.0f : kOtherHandScale);
            _chipNode->addChild(_handNodes[v]);
        }
    }

    _outCardLayer = JHUIOutCardLayer::create();
    if (_outCardLayer) {
        Node* origin = LayoutLookup::child(_chipNode, "Node_outcardpos");
        // Chips start from the layout's node, or from this fixed point when the layout has none.
        const Vec2 at = origin ? origin->getPosition() : Vec2(568, 360);
        _outCardLayer->setOriginPosition(at.x, at.y);
        _outCardLayer->setPosition(Vec2::ZERO);
        addChild(_outCardLayer, Z_OUT_CARDS);
    }

    _operatorNode = JHMainOperatorNode::create();
    if (_operatorNode) {
        if (Node* place = LayoutLookup::child(_root, "Node_operate")) {
            _operatorNode->setPosition(place->getPosition());
        }
        addChild(_operatorNode, Z_OPERATOR);
        _operatorNode->setDelegate(_delegate);
    }

    bindWaitingPanel(_root);
    _bankerFlags = LayoutLookup::child<ui::Layout>(_root, "Panel_zhuangflags");

    _groupButton = LayoutLookup::child<ui::Button>(_root, "Button_group");
    if (_groupButton) {
        _groupButton->setLocalZOrder(1);
        _groupButton->addTouchEventListener(CC_CALLBACK_2(JHGameScene::onGroupButton, this));
    }

    _resultLayer = JHUIResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer, Z_RESULT);
        _resultLayer->setCallback(this);
    }

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(Vec2(280.0f, 610.0f));
        addChild(_notice, Z_NOTICE);
    }

    _handTypeSprite = LayoutLookup::child<Sprite>(_root, "Sprite_paixing");

    addCornerMenu(Z_MENU);

    // Comes last, when all widgets have been looked up, so that the table starts empty whatever
    // the layout file shows.
    resetView();
}

void JHGameScene::onEnter()
{
    // The widgets exist since init, so callbacks that follow the connection find them ready.
    TableFrame::onEnter();
    connectTable();
    AudioManager::getInstance()->playMusic(kMusic, true);
}

float JHGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_JH); }

void JHGameScene::sendLeaveRequests()
{
    sendLeaveTable();
    sendLeaveRoom();
}

bool JHGameScene::isHandInProgress() const
{
    // The round-over flag is tested as well as the state, so a seat whose record still says
    // playing does not count once the result is in.
    return _delegate && !_delegate->isRoundOver() && _delegate->getMyPlayerInfo().getState() == JH_STATE_PLAYING;
}

// --- Widgets by view ------------------------------------------------------------------

JHUIPlayerNode* JHGameScene::getPlayerNode(int view) const
{
    // The range check lets callers pass the -1 of viewOf straight in and get null back.
    return (view >= 0 && view < SeatLayout::kSeats) ? _playerNodes[view] : nullptr;
}

JHHandCardNode* JHGameScene::getHandNode(int view) const
{
    return (view >= 0 && view < SeatLayout::kSeats) ? _handNodes[view] : nullptr;
}

ui::Text* JHGameScene::getBetText(int view) const
{
    if (view < 0 || view >= SeatLayout::kSeats || !_chipNode) {
        return nullptr;
    }
    // View 3 gives tag 1104, the same number as TAG_GROUP_BUTTON; this search starts at _chipNode,
    // while the button is found by name from _root.
    return LayoutLookup::childByTag<ui::Text>(_chipNode, TAG_BET_TEXT + view);
}

Sprite* JHGameScene::getPlaceSprite(int view) const
{
    if (view < 0 || view >= SeatLayout::kSeats || !_chipNode) {
        return nullptr;
    }
    return LayoutLookup::childByTag<Sprite>(_chipNode, TAG_PLACE + view);
}

Sprite* JHGameScene::getBankerFlag(int view) const
{
    if (view < 0 || view >= SeatLayout::kSeats || !_bankerFlags) {
        return nullptr;
    }
    return LayoutLookup::childByTag<Sprite>(_bankerFlags, TAG_BANKER_FLAG + view);
}

ui::Text* JHGameScene::getText(const char* name) const { return LayoutLookup::child<ui::Text>(_root, name); }

int JHGameScene::viewOf(int seat) const
{
    return _delegate ? SeatLayout::seatToView(seat, _delegate->getRoomInfo().getMySeat()) : -1;
}

// --- Resetting ------------------------------------------------------------------------------

void JHGameScene::resetView()
{
    // Only widgets change here; the seat and room records are reset by the delegate's resetRound.
    // The gold, room name and room limit texts keep what they show.
    if (_operatorNode) {
        _operatorNode->setVisible(false);
        _operatorNode->reset();
    }
    if (_showNode) {
        _showNode->setVisible(false);
        _showNode->reset();
    }
    // A compare of the last hand must not mark a loser on this one.
    stopActionByTag(kCompareShownTag);
    if (_handTypeSprite) {
        _handTypeSprite->setVisible(false);
    }
    // A deal under way stops, or the last hand's cards would pop up later.
    if (_outCardLayer) {
        _outCardLayer->cancelDeal();
    }
    for (int v = 0; v < SeatLayout::kSeats; ++v) {
        if (_playerNodes[v]) {
            _playerNodes[v]->setVisible(false);
            _playerNodes[v]->reset();
        }
        if (Sprite* place = getPlaceSprite(v)) {
            place->setVisible(false);
        }
        if (ui::Text* bet = getBetText(v)) {
            bet->setVisible(false);
        }
        if (_handNodes[v]) {
            // A compare cut short by a new hand leaves its two hands hidden.
            _handNodes[v]->setVisible(true);
            _handNodes[v]->setCardsVisible(false);
            // Turned to backs while the cards are hidden, so the next deal cannot show the last
            // hand's faces.
            _handNodes[v]->setFaceState(JHHandCardNode::FACE_BACKS);
        }
        if (Sprite* flag = getBankerFlag(v)) {
            flag->setVisible(false);
        }
    }
    stopWaiting();
    if (_resultLayer) {
        _resultLayer->setVisible(false);
        _resultLayer->reset();
    }
    // A continue button still to come from the last hand must not come.
    stopGroupButton();
    setPotText(0.0f);
    if (ui::Text* text = getText("Text_mingma")) {
        text->setString("0");
    }
    if (ui::Text* text = getText("Text_anma")) {
        text->setString("0");
    }
}

// --- Texts ------------------------------------------------------------------------------------

void JHGameScene::setBetText(int view, float shown, float total)
{
    ui::Text* text = getBetText(view);
    if (!text) {
        return;
    }
    text->setString(formatMoney(shown) + " / " + formatMoney(total));
}

void JHGameScene::setGoldText(float gold)
{
    if (ui::Text* text = getText("Text_gold")) {
        text->setString(formatMoneyFixed(gold));
    }
}

std::string JHGameScene::rakePercentText(float rate)
{
    // NaN fails both comparisons, so the isfinite test is what catches it. The limits themselves
    // pass: 0 shows as 0 and 1 as 100.
    if (!std::isfinite(rate) || rate < 0.0f || rate > 1.0f) {
        log("zha jin hua: a rake rate of %g is not shown", static_cast<double>(rate));
        return "0";
    }
    // A percentage to the hundredth, without trailing zeros: the amounts' format.
    return formatMoney(static_cast<double>(rate) * 100.0);
}

void JHGameScene::setRoomNameText(std::string name, float rake)
{
    ui::Text* text = getText("Text_roomname");
    if (!text) {
        return;
    }
    // A long name from the server is cut to the buffer, never written past it.
    char buf[128] = {0};
    // The doubled percent sign prints one, so a rate of 0.035 ends the text with 3.5%.
    snprintf(buf, sizeof(buf), "%s(%s:%s%%)", name.c_str(), "抽水", rakePercentText(rake).c_str());
    text->setString(buf);
}

void JHGameScene::setPotText(float pot)
{
    if (ui::Text* text = getText("Text_caichi")) {
        text->setString(formatMoney(pot));
    }
}

static void setNumber(ui::Text* text, float value)
{
    if (text) {
        text->setString(formatMoney(value));
    }
}

void JHGameScene::showRoomLimits()
{
    // Needs a delegate, which init sets before any widget is built.
    const JHRoomInfo room = _delegate->getRoomInfo();
    setNumber(getText("Text_dizhu"), room.getBaseBet());
    setNumber(getText("Text_dingzhu"), room.getTopStake());
    setNumber(getText("Text_shangxian"), room.getUpperLimit());
}

void JHGameScene::showStakeTexts()
{
    // Text_mingma gets twice the stake and Text_anma the stake itself: a stake of 5 shows as 10
    // and 5.
    const float stake = _delegate->getRoomInfo().getStake();
    setNumber(getText("Text_mingma"), stake * 2.0f);
    setNumber(getText("Text_anma"), stake);
}

void JHGameScene::setSeatState(int view, int state)
{
    // With a view of -1 all three lookups give null and the call changes nothing. A state other
    // than 0 to 2 still shows the bet and place but leaves the player node as it is.
    if (ui::Text* bet = getBetText(view)) {
        bet->setVisible(state != 0);
    }
    if (Sprite* place = getPlaceSprite(view)) {
        place->setVisible(state != 0);
    }
    JHUIPlayerNode* player = getPlayerNode(view);
    if (!player) {
        return;
    }
    switch (state) {
    case 0: player->setVisible(false); break;
    case 1: player->setVisible(true); break;
    case 2:
        player->setVisible(true);
        player->setMaskVisible(true);
        break;
    default: break;
    }
}

// --- Buttons, boxes and leaving ------------------------------------------------------------

void JHGameScene::onGroupButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // Began, moved and cancelled touches are dropped, so one press continues at most once.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound, false);
    auto* button = dynamic_cast<Node*>(sender);
    if (button && button->getTag() == TAG_GROUP_BUTTON) {
        onContinue();
    }
}

void JHGameScene::showGroupButtonLater()
{
    if (!_groupButton) {
        return;
    }
    // A compare show that ends after the hand's result must not put the
    // button over the result box, which has its own continue.
    if ((_resultLayer && _resultLayer->isVisible()) || (_delegate && _delegate->isRoundOver())) {
        return;
    }
    // A repeated call restarts the wait instead of adding a second one: calls at 0 and 2 seconds
    // show the button at 5.
    _groupButton->stopActionByTag(kGroupShowActionTag);
    Action* later = Sequence::create(DelayTime::create(kGroupButtonDelay), Show::create(), nullptr);
    later->setTag(kGroupShowActionTag);
    _groupButton->runAction(later);
}

void JHGameScene::stopGroupButton()
{
    // Both steps are needed: hiding alone would let a pending Show bring the button back, and
    // stopping alone would leave a button that is already up.
    if (_groupButton) {
        _groupButton->stopActionByTag(kGroupShowActionTag);
        _groupButton->setVisible(false);
    }
}

void JHGameScene::showMessage(std::string text, bool leave)
{
    // Only the leave variant goes through the frame's warning; the other is a plain box on this
    // scene and the player stays at the table.
    if (leave) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}
