/*
 * Runs the table's betting: it finds the layout's nodes, turns touches on hidden area masks into
 * bets, sends them and takes back unsent ones when betting closes. Tapping a chip sets
 * _selectedChip; a touch on an area checks that chip against the record, flies a BenzBet and then
 * books the amount. The start button notes what was sent in _sentTotals and _sentBets, which
 * closeBets sets against the record and _bets. clearRound empties all of these and opens betting
 * again, so it has to run between rounds. A light chase runs beside this on its own timer.
 */
#include "games/benz/BenzGameLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/benz/BenzBet.h"
#include "games/benz/BenzCar.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameScene.h"
#include "games/benz/BenzHistory.h"

using namespace cocos2d;

namespace Benz {

namespace {

// The padding lives in the format: "Sprite_touch%02d" with 3 gives Sprite_touch03,
// "Sprite_light%d" gives Sprite_light3. Longer results are cut at 63 characters.
std::string numbered(const char* format, int n)
{
    char name[64];
    snprintf(name, sizeof(name), format, n);
    return name;
}

} // namespace

BenzGameLayer::BenzGameLayer()
    : _scene(nullptr)
    , _delegate(nullptr)
    , _root(nullptr)
    , _title(nullptr)
    , _info(nullptr)
    , _infoBack(nullptr)
    , _infoFrame(nullptr)
    , _betLayer(nullptr)
    , _betGold(nullptr)
    , _carGroup(nullptr)
    , _buttons(nullptr)
    , _startButton(nullptr)
    , _chipGlow(nullptr)
    , _track(nullptr)
    , _lightGroup(nullptr)
    , _touchGroup(nullptr)
    , _frameGroup(nullptr)
    , _chipButtons{}
    , _chipLabels{}
    , _areaLabels{}
    , _lights{}
    , _selectedChip(nullptr)
    , _sentBets(0)
    , _shownGold(0.0)
    , _car(nullptr)
    , _lit{}
    , _bettingOpen(true)
    , _history(nullptr)
    , _mouseListener(nullptr)
    , _chaserIndex(0)
    , _mouseRegistered(false)
    // A result before the first settings starts from position 0, never from
    // an unset one.
    , _currentPosition(0)
    , _targetPosition(0)
    , _stepCount(0)
    , _startPosition(0)
    , _resultType(0)
    , _runSoundPlayed(false)
    , _stopSoundPlayed(false)
    , _carRunning(false)
    , _stepAction(nullptr)
    , _stepRan(0.0f)
{
}

// Balances the retain in loadLayout. The listener leaves the dispatcher first if it is still
// registered, then the layer's own reference goes.
BenzGameLayer::~BenzGameLayer()
{
    if (_mouseListener) {
        if (_mouseRegistered) {
            _eventDispatcher->removeEventListener(_mouseListener);
        }
        _mouseListener->release();
    }
    CC_SAFE_RELEASE(_stepAction);
}

BenzGameLayer* BenzGameLayer::create(BenzGameScene* scene, BenzDelegate* delegate)
{
    auto* layer = new (std::nothrow) BenzGameLayer();
    if (layer && layer->initWithScene(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The order matters: resetTable reads the area totals through the delegate and works on the nodes
// loadLayout found, and it sets the light tags that the chase depends on.
bool BenzGameLayer::initWithScene(BenzGameScene* scene, BenzDelegate* delegate)
{
    if (!Layer::init()) {
        return false;
    }
    _scene = scene;
    _delegate = delegate;
    loadLayout();
    resetTable();
    playInfoFrame();
    startChase();
    return true;
}

// Null without a delegate; the table then takes no bets and shows no area totals.
BenzData* BenzGameLayer::data() const { return _delegate ? _delegate->getData() : nullptr; }

void BenzGameLayer::loadLayout()
{
    _root = CSLoader::createNode("BenzGameLayer.csb");
    addChild(_root);
    // The game's one name, from the text table: the hall and the room list
    // call the game by it too.
    _title = LayoutLookup::child<ui::Text>(_root, "Text_title");
    if (_title) {
        _title->setString(TextTable::getInstance()->getString(kTitleKey));
        _title->enableOutline(Color4B(0x5a, 0x3a, 0x00, 0xff), 3);
    }
    _info = LayoutLookup::child(_root, "Node_xinxi");
    _infoBack = LayoutLookup::child(_root, "Node_bgxinxi");
    _infoFrame = LayoutLookup::child<Sprite>(_infoBack, "Sprite_frame");
    _betLayer = LayoutLookup::child(_root, "Node_bets");
    _betGold = LayoutLookup::child(_root, "Node_betgold");
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        _areaLabels[n] = LayoutLookup::child<ui::TextBMFont>(_betGold, numbered("BitmapFontLabel_gold%02d", n));
    }
    _carGroup = LayoutLookup::child(_root, "Node_bgcar");
    _buttons = LayoutLookup::child(_root, "Node_buttons");
    _startButton = LayoutLookup::child<ui::Button>(_buttons, "Button_start");
    if (_startButton) {
        _startButton->addTouchEventListener(CC_CALLBACK_2(BenzGameLayer::onStartTouched, this));
    }
    _chipGlow = LayoutLookup::child<Sprite>(_buttons, "Sprite_guang");
    for (int i = 0; i < kChips; ++i) {
        _chipButtons[i] = LayoutLookup::child<ui::CheckBox>(_buttons, numbered("CheckBox_button%d", i));
        if (_chipButtons[i]) {
            // The tag is the chip index from 0, read back by getSelectedChip and when a bet is
            // placed.
            _chipButtons[i]->setTag(i);
            _chipButtons[i]->addEventListener(CC_CALLBACK_2(BenzGameLayer::onChipEvent, this));
        }
        _chipLabels[i] = LayoutLookup::child<ui::TextAtlas>(_buttons, numbered("TextAtlas_gold%d", i));
    }
    _track = LayoutLookup::child(_root, "Node_carPos");
    _lightGroup = LayoutLookup::child(_root, "Node_light");
    for (int i = 0; i < kLights; ++i) {
        _lights[i] = LayoutLookup::child<Sprite>(_lightGroup, numbered("Sprite_light%d", i));
    }
    _touchGroup = LayoutLookup::child(_root, "Node_touch");
    _frameGroup = LayoutLookup::child(_root, "Node_frame");
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        Sprite* mask = nullptr;
        Node* place = LayoutLookup::child(_touchGroup, numbered("Sprite_touch%02d", n));
        if (place) {
            // The layout node gives only the position. The mask joins the same parent, so that
            // position holds for it unconverted.
            mask = Sprite::create(BenzAreaMaskImages[n]);
        }
        if (mask) {
            // Never drawn: only its alpha decides the touches.
            mask->setVisible(false);
            mask->setTag(n);
            mask->setPosition(place->getPosition());
            _touchGroup->addChild(mask);
        }
        // Pushed even when null, so that area n stays at index n - 1. Leaving out a missing mask
        // would shift all the areas after it.
        _masks.push_back(mask);
        auto* frame = LayoutLookup::child<Sprite>(_frameGroup, numbered("Sprite_frame%02d", n));
        if (frame) {
            frame->setVisible(false);
            frame->setTag(n);
        }
        _frames.push_back(frame);
    }
    _history = BenzHistory::create();
    if (_history) {
        addChild(_history);
    }
    _car = BenzCar::create();
    if (_car) {
        addChild(_car);
        // Before any result _currentPosition is 0, so the car waits at track point 0.
        _car->setPosition(trackPoint(_currentPosition));
    }
    _mouseListener = EventListenerMouse::create();
    // create returns an autoreleased listener. Without this reference, unregistering could free it
    // and leave _mouseListener dangling for the next registration.
    _mouseListener->retain();
    _mouseListener->onMouseMove = CC_CALLBACK_1(BenzGameLayer::onMouseMove, this);
    registerMouseListener();
}

// Betting counts as open here, but the chip boxes are disabled and none is selected, so no bet can
// be placed until setChipsEnabled(true).
void BenzGameLayer::resetTable()
{
    for (int i = 0; i < kLights; ++i) {
        _lit[i] = false;
        if (_lights[i]) {
            // onLightFaded finds the _lit entry to free by this tag. Opacity 0 keeps the light
            // dark until its first flash.
            _lights[i]->setTag(i);
            _lights[i]->setOpacity(0);
        }
    }
    _chaserIndex = 0;
    _selectedChip = nullptr;
    if (_startButton) {
        // Stays disabled until a bet is accepted, as there is nothing to send before.
        _startButton->setEnabled(false);
    }
    _bettingOpen = true;
    _runSoundPlayed = false;
    _stopSoundPlayed = false;
    if (auto* room = getInfoText("Text_roominfo")) {
        room->setString("");
    }
    setChipsEnabled(false);
    updateAreaLabels();
}

void BenzGameLayer::playInfoFrame()
{
    if (!_infoFrame) {
        return;
    }
    if (Animation* animation = createAnimation("Benz/benchi_xs_gerenkuang_%02d.png", 1, 3, true, 0.5f, 1)) {
        _infoFrame->runAction(RepeatForever::create(Animate::create(animation)));
    }
}

void BenzGameLayer::onEnter()
{
    Layer::onEnter();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = CC_CALLBACK_2(BenzGameLayer::onTouchBegan, this);
    touch->onTouchEnded = CC_CALLBACK_2(BenzGameLayer::onTouchEnded, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(touch, this);
}

// The flag makes repeated calls harmless; the dispatcher asserts against adding a listener that is
// already registered.
void BenzGameLayer::registerMouseListener()
{
    if (_mouseListener && !_mouseRegistered) {
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);
        _mouseRegistered = true;
    }
}

void BenzGameLayer::unregisterMouseListener()
{
    if (_mouseListener && _mouseRegistered) {
        _eventDispatcher->removeEventListener(_mouseListener);
        _mouseRegistered = false;
    }
}

// --- Areas, chips and bets --------------------------------------------------------------

Sprite* BenzGameLayer::getAreaMask(int area) const
{
    // Areas count from 1 and the vector from 0, so area 3 is entry 2. Any area outside gives null,
    // which maskHit treats as a miss.
    return area >= 1 && area <= static_cast<int>(_masks.size()) ? _masks[static_cast<size_t>(area - 1)] : nullptr;
}

Sprite* BenzGameLayer::getAreaFrame(int area) const
{
    return area >= 1 && area <= static_cast<int>(_frames.size()) ? _frames[static_cast<size_t>(area - 1)] : nullptr;
}

ui::CheckBox* BenzGameLayer::getChipButton(int chip) const
{
    return chip >= 0 && chip < kChips ? _chipButtons[chip] : nullptr;
}

Sprite* BenzGameLayer::getLight(int i) const { return i >= 0 && i < kLights ? _lights[i] : nullptr; }

ui::Text* BenzGameLayer::getInfoText(const char* name) const { return LayoutLookup::child<ui::Text>(_info, name); }

ui::TextBMFont* BenzGameLayer::getAreaLabel(int area) const
{
    // Indexed by the area number itself, unlike the masks and frames; entry 0 stays unused.
    return area >= 1 && area <= BENZ_AREA_COUNT ? _areaLabels[area] : nullptr;
}

// -1 means no chip, because 0 is the first button's tag.
int BenzGameLayer::getSelectedChip() const { return _selectedChip ? _selectedChip->getTag() : -1; }

bool BenzGameLayer::maskHit(int area, const Vec2& worldPoint) const
{
    Sprite* mask = getAreaMask(area);
    if (!mask || !mask->getParent()) {
        return false;
    }
    // The point comes in world coordinates and is converted to the space of the mask's parent, the
    // one the mask's own position is given in.
    return hitTestPixel(mask, mask->getParent()->convertToNodeSpace(worldPoint));
}

// Returning false means onTouchEnded is not called for this touch. A chip need not be selected to
// claim it.
bool BenzGameLayer::onTouchBegan(Touch* touch, Event* /*event*/)
{
    if (!touch) {
        return false;
    }
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        if (maskHit(n, touch->getLocation())) {
            return true;
        }
    }
    return false;
}

// The area is worked out again from where the finger lifts, so a touch that starts on area 2 and
// ends on area 5 bets on 5.
void BenzGameLayer::onTouchEnded(Touch* touch, Event* /*event*/)
{
    BenzData* d = data();
    if (!touch || !d) {
        return;
    }
    const Vec2 p = touch->getLocation();
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        if (!maskHit(n, p)) {
            continue;
        }
        Sprite* mask = getAreaMask(n);
        const int area = mask->getTag();
        if (!_selectedChip) {
            continue;
        }
        // Played before the checks below, so a refused bet clicks as well; a touch without a
        // selected chip stays silent.
        AudioManager::getInstance()->playEffect(kClickSound, false);
        if (!_bettingOpen) {
            if (_scene) {
                _scene->showMessage(TextTable::getInstance()->getString(WHEEL_BETS_CLOSED_KEY));
            }
            return;
        }
        const int chip = _selectedChip->getTag();
        const AnimalBetCheck check = d->checkBet(chip, area);
        // A refused chip shows the message for its reason and neither flies nor reaches addBet.
        if (check != BET_OK) {
            const char* key = check == BET_NO_MONEY ? "USER_NOT_MONEY"
                : check == BET_AREA_LIMIT           ? "Benz_up_person_can_chip"
                                                    : "Benz_up_common_can_chip";
            if (_scene) {
                _scene->showMessage(TextTable::getInstance()->getString(key));
            }
            continue;
        }
        // The chip button and the area sit under different parents, so both ends are passed in
        // world space and flyBet converts them to the bet layer's.
        const Vec2 start
            = _buttons ? _buttons->convertToWorldSpace(_selectedChip->getPosition()) : _selectedChip->getPosition();
        const Vec2 end = mask->getParent()->convertToWorldSpace(mask->getPosition());
        // Buttons count from 0 and pictures from 1: button 2 flies picture 3, and flyBet takes the
        // 1 off again to read the value.
        flyBet(chip + 1, start, end);
        if (_startButton) {
            _startButton->setEnabled(true);
        }
        // Has to come before the labels, which read the changed record: with a gold of 100 and a
        // chip of 10, the gold label must show 90.
        d->addBet(chip, area);
        setBetLabel(d->getRoundBet());
        updateAreaLabels();
        setGoldLabel(d->getGold());
    }
}

void BenzGameLayer::flyBet(int chipNumber, const Vec2& start, const Vec2& end)
{
    BenzData* d = data();
    BenzBet* bet = BenzBet::create(chipNumber);
    if (!bet || !_betLayer) {
        return;
    }
    bet->setAmount(d ? d->getChipValue(chipNumber - 1) : 0.0f);
    bet->setPosition(_betLayer->convertToNodeSpace(start));
    _betLayer->addChild(bet);
    // Kept in the order placed, which closeBets relies on to remove the newest first. The bet
    // layer owns the nodes; these are plain pointers, dropped when their nodes are removed.
    _bets.push_back(bet);
    // The chips scatter over the area instead of piling on one point.
    const int dx = rand() % 80 - 39;
    const int dy = rand() % 45 - 21;
    // dx runs from -39 to 40 and dy from -21 to 23. They are added after the conversion, so the
    // scatter is in the bet layer's own units.
    const Vec2 to = _betLayer->convertToNodeSpace(end) + Vec2(static_cast<float>(dx), static_cast<float>(dy));
    bet->runAction(MoveTo::create(kBetFlight, to));
}

void BenzGameLayer::onMouseMove(EventMouse* event)
{
    if (!event || !_selectedChip) {
        return;
    }
    const Vec2 cursor = event->getLocation();
    // Every frame is set on each move, so the highlight of an area the cursor has left goes out
    // without an event of its own.
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        if (Sprite* frame = getAreaFrame(n)) {
            frame->setVisible(maskHit(n, cursor));
        }
    }
}

void BenzGameLayer::onChipEvent(Ref* sender, ui::CheckBox::EventType type)
{
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    if (!box) {
        return;
    }
    if (type == ui::CheckBox::EventType::SELECTED) {
        // Clears the whole row, the tapped box included, and then checks that box again, so the
        // boxes act as a radio group.
        for (int i = 0; i < kChips; ++i) {
            if (auto* other = LayoutLookup::child<ui::CheckBox>(box->getParent(), numbered("CheckBox_button%d", i))) {
                other->setSelected(false);
            }
        }
        box->setSelected(true);
        _selectedChip = box;
    } else {
        _selectedChip = nullptr;
    }
    // Reads the box after the branches above: a chip tapped a second time is unchecked, and its
    // glow disappears with the selection.
    if (_chipGlow) {
        _chipGlow->setPosition(box->getPosition());
        _chipGlow->setVisible(box->isSelected());
    }
}

void BenzGameLayer::onStartTouched(Ref* /*sender*/, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    // Disabled before sending, so a second tap cannot send the same bets again. The next accepted
    // bet enables it.
    if (_startButton) {
        _startButton->setEnabled(false);
    }
    if (!_bettingOpen) {
        return;
    }
    if (_delegate) {
        _delegate->sendBets();
        // A copy of what has been sent so far. With 3 chips sent and 2 placed later, _sentBets
        // stays 3 while _bets holds 5, so closeBets knows the last two are unsent.
        _sentTotals = _delegate->getData()->areaTotals;
        _sentBets = _bets.size();
    }
}

// --- Texts --------------------------------------------------------------------------------

void BenzGameLayer::setIdLabel(const std::string& id)
{
    if (auto* text = getInfoText("Text_id")) {
        text->setString(id);
    }
}

void BenzGameLayer::setGoldLabel(double gold)
{
    // The number behind the text, kept because closeBets adds returned bets to it.
    _shownGold = gold;
    if (auto* text = getInfoText("Text_jinbi")) {
        text->setString(formatMoneyFixed(gold));
    }
}

void BenzGameLayer::setScoreLabel(const std::string& score)
{
    if (auto* text = getInfoText("Text_chengji")) {
        text->setString(score);
    }
}

void BenzGameLayer::setBetLabel(float bet)
{
    if (auto* text = getInfoText("Text_touzhu")) {
        text->setString(formatMoney(bet));
    }
}

void BenzGameLayer::setChipLabel(int chip, float value)
{
    if (chip >= 0 && chip < kChips && _chipLabels[chip]) {
        _chipLabels[chip]->setString(formatMoney(value));
    }
}

void BenzGameLayer::setRoomInfo(const std::string& room, float commissionRate, float totalLimit, float areaLimit)
{
    if (auto* text = getInfoText("Text_roominfo")) {
        text->setString(room);
    }
    if (auto* text = getInfoText("Text_totallimit")) {
        text->setString(formatMoney(totalLimit));
    }
    if (auto* text = getInfoText("Text_arealimit")) {
        text->setString(formatMoney(areaLimit));
    }
    if (auto* text = getInfoText("Text_choushui")) {
        // The rate is a fraction and the percentage is cut to a whole number: 0.05 shows 5%, 0.025
        // shows 2%.
        const float percent = commissionRate * 100.0f;
        int whole = 0;
        // Converting NaN, infinity or a value beyond the int range is undefined, so such rates
        // never reach the cast.
        if (std::isfinite(percent) && std::fabs(percent) < 1.0e6f) {
            whole = static_cast<int>(percent);
        } else {
            log("benz: commission rate %g shown as 0", static_cast<double>(commissionRate));
        }
        char line[32];
        snprintf(line, sizeof(line), "%d%%", whole);
        text->setString(line);
    }
}

// Only stops taps on the boxes. A chip already selected stays selected, so it is _bettingOpen that
// refuses late bets.
void BenzGameLayer::setChipsEnabled(bool enabled)
{
    for (ui::CheckBox* box : _chipButtons) {
        if (box) {
            box->setEnabled(enabled);
        }
    }
}

void BenzGameLayer::updateAreaLabels()
{
    BenzData* d = data();
    for (int n = 1; n <= BENZ_AREA_COUNT; ++n) {
        ui::TextBMFont* label = _areaLabels[n];
        if (!label) {
            continue;
        }
        const float v = d ? d->getAreaTotal(n) : 0.0f;
        // The totals are floats, so anything closer to zero than 0.001 counts as no bet and hides
        // the label, while 0.01 is shown.
        if (v > -0.001f && v < 0.001f) {
            label->setVisible(false);
        } else {
            label->setVisible(true);
            label->setString(formatMoney(v));
        }
    }
}

// --- Round ----------------------------------------------------------------------------------

void BenzGameLayer::closeBets()
{
    // Set before the record is looked at, so betting closes even without one.
    _bettingOpen = false;
    if (_startButton) {
        _startButton->setEnabled(false);
    }
    BenzData* d = data();
    if (!d) {
        return;
    }
    // The server never had them: off the table and back to the gold now,
    // not silently when the round is cleared.
    const double unsent = d->takeBackUnsentBets(_sentTotals);
    // With nothing to return, the chips and the gold stay as they are and no message appears.
    if (unsent <= 0.0) {
        return;
    }
    // Removes from the back, newest first, until only the chips that were sent remain. The node
    // leaves its parent before its pointer is dropped.
    while (_bets.size() > _sentBets) {
        _bets.back()->removeFromParent();
        _bets.pop_back();
    }
    updateAreaLabels();
    // With 80 shown and 20 unsent, the label goes back to 100.
    setGoldLabel(_shownGold + unsent);
    if (_scene) {
        _scene->showMessage(TextTable::getInstance()->getString(WHEEL_BETS_RETURNED_KEY));
    }
}

void BenzGameLayer::clearRound()
{
    for (BenzBet* bet : _bets) {
        bet->removeFromParent();
    }
    _bets.clear();
    // Must be reset along with the chips: a leftover _sentBets of 3 would keep the next round's
    // first three unsent chips on the table.
    _sentTotals.clear();
    _sentBets = 0;
    setCarLights(true);
    setBetLabel(0.0f);
    _bettingOpen = true;
    _runSoundPlayed = false;
    _stopSoundPlayed = false;
    if (_carRunning && _car) {
        // The round ends before the car arrived (the player closed it): it
        // stands on its stop at once, where the next run starts from.
        _car->stopAllActions();
        _car->setPosition(trackPoint(_targetPosition));
    }
    _carRunning = false;
    _stepCount = 0;
    // Records the stop as the car's place, so the next run counts from there even if this one was
    // cut short.
    _currentPosition = _targetPosition;
}

void BenzGameLayer::startChase() { schedule(CC_SCHEDULE_SELECTOR(BenzGameLayer::chaseLights), kChaseInterval); }

void BenzGameLayer::stopChase() { unschedule(CC_SCHEDULE_SELECTOR(BenzGameLayer::chaseLights)); }

bool BenzGameLayer::isChasing() const { return isScheduled(CC_SCHEDULE_SELECTOR(BenzGameLayer::chaseLights)); }

void BenzGameLayer::chaseLights(float /*dt*/)
{
    // The leading light moves on by one each tick and wraps from kLights - 1 to 0. Three more
    // follow at multiples of BENZ_TRACK_STRIDE, wrapped the same way.
    _chaserIndex = (_chaserIndex + 1) % kLights;
    for (int k = 0; k < 4; ++k) {
        flashLight((_chaserIndex + k * BENZ_TRACK_STRIDE) % kLights);
    }
}

void BenzGameLayer::flashLight(int i)
{
    // A set _lit entry means the flash is still running, so a light reached again in that time is
    // left to finish instead of starting over.
    if (i < 0 || i >= kLights || _lit[i]) {
        return;
    }
    Sprite* light = _lights[i];
    if (!light) {
        return;
    }
    _lit[i] = true;
    light->stopAllActions();
    // One flash takes 0.1 + 0.2 + 0.5 = 0.8 seconds. The callback comes last, so the light is dark
    // before it can be lit again.
    light->runAction(Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.2f), FadeOut::create(0.5f),
        CallFuncN::create(CC_CALLBACK_1(BenzGameLayer::onLightFaded, this)), nullptr));
}

void BenzGameLayer::onLightFaded(Node* node)
{
    // A null node becomes -1, which the range check below rejects.
    const int i = node ? node->getTag() : -1;
    if (i >= 0 && i < kLights) {
        _lit[i] = false;
    }
}

// Switches two lights on each of the four cars in the layout. They are looked up on every call,
// and any that is missing is passed over.
void BenzGameLayer::setCarLights(bool on)
{
    for (int c = 1; c <= 4; ++c) {
        Node* car = LayoutLookup::child(_carGroup, numbered("Node_car%d", c));
        for (const char* name : {"Sprite_light1", "Sprite_light2"}) {
            if (Node* light = LayoutLookup::child(car, name)) {
                light->setVisible(on);
            }
        }
    }
}

} // namespace Benz
