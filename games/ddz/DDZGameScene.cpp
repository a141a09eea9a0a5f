/*
 * Presents a three-seat card table and turns the player's input into requests. The delegate holds
 * the game state and calls the scene's on... methods, which read back what they need through
 * _delegate and update the nodes; seat 0 is the player's own. Input goes the other way, from
 * buttons and the own board to the delegate. The nodes are built once and returned to an empty
 * state by resetTable, so handlers test them for null and assume the delegate exists. The
 * operation panel is moved through slidePanel and hidePanel, which share _panelWanted and one
 * scheduled retry.
 */
#include "games/ddz/DDZGameScene.h"

#include <cmath>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/ddz/DDZAutoNode.h"
#include "games/ddz/DDZCardDipaiNode.h"
#include "games/ddz/DDZCardOutList.h"
#include "games/ddz/DDZClockNode.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZHandCardNode.h"
#include "games/ddz/DDZOperatorNode.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZUIResultLayer.h"
#include "games/shared/ResultNames.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace DDZ {

namespace {

// onEnter picks from this table with a fixed index range of 0 to 4, so adding or removing a track
// means changing that range too.
const char* const kMusic[] = {
    "dizhu/dizhubgm.mp3",
    "dizhu/MusicEx_Exciting.mp3",
    "dizhu/MusicEx_Normal.mp3",
    "dizhu/MusicEx_Normal2.mp3",
    "dizhu/MusicEx_Welcome.mp3",
};

} // namespace

DDZGameScene::DDZGameScene()
    : _delegate(nullptr)
    , _root(nullptr)
    , _players{}
    , _boards{}
    , _outLists{}
    , _clocks{}
    , _bottomCards(nullptr)
    , _operator(nullptr)
    , _hostingOverlay(nullptr)
    , _notice(nullptr)
    , _markers(nullptr)
    , _roomTitle(nullptr)
    , _baseText(nullptr)
    , _callText(nullptr)
    , _multipleText(nullptr)
    , _goldText(nullptr)
    , _sortButton(nullptr)
    , _hostingButton(nullptr)
    , _panelWanted(false)
{
}

// This body runs before the TableFrame destructor, while the child nodes are still alive and can
// be told to drop their delegate pointer. When init failed before the delegate was made, _delegate
// is null and there is nothing to detach.
DDZGameScene::~DDZGameScene()
{
    if (_delegate) {
        // The nodes that keep the delegate go with the scene's children,
        // after the frame has deleted it.
        for (int i = 0; i < 3; ++i) {
            if (_boards[i]) {
                _boards[i]->setDelegate(nullptr);
            }
        }
        if (_operator) {
            _operator->setDelegate(nullptr);
        }
        if (_hostingOverlay) {
            _hostingOverlay->setDelegate(nullptr);
        }
        _delegate = nullptr;
    }
}

DDZGameScene* DDZGameScene::create()
{
    auto* scene = new (std::nothrow) DDZGameScene();
    // The scene is handed to the autorelease pool only once init has succeeded. A failed one is
    // deleted directly, and deleting null after a failed allocation does nothing.
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool DDZGameScene::init()
{
    if (!TableFrame::init()) {
        return false;
    }
    // The frame takes ownership and the scene keeps a plain pointer. This has to come before
    // initUI, because the boards, the operation panel and the hosting overlay are given that
    // pointer while they are built.
    _delegate = ownDelegate(std::make_unique<DDZGameDelegate>(this));
    CCSocketServer::getInstance()->setDelegate(_delegate);
    initUI();
    return true;
}

// --- Building the table --------------------------------------------------------

std::string DDZGameScene::markerName(const char* marker, int seat) const
{
    char name[64];
    // The marker name serves as the format string. "Node_player%d" with seat 2 gives
    // "Node_player2", while a name without %d, such as "Node_dipai", ignores the seat. Names are
    // cut at 63 characters.
    snprintf(name, sizeof(name), marker, seat);
    return name;
}

// Leaves *position untouched when the marker is not found, so the caller must test the result
// before using it.
bool DDZGameScene::markerPosition(const std::string& name, Vec2* position) const
{
    Node* marker = LayoutLookup::child(_markers, name);
    if (!marker) {
        return false;
    }
    *position = marker->getPosition();
    return true;
}

// Puts a node where the layout's marker stands and adds it to the scene itself, not to the layout
// root. A null node is skipped, so callers can pass a failed create straight in. With no marker
// the node is still added, at the position it already had.
void DDZGameScene::placeAt(Node* node, const char* marker, int seat, int zOrder)
{
    if (!node) {
        return;
    }
    Vec2 position;
    if (markerPosition(markerName(marker, seat), &position)) {
        node->setPosition(position);
    }
    addChild(node, zOrder);
}

void DDZGameScene::initUI()
{
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);

    bindWaitingPanel(_root);
    _roomTitle = LayoutLookup::child<ui::Text>(_root, "Text_roomname");
    _baseText = LayoutLookup::child<ui::Text>(_root, "Text_difen");
    _callText = LayoutLookup::child<ui::Text>(_root, "Text_jiaofen");
    _multipleText = LayoutLookup::child<ui::Text>(_root, "Text_beishu");
    _goldText = LayoutLookup::child<ui::Text>(_root, "Text_gold");
    // No tag is set on this button here, unlike the hosting button below. onButtonTouched tells
    // the two apart by tag, so the one in the layout has to equal TAG_SORT_BUTTON.
    _sortButton = LayoutLookup::child<ui::Button>(_root, "Button_sort");
    if (_sortButton) {
        _sortButton->addTouchEventListener(CC_CALLBACK_2(DDZGameScene::onButtonTouched, this));
    }
    // placeAt looks its markers up under this node, so it must be found before the first table
    // node is placed.
    _markers = LayoutLookup::child(_root, "Node_pos");

    for (int i = 0; i < 3; ++i) {
        _players[i] = DDZPlayerNode::create(i == 2);
        placeAt(_players[i], "Node_player%d", i);
    }

    _bottomCards = DDZCardDipaiNode::create();
    placeAt(_bottomCards, "Node_dipai", 0);

    for (int i = 0; i < 3; ++i) {
        _boards[i] = DDZHandCardNode::create(_delegate, i == 0, static_cast<unsigned char>(i), i);
        if (_boards[i]) {
            _boards[i]->setSelectionDoneCallback([this](DDZHandCardNode* board) { onSelectionDone(board); });
            if (i == 0) {
                // The own board takes the right click; the scene decides
                // whether it may play.
                _boards[i]->setPlayCallback([this] { playSelectedCards(); });
                _boards[i]->setModalCheck([this] { return isModalOpen(); });
            }
        }
        placeAt(_boards[i], "Node_card%d", i);
    }

    for (int i = 0; i < 3; ++i) {
        _outLists[i] = DDZCardOutList::create(i);
        placeAt(_outLists[i], "Node_outcard%d", i);
    }

    _operator = DDZOperatorNode::create();
    if (_operator) {
        // The panel gets both the delegate and a callback. Playing cards goes through the callback
        // because only the scene knows which cards are raised and whether a box is open.
        _operator->setDelegate(_delegate);
        _operator->setPlayCallback([this] { playSelectedCards(); });
    }
    placeAt(_operator, "Node_operate", 0);

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(Vec2(280.0f, 610.0f));
        addChild(_notice);
    }

    _hostingOverlay = DDZAutoNode::create();
    if (_hostingOverlay) {
        _hostingOverlay->setDelegate(_delegate);
        addChild(_hostingOverlay, Z_HOSTING_OVERLAY);
    }

    _hostingButton = ui::Button::create(kHostingNormal, kHostingPressed, "", ui::Widget::TextureResType::PLIST);
    if (_hostingButton) {
        _hostingButton->setTag(TAG_HOSTING_BUTTON);
        _hostingButton->addTouchEventListener(CC_CALLBACK_2(DDZGameScene::onButtonTouched, this));
    }
    placeAt(_hostingButton, "Node_auto", 0, Z_HOSTING_BUTTON);

    for (int i = 0; i < 3; ++i) {
        _clocks[i] = DDZClockNode::create();
        placeAt(_clocks[i], "Node_clock%d", i);
    }

    addCornerMenu(Z_MENU);

    // Runs last because it hides or empties the nodes built above; the player nodes, for example,
    // stay hidden until a snapshot arrives.
    resetTable();
}

void DDZGameScene::onEnter()
{
    TableFrame::onEnter();
    connectTable();

    // Both ends of random_int are inclusive, so 0 to 4 covers the five entries of kMusic.
    const int track = RandomHelper::random_int(0, 4);
    AudioManager::getInstance()->playMusic(kMusic[track], true);
}

float DDZGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_DDZ); }

void DDZGameScene::sendLeaveRequests()
{
    DDZGameDelegate::sendLeaveGame();
    DDZGameDelegate::sendLeaveTable();
}

bool DDZGameScene::isHandInProgress() const { return _delegate && _delegate->isHandRunning(); }

// --- Table state ------------------------------------------------------------------

void DDZGameScene::resetTable()
{
    // Clears what belongs to one game but keeps the gold text and the room title. It also ends the
    // waiting display and the heartbeat, so a caller that stays at the table must start those
    // again afterwards, as onEnterRoom and onTableReset do.
    for (int i = 0; i < 3; ++i) {
        if (_players[i]) {
            _players[i]->reset();
            _players[i]->setVisible(false);
        }
        if (_outLists[i]) {
            _outLists[i]->clear();
        }
        if (_boards[i]) {
            _boards[i]->clearCards();
        }
        if (_clocks[i]) {
            _clocks[i]->stop();
            _clocks[i]->setTime(0.0f);
        }
    }
    if (_baseText) {
        _baseText->setString("");
    }
    if (_callText) {
        _callText->setString("");
    }
    if (_multipleText) {
        _multipleText->setString("");
    }
    if (_hostingOverlay) {
        _hostingOverlay->setVisible(false);
    }
    if (_hostingButton) {
        _hostingButton->setVisible(false);
    }
    hidePanel();
    if (_sortButton) {
        _sortButton->setVisible(false);
    }
    if (_bottomCards) {
        _bottomCards->reset();
    }
    stopWaiting();
    stopHeartbeat();
}

// --- The operation panel ---------------------------------------------------------

void DDZGameScene::slidePanel(bool visible)
{
    // The wish is stored before the panel is looked at, and an older retry is dropped, so the
    // latest call decides where the panel ends up.
    _panelWanted = visible;
    unschedule(CC_SCHEDULE_SELECTOR(DDZGameScene::retryPanelSlide));
    if (!_operator) {
        return;
    }
    if (_operator->isMoving()) {
        // The panel ignores a slide while one runs: a turn that comes right
        // after the own call or double would leave the player without
        // buttons. The last wish is applied once the panel stands still.
        schedule(CC_SCHEDULE_SELECTOR(DDZGameScene::retryPanelSlide));
        return;
    }
    _operator->show(visible);
}

// Runs each frame while a wish is pending and does nothing until the panel has come to rest. It
// then unschedules itself, so one wish leads to at most one slide.
void DDZGameScene::retryPanelSlide(float /*dt*/)
{
    if (!_operator || _operator->isMoving()) {
        return;
    }
    unschedule(CC_SCHEDULE_SELECTOR(DDZGameScene::retryPanelSlide));
    // Visibility stands for the panel being up. If it is sliding up and is asked to go down and
    // then up again, the last wish is true and the panel comes to rest visible, so no further
    // slide is started.
    if (_operator->isVisible() != _panelWanted) {
        _operator->show(_panelWanted);
    }
}

void DDZGameScene::hidePanel()
{
    // A retry left over from slidePanel could bring the panel back after it was hidden, so it is
    // cancelled and the wish reset before hiding.
    unschedule(CC_SCHEDULE_SELECTOR(DDZGameScene::retryPanelSlide));
    _panelWanted = false;
    if (_operator) {
        _operator->hideNow();
    }
}

// --- Texts --------------------------------------------------------------------------

void DDZGameScene::setNumberText(ui::Text* text, const std::string& value)
{
    if (text) {
        text->setString(value);
    }
}

void DDZGameScene::setIntText(ui::Text* text, int value)
{
    if (!text) {
        return;
    }
    char buf[32];
    snprintf(buf, sizeof(buf), "%d", value);
    text->setString(buf);
}

// The figure is a float and goes through formatMoney, so it is not limited to whole numbers.
// onGameOver cuts the fraction off for the final display.
void DDZGameScene::showMultiple() { setNumberText(_multipleText, formatMoney(_delegate->getShownMultiple())); }

void DDZGameScene::setRoomTitle()
{
    if (!_roomTitle) {
        return;
    }
    DDZRoomInfo* room = _delegate->getRoomInfo();
    const std::string name = room->getRoomName();
    char buf[256];
    // The rate is a fraction and is shown as a whole percentage with the rest cut off: 0.25 shows
    // as 25%, and 0.125 gives 12.5, which shows as 12%. The %%%-style escape prints the sign
    // itself.
    snprintf(
        buf, sizeof(buf), "%s(%s:%d%%)", name.c_str(), "抽水", static_cast<int>(room->getCommissionRate() * 100.0f));
    _roomTitle->setString(buf);
}

// --- The tip ------------------------------------------------------------------------

Sprite* DDZGameScene::getTip() { return dynamic_cast<Sprite*>(getChildByTag(TAG_TIP)); }

// There is at most one tip sprite, found again by its tag. A new tip only swaps the picture on it,
// and it stays up until removeTip, as no timer takes it down.
void DDZGameScene::showTip(const char* frame)
{
    Sprite* tip = getTip();
    if (!tip) {
        tip = Sprite::create();
        tip->setTag(TAG_TIP);
        placeAt(tip, "Node_tips", 0);
    }
    tip->setSpriteFrame(frame);
}

void DDZGameScene::removeTip()
{
    if (Node* tip = getChildByTag(TAG_TIP)) {
        tip->removeFromParentAndCleanup(true);
    }
}

// --- Helpers ---------------------------------------------------------------------------

bool DDZGameScene::validSeat(int seat, const char* what) const
{
    // Guards the three-element seat arrays for callbacks whose seat comes from outside the scene.
    // A landlord seat of -1, meaning none yet, is turned away here as well.
    if (seat >= 0 && seat < 3) {
        return true;
    }
    log("DDZGameScene: %s for seat %d, which is no seat; ignored", what, seat);
    return false;
}

// Indexes the arrays directly, so the seat must have passed validSeat first. The same holds for
// stopSeatTimers.
void DDZGameScene::startSeatTimers(int seat, float seconds)
{
    if (_players[seat]) {
        _players[seat]->startCountdown(seconds);
    }
    if (_clocks[seat]) {
        _clocks[seat]->start(seconds);
    }
}

void DDZGameScene::stopSeatTimers(int seat)
{
    if (_players[seat]) {
        _players[seat]->stopCountdown();
    }
    if (_clocks[seat]) {
        _clocks[seat]->stop();
    }
}

// This and the next three getters return null for a seat outside 0 to 2 as well as for a node that
// could not be made, so a caller has one test for both.
DDZPlayerNode* DDZGameScene::getPlayerNode(int seat) const
{
    return (seat >= 0 && seat < 3) ? _players[seat] : nullptr;
}

DDZHandCardNode* DDZGameScene::getHandBoard(int seat) const
{
    return (seat >= 0 && seat < 3) ? _boards[seat] : nullptr;
}

DDZCardOutList* DDZGameScene::getOutList(int seat) const { return (seat >= 0 && seat < 3) ? _outLists[seat] : nullptr; }

DDZClockNode* DDZGameScene::getClock(int seat) const { return (seat >= 0 && seat < 3) ? _clocks[seat] : nullptr; }

// --- The delegate's callbacks -----------------------------------------------------

void DDZGameScene::onEnterRoom()
{
    // The order matters: resetTable stops the waiting display and the heartbeat, so both are
    // started after it. The texts are filled afterwards too, since the reset blanks the base
    // score.
    resetTable();
    showWaiting();
    DDZRoomInfo* room = _delegate->getRoomInfo();
    setNumberText(_baseText, formatMoney(room->getBaseScore()));
    setNumberText(_goldText, formatMoneyFixed(_delegate->getPlayerInfo(0)->getGold()));
    setRoomTitle();
    sendNoticeRequest();
    sendHeartbeat();
    restartHeartbeat();
}

void DDZGameScene::onTableReset()
{
    // Has to come first, because it would otherwise stop the heartbeat and the waiting display
    // that are started next.
    resetTable();
    restartHeartbeat();
    showWaiting();
}

// Draws the table from the delegate's state in one go, as needed when a game is already under way.
// It does not lay out the hands; onOwnHand does that.
void DDZGameScene::onTableSnapshot()
{
    stopWaiting();
    DDZRoomInfo* room = _delegate->getRoomInfo();
    DDZPlayerInfo* own = _delegate->getPlayerInfo(0);
    setNumberText(_goldText, formatMoneyFixed(own->getGold()));
    showMultiple();
    setNumberText(_baseText, formatMoney(room->getBaseScore()));
    // The room keeps the call in coins; the table shows points everywhere.
    setIntText(_callText, _delegate->getCallPoints());
    // The first card decides for the whole row: 0 there means the faces are not known yet, and the
    // row is left as it is.
    if (room->bottomCards[0] != 0 && _bottomCards) {
        for (int i = 0; i < DDZ_BOTTOM_CARD_COUNT; ++i) {
            _bottomCards->setCard(i, room->bottomCards[i]);
        }
    }
    const int landlord = room->getLandlordSeat();
    for (int i = 0; i < 3; ++i) {
        DDZPlayerInfo* info = _delegate->getPlayerInfo(i);
        DDZPlayerNode* view = _players[i];
        if (!view) {
            continue;
        }
        view->setVisible(true);
        view->setIdText(info->getIdText());
        view->setAddressText(info->getAddress());
        view->setDoubledVisible(info->getDoubled());
        // During play only the own seat shows its gold. The other seats get theirs in
        // onHandsRevealed.
        if (i == 0) {
            view->setGoldText(formatMoneyFixed(info->getGold()));
        }
        if (landlord == -1) {
            view->setRole(DDZPlayerNode::ROLE_NONE);
        } else {
            view->setRole(i == landlord ? DDZPlayerNode::ROLE_LANDLORD : DDZPlayerNode::ROLE_FARMER);
        }
    }
    for (int i = 0; i < 3; ++i) {
        DDZPlayerInfo* info = _delegate->getPlayerInfo(i);
        // A seat with no cards left in hand gets no played row here.
        if (info->getCardNumber() > 0 && _outLists[i]) {
            // The count is held between 0 and DDZ_MAX_PLAY_CARDS before it is used as a pointer
            // range. A count of -1 becomes 0 and gives an empty list instead of a range that ends
            // before it begins.
            int count = info->tableCardCount;
            if (count < 0) {
                count = 0;
            } else if (count > DDZ_MAX_PLAY_CARDS) {
                count = DDZ_MAX_PLAY_CARDS;
            }
            _outLists[i]->showCards(std::vector<unsigned char>(info->tableCards, info->tableCards + count));
        }
    }
    if (_hostingButton) {
        _hostingButton->setVisible(own->getHostButton());
    }
    if (_hostingOverlay) {
        _hostingOverlay->setVisible(own->getHosting());
    }
}

void DDZGameScene::onGameStart()
{
    AudioManager::getInstance()->playEffect("dizhu/gamestart.mp3");
    if (_hostingButton && _delegate->getPlayerInfo(0)->getHostButton()) {
        _hostingButton->setVisible(true);
    }
}

void DDZGameScene::onDeal()
{
    AudioManager::getInstance()->playEffect("dizhu/fapai.mp3");
    DDZRoomInfo* room = _delegate->getRoomInfo();
    showFirstCard(room->getFirstCardSeat(), room->getFirstCard());
    for (int i = 0; i < 3; ++i) {
        if (!_boards[i]) {
            continue;
        }
        // The old cards go even when the new hand is empty, so nothing from the last game stays on
        // the board.
        _boards[i]->clearCards();
        std::vector<unsigned char> hand = _delegate->getHandCards(i);
        if (!hand.empty()) {
            _boards[i]->startDeal(hand);
        }
    }
    // A second deal within the delay would otherwise leave two of these actions waiting. The tag
    // also lets onLandlordChosen cancel the one still pending.
    stopActionByTag(ACTION_TAG_BOTTOM_BACKS);
    DDZCardDipaiNode* bottom = _bottomCards;
    auto* backs = Sequence::create(DelayTime::create(kBottomBacksDelay), CallFunc::create([bottom] {
        if (bottom) {
            bottom->showBacks();
        }
    }),
        nullptr);
    backs->setTag(ACTION_TAG_BOTTOM_BACKS);
    runAction(backs);
}

void DDZGameScene::onStageNotice() {}

// Starts the seat's timers and either offers the buttons or shows that another player is calling.
// The panel's mode is set before it slides, so it comes up with the right buttons. onDoublePrompt
// works the same way.
void DDZGameScene::onCallPrompt(unsigned char seat, float seconds)
{
    if (!validSeat(seat, "call prompt")) {
        return;
    }
    startSeatTimers(seat, seconds);
    if (seat == 0) {
        if (_operator) {
            _operator->setPanel(DDZOperatorNode::MODE_CALL, _delegate->getCallPoints());
            slidePanel(true);
        }
        removeTip();
    } else {
        showTip(kTipCalling);
    }
}

void DDZGameScene::onCalled(unsigned char seat, float amount)
{
    if (!validSeat(seat, "call")) {
        return;
    }
    stopSeatTimers(seat);
    // The call arrives as an amount of coins, while the prompts and voices are numbered by points
    // from 0 to 3. The delegate converts it, and a result outside that range is only logged; the
    // texts below are still refreshed.
    const int points = _delegate->pointsForAmount(amount);
    if (points >= 0 && points <= 3) {
        showPrompt(seat, points);
        playCallSound(points);
    } else {
        log("DDZGameScene: a call of %d points has no prompt or voice", points);
    }
    setIntText(_callText, _delegate->getCallPoints());
    showMultiple();
    if (seat == 0 && _operator) {
        slidePanel(false);
    }
}

void DDZGameScene::onDoublePrompt(unsigned char seat, float seconds)
{
    if (!validSeat(seat, "double prompt")) {
        return;
    }
    startSeatTimers(seat, seconds);
    if (seat == 0) {
        if (_operator) {
            _operator->setPanel(DDZOperatorNode::MODE_DOUBLE, 0);
            slidePanel(true);
        }
        removeTip();
    } else {
        showTip(kTipDoubling);
    }
}

void DDZGameScene::onDoubled(unsigned char seat, bool doubled)
{
    if (!validSeat(seat, "double")) {
        return;
    }
    stopSeatTimers(seat);
    if (_players[seat]) {
        _players[seat]->setDoubledVisible(doubled);
    }
    const int prompt = doubled ? PROMPT_DOUBLED : PROMPT_NOT_DOUBLED;
    showPrompt(seat, prompt);
    playCallSound(prompt);
    // Runs for a refusal too, and takes the figure from the delegate, so the shown multiple
    // follows its state and not this one answer.
    showMultiple();
    if (seat == 0 && _operator) {
        slidePanel(false);
    }
}

void DDZGameScene::onLandlordChosen()
{
    // Stops a pending showBacks, which could otherwise run after the faces are set below and turn
    // the bottom cards over again.
    stopActionByTag(ACTION_TAG_BOTTOM_BACKS);
    removeTip();
    DDZRoomInfo* room = _delegate->getRoomInfo();
    const int landlord = room->getLandlordSeat();
    // The seat is used as an index into _boards further down, so nothing past this point may run
    // without a valid landlord.
    if (!validSeat(landlord, "landlord")) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (_players[i]) {
            _players[i]->setRole(i == landlord ? DDZPlayerNode::ROLE_LANDLORD : DDZPlayerNode::ROLE_FARMER);
        }
    }
    if (_bottomCards) {
        for (int i = 0; i < DDZ_BOTTOM_CARD_COUNT; ++i) {
            _bottomCards->setCard(i, room->bottomCards[i]);
        }
    }
    if (DDZHandCardNode* board = _boards[landlord]) {
        for (int i = 0; i < DDZ_BOTTOM_CARD_COUNT; ++i) {
            // The bottom cards join the landlord's hand. Only the own board gets their real
            // values; another seat's board holds 0x00 for each card, which onPlayed relies on when
            // it removes them.
            board->addCard(landlord == 0 ? room->bottomCards[i] : 0x00);
        }
        board->layoutCards();
    }
    _delegate->sortHand(static_cast<unsigned char>(landlord), 0);
    // The landlord stakes against both farmers.
    showMultiple();
}

// Only the own seat has an overlay and a panel, so changes at the other seats leave the scene as
// it is.
void DDZGameScene::onHostingChanged(unsigned char seat)
{
    if (seat != 0) {
        return;
    }
    const bool hosting = _delegate->getPlayerInfo(0)->getHosting();
    if (_hostingOverlay) {
        _hostingOverlay->setVisible(hosting);
    }
    // The server plays for the player now: a half-made selection would only
    // stick up under the overlay's tip.
    if (hosting && _boards[0]) {
        _boards[0]->lowerAll();
    }
    if (!_operator) {
        return;
    }
    if (hosting) {
        // The overlay's shade comes at once; buttons sliding down under it
        // would cross the hand, and none of them may be pressed any more.
        hidePanel();
    } else if (_delegate->getTurnSeat() == 0) {
        // Hosting ended during the own turn, so the buttons are needed now. onTurn set the panel's
        // mode even while hosting kept it down, so it comes up ready for this turn.
        slidePanel(true);
    }
}

void DDZGameScene::onHostButtonsChanged()
{
    if (_hostingButton) {
        _hostingButton->setVisible(_delegate->getPlayerInfo(0)->getHostButton());
    }
}

void DDZGameScene::onTurn(int seat, float seconds)
{
    if (!validSeat(seat, "turn")) {
        return;
    }
    // resetTable hides this button, and it comes back with the first turn of the game, whoever's
    // turn that is.
    if (_sortButton) {
        _sortButton->setVisible(true);
    }
    startSeatTimers(seat, seconds);
    const DDZLastPlay* last = _delegate->getLastPlay();
    if (seat == 0 && _operator) {
        // After the other two passed the player must lead: no pass.
        _operator->setPanel(DDZOperatorNode::MODE_PLAY, last->seat == 0 ? 1 : 0);
        // While the server plays for the player the panel is prepared but stays down;
        // onHostingChanged raises it if hosting ends during the turn.
        if (!_delegate->getPlayerInfo(0)->getHosting()) {
            slidePanel(true);
        }
    }
    // The turn has come back to the seat that made the last play, so nobody beat it and a new
    // round starts with an empty table.
    if (seat == last->seat) {
        for (DDZCardOutList* row : _outLists) {
            if (row) {
                row->clear();
            }
        }
    }
    // Within a round only the acting seat's old cards go. If seat 1 played and seat 2 is next,
    // seat 1's row stays visible as the play to beat.
    if (_outLists[seat]) {
        _outLists[seat]->clear();
    }
    removeTip();
}

void DDZGameScene::onPlayed(int seat, const std::vector<unsigned char>& cards)
{
    if (!validSeat(seat, "play")) {
        return;
    }
    stopSeatTimers(seat);
    // An empty list is a pass. It leaves the hand alone and clears the seat's row, and it makes no
    // card sound or animation.
    if (cards.empty()) {
        showPrompt(seat, PROMPT_PASS);
        playCallSound(PROMPT_PASS);
        if (_outLists[seat]) {
            _outLists[seat]->clear();
        }
    } else {
        if (_outLists[seat]) {
            _outLists[seat]->showCards(cards);
        }
        if (DDZHandCardNode* board = _boards[seat]) {
            if (seat == 0) {
                board->removeCardList(cards);
            } else {
                // The other hands hold only 0x00 cards, so the played values cannot be found
                // there. One blank is removed for each card played: five cards take away five
                // blanks, and the layout is redone once at the end.
                for (size_t i = 0; i < cards.size(); ++i) {
                    board->removeCard(0x00);
                }
                board->layoutCards();
            }
        }
        AudioManager::getInstance()->playEffect("dizhu/outcard.mp3");
        // Type, value and seat are read from the delegate, not worked out from the cards, so it
        // must have recorded this play before it calls here.
        const DDZLastPlay* last = _delegate->getLastPlay();
        playCardTypeSound(last->type, last->value);
        showCardWarning(last->seat, _delegate->getHandCount(last->seat));
        playCardTypeAnimation(last->seat, last->type);
    }
    if (seat == 0) {
        if (_hostingButton && _delegate->getPlayerInfo(0)->getHostButton()) {
            _hostingButton->setVisible(true);
        }
        if (_operator) {
            slidePanel(false);
        }
        // Cards still raised but not part of the play drop back, also after a pass, so the next
        // selection starts from a flat hand.
        if (_boards[0]) {
            _boards[0]->lowerAll();
        }
    }
    showMultiple();
}

void DDZGameScene::onPlayRejected(int code)
{
    UIWarning::create(TextTable::getInstance()->getString(playRefusalKey(code)), this);
}

void DDZGameScene::onGameOver(unsigned char winner, bool spring, bool antiSpring)
{
    DDZRoomInfo* room = _delegate->getRoomInfo();
    const int landlord = room->getLandlordSeat();
    // The player wins as landlord by winning in person, and as farmer when either farmer wins.
    // With the landlord at seat 1, a win by seat 2 counts as won for seat 0, and a win by seat 1
    // as lost.
    const bool won = (landlord == 0 && winner == 0) || (landlord != 0 && winner != landlord);
    AudioManager::getInstance()->playEffect(won ? "dizhu/MusicEx_Win.mp3" : "dizhu/MusicEx_Lose.mp3");
    // The final multiple is shown without its fraction, so 6.5 appears as 6.
    setNumberText(_multipleText, formatMoney(std::trunc(_delegate->getShownMultiple())));
    if (spring) {
        playSpringAnimation();
    }
    if (antiSpring) {
        playAntiSpringAnimation();
    }
}

void DDZGameScene::onHandsRevealed()
{
    setNumberText(_goldText, formatMoneyFixed(_delegate->getPlayerInfo(0)->getGold()));
    // Out of the way at once, without sliding.
    hidePanel();
    for (int i = 0; i < 3; ++i) {
        if (_players[i]) {
            _players[i]->clearWarning();
            _players[i]->setGoldText(formatMoneyFixed(_delegate->getPlayerInfo(i)->getGold()));
        }
    }
    // Shows the cards the other two still held, moved from their boards to the played rows. A seat
    // with none left is skipped, so its last play stays on the table.
    for (int i = 1; i < 3; ++i) {
        if (_delegate->getHandCount(i) <= 0) {
            continue;
        }
        if (_boards[i]) {
            _boards[i]->clearCards();
        }
        if (_outLists[i]) {
            _outLists[i]->clear();
            _outLists[i]->showCards(_delegate->getHandCards(i));
        }
    }
}

void DDZGameScene::onOwnHand()
{
    // Between games the own hand is dealt card by card rather than laid out at once.
    if (_delegate->getRoomInfo()->getGameState() == DDZ_STATE_WAITING) {
        return;
    }
    // Each hand is sorted before it is read, because showHand lays the cards out in the order it
    // is given.
    for (int i = 0; i < 3; ++i) {
        _delegate->sortHand(static_cast<unsigned char>(i), 0);
        showHand(static_cast<unsigned char>(i), _delegate->getHandCards(i));
    }
}

void DDZGameScene::onSettlement(const std::vector<bool>& landlords, const std::vector<int>& playerNumbers,
    const std::vector<bool>& wins, const std::vector<bool>& doubled, const std::vector<float>& coins,
    const DDZSettleTotals* totals)
{
    if (_hostingOverlay) {
        _hostingOverlay->setVisible(false);
    }
    DDZUIResultLayer* result = DDZUIResultLayer::create();
    if (!result) {
        log("DDZGameScene: the result box could not be made");
        return;
    }
    DDZSettleTotals none;
    // Without totals the box is filled from a default-made set. It must be declared in this scope,
    // as t refers to it until the last figure is read.
    const DDZSettleTotals& t = totals ? *totals : none;
    // A server's figure past int (or doubled past it) shows held at its end.
    result->setDizhu(truncateToInt(t.base));
    result->setJiaofen(truncateToInt(t.callPoints));
    result->setZhadan(t.bombs);
    result->setHuojian(t.rockets);
    result->setChuntian(t.spring);
    result->setFanchun(t.antiSpring);
    // The table's 倍数 is the own hand's multiple; the box shows the same
    // figure, not the server's total before the doubles.
    result->setZongbeishu(truncateToInt(
        DDZGameDelegate::settledOwnMultiple(t.totalMultiple, _delegate->getSettlementSeats(), landlords, doubled)));
    result->setLandlords(landlords);
    // The rows carry user ids; the seats show names, and so does the box.
    result->setNames(resultRowNames(_delegate->getSettlementSeats(), playerNumbers, [this](int seat) {
        const DDZPlayerInfo* info = _delegate->getPlayerInfo(seat);
        return info ? info->getIdText() : std::string();
    }));
    result->setWins(wins);
    result->setDoubled(doubled);
    result->setCoins(coins);
    // The box is filled and added at once but stays hidden for kResultDelay, which leaves the end
    // of the game visible. It already counts as an open box during that time, since isModalOpen
    // goes by the child's type and not its visibility.
    result->setVisible(false);
    addChild(result, Z_RESULT);
    result->runAction(
        Sequence::create(DelayTime::create(kResultDelay), CallFuncN::create(&DDZGameScene::showNode), nullptr));
}

void DDZGameScene::showNotice(std::string text, int passes)
{
    if (_notice) {
        _notice->show(text, passes);
    }
}

void DDZGameScene::onPlayerOffline(unsigned char seat)
{
    if (validSeat(seat, "offline") && _players[seat]) {
        _players[seat]->showOffline();
    }
}

void DDZGameScene::onPlayerOnline(unsigned char seat)
{
    if (validSeat(seat, "online") && _players[seat]) {
        _players[seat]->hideOffline();
    }
}

void DDZGameScene::onSpareEvent() {}

void DDZGameScene::showMessage(std::string text) { UIWarning::create(text, this); }

void DDZGameScene::showLeaveMessage(std::string text) { showLeaveWarning(text); }

void DDZGameScene::selectCards(unsigned char seat, const std::vector<unsigned char>& cards)
{
    // The seat is unsigned, so the upper bound is enough. Unlike validSeat, this ignores a bad
    // seat without logging it.
    if (seat < 3 && _boards[seat]) {
        _boards[seat]->selectCards(cards);
    }
}

void DDZGameScene::showHand(unsigned char seat, const std::vector<unsigned char>& cards)
{
    if (!validSeat(seat, "hand") || !_boards[seat]) {
        return;
    }
    DDZHandCardNode* board = _boards[seat];
    // Replaces the whole hand, so calling it again with the same cards does not double them.
    // Positions are worked out once, after the last card is in.
    board->clearCards();
    for (unsigned char card : cards) {
        board->addCard(card);
    }
    board->layoutCards();
}

// --- The player's input ------------------------------------------------------------

void DDZGameScene::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    // The listener is also called when a touch begins, moves or is cancelled. Acting on the end
    // alone gives one click sound and one request per press.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound);
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) {
        return;
    }
    switch (button->getTag()) {
    // Switches between the two sort modes: 1 becomes 0, and 0 becomes 1.
    case TAG_SORT_BUTTON: _delegate->sortHand(0, _delegate->getSortMode() == 1 ? 0 : 1); break;
    // This only asks for the opposite of the present state. The overlay and the panel change when
    // onHostingChanged reports the new one.
    case TAG_HOSTING_BUTTON: _delegate->sendHosting(!_delegate->getPlayerInfo(0)->getHosting()); break;
    default: break;
    }
}

void DDZGameScene::onSelectionDone(DDZHandCardNode* board)
{
    if (board) {
        _delegate->assistSelection(board->getSeat(), board->getMarkedCards());
    }
}

// Tells whether a box covers the table, so that a right click on the board does not play cards
// behind it.
bool DDZGameScene::isModalOpen()
{
    if (DDZHandCardNode::hasModalBox(this)) {
        return true;
    }
    for (Node* child : getChildren()) {
        if (dynamic_cast<DDZUIResultLayer*>(child)) {
            return true;
        }
    }
    return false;
}

// The one way from a selection to a play, shared by the panel's button and the right click on the
// own board. The checks are made here because a right click can come at a time when no buttons are
// shown.
void DDZGameScene::playSelectedCards()
{
    if (isModalOpen()) {
        return;
    }
    // Nothing is sent outside the own turn or while the panel is sliding, which includes the slide
    // down that follows an own play.
    if ((_operator && _operator->isMoving()) || _delegate->getTurnSeat() != 0 || !_boards[0]) {
        return;
    }
    std::vector<unsigned char> raised = _boards[0]->getRaisedCards();
    if (raised.empty()) {
        return;
    }
    // The selection is checked locally first, so a bad one gets a tip at once and is not sent; the
    // cards stay raised for the player to correct. A refusal by the server comes back through
    // onPlayRejected instead.
    if (_delegate->canPlaySelection(raised)) {
        _delegate->sendPlay(raised);
    } else {
        showTip(kTipBadPlay);
    }
}

} // namespace DDZ
