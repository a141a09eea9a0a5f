/*
 * Turns touches on a betting table into requests, and the delegate's callbacks into what the table
 * shows. The callbacks carry little data themselves: they read the records through bankerRoom and
 * bankerPlayer, so the delegate has to update those before it calls. A touched bet is only sent;
 * its chip is counted and drawn when onBetPlaced reports it accepted. The counts and totals drawn
 * so far are kept here, apart from the record, and go back to zero in clearAreas. A game binds its
 * layout first and calls startTableTimers once the full state is in.
 */
#include "games/shared/BankerTableScene.h"

#include "2d/Sprite.h"
#include "actions/ActionInterval.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerTouch.h"
#include "event/Touch.h"
#include "games/shared/BankerGameDelegateBase.h"
#include "ui/UILayout.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

namespace {

// Gives an empty text when there is no text table, so callers need no null check of their own.
std::string bankerTextOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

} // namespace

// The look is kept by reference, so it must outlive the scene. Widget pointers start null, and the
// handlers test them because a layout may lack a part.
BankerTableScene::BankerTableScene(const BankerTableLook& look)
    : _look(look)
    , _countdown(0.0f)
    , _selectedChip(kNoChip)
    , _canRequestPlayerList(true)
    , _canApplyBanker(true)
    , _bankInfo(nullptr)
    , _roomInfo(nullptr)
    , _playerList(nullptr)
    , _tipSprite(nullptr)
    , _glow(nullptr)
    , _applyButton(nullptr)
    , _chipCursor(nullptr)
    , _chipLayer(nullptr)
    , _chipButtons{}
    , _myBetTexts{}
    , _myBetBacks{}
    , _totalTexts{}
    , _totalBacks{}
    , _areaRectValid{}
    , _shownChipCounts{}
    , _shownAreaTotals{}
    , _bankerDelegate(nullptr)
{
}

BankerTableScene::~BankerTableScene()
{
    unscheduleAllCallbacks();
    // The pointer is borrowed, since ownBankerDelegate handed ownership to the frame. It is
    // detached here and not deleted, so that the delegate makes no callback into a table that is
    // going away.
    if (_bankerDelegate) {
        _bankerDelegate->setCallback(nullptr);
    }
}

void BankerTableScene::onEnter()
{
    TableFrame::onEnter();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = CC_CALLBACK_2(BankerTableScene::onTouchBegan, this);
    // Added at each entry, which relies on the frame removing the table's listeners on leaving;
    // otherwise a second entry would send each bet twice.
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);
}

// --- The layout ---------------------------------------------------------------------------------

void BankerTableScene::bindChipButtons(Node* layer)
{
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        _chipButtons[k] = LayoutLookup::childByTag<ui::Button>(layer, TAG_CHIP_BUTTON + k);
        if (_chipButtons[k]) {
            _chipButtons[k]->addTouchEventListener(CC_CALLBACK_2(BankerTableScene::onButtonTouch, this));
            // Stays disabled until updateChipButtons finds a betting phase and enough gold.
            _chipButtons[k]->setEnabled(false);
        }
    }
    _glow = LayoutLookup::child<Sprite>(layer, "Sprite_guang");
    if (Node* rays = LayoutLookup::child(_glow, "Sprite_guangAction")) {
        // 30 degrees in 0.1 seconds, repeated, makes a full turn every 1.2 seconds.
        rays->runAction(RepeatForever::create(RotateBy::create(0.1f, 30.0f)));
    }
}

// The tag ranges lie seven apart, which is why a table can have at most kMaxAreas areas: area 6
// has its bet text at 1007 and its back at 1014, while an eighth area's text would take 1008, the
// back of area 0.
void BankerTableScene::bindBetTexts(Node* layer)
{
    for (int i = 0; i < _look.areas; ++i) {
        _myBetTexts[i] = LayoutLookup::childByTag<ui::TextAtlas>(layer, TAG_MY_BET + i);
        _myBetBacks[i] = LayoutLookup::childByTag(layer, TAG_MY_BET_BACK + i);
        _totalTexts[i] = LayoutLookup::childByTag<ui::TextAtlas>(layer, TAG_AREA_TOTAL + i);
        _totalBacks[i] = LayoutLookup::childByTag(layer, TAG_AREA_TOTAL_BACK + i);
    }
}

void BankerTableScene::bindAreaRects(Node* root)
{
    auto* chipArea = LayoutLookup::child<ui::Layout>(root, "layout_chipArea");
    if (!chipArea) {
        return;
    }
    const Vec2 origin = chipArea->getPosition();
    for (int i = 0; i < _look.areas; ++i) {
        if (Node* c = LayoutLookup::childByTag(chipArea, TAG_AREA_RECT + i)) {
            // A child's position is relative to the chip area, so the chip area's own position is
            // added: a layout at (100, 50) with a child at (20, 30) gives a rectangle starting at
            // (120, 80). Positions are taken as lower-left corners and compared with stage
            // coordinates in hitArea, so the layout's anchors and its parent's placement must
            // agree with that.
            _areaRects[i] = Rect(origin.x + c->getPositionX(), origin.y + c->getPositionY(), c->getContentSize().width,
                c->getContentSize().height);
            // An area whose rectangle was not found keeps false here, and hitArea passes over it.
            _areaRectValid[i] = true;
        }
    }
    _chipAreaRect = Rect(origin.x, origin.y, chipArea->getContentSize().width, chipArea->getContentSize().height);
}

// --- Reading --------------------------------------------------------------------------------------

bool BankerTableScene::validArea(int area, const char* what) const
{
    // The limit is this table's own number of areas, which may be smaller than the kMaxAreas slots
    // of the arrays.
    if (area < 0 || area >= _look.areas) {
        // Both words are searched for in the logs.
        log("%s: %s for area %d, which is no betting area (no area of this table); ignored", _look.name, what, area);
        return false;
    }
    return true;
}

bool BankerTableScene::validChip(int chipIndex, const char* what) const
{
    if (chipIndex < 0 || chipIndex >= BANKER_CHIP_KINDS) {
        log("%s: %s for chip %d, which is no chip; ignored", _look.name, what, chipIndex);
        return false;
    }
    return true;
}

const Rect& BankerTableScene::getAreaRect(int area) const
{
    // Static, because a reference is returned and must stay valid after the call; an area out of
    // range gets this empty rectangle.
    static const Rect none;
    return area >= 0 && area < _look.areas ? _areaRects[area] : none;
}

int BankerTableScene::getShownChipCount(int area, int chipIndex) const
{
    if (area < 0 || area >= _look.areas || chipIndex < 0 || chipIndex >= BANKER_CHIP_KINDS) {
        return 0;
    }
    return _shownChipCounts[area][chipIndex];
}

float BankerTableScene::getShownAreaTotal(int area) const
{
    return area >= 0 && area < _look.areas ? _shownAreaTotals[area] : 0.0f;
}

ui::Button* BankerTableScene::getChipButton(int chipIndex) const
{
    return chipIndex >= 0 && chipIndex < BANKER_CHIP_KINDS ? _chipButtons[chipIndex] : nullptr;
}

ui::TextAtlas* BankerTableScene::getMyBetText(int area) const
{
    return area >= 0 && area < _look.areas ? _myBetTexts[area] : nullptr;
}

ui::TextAtlas* BankerTableScene::getAreaTotalText(int area) const
{
    return area >= 0 && area < _look.areas ? _totalTexts[area] : nullptr;
}

Node* BankerTableScene::getMyBetBack(int area) const
{
    return area >= 0 && area < _look.areas ? _myBetBacks[area] : nullptr;
}

Node* BankerTableScene::getAreaTotalBack(int area) const
{
    return area >= 0 && area < _look.areas ? _totalBacks[area] : nullptr;
}

// --- Betting input -----------------------------------------------------------------------------

bool BankerTableScene::onTouchBegan(Touch* touch, Event* /*event*/)
{
    const BankerRoomInfo* room = bankerRoom();
    // kNoChip is one past the last chip index, so it has to be ruled out before chipValues is
    // indexed below.
    if (_selectedChip == kNoChip || !room || !touch) {
        return false;
    }
    if (!isBettingState(room->getGameState())) {
        return false;
    }
    const int area = hitArea(touch->getLocation());
    if (area != kNoArea) {
        sendAreaBet(area, room->chipValues[_selectedChip]);
    }
    // The touch is claimed even when it hit no area, and the swallowing listener then keeps it
    // from those behind. The false returns above leave it to them.
    return true;
}

int BankerTableScene::hitArea(const Vec2& point) const
{
    // Where rectangles meet, the lower area wins: containsPoint counts the edges as inside, so a
    // point on the border of areas 1 and 2 bets on 1.
    for (int i = 0; i < _look.areas; ++i) {
        if (_areaRectValid[i] && _areaRects[i].containsPoint(point)) {
            return i;
        }
    }
    return kNoArea;
}

void BankerTableScene::onButtonTouch(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (type != ui::Widget::TouchEventType::ENDED || !widget) {
        return;
    }
    const int tag = widget->getTag();
    // The chip index is the distance from the first tag: 4003 gives chip 2.
    if (tag >= TAG_CHIP_BUTTON && tag < TAG_CHIP_BUTTON + BANKER_CHIP_KINDS) {
        selectChip(tag - TAG_CHIP_BUTTON, dynamic_cast<ui::Button*>(widget));
        return;
    }
    switch (tag) {
    case TAG_APPLY_BUTTON:
        // The flag, not the button, enforces the cool-down. updateApplyButton does not look at the
        // flag and may enable the button again early; such a press gets the message instead of a
        // second request.
        if (_canApplyBanker) {
            sendBankerRequest(BJL_CMD_APPLY_BANKER);
            _canApplyBanker = false;
            if (_applyButton) {
                _applyButton->setEnabled(false);
            }
        } else {
            showMessage(bankerTextOf("bjl_upspeed_apply_banker"), false);
        }
        break;
    case TAG_ROOM_BUTTON:
        if (_roomInfo) {
            _roomInfo->show(!_roomInfo->isVisible());
        }
        break;
    case TAG_PLAYERS_BUTTON:
        if (!_playerList) {
            break;
        }
        if (_playerList->isVisible()) {
            _playerList->show(false);
            break;
        }
        // During the cool-down the panel still opens, with the list it was last given. A fresh
        // list arrives later through onPlayerList.
        if (_canRequestPlayerList) {
            sendBankerRequest(BJL_CMD_PLAYER_LIST);
            _canRequestPlayerList = false;
        }
        _playerList->show(true);
        break;
    default: onPanelButton(tag); break;
    }
}

// --- Chips and the areas' texts ---------------------------------------------------------------------

void BankerTableScene::updateChipButtons()
{
    const BankerRoomInfo* room = bankerRoom();
    const BankerPlayerInfo* me = bankerPlayer();
    if (room && me && isBettingState(room->getGameState())) {
        const double gold = me->getGold();
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            if (_chipButtons[k]) {
                // Strictly above: with gold of exactly 100, the chip of 100 stays disabled.
                _chipButtons[k]->setEnabled(gold > static_cast<double>(room->chipValues[k]));
            }
        }
        return;
    }
    for (ui::Button* button : _chipButtons) {
        if (button) {
            button->setEnabled(false);
        }
    }
    // Also reached when either record is still missing, so a table without data offers no chip.
    selectChip(kNoChip, nullptr);
}

void BankerTableScene::updateChipValueTexts()
{
    const BankerRoomInfo* room = bankerRoom();
    if (!room) {
        return;
    }
    for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
        if (auto* atlas = LayoutLookup::child<ui::TextAtlas>(_chipButtons[k], "TextAtlas_value")) {
            atlas->setString(formatMoney(room->chipValues[k]));
        }
    }
}

namespace {

void showAmount(ui::TextAtlas* text, Node* back, float value)
{
    const bool shown = value > 0.0f;
    if (text) {
        text->setVisible(shown);
        // The text is reset to "0" even while hidden, so no old amount remains in it. A negative
        // value is treated like zero.
        text->setString(shown ? formatMoney(value) : "0");
    }
    if (back) {
        back->setVisible(shown);
    }
}

} // namespace

void BankerTableScene::setMyBetText(int area, float value)
{
    if (validArea(area, "my bet text")) {
        showAmount(_myBetTexts[area], _myBetBacks[area], value);
    }
}

void BankerTableScene::setAreaTotalText(int area, float value)
{
    if (validArea(area, "area total text")) {
        showAmount(_totalTexts[area], _totalBacks[area], value);
    }
}

void BankerTableScene::updateMyBetTexts()
{
    // Without a player record the texts keep what they show.
    if (!bankerPlayer()) {
        return;
    }
    for (int i = 0; i < _look.areas; ++i) {
        setMyBetText(i, myBet(i));
    }
}

void BankerTableScene::updateAreaTotalTexts()
{
    for (int i = 0; i < _look.areas; ++i) {
        // Takes the amounts drawn so far and not the record's, so the text agrees with the chips
        // on the table.
        setAreaTotalText(i, _shownAreaTotals[i]);
    }
}

void BankerTableScene::addMyChip(int area, int chipIndex)
{
    const BankerRoomInfo* room = bankerRoom();
    if (!validArea(area, "my chip") || !validChip(chipIndex, "my chip") || !room) {
        return;
    }
    // Counted before drawing, because addChipSprite expects the chip to be included already. A
    // chip worth 10 on an area at 30 makes the drawn total 40; its text changes only with
    // updateAreaTotalTexts.
    ++_shownChipCounts[area][chipIndex];
    _shownAreaTotals[area] += room->chipValues[chipIndex];
    addChipSprite(area, chipIndex);
}

// Clears texts and counts but removes no sprites. The game's resetRound has to remove those along
// with this call, or the counts no longer match the table.
void BankerTableScene::clearAreas()
{
    for (int i = 0; i < _look.areas; ++i) {
        setMyBetText(i, 0.0f);
        setAreaTotalText(i, 0.0f);
        _shownAreaTotals[i] = 0.0f;
        for (int k = 0; k < BANKER_CHIP_KINDS; ++k) {
            _shownChipCounts[i][k] = 0;
        }
    }
}

void BankerTableScene::showRoomLimits()
{
    const BankerRoomInfo* room = bankerRoom();
    if (_roomInfo && room) {
        // The order is banker, area, player; all three are floats, so a swap would compile
        // unnoticed. A float holds whole numbers exactly up to 16777216, and larger limits may be
        // rounded.
        _roomInfo->setLimits(static_cast<float>(room->getBankerLimit()), static_cast<float>(room->getAreaLimit()),
            static_cast<float>(room->getPlayerLimit()));
    }
}

// Both periods are in seconds while the room record keeps milliseconds, so the caller converts:
// 5000 becomes 5. A period of 0 would fire on every frame and leave no cool-down.
void BankerTableScene::startTableTimers(SEL_SCHEDULE chipTick, float listPeriod, float applyPeriod)
{
    schedule(CC_SCHEDULE_SELECTOR(BankerTableScene::onClockTick), kClockInterval);
    schedule(chipTick, kChipInterval);
    startHeartbeat();
    updateChipValueTexts();
    updateChipButtons();
    schedule(CC_SCHEDULE_SELECTOR(BankerTableScene::rearmPlayerListRequest), listPeriod);
    schedule(CC_SCHEDULE_SELECTOR(BankerTableScene::rearmApplyBanker), applyPeriod);
    schedule(CC_SCHEDULE_SELECTOR(BankerTableScene::onCheerTick), kCheerInterval);
}

void BankerTableScene::showStateStart()
{
    const BankerRoomInfo* room = bankerRoom();
    if (room && room->isReconnect()) {
        showTip(2);
    }
    updatePhaseClock();
    showRoomLimits();
    updateChipValueTexts();
}

void BankerTableScene::showTip(int type)
{
    if (!_tipSprite) {
        return;
    }
    // Any other type keeps the current picture and only restarts its fade.
    if (type >= 1 && type <= 3) {
        _tipSprite->setSpriteFrame(_look.tipImages[type]);
    }
    // A tip shown while the last one still fades starts its own fade.
    _tipSprite->stopAllActions();
    // An earlier fade leaves the opacity at 0 or part of the way there, and FadeOut starts from
    // the current value, so without this the next tip would be faint or invisible.
    _tipSprite->setOpacity(255);
    _tipSprite->runAction(FadeOut::create(kTipFade));
}

// --- The delegate's callbacks -------------------------------------------------------------------

void BankerTableScene::showMessage(const std::string& text, bool leaveAfter)
{
    if (leaveAfter) {
        showLeaveWarning(text);
    } else {
        UIWarning::create(text, this);
    }
}

void BankerTableScene::onPlayerInfo() { updateMyInfo(); }

void BankerTableScene::onFree()
{
    if (!bankerRoom()) {
        return;
    }
    // Comes first, so that what is shown below belongs to the new round and is not wiped again.
    resetRound();
    showRoomLimits();
    updateChipValueTexts();
    setBankerInfo();
    if (bankerRoom()->isBankerChanged()) {
        showTip(1);
    }
    showAreaLimits();
    updatePhaseClock();
    updateApplyButton();
}

void BankerTableScene::onBetStart()
{
    // Resets here as well as in onFree, so a table that got no onFree also starts betting empty.
    resetRound();
    showTip(3);
    updatePhaseClock();
    // Reads the phase from the record, which must already say betting, or this disables the
    // buttons instead.
    updateChipButtons();
    AudioManager::getInstance()->playEffect(_look.startSound, false);
}

void BankerTableScene::onBetPlaced(int area, int chipIndex)
{
    // addMyChip checks the same indices, but checking here also stops the sound and the refreshes
    // for a bet that fits no area or chip.
    if (!validArea(area, "an accepted bet") || !validChip(chipIndex, "an accepted bet")) {
        return;
    }
    addMyChip(area, chipIndex);
    AudioManager::getInstance()->playEffect(_look.chipSound, false);
    updateMyBetTexts();
    updateChipButtons();
    updateMyInfo();
    updateApplyButton();
}

void BankerTableScene::onBetUpdate() { showAreaLimits(); }

void BankerTableScene::onBetting2()
{
    updateChipButtons();
    showAreaLimits();
}

void BankerTableScene::updateApplyButton()
{
    const BankerRoomInfo* room = bankerRoom();
    const BankerPlayerInfo* me = bankerPlayer();
    if (!_applyButton || !room || !me) {
        return;
    }
    const std::string myId = me->getUserId();
    for (const std::string& id : room->applicantIds) {
        if (id == myId) {
            return;
        }
    }
    // Reaching the limit is enough, unlike for the chip buttons: gold of 5000 meets a limit of
    // 5000.
    _applyButton->setEnabled(me->getGold() >= room->getBankerLimit() && myId != room->getBankerId());
}

void BankerTableScene::updatePhaseClock()
{
    const BankerRoomInfo* room = bankerRoom();
    if (!room) {
        return;
    }
    if (_bankInfo) {
        _bankInfo->setStateImage(room->getGameState());
        _bankInfo->setBetTime(static_cast<float>(room->getTime()));
    }
    // Set even without a banker panel, because the ticking sound in onClockTick runs on it too.
    _countdown = static_cast<float>(room->getTime());
}

void BankerTableScene::setBankerInfo()
{
    const BankerRoomInfo* room = bankerRoom();
    if (!_bankInfo || !room) {
        return;
    }
    _bankInfo->setBankerInfo(room->getBankerRounds(), room->getBankerId(), room->getBankerGold(),
        static_cast<float>(room->getBankerScore()));
}

void BankerTableScene::onApplyBanker() { updateApplyButton(); }

void BankerTableScene::onBankerList(int flag)
{
    const BankerRoomInfo* room = bankerRoom();
    if (!_bankInfo || !room) {
        return;
    }
    // The flag must be the one that came with the stored queue, since it tells which of the two
    // lists was filled.
    if (flag == 1) {
        _bankInfo->setBankerListGold(room->applicantIds, room->applicantGold);
    } else {
        _bankInfo->setBankerListText(room->applicantIds, room->applicantTexts);
    }
}

void BankerTableScene::onPlayerList()
{
    const BankerRoomInfo* room = bankerRoom();
    if (_playerList && room) {
        _playerList->setPlayerList(room->playerIds, room->playerTexts);
    }
}

// Hands over the whole list again, not just the added entries.
void BankerTableScene::onPlayerListAdd() { onPlayerList(); }

// --- Timers ------------------------------------------------------------------------------------

void BankerTableScene::onClockTick(float /*dt*/)
{
    // Takes off a whole second per call whatever time has passed, so kClockInterval has to stay at
    // 1. From 6 the clock shows 5 silently, then sounds at 4, 3, 2, 1 and 0 while betting; the
    // next tick would go below zero, so it is held at 0 without sound or redraw.
    _countdown -= 1.0f;
    if (_countdown < 0.0f) {
        _countdown = 0.0f;
        return;
    }
    const BankerRoomInfo* room = bankerRoom();
    if (_countdown < kClockSoundBelow && room && isBettingState(room->getGameState())) {
        AudioManager::getInstance()->playEffect(_look.clockSound, false);
    }
    if (_bankInfo) {
        _bankInfo->setBetTime(_countdown);
    }
}

// Runs on a steady beat from startTableTimers and is not started by the request, so the wait after
// a press depends on where in the period it fell. rearmApplyBanker works the same way.
void BankerTableScene::rearmPlayerListRequest(float /*dt*/) { _canRequestPlayerList = true; }

void BankerTableScene::rearmApplyBanker(float /*dt*/) { _canApplyBanker = true; }

void BankerTableScene::onCheerTick(float /*dt*/) { AudioManager::getInstance()->playEffect(_look.cheerSound, false); }
