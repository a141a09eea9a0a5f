/*
 * Runs the table on screen: it builds the nodes, keeps them in step with the delegate's records
 * and turns pointer moves and chip choices into highlights and a chip cursor. The first onEnter
 * makes the delegate, then the layout, and only then connects. From there the delegate changes its
 * records and calls the scene, which reads them back for texts, chips and flashes. resetRound
 * brings everything back to an empty table and first settles a result whose delayed steps are
 * still waiting. Many nodes come from layout lookups, so the methods test them for null before
 * use.
 */
#include "games/nn2/NN2GameScene.h"

#include <cmath>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/nn2/NN2BankInfoNode.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2HistoryDigit.h"
#include "games/nn2/NN2PlayerListNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "games/nn2/NN2RoomInfoNode.h"
#include "games/nn2/NN2UIOutCardLayer.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/BetChips.h"
#include "widgets/ChipCursor.h"
#include "widgets/TextFit.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

// The widest my id may be in the info panel.
const float kMyIdWidth = 150.0f;

// The entries are matched by position. The last four are all sound paths, so two swapped ones
// would still compile and only be heard as the wrong sound.
const BankerTableLook kLook = {
    "NN2GameScene",
    NN2_AREA_COUNT,
    NN2ChipButtonImages,
    NN2TipImages,
    NN2SoundBetStart,
    NN2SoundChip,
    NN2SoundClock,
    NN2SoundCheer,
};

} // namespace

// Only empties the members; the delegate and the nodes wait for the first onEnter. The getters
// return null until then.
NN2GameScene::NN2GameScene()
    : BankerTableScene(kLook)
    , _delegate(nullptr)
    , _outCardLayer(nullptr)
    , _history(nullptr)
    , _resultLayer(nullptr)
    , _handNodes{}
    , _niuHandNodes{}
    , _root(nullptr)
    , _flashLayer(nullptr)
    , _textLabels(nullptr)
    , _chipButtonLayer(nullptr)
    , _roomButton(nullptr)
    , _playersButton(nullptr)
    , _myIdText(nullptr)
    , _myGoldText(nullptr)
    , _myScoreText(nullptr)
    , _layoutBuilt(false)
    , _resultPending(false)
{
}

NN2GameScene::~NN2GameScene() = default;

// --- Entering and leaving the scene ------------------------------------------------

void NN2GameScene::onEnter()
{
    BankerTableScene::onEnter();

    // Made once and kept over later entries; the base takes ownership and _delegate is just the
    // typed pointer to it. It comes before the layout because initLayout ends in resetRound, which
    // resets the delegate's records too.
    if (!_delegate) {
        _delegate = ownBankerDelegate(std::make_unique<NN2GameDelegate>(this));
    }
    // initLayout adds a mouse listener itself, so only the other branch adds one here; doing both
    // would handle each move twice.
    if (!_layoutBuilt) {
        initLayout();
    } else {
        // Entered again: the mouse listener went with the last onExit.
        auto* mouse = EventListenerMouse::create();
        mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);
    }
    // Connecting comes after the layout, so that the calls the delegate makes in answer to
    // messages find the nodes in place.
    connectTable();
    AudioManager::getInstance()->playMusic(NN2MusicFile, true);
}

void NN2GameScene::onExit()
{
    // The chip cursor goes with the scene; the window's own must come back.
    ChipCursor::showSystemCursor(true);
    TableFrame::onExit();
}

float NN2GameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_NN2); }

// --- Building the table --------------------------------------------------------------

void NN2GameScene::initLayout()
{
    // Set before any node is made, so that a later onEnter cannot add a second set of children.
    _layoutBuilt = true;
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _chipLayer = LayoutLookup::child(_root, "Node_newchip");
    _flashLayer = LayoutLookup::child<ui::Layout>(_root, "Layout_flashlight");
    bindBetTexts(LayoutLookup::child<ui::Layout>(_root, "layout_chipsin"));
    _textLabels = LayoutLookup::child<ui::Layout>(_root, "layout_textlabel");
    _chipButtonLayer = LayoutLookup::child<ui::Layout>(_root, "layout_chipbutton");
    _tipSprite = LayoutLookup::child<Sprite>(_root, "Sprite_flag");
    _myIdText = LayoutLookup::child<ui::Text>(_textLabels, "Text_myid");
    _myGoldText = LayoutLookup::child<ui::Text>(_textLabels, "Text_myjinbi");
    _myScoreText = LayoutLookup::child<ui::Text>(_textLabels, "Text_mychengji");

    bindChipButtons(_chipButtonLayer);
    bindAreaRects(_root);

    // Adds a node to the scene, not to _root, and copies the marker's position without converting
    // it. The two match only while the marker's parent shares the scene's origin and scale.
    // Without a marker the node stays where it was created.
    auto placeAt = [this](Node* node, const char* marker) {
        if (!node) {
            return;
        }
        addChild(node);
        if (Node* at = LayoutLookup::child(_root, marker)) {
            node->setPosition(at->getPosition());
        }
    };
    _bankInfo = NN2BankInfoNode::create();
    placeAt(_bankInfo, "Node_bankinfoPos");
    _roomInfo = NN2RoomInfoNode::create();
    placeAt(_roomInfo, "Node_roominfoPos");
    if (_roomInfo) {
        _roomInfo->show(false);
    }
    _playerList = NN2PlayerListNode::create();
    placeAt(_playerList, "Node_playerlistPos");
    if (_playerList) {
        _playerList->show(false);
    }
    _history = NN2HistoryCircleNode::create();
    placeAt(_history, "Node_HistoryNode");

    auto* cardPlaces = LayoutLookup::child<ui::Layout>(_root, "Panel_cardpos");
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        // For example, hand 3 takes the child with tag 6004. A missing place puts the hand at the
        // scene's origin instead of leaving it out.
        Node* place = LayoutLookup::childByTag(cardPlaces, TAG_HAND_POS + h);
        const Vec2 at = place ? place->getPosition() : Vec2::ZERO;
        _handNodes[h] = NN2HandCardNode::create();
        _niuHandNodes[h] = NN2HandCardNode2::create();
        // Both nodes of a hand share one spot, so showing one of them means keeping the other
        // hidden.
        for (Node* node : {static_cast<Node*>(_handNodes[h]), static_cast<Node*>(_niuHandNodes[h])}) {
            if (node) {
                node->setPosition(at);
                addChild(node);
            }
        }
    }

    // With equal z-orders cocos2d draws children in the order they were added. The dealing layer
    // therefore comes after the hands, the result box after that, and the chip cursor near the
    // end; moving these blocks changes what covers what.
    _outCardLayer = NN2UIOutCardLayer::create();
    if (_outCardLayer) {
        const Size win = Director::getInstance()->getWinSize();
        _outCardLayer->setOriginPosition(win.width / 2, win.height / 2);
        _outCardLayer->setPosition(Vec2::ZERO);
        addChild(_outCardLayer);
    }

    _resultLayer = NN2ResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer);
    }

    _applyButton = LayoutLookup::child<ui::Button>(_root, "Button_shenqingshangzhuang");
    _roomButton = LayoutLookup::childByTag<ui::Button>(_root, TAG_ROOM_BUTTON);
    _playersButton = LayoutLookup::childByTag<ui::Button>(_root, TAG_PLAYERS_BUTTON);
    if (_playersButton) {
        _playersButton->setVisible(false);
        _playersButton->setEnabled(false);
    }

    addCornerMenu(0);

    _chipCursor = ChipCursor::create(NN2ChipButtonImages[0], kCursorCharMap, kCursorTextRaise);
    if (_chipCursor) {
        addChild(_chipCursor);
    }

    auto* mouse = EventListenerMouse::create();
    mouse->onMouseMove = [this](EventMouse* event) { onMouseMove(event); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(mouse, this);

    // Last, because it works on the nodes just made: it hides the hands, the highlights and the
    // result box and leaves no chip chosen.
    resetRound();
}

// --- Lookups -----------------------------------------------------------------------------

NN2BankInfoNode* NN2GameScene::getBankInfo() const { return static_cast<NN2BankInfoNode*>(_bankInfo); }

// The base keeps the panels by their shared types. The cast holds because initLayout stores an
// NN2RoomInfoNode there; storing another type would break it without an error.
NN2RoomInfoNode* NN2GameScene::getRoomInfo() const { return static_cast<NN2RoomInfoNode*>(_roomInfo); }

NN2PlayerListNode* NN2GameScene::getPlayerList() const { return static_cast<NN2PlayerListNode*>(_playerList); }

// Area 2 gives tag 3003. BANKER_FLASH is 4, one past the last area, so it must be tested before
// the range check, which would turn it away.
Sprite* NN2GameScene::getHighlight(int area) const
{
    if (area == BANKER_FLASH) {
        return LayoutLookup::childByTag<Sprite>(_flashLayer, TAG_BANKER_HIGHLIGHT);
    }
    if (area < 0 || area >= NN2_AREA_COUNT) {
        return nullptr;
    }
    return LayoutLookup::childByTag<Sprite>(_flashLayer, TAG_HIGHLIGHT + area);
}

NN2HandCardNode* NN2GameScene::getHandNode(int hand) const
{
    return (hand >= 0 && hand < NN2_HAND_COUNT) ? _handNodes[hand] : nullptr;
}

NN2HandCardNode2* NN2GameScene::getNiuHandNode(int hand) const
{
    return (hand >= 0 && hand < NN2_HAND_COUNT) ? _niuHandNodes[hand] : nullptr;
}

// --- The round reset -------------------------------------------------------------------

void NN2GameScene::resetRound()
{
    // Comes before the delegate's reset, because it still reads the old round's last entry and my
    // balance from the records.
    finishPendingResult();
    if (_delegate) {
        _delegate->resetRound();
    }
    if (_resultLayer) {
        _resultLayer->hideLayer();
    }
    // The bound is inclusive so that the banker's light, index 4, is cleared with areas 0 to 3.
    // Actions stop before the light is hidden, since a running flash could otherwise show it
    // again.
    for (int i = 0; i <= BANKER_FLASH; ++i) {
        if (Sprite* light = getHighlight(i)) {
            light->stopAllActions();
            light->setVisible(false);
        }
    }
    clearAreas();
    if (_tipSprite) {
        _tipSprite->stopAllActions();
        // The tip is cleared by opacity, not visibility, so whatever shows the next one has to
        // raise the opacity.
        _tipSprite->setOpacity(0);
    }
    if (_chipLayer) {
        _chipLayer->removeAllChildren();
    }
    selectChip(NO_CHIP, nullptr);
    updateChipButtons();
    // Cancelled before the hands are hidden, so that a deal under way is not left running over the
    // new round.
    if (_outCardLayer) {
        _outCardLayer->cancelDealing();
    }
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        if (_handNodes[h]) {
            _handNodes[h]->hideCards();
        }
        if (_niuHandNodes[h]) {
            _niuHandNodes[h]->setVisible(false);
        }
    }
}

void NN2GameScene::finishPendingResult()
{
    if (!_resultPending) {
        return;
    }
    // The server's next round came before the result's delayed steps ran
    // (a short result phase). The popup and the flashes would now stand over
    // the new round, so they are dropped; the history keeps the round.
    _resultPending = false;
    // Stopped by tag, so other actions on the scene keep running.
    stopActionByTag(ACTION_TAG_RESULT);
    if (_delegate && _history) {
        const std::string entry = _delegate->getRoomInfo().getLastEntry();
        // Only the first character is the round's digit; an empty entry adds nothing to the
        // history.
        if (!entry.empty()) {
            _history->appendDigit(entry[0]);
        }
    }
    updateMyInfo();
}

// --- Texts -------------------------------------------------------------------------------

void NN2GameScene::updateMyInfo()
{
    if (!_delegate) {
        return;
    }
    const NN2PlayerInfo me = _delegate->getPlayerInfo();
    if (_myScoreText) {
        _myScoreText->setString(formatMoney(me.getScore()));
    }
    setTextWithin(_myIdText, me.getUserId(), kMyIdWidth);
    if (_myGoldText) {
        char gold[64];
        // Two decimals, so 1234.5 reads 1234.50; snprintf cuts a longer text to the buffer.
        snprintf(gold, sizeof(gold), "%.02lf", me.getGold());
        _myGoldText->setString(gold);
    }
}

// --- Chips ---------------------------------------------------------------------------------

void NN2GameScene::selectChip(int chipIndex, ui::Button* button)
{
    // A bad index or a missing button ends in the same state as NO_CHIP. selectChip(2, nullptr)
    // logs and clears the choice, while NO_CHIP clears it silently, being the normal way to put
    // the chip down.
    if (chipIndex < 0 || chipIndex >= BANKER_CHIP_KINDS || !button) {
        if (chipIndex != NO_CHIP) {
            log("NN2GameScene: chip %d cannot be chosen; no chip is chosen", chipIndex);
        }
        _selectedChip = NO_CHIP;
        if (_glow) {
            _glow->setVisible(false);
        }
        // One of the two must run: without a chip cursor node, the system pointer has to be
        // brought back directly.
        if (_chipCursor) {
            _chipCursor->drop();
        } else {
            ChipCursor::showSystemCursor(true);
        }
        return;
    }
    _selectedChip = chipIndex;
    if (_glow) {
        // The glow takes the button's own coordinates, so it lines up only while both sit in the
        // same parent space.
        _glow->setPosition(Vec2(button->getPositionX() - 1.0f, button->getPositionY() + 4.0f));
        _glow->setVisible(true);
    }
    if (_chipCursor) {
        // The value is read from the button's own text, so cursor and button show the same number;
        // a button without that text gives an empty one.
        auto* value = LayoutLookup::child<ui::TextAtlas>(button, "TextAtlas_value");
        _chipCursor->setChip(NN2ChipButtonImages[chipIndex], value ? value->getString() : std::string());
    }
}

void NN2GameScene::addChipSprite(int area, int chipIndex)
{
    if (!validArea(area, "chip") || !validChip(chipIndex, "chip") || !_delegate || !_chipLayer) {
        return;
    }
    // The highlight sprite doubles as the area's outline, and its position and size serve even
    // while it is invisible. The chip goes into _chipLayer with a position from _flashLayer, so
    // both layers must share one coordinate space.
    Sprite* region = getHighlight(area);
    if (!region) {
        return;
    }
    const float value = _delegate->getRoomInfo().chipValues[chipIndex];
    Sprite* chip = createTableChip(value, chipIndex, NN2ChipImages, NN2ChipNumberImages);
    if (!chip) {
        return;
    }
    _chipLayer->addChild(chip);
    chip->setPosition(randomChipPosition(region->getPosition(), region->getContentSize(), chip->getContentSize()));
}

bool NN2GameScene::drawMissingChip(int area, int chipIndex)
{
    // Compares the chips already drawn with the count in the room record. With 3 recorded and 1
    // shown, one chip is added and the result is true; with 3 shown, nothing is drawn. The
    // delegate must exist and both indexes must be in range, as they are used directly.
    if (_shownChipCounts[area][chipIndex] >= _delegate->getRoomInfo().chipCounts[area][chipIndex]) {
        return false;
    }
    addMyChip(area, chipIndex);
    return true;
}

// --- Highlights and tips -------------------------------------------------------------------

void NN2GameScene::setAreaHighlight(int area, bool on)
{
    // The same sprite serves as hover light and as win flash.
    if (Sprite* light = getHighlight(area)) {
        light->setVisible(on);
    }
}

void NN2GameScene::flashArea(int area)
{
    Sprite* light = getHighlight(area);
    if (!light) {
        return;
    }
    // An earlier flash is stopped first, so that two never run on one light together.
    light->stopAllActions();
    flashNode(light);
}

void NN2GameScene::flashWinAreas(const std::string& entry)
{
    // Only the first character counts, and an empty entry is passed on as the null character. The
    // loop covers the four areas; the banker's light is not flashed here.
    const NN2HistoryDigit digit(entry.empty() ? '\0' : entry[0]);
    for (int k = 0; k < NN2_AREA_COUNT; ++k) {
        if (digit.winsArea(k)) {
            flashArea(k);
        }
    }
}

// --- Banker application and panels -----------------------------------------------------------

void NN2GameScene::bindButtons()
{
    _applyButton = LayoutLookup::child<ui::Button>(_root, "Button_shenqingshangzhuang");
    // The three buttons share one handler. Binding again is harmless, because
    // addTouchEventListener replaces the earlier callback. It needs the _root and buttons that
    // initLayout finds.
    for (ui::Button* button : {_applyButton, _roomButton, _playersButton}) {
        if (button) {
            button->addTouchEventListener(CC_CALLBACK_2(NN2GameScene::onButtonTouch, this));
        }
    }
}

// --- Betting input -----------------------------------------------------------------------------

const BankerRoomInfo* NN2GameScene::bankerRoom() const { return _delegate ? &_delegate->getRoomInfo() : nullptr; }

// Points into the delegate's live record, so the values change with later messages; null before
// the first onEnter.
const BankerPlayerInfo* NN2GameScene::bankerPlayer() const { return _delegate ? &_delegate->getPlayerInfo() : nullptr; }

// To be called only once onEnter has made the delegate.
void NN2GameScene::sendAreaBet(int area, float value) { _delegate->sendBet(area, value); }

float NN2GameScene::myBet(int area) const { return _delegate ? _delegate->getPlayerInfo().myBets[area] : 0.0f; }

void NN2GameScene::showAreaLimits()
{
    if (_bankInfo && _delegate) {
        getBankInfo()->setCanBet(_delegate->getRoomInfo().getCanBet());
    }
}

void NN2GameScene::onMouseMove(Event* event)
{
    auto* mouse = dynamic_cast<EventMouse*>(event);
    if (!mouse || !_delegate) {
        return;
    }
    const Vec2 p = mouse->getLocation();
    bool blocked = false;
    // An open panel shields the areas beneath it, but only where the pointer is inside the panel.
    if (_playerList && _playerList->isVisible() && _playerList->containsWorldPoint(p)) {
        blocked = true;
    }
    if (_roomInfo && _roomInfo->isVisible() && _roomInfo->containsWorldPoint(p)) {
        blocked = true;
    }
    // A box over the table takes the pointer: it must see its own cursor.
    if (getChildByTag(UIDialog::kTag) || UIWarning::nextFreeTag(this) != UIWarning::kFirstTag
        || (_resultLayer && _resultLayer->isVisible())) {
        // A next free tag other than the first means that a warning already holds the first one.
        // Unlike the panels, these boxes block the whole table, wherever the pointer is.
        blocked = true;
    }
    bool over = false;
    if (_selectedChip != NO_CHIP && isBettingState(_delegate->getRoomInfo().getGameState()) && !blocked) {
        // Visits every area without stopping at a hit, because the pass also turns lights off:
        // moving from area 0 to area 1 darkens the one and lights the other in the same event.
        for (int i = 0; i < NN2_AREA_COUNT; ++i) {
            const bool inside = _areaRects[i].containsPoint(p);
            setAreaHighlight(i, inside);
            over = over || inside;
        }
    }
    // Runs on each move, also when no area is hit, so that the cursor learns when the pointer has
    // left the areas. Without the cursor node, the system pointer is hidden over an area and shown
    // elsewhere.
    if (_chipCursor) {
        _chipCursor->follow(over, p);
    } else {
        ChipCursor::showSystemCursor(!over);
    }
}

// --- Leaving ---------------------------------------------------------------------------------------

void NN2GameScene::onLeaving() { ChipCursor::showSystemCursor(true); }
