#include "games/bjl/BJLGameScene.h"

#include <algorithm>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/bjl/BJLBankInfoNode.h"
#include "games/bjl/BJLGameDelegate.h"
#include "games/bjl/BJLHistoryCircleNode.h"
#include "games/bjl/BJLLuziNode.h"
#include "games/bjl/BJLOutCardNode.h"
#include "games/bjl/BJLPlayerListNode.h"
#include "games/bjl/BJLResultLayer.h"
#include "games/bjl/BJLRoadEntry.h"
#include "games/bjl/BJLRoomInfoNode.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/BetChips.h"
#include "widgets/ChipCursor.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

// Chip sprites drawn at most on one area: past that the area is covered and
// more sprites would only cost time; the chips still count in the totals.
const int kMaxChipSpritesPerArea = 150;

const BankerTableLook kLook = {
    "baccarat table",
    BJLGameScene::kAreas,
    BJLChipButtonImages,
    BJLTipImages,
    BJLGameScene::kStartSound,
    BJLGameScene::kChipSound,
    BJLGameScene::kClockSound,
    BJLGameScene::kCheerSound,
};

} // namespace

BJLGameScene::BJLGameScene()
    : BankerTableScene(kLook)
    , _delegate(nullptr)
    , _outCard(nullptr)
    , _history(nullptr)
    , _resultLayer(nullptr)
    , _luzi(nullptr)
    , _root(nullptr)
    , _chipsIn(nullptr)
    , _flashlight(nullptr)
    , _chipButtonLayer(nullptr)
    , _textLabels(nullptr)
    , _areaLights{}
    , _built(false)
{
}

BJLGameScene::~BJLGameScene() = default;

// --- Entering and building -----------------------------------------------------------

void BJLGameScene::onEnter()
{
    BankerTableScene::onEnter();

    if (_built) {
        // Entering again (the scene was taken off and put back): the table
        // and the connection stay as they are.
        if (auto* mouse = EventListenerMouse::create()) {
            mouse->onMouseMove = CC_CALLBACK_1(BJLGameScene::onMouseMove, this);
            _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
        }
        return;
    }
    _built = true;
    _delegate = ownBankerDelegate(std::make_unique<BJLGameDelegate>(this));
    initLayout();
    connectTable();
    AudioManager::getInstance()->playMusic(kMusic, true);
}

float BJLGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_BJL); }

void BJLGameScene::placeAt(Node* node, const char* marker, int zOrder)
{
    if (!node) {
        return;
    }
    if (Node* position = LayoutLookup::child(_root, marker)) {
        node->setPosition(position->getPosition());
    }
    addChild(node, zOrder);
}

void BJLGameScene::initLayout()
{
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);

    _chipsIn = LayoutLookup::child<ui::Layout>(_root, "layout_chipsin");
    _flashlight = LayoutLookup::child<ui::Layout>(_root, "Layout_flashlight");
    _chipButtonLayer = LayoutLookup::child<ui::Layout>(_root, "layout_chipbutton");
    _chipLayer = LayoutLookup::child(_root, "Node_newchip");
    _textLabels = LayoutLookup::child<ui::Layout>(_root, "layout_textlabel");
    bindBetTexts(_chipsIn);
    for (int i = 0; i < kAreas; ++i) {
        _areaLights[i] = LayoutLookup::childByTag<Sprite>(_flashlight, TAG_AREA_LIGHT + i);
    }
    bindChipButtons(_chipButtonLayer);
    _tipSprite = LayoutLookup::child<Sprite>(_root, "Sprite_flag");
    bindAreaRects(_root);
    // Found now so that a round message before the first full state finds it.
    _applyButton = LayoutLookup::child<ui::Button>(_root, "Button_shenqingshangzhuang");

    _bankInfo = BJLBankInfoNode::create();
    placeAt(_bankInfo, "Node_bankinfoPos", Z_PANEL);
    _roomInfo = BJLRoomInfoNode::create();
    placeAt(_roomInfo, "Node_roominfoPos", Z_POPUP);
    if (_roomInfo) {
        _roomInfo->show(false);
    }
    _playerList = BJLPlayerListNode::create();
    placeAt(_playerList, "Node_playerlistPos", Z_POPUP);
    if (_playerList) {
        _playerList->show(false);
    }
    _history = BJLHistoryCircleNode::create();
    placeAt(_history, "Node_HistoryNode", Z_PANEL);
    _luzi = BJLLuziNode::create();
    placeAt(_luzi, "Node_luziPos", Z_POPUP);
    if (_luzi) {
        _luzi->show(false);
        _luzi->setDragPoint(_luzi->getPosition());
    }
    _outCard = BJLOutCardNode::create();
    placeAt(_outCard, "Node_outcardpoint", Z_PANEL);
    _resultLayer = BJLResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer, Z_RESULT);
    }

    addCornerMenu(Z_MENU);

    _chipCursor = ChipCursor::create(BJLChipButtonImages[0], kCursorCharMap, kCursorTextRaise);
    if (_chipCursor) {
        addChild(_chipCursor, Z_CURSOR);
    }

    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = CC_CALLBACK_1(BJLGameScene::onMouseMove, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);

    resetRound();
}

// --- Reading the layout ------------------------------------------------------------------

BJLBankInfoNode* BJLGameScene::getBankInfoNode() const { return static_cast<BJLBankInfoNode*>(_bankInfo); }

BJLRoomInfoNode* BJLGameScene::getRoomInfoNode() const { return static_cast<BJLRoomInfoNode*>(_roomInfo); }

BJLPlayerListNode* BJLGameScene::getPlayerListNode() const { return static_cast<BJLPlayerListNode*>(_playerList); }

Sprite* BJLGameScene::getAreaLight(int area) const { return area >= 0 && area < kAreas ? _areaLights[area] : nullptr; }

ui::Button* BJLGameScene::getPanelButton(int tag) const { return LayoutLookup::childByTag<ui::Button>(_root, tag); }

ui::Text* BJLGameScene::getMyText(const std::string& name) const
{
    return LayoutLookup::child<ui::Text>(_textLabels, name);
}

bool BJLGameScene::isResultPending() const
{
    return const_cast<BJLGameScene*>(this)->getActionByTag(ACTION_TAG_RESULT) != nullptr;
}

// --- Betting input ---------------------------------------------------------------------

const BankerRoomInfo* BJLGameScene::bankerRoom() const { return _delegate ? &_delegate->getRoomInfo() : nullptr; }

const BankerPlayerInfo* BJLGameScene::bankerPlayer() const { return _delegate ? &_delegate->getPlayerInfo() : nullptr; }

void BJLGameScene::sendAreaBet(int area, float value) { _delegate->sendBet(area, value); }

float BJLGameScene::myBet(int area) const { return _delegate ? _delegate->getPlayerInfo().myBets[area] : 0.0f; }

void BJLGameScene::onPanelButton(int tag)
{
    if (tag == TAG_ROAD_BUTTON && _luzi) {
        _luzi->show(!_luzi->isVisible());
    }
}

bool BJLGameScene::isBoxOpen() const
{
    if (getChildByTag(UIDialog::kTag)) {
        return true;
    }
    for (Node* child : getChildren()) {
        if (dynamic_cast<UIWarning*>(child) || dynamic_cast<UIDialog*>(child)) {
            return true;
        }
    }
    return false;
}

void BJLGameScene::onMouseMove(EventMouse* event)
{
    if (!event) {
        return;
    }
    const Vec2 p(event->getCursorX(), event->getCursorY());
    // The open panels lie over the table, and so does a message box.
    bool blocked = isBoxOpen();
    PopupPanel* panels[3] = {_luzi, _playerList, _roomInfo};
    for (PopupPanel* panel : panels) {
        if (panel && panel->isVisible() && panel->containsWorldPoint(p)) {
            blocked = true;
        }
    }
    bool lit = false;
    if (_selectedChip != kNoChip && _delegate && isBettingState(_delegate->getRoomInfo().getGameState()) && !blocked
        && _chipAreaRect.containsPoint(p)) {
        for (int i = 0; i < kAreas; ++i) {
            const bool inside = _areaRectValid[i] && _areaRects[i].containsPoint(p);
            setAreaHighlight(i, inside);
            lit = lit || inside;
        }
    }
    if (_chipCursor) {
        _chipCursor->follow(lit, p);
    }
}

void BJLGameScene::selectChip(int chipIndex, ui::Button* button)
{
    if (chipIndex == kNoChip) {
        _selectedChip = kNoChip;
        if (_glow) {
            _glow->setVisible(false);
        }
        if (_chipCursor) {
            _chipCursor->drop();
        }
        return;
    }
    if (!validChip(chipIndex, "a chip chosen")) {
        return;
    }
    _selectedChip = chipIndex;
    if (_glow && button) {
        _glow->setPosition(Vec2(button->getPositionX() - 1.0f, button->getPositionY() + 4.0f));
        _glow->setVisible(true);
    }
    if (_chipCursor) {
        std::string value;
        if (button) {
            if (auto* atlas = LayoutLookup::child<ui::TextAtlas>(button, "TextAtlas_value")) {
                value = atlas->getString();
            }
        }
        _chipCursor->setChip(BJLChipButtonImages[chipIndex], value);
    }
}

// --- Texts ------------------------------------------------------------------------------------

void BJLGameScene::updateMyInfo()
{
    const BJLPlayerInfo player = _delegate ? _delegate->getPlayerInfo() : BJLPlayerInfo();
    if (ui::Text* score = getMyText("Text_mychengji")) {
        score->setString(formatMoney(player.getScore()));
    }
    if (ui::Text* id = getMyText("Text_myid")) {
        id->setString(player.getUserId());
    }
    if (ui::Text* gold = getMyText("Text_myjinbi")) {
        char buffer[64];
        snprintf(buffer, sizeof(buffer), "%.02lf", player.getGold());
        gold->setString(buffer);
    }
}

void BJLGameScene::showAreaLimits()
{
    if (!_bankInfo || !_delegate) {
        return;
    }
    const BJLRoomInfo& room = _delegate->getRoomInfo();
    getBankInfoNode()->setRemainingLimits(static_cast<float>(room.remainingLimits[BJL_AREA_BANKER]),
        static_cast<float>(room.remainingLimits[BJL_AREA_PLAYER]),
        static_cast<float>(room.remainingLimits[BJL_AREA_TIE]));
}

// --- Chips and areas -----------------------------------------------------------------------------

void BJLGameScene::addChipSprite(int area, int chipIndex)
{
    if (!validArea(area, "a chip") || !validChip(chipIndex, "a chip") || !_chipLayer || !_delegate) {
        return;
    }
    Sprite* region = _areaLights[area];
    if (!region) {
        return;
    }
    int drawn = 0;
    for (Node* chip : _chipLayer->getChildren()) {
        drawn += chip->getTag() == area ? 1 : 0;
    }
    if (drawn >= kMaxChipSpritesPerArea) {
        return;
    }
    const float value = _delegate->getRoomInfo().chipValues[chipIndex];
    Sprite* chip = createTableChip(value, chipIndex, BJLChipImages, BJLChipNumberImages);
    if (!chip) {
        return;
    }
    // The area's picture bounds the chips; its place is read in the chip
    // layer's space, which is the same as the picture's in the layout.
    Node* regionParent = region->getParent();
    const Vec2 origin = _chipLayer->convertToNodeSpace(
        regionParent ? regionParent->convertToWorldSpace(region->getPosition()) : region->getPosition());
    chip->setPosition(randomChipPosition(origin, region->getContentSize(), chip->getContentSize()));
    _chipLayer->addChild(chip, 0, area);
}

void BJLGameScene::setAreaHighlight(int area, bool on)
{
    if (area >= 0 && area < kAreas && _areaLights[area]) {
        _areaLights[area]->setVisible(on);
    }
}

void BJLGameScene::flashArea(int area)
{
    if (area >= 0 && area < kAreas && _areaLights[area]) {
        flashNode(_areaLights[area]);
    }
}

void BJLGameScene::flashWinAreas(const std::string& entry)
{
    // The winner's area, the pairs of the round and the winning side's
    // natural; a tie wins no natural.
    const BJLRoadEntry road(entry);
    if (!road.isValid()) {
        log("baccarat table: the result entry \"%s\" is no road entry; nothing flashes", entry.c_str());
        return;
    }
    for (int area = 0; area < kAreas; ++area) {
        if (road.winsArea(area)) {
            flashArea(area);
        }
    }
    playWinnerSound(road.getWinner());
}

void BJLGameScene::playWinnerSound(int winner)
{
    if (winner >= BJL_WINNER_BANKER && winner <= BJL_WINNER_TIE) {
        AudioManager::getInstance()->playEffect(BJLWinnerSounds[winner], false);
    }
}

// --- The round ------------------------------------------------------------------------------------

void BJLGameScene::resetRound()
{
    if (isResultPending()) {
        // A new round came before the dealing ended: the round's lists,
        // road and history are still brought up to date, without the popup.
        stopActionByTag(ACTION_TAG_RESULT);
        catchUpResult();
    }
    if (_delegate) {
        _delegate->clearBets();
    }
    if (_outCard) {
        _outCard->reset();
        _outCard->setVisible(false);
    }
    if (_resultLayer) {
        _resultLayer->hideLayer();
    }
    for (Sprite* light : _areaLights) {
        if (light) {
            light->stopAllActions();
            light->setVisible(false);
        }
    }
    clearAreas();
    if (_tipSprite) {
        _tipSprite->setOpacity(0);
    }
    if (_chipLayer) {
        _chipLayer->removeAllChildren();
    }
    selectChip(kNoChip, nullptr);
    updateChipButtons();
    _selectedChip = kNoChip;
}

void BJLGameScene::bindButtons()
{
    _applyButton = LayoutLookup::child<ui::Button>(_root, "Button_shenqingshangzhuang");
    if (_applyButton) {
        _applyButton->addTouchEventListener(CC_CALLBACK_2(BJLGameScene::onButtonTouch, this));
    }
    for (int tag : {TAG_ROAD_BUTTON, TAG_ROOM_BUTTON, TAG_PLAYERS_BUTTON}) {
        if (ui::Button* button = getPanelButton(tag)) {
            button->addTouchEventListener(CC_CALLBACK_2(BJLGameScene::onButtonTouch, this));
        }
    }
}

void BJLGameScene::onGameState()
{
    if (!_delegate) {
        return;
    }
    const BJLRoomInfo room = _delegate->getRoomInfo();
    const BJLPlayerInfo player = _delegate->getPlayerInfo();
    showStateStart();
    setBankerInfo();
    showAreaLimits();
    for (int i = 0; i < kAreas; ++i) {
        setMyBetText(i, player.myBets[i]);
    }
    if (_bankInfo) {
        getBankInfoNode()->setPointLists(room.bankerPoints, room.playerPoints);
    }
    const int state = room.getGameState();
    if (state != BJL_STATE_FREE) {
        // The chips already on the table, at once, the kinds of an area
        // taking turns. A second full state (a reconnect, a repeated answer)
        // adds only the chips not drawn yet.
        for (int a = 0; a < kAreas; ++a) {
            int passes = 0;
            int drawn[kChips];
            for (int k = 0; k < kChips; ++k) {
                passes = std::max(passes, room.chipCounts[a][k]);
                drawn[k] = _shownChipCounts[a][k];
            }
            for (int r = 0; r < passes; ++r) {
                for (int k = 0; k < kChips; ++k) {
                    if (r >= drawn[k] && r < room.chipCounts[a][k]) {
                        ++_shownChipCounts[a][k];
                        _shownAreaTotals[a] += room.chipValues[k];
                        addChipSprite(a, k);
                    }
                }
            }
        }
        for (int i = 0; i < kAreas; ++i) {
            setAreaTotalText(i, static_cast<float>(room.areaTotals[i]));
        }
    }
    if (state == BJL_STATE_RESULT) {
        if (_outCard) {
            _outCard->setCards(room.playerCards, room.bankerCards, room.getHistoryPos(1), room.getHistoryPos(0));
            _outCard->showAll();
            _outCard->setVisible(true);
        }
        if (_resultLayer) {
            _resultLayer->setResult(static_cast<float>(room.getBankerWin()), static_cast<float>(room.getBankerFee()),
                static_cast<float>(room.getMyWin()), static_cast<float>(room.getMyFee()));
            _resultLayer->showLayer();
        }
    }
    if (_luzi) {
        _luzi->loadRoad(room.getRoad());
    }
    if (_history) {
        _history->setHistory(room.getRoad());
    }
    updateMyInfo();

    const float listInterval = std::max(0.0f, room.getPlayerListInterval() / 1000.0f) + 1.0f;
    const float applyInterval = std::max(0.0f, room.getApplyBankerInterval() / 1000.0f);
    startTableTimers(CC_SCHEDULE_SELECTOR(BJLGameScene::onChipTick), listInterval, applyInterval);
    bindButtons();
    updateApplyButton();
}

void BJLGameScene::onResult()
{
    if (!_delegate) {
        return;
    }
    if (isResultPending()) {
        stopActionByTag(ACTION_TAG_RESULT);
        catchUpResult();
    }
    updateChipButtons();
    updateApplyButton();
    for (int i = 0; i < kAreas; ++i) {
        if (_areaLights[i]) {
            _areaLights[i]->setVisible(false);
        }
    }
    const BJLRoomInfo room = _delegate->getRoomInfo();
    for (int a = 0; a < kAreas; ++a) {
        for (int k = 0; k < kChips; ++k) {
            while (_shownChipCounts[a][k] < room.chipCounts[a][k]) {
                ++_shownChipCounts[a][k];
                _shownAreaTotals[a] += room.chipValues[k];
                addChipSprite(a, k);
            }
        }
    }
    updateAreaTotalTexts();
    updatePhaseClock();
    if (_outCard) {
        _outCard->reset();
        _outCard->setCards(room.playerCards, room.bankerCards, room.getHistoryPos(1), room.getHistoryPos(0));
    }
    if (_resultLayer) {
        _resultLayer->setResult(static_cast<float>(room.getBankerWin()), static_cast<float>(room.getBankerFee()),
            static_cast<float>(room.getMyWin()), static_cast<float>(room.getMyFee()));
    }
    if (_outCard) {
        _outCard->setVisible(true);
        _outCard->dealNext();
    }
    const int playerSteps = room.playerCards.size() > 2 ? 3 : 2;
    const int bankerSteps = room.bankerCards.size() > 2 ? 3 : 2;
    const float delay = BJLOutCardNode::kCardTime * static_cast<float>(playerSteps + bankerSteps);
    Action* wait = Sequence::create(
        DelayTime::create(delay), CallFuncN::create(CC_CALLBACK_1(BJLGameScene::showRoundResult, this)), nullptr);
    wait->setTag(ACTION_TAG_RESULT);
    runAction(wait);
}

void BJLGameScene::catchUpResult()
{
    if (!_delegate) {
        return;
    }
    const BJLRoomInfo room = _delegate->getRoomInfo();
    if (_bankInfo) {
        getBankInfoNode()->setPointLists(room.bankerPoints, room.playerPoints);
    }
    if (_luzi) {
        _luzi->loadRoad(room.getRoad());
    }
    if (_history) {
        _history->appendResult(room.getWinner());
    }
    updateMyInfo();
}

void BJLGameScene::showRoundResult(Node* /*node*/)
{
    if (!_delegate) {
        return;
    }
    if (_resultLayer) {
        _resultLayer->showLayer();
    }
    catchUpResult();
    flashWinAreas(_delegate->getRoomInfo().getLastEntry());
    AudioManager::getInstance()->playEffect(kGameOverSound, false);
}

void BJLGameScene::onRoadHistory()
{
    if (_luzi && _delegate) {
        _luzi->loadRoad(_delegate->getRoomInfo().getRoad());
    }
}

// --- Timers -----------------------------------------------------------------------------------------

void BJLGameScene::onChipTick(float /*dt*/)
{
    if (!_delegate) {
        return;
    }
    const BJLRoomInfo& room = _delegate->getRoomInfo();
    for (int a = 0; a < kAreas; ++a) {
        // Kind 0 first, then the others from the largest down.
        const int order[kChips] = {0, 5, 4, 3, 2, 1};
        for (int k : order) {
            if (_shownChipCounts[a][k] < room.chipCounts[a][k]) {
                ++_shownChipCounts[a][k];
                _shownAreaTotals[a] += room.chipValues[k];
                addChipSprite(a, k);
            }
        }
    }
    updateAreaTotalTexts();
}

// --- Leaving ----------------------------------------------------------------------------------------

void BJLGameScene::onLeaving() { ChipCursor::showSystemCursor(true); }
