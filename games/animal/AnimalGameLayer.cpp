/*
 * Builds the table from its layout, takes the player's bets and plays each round's ring run and
 * result. An area press passes the record's checkBet before addBet and the labels; the start
 * button sends the bets and keeps a snapshot of them, which clearBets and closeBets use to tell
 * sent bets from unsent ones. startSpin schedules spinTick, which lights the ring step by step
 * until finishSpin starts the result animation, and the end of that animation calls the scene and
 * clears the bets. closeBets shuts betting and resetRound opens it again.
 */
#include "games/animal/AnimalGameLayer.h"

#include <cstdio>
#include <cstdlib>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/animal/AnimalButterfly.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameScene.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalRing.h"
#include "games/animal/AnimalTouchLayer.h"

USING_NS_CC;

namespace Animal {

namespace {

const char* const kLayout = "AnimalGameLayer.csb";

// The format must hold exactly one int conversion: "CheckBox_button%d" with 3 gives
// "CheckBox_button3". Longer results are cut at 63 characters.
std::string numbered(const char* format, int n)
{
    char text[64];
    snprintf(text, sizeof(text), format, n);
    return text;
}

// A label the layout did not supply is null and is skipped, so the setters need no test of their
// own.
void setLabel(ui::TextBMFont* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

} // namespace

// Betting starts open, and initState leaves that flag alone: only closeBets and resetRound change
// it here. The delegate starts null, which data() passes on to its callers.
AnimalGameLayer::AnimalGameLayer(AnimalGameScene* scene)
    : _root(nullptr)
    , _info(nullptr)
    , _butterflyPanel(nullptr)
    , _idLabel(nullptr)
    , _goldLabel(nullptr)
    , _scoreLabel(nullptr)
    , _betLabel(nullptr)
    , _areaLimitLabel(nullptr)
    , _totalLimitLabel(nullptr)
    , _selectedChip(nullptr)
    , _buttonNode(nullptr)
    , _startButton(nullptr)
    , _clearButton(nullptr)
    , _chipGlow(nullptr)
    , _flash(nullptr)
    , _resultNode(nullptr)
    , _ringNode(nullptr)
    , _roomText(nullptr)
    , _delegate(nullptr)
    , _scene(scene)
    , _touchLayer(nullptr)
    , _history(nullptr)
    , _butterflies{}
    , _chips{}
    , _ringFrames{}
    , _targetPosition(0)
    , _currentPosition(0)
    , _positionCounter(0)
    , _stepCount(0)
    , _stepIndex(0)
    , _tickCounter(0)
    , _litFrame(nullptr)
    , _sentRoundBet(0.0)
    , _areasQuiet(false)
    , _betsOpen(true)
    , _shownGold(0.0)
{
}

AnimalGameLayer* AnimalGameLayer::create(AnimalGameScene* scene)
{
    auto* layer = new AnimalGameLayer(scene);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Not autoreleased yet, so the layer still belongs to this function and is deleted directly.
    delete layer;
    return nullptr;
}

bool AnimalGameLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // The layout comes first: initState hides and disables the nodes that loadLayout finds.
    loadLayout();
    initState();
    return true;
}

// Null while no delegate is set; callers test the result before they touch bets or gold.
AnimalData* AnimalGameLayer::data() const { return _delegate ? _delegate->getData() : nullptr; }

void AnimalGameLayer::loadLayout()
{
    _root = CSLoader::createNode(kLayout);
    addChild(_root);
    _info = LayoutLookup::child(_root, "Node_xinxi");
    _butterflyPanel = LayoutLookup::child<ui::Layout>(_root, "Panel_butterfly");
    _idLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_id");
    _goldLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_gold");
    _scoreLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_score");
    _betLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_bet");
    _areaLimitLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_slimited");
    _totalLimitLabel = LayoutLookup::child<ui::TextBMFont>(_info, "BitmapFontLabel_alimited");

    _buttonNode = LayoutLookup::child(_root, "Node_buttons");
    _startButton = LayoutLookup::child<ui::Button>(_buttonNode, "Button_start");
    _clearButton = LayoutLookup::child<ui::Button>(_buttonNode, "Button_clear");
    if (_startButton) {
        // onButtonTouched tells the two buttons apart by this name, so it must match the string
        // compared there.
        _startButton->setName("start");
        _startButton->addTouchEventListener(CC_CALLBACK_2(AnimalGameLayer::onButtonTouched, this));
    }
    if (_clearButton) {
        _clearButton->setName("clear");
        _clearButton->addTouchEventListener(CC_CALLBACK_2(AnimalGameLayer::onButtonTouched, this));
    }
    _chipGlow = LayoutLookup::child<Sprite>(_buttonNode, "Sprite_guang");
    for (int i = 0; i < CHIP_COUNT; ++i) {
        _chips[i] = LayoutLookup::child<ui::CheckBox>(_buttonNode, numbered("CheckBox_button%d", i));
        if (_chips[i]) {
            // The tag is the chip's index; onAreaPressed hands it to checkBet and addBet as the
            // chip to bet.
            _chips[i]->setTag(i);
            _chips[i]->addEventListener(CC_CALLBACK_2(AnimalGameLayer::onChipSelected, this));
        }
    }

    _ringNode = LayoutLookup::child(_root, "Node_frame");
    for (int p = 0; p < ANIMAL_RING_SIZE; ++p) {
        _ringFrames[p] = LayoutLookup::child<Sprite>(_ringNode, numbered("Sprite_frame_%d", p));
    }
    _flash = LayoutLookup::child<Sprite>(_ringNode, "Sprite_flash");
    _resultNode = LayoutLookup::child(_root, "Node_result");
    _roomText = LayoutLookup::child<ui::Text>(_root, "Text_roominfo");

    // The touch layer reports only an area number; every betting decision is made in
    // onAreaPressed.
    _touchLayer = AnimalTouchLayer::create([this](int area) { onAreaPressed(area); });
    if (_touchLayer) {
        addChild(_touchLayer);
    }
    _history = AnimalHistory::create();
    if (_history) {
        // The layout node only marks a place: its position is copied and the history becomes a
        // child of this layer, not of that node.
        if (Node* place = LayoutLookup::child(_root, "Node_history")) {
            _history->setPosition(place->getPosition());
        }
        addChild(_history);
    }
    // The result animation plays over the middle of the table, so it is
    // lifted above the betting areas and the board.
    if (_resultNode) {
        // removeFromParent drops the parent's reference, which may be the last one. The extra
        // retain keeps the node alive until addChild has taken its own.
        _resultNode->retain();
        _resultNode->removeFromParent();
        addChild(_resultNode);
        _resultNode->release();
    }
    playStarAnimation();
    createButterflies();
}

void AnimalGameLayer::playStarAnimation()
{
    auto* timeline = CSLoader::createTimeline(kLayout);
    if (!timeline || !_root) {
        return;
    }
    // The timeline advances only as a running action of the root, and the "star" range, frames 0
    // to 300, must be registered before play can find it by name. It loops.
    _root->runAction(timeline);
    timeline->addAnimationInfo(cocostudio::timeline::AnimationInfo("star", 0, 300));
    timeline->play("star", true);
}

void AnimalGameLayer::createButterflies()
{
    if (!_butterflyPanel) {
        return;
    }
    const Vec2 origin = _butterflyPanel->getPosition();
    const Size size = _butterflyPanel->getContentSize();
    for (int i = 0; i < 2; ++i) {
        AnimalButterfly* butterfly = AnimalButterfly::create();
        if (!butterfly) {
            continue;
        }
        addChild(butterfly);
        // The bounds are in this layer's coordinates, as the butterfly node itself stays at the
        // origin and only its sprite moves. The y values go in top first, which setBounds allows.
        butterfly->setBounds(origin.x, origin.x + size.width, origin.y + size.height, origin.y);
        if (i == 1) {
            butterfly->getSprite()->setScale(0.8f);
        }
        // Bounds, then position, then flight: randomPoint draws from the bounds, and flyOn
        // measures its first flight from where the sprite stands.
        butterfly->getSprite()->setPosition(butterfly->randomPoint());
        butterfly->flyOn();
        _butterflies[i] = butterfly;
    }
}

// Puts the ring, the chips and the result display back to their idle state. Bets, the sent
// snapshot and the open flag are not touched; those belong to resetRound.
void AnimalGameLayer::initState()
{
    // Stopped before the counters and delays are cleared, so no tick of an old run works on the
    // emptied list and ends it with a result.
    unschedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::spinTick));
    _targetPosition = 0;
    _currentPosition = 0;
    _positionCounter = 0;
    _stepCount = 0;
    _stepDelays.clear();
    _stepIndex = 0;
    _tickCounter = 0;
    _selectedChip = nullptr;
    if (_chipGlow) {
        _chipGlow->setVisible(false);
    }
    if (_startButton) {
        _startButton->setEnabled(false);
    }
    if (_roomText) {
        _roomText->setString("");
    }
    setChipsEnabled(false);
    if (_resultNode) {
        _resultNode->setVisible(false);
    }
    if (_flash) {
        _flash->setVisible(false);
    }
    _litFrame = nullptr;
    darkenRing();
}

void AnimalGameLayer::onEnter()
{
    Layer::onEnter();
    AudioManager::getInstance()->playMusic(kMusic, true);
}

// --- Labels ------------------------------------------------------------------------

void AnimalGameLayer::setIdLabel(const std::string& id) { setLabel(_idLabel, id); }

void AnimalGameLayer::setGoldLabel(double gold)
{
    // Remembered even when the label is missing, because closeBets adds the returned bets to the
    // figure last shown.
    _shownGold = gold;
    setLabel(_goldLabel, formatMoneyFixed(gold));
}

void AnimalGameLayer::setScoreLabel(double score) { setLabel(_scoreLabel, formatMoney(score)); }

void AnimalGameLayer::setRoundBetLabel(float bet) { setLabel(_betLabel, formatMoney(bet)); }

void AnimalGameLayer::setAreaLimitLabel(float limit) { setLabel(_areaLimitLabel, formatMoney(limit)); }

void AnimalGameLayer::setTotalLimitLabel(float limit) { setLabel(_totalLimitLabel, formatMoney(limit)); }

// The label is looked up on each call, not cached like the others. An index outside the chip row
// is ignored, so a longer chip list does no harm here.
void AnimalGameLayer::setChipLabel(float value, int index)
{
    if (index < 0 || index >= CHIP_COUNT) {
        return;
    }
    if (auto* label = LayoutLookup::child<ui::TextAtlas>(_buttonNode, numbered("TextAtlas_gold%d", index))) {
        label->setString(formatMoney(value));
    }
}

void AnimalGameLayer::setRoomText(const std::string& name, float rate)
{
    if (!_roomText) {
        return;
    }
    // A whole percentage, truncated; the small bias keeps 0.29 (stored as
    // 0.28999...) from reading 28.
    const int percent = truncateToInt(static_cast<double>(rate) * 100.0 + 1e-4);
    char text[256];
    // The text is cut at 255 bytes, so an overlong room name costs the end of the line and never
    // overruns the buffer. A rate of 0.05 reads 5%.
    snprintf(text, sizeof(text), "%s(%s:%d%%)", name.c_str(), "抽水", percent);
    _roomText->setString(text);
}

void AnimalGameLayer::setChipsEnabled(bool enabled)
{
    for (ui::CheckBox* chip : _chips) {
        if (chip) {
            chip->setEnabled(enabled);
        }
    }
}

// Searches only the direct children of the info node, and gives null for a missing name or a node
// of another type.
ui::TextBMFont* AnimalGameLayer::getInfoLabel(const char* name) const
{
    return dynamic_cast<ui::TextBMFont*>(_info ? _info->getChildByName(name) : nullptr);
}

// --- Betting -------------------------------------------------------------------------

void AnimalGameLayer::onChipSelected(Ref* sender, ui::CheckBox::EventType type)
{
    auto* chip = dynamic_cast<ui::CheckBox*>(sender);
    if (!chip) {
        return;
    }
    AudioManager::getInstance()->playEffect(kChipSelectSound);
    if (type == ui::CheckBox::EventType::SELECTED) {
        // Makes the check boxes act as a radio group. The loop clears the pressed chip too, so it
        // is selected again afterwards; setSelected raises no event, so this handler is not
        // re-entered.
        for (ui::CheckBox* other : _chips) {
            if (other) {
                other->setSelected(false);
            }
        }
        chip->setSelected(true);
        _selectedChip = chip;
    } else {
        // Pressing the selected chip again leaves none selected, and area presses are then ignored
        // until another is chosen.
        _selectedChip = nullptr;
    }
    if (_chipGlow) {
        _chipGlow->setPosition(chip->getPosition());
        _chipGlow->setVisible(chip->isSelected());
    }
}

void AnimalGameLayer::onAreaPressed(int area)
{
    AnimalData* d = data();
    // These cases are silent: no chip chosen, no record yet, or the short pause after resetRound.
    // Closed betting, tested next, gets a message instead.
    if (!_selectedChip || !d || _areasQuiet) {
        return;
    }
    if (!_betsOpen) {
        _scene->showMessage(TextTable::getInstance()->getString(WHEEL_BETS_CLOSED_KEY));
        return;
    }
    const int chip = _selectedChip->getTag();
    // checkBet must pass before addBet runs, as the verdict depends on the totals that addBet
    // changes. Each refusal shows its own text and leaves the record and labels as they were.
    switch (d->checkBet(chip, area)) {
    case BET_NO_MONEY: _scene->showMessage(TextTable::getInstance()->getString("USER_NOT_MONEY")); return;
    case BET_AREA_LIMIT: _scene->showMessage(TextTable::getInstance()->getString("Benz_up_person_can_chip")); return;
    case BET_TOTAL_LIMIT: _scene->showMessage(TextTable::getInstance()->getString("Benz_up_common_can_chip")); return;
    case BET_OK: break;
    }
    d->addBet(chip, area);
    refreshBetLabels();
    if (_startButton) {
        // There is now something unsent, so the start button works again; each press of either
        // button turns it off.
        _startButton->setEnabled(true);
    }
    AudioManager::getInstance()->playEffect(kChipSound);
    setGoldLabel(d->getGold() - d->getRoundBet());
}

void AnimalGameLayer::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound);
    // Off for both buttons: after start the bets are sent and a second press would send them
    // again, and after clear no unsent bet remains.
    if (_startButton) {
        _startButton->setEnabled(false);
    }
    if (button->getName() == "start") {
        // A press that arrives after closeBets sends nothing and leaves the snapshot as it was.
        if (!_betsOpen) {
            return;
        }
        if (_delegate) {
            _delegate->sendBets();
            // The snapshot holds whole totals, not just the latest additions, so it replaces the
            // previous one. It must be taken with every send, or clearBets would take back bets
            // the server already has.
            _sentTotals = _delegate->getData()->areaTotals;
            _sentRoundBet = _delegate->getData()->getRoundBet();
        }
        if (_touchLayer) {
            _touchLayer->enableAreaButton(ANIMAL_BIRDS);
            _touchLayer->enableAreaButton(ANIMAL_BEASTS);
        }
    } else {
        clearBets();
    }
}

void AnimalGameLayer::refreshBetLabels()
{
    AnimalData* d = data();
    if (!d) {
        return;
    }
    if (_touchLayer) {
        // Areas count from 1; the total stored under key 0 has no label.
        for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
            _touchLayer->setAreaLabel(area, d->getAreaTotal(area));
        }
    }
    setRoundBetLabel(static_cast<float>(d->getRoundBet()));
}

void AnimalGameLayer::clearBets()
{
    AnimalData* d = data();
    if (!d) {
        return;
    }
    d->resetBets();
    // Bets already sent are the server's: clearing takes back only the ones
    // placed since.
    for (const auto& kv : _sentTotals) {
        d->areaTotals[kv.first] = kv.second;
    }
    // The totals above were written past addBet, so the round bet has to be restored separately.
    // With 500 sent and 100 added since, clearing leaves 500 in both the area and the round bet.
    d->setRoundBet(_sentRoundBet);
    if (_touchLayer) {
        _touchLayer->resetAreas();
    }
    // Runs after resetAreas so that the labels end up with the restored totals.
    refreshBetLabels();
    setGoldLabel(d->getGold() - d->getRoundBet());
}

void AnimalGameLayer::closeBets()
{
    _betsOpen = false;
    if (_startButton) {
        _startButton->setEnabled(false);
    }
    AnimalData* d = data();
    if (!d) {
        return;
    }
    // The server never had them: they leave the table and its totals now,
    // not silently at the reset.
    const double unsent = d->takeBackUnsentBets(_sentTotals);
    // Nothing to return, so the labels stand and the player gets no message.
    if (unsent <= 0.0) {
        return;
    }
    if (_touchLayer) {
        for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
            _touchLayer->setAreaLabel(area, d->getAreaTotal(area));
        }
    }
    setRoundBetLabel(static_cast<float>(_sentRoundBet));
    setGoldLabel(_shownGold + unsent);
    if (_scene) {
        _scene->showMessage(TextTable::getInstance()->getString(WHEEL_BETS_RETURNED_KEY));
    }
}

void AnimalGameLayer::resetRound()
{
    _betsOpen = true;
    // The snapshot goes together with the record's bets; if it stayed, the next clearBets would
    // bring last round's bets back.
    _sentTotals.clear();
    _sentRoundBet = 0.0;
    AnimalData* d = data();
    if (!d) {
        return;
    }
    d->resetBets();
    if (_touchLayer) {
        _touchLayer->resetAreas();
    }
    refreshBetLabels();
    setGoldLabel(d->getGold());
    // Presses are swallowed without a message until the timer runs out, even though betting is
    // already open.
    _areasQuiet = true;
    scheduleOnce([this](float) { _areasQuiet = false; }, kAreasQuietAfterRound, "areas-quiet");
}

// --- The ring ----------------------------------------------------------------------

Sprite* AnimalGameLayer::getRingFrame(int position) const
{
    // Position -1 stands for no position in fillHistory and startSpin, so it has to be accepted
    // here and give null.
    return (position >= 0 && position < ANIMAL_RING_SIZE) ? _ringFrames[position] : nullptr;
}

ui::CheckBox* AnimalGameLayer::getChip(int index) const
{
    return (index >= 0 && index < CHIP_COUNT) ? _chips[index] : nullptr;
}

// True from startSpin until finishSpin or initState stops the tick; the result animation that
// follows does not count.
bool AnimalGameLayer::isSpinning() const { return isScheduled(CC_SCHEDULE_SELECTOR(AnimalGameLayer::spinTick)); }

void AnimalGameLayer::fillHistory(int n)
{
    if (!_history) {
        return;
    }
    _history->fillRandom(n);
    const int type = _history->newestType();
    const int position = type > ANIMAL_LAST_KEY ? -1 : randomRingPosition(type);
    // The light starts from a frame that matches the newest history entry. Both fields are set,
    // since spinTick steps the counter and derives the position from it; from -1 the first step
    // lights frame 0.
    _currentPosition = position;
    _positionCounter = position;
}

void AnimalGameLayer::startSpin(int type)
{
    // A run that is cut short by a new one starts from clean counters.
    unschedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::spinTick));
    _stepIndex = 0;
    _tickCounter = 0;
    // A type outside the table has no frame to stop on and gives -1 as the target.
    _targetPosition = (type >= 0 && type <= ANIMAL_LAST_KEY) ? randomRingPosition(type) : -1;
    // Needs the target just chosen and the place where the light last stopped. The position
    // counter is not reset, so the run goes on from there.
    _stepCount = ringStepCount(_currentPosition, _targetPosition, rand());
    darkenRing();
    buildStepDelays();
    schedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::spinTick), ANIMAL_SPIN_TICK);
}

// The qualifier is needed: inside the member, the plain name would find the member itself.
// _stepCount must be set first.
void AnimalGameLayer::buildStepDelays() { _stepDelays = Animal::buildStepDelays(_stepCount); }

void AnimalGameLayer::spinTick(float /*dt*/)
{
    const int count = static_cast<int>(_stepDelays.size());
    // Tested before the delay is read, so the index stays in range. An empty list ends the run on
    // its first tick, at the position already held.
    if (_stepIndex >= count) {
        finishSpin();
        return;
    }
    // A delay of 2 lets two ticks pass and steps on the third; a delay of 0 steps at once.
    if (_tickCounter < _stepDelays[static_cast<size_t>(_stepIndex)]) {
        ++_tickCounter;
        return;
    }
    if (isAlarmStep(_stepIndex, count)) {
        AudioManager::getInstance()->playEffect(kAlarmSound);
    }
    ++_positionCounter;
    ++_stepIndex;
    // The counter keeps growing over laps and rounds and may start negative. C++ gives a negative
    // remainder for a negative number, so the size is added and the remainder taken again, which
    // keeps the index within the ring.
    _currentPosition = ((_positionCounter % ANIMAL_RING_SIZE) + ANIMAL_RING_SIZE) % ANIMAL_RING_SIZE;
    lightRingFrame(_currentPosition);
    _tickCounter = 0;
}

void AnimalGameLayer::finishSpin()
{
    _stepIndex = 0;
    unschedule(CC_SCHEDULE_SELECTOR(AnimalGameLayer::spinTick));
    // The result shown is that of the frame the light stopped on, not the type given to startSpin,
    // so the step count must lead to the target.
    const int type = animalRingType(_currentPosition);
    playResultAnimation(type);
    flashRingFrame(_currentPosition);
    if (_touchLayer) {
        _touchLayer->blinkAreaFrame(type);
        // A group of 0 means the type belongs to no group area, and only its own area blinks.
        if (int group = animalGroupArea(type)) {
            _touchLayer->blinkAreaFrame(group);
        }
    }
    if (AnimalData* d = data()) {
        // Shows the record's gold in full, with no round bet taken off, as the round is now
        // decided.
        setGoldLabel(d->getGold());
    }
}

void AnimalGameLayer::darkenRing()
{
    for (Sprite* frame : _ringFrames) {
        if (frame) {
            // Stops fades still running from the last run, which would otherwise go on changing
            // the opacity.
            frame->stopAllActions();
            frame->setOpacity(0);
        }
    }
}

void AnimalGameLayer::lightRingFrame(int position)
{
    if (_litFrame) {
        // The frame left behind fades over 0.4 seconds, so quick steps draw a tail behind the
        // light.
        _litFrame->runAction(FadeOut::create(0.4f));
    }
    Sprite* frame = getRingFrame(position);
    if (frame) {
        // The light may come round to a frame that is still fading; without this the old fade
        // would darken it again.
        frame->stopAllActions();
        frame->setOpacity(255);
    }
    _litFrame = frame;
}

void AnimalGameLayer::playResultAnimation(int type)
{
    char sound[64];
    snprintf(sound, sizeof(sound), "Animal/animal_%d.mp3", type);
    AudioManager::getInstance()->playEffect(sound);
    if (_resultNode) {
        _resultNode->setVisible(true);
    }
    if (auto* picture = LayoutLookup::child<Sprite>(_resultNode, "Sprite_result")) {
        picture->stopAllActions();
        // The range guards the two tables indexed by type. The first frame is set at once, so the
        // right picture shows even if no animation can be built.
        if (type >= ANIMAL_SWALLOW && type <= ANIMAL_SHARK) {
            picture->setSpriteFrame(numbered(AnimalResultFrameFormats[type], 1));
            Animation* animation
                = createAnimation(AnimalResultFrameFormats[type], 1, AnimalResultFrameCounts[type], false, 2.0f, 1);
            if (animation) {
                picture->runAction(Animate::create(animation));
            }
        }
    }
    Sprite* backdrop = LayoutLookup::child<Sprite>(_resultNode, "Sprite_bg");
    if (backdrop) {
        // Also drops the end callback of an earlier result, which would otherwise end this one too
        // soon.
        backdrop->stopAllActions();
        // The turn carries the callback that ends the round, so its 3 seconds set the length of
        // the result. The pulse is made to match: 0.7 + 0.8 + 0.7 + 0.8 = 3.0.
        auto* turn = Sequence::create(
            RotateBy::create(3.0f, 360.0f), CallFunc::create([this] { onResultAnimationEnd(); }), nullptr);
        auto* pulse = Sequence::create(ScaleTo::create(0.7f, 0.6f), ScaleTo::create(0.8f, 0.8f),
            ScaleTo::create(0.7f, 0.6f), ScaleTo::create(0.8f, 0.8f), nullptr);
        backdrop->runAction(Spawn::create(turn, pulse, nullptr));
    } else {
        // Without its backdrop the round must still end on time.
        runAction(
            Sequence::create(DelayTime::create(3.0f), CallFunc::create([this] { onResultAnimationEnd(); }), nullptr));
    }
}

void AnimalGameLayer::flashRingFrame(int position)
{
    Sprite* frame = getRingFrame(position);
    if (!_flash || !frame) {
        return;
    }
    // Removes the hide callback of an earlier flash, which would cut this one short.
    _flash->stopAllActions();
    _flash->setPosition(frame->getPosition());
    _flash->setVisible(true);
    // Lasts the same 3 seconds as the result animation, so the flash and the result disappear
    // together.
    auto* turn
        = Sequence::create(RotateBy::create(3.0f, 360.0f), CallFunc::create([this] { hideNode(_flash); }), nullptr);
    auto* pulse = Sequence::create(ScaleTo::create(0.7f, 0.9f), ScaleTo::create(0.8f, 1.1f),
        ScaleTo::create(0.7f, 0.9f), ScaleTo::create(0.8f, 1.1f), nullptr);
    _flash->runAction(Spawn::create(turn, pulse, nullptr));
}

void AnimalGameLayer::hideNode(Node* node)
{
    if (node) {
        node->setVisible(false);
    }
}

void AnimalGameLayer::onResultAnimationEnd()
{
    if (_resultNode) {
        _resultNode->setVisible(false);
    }
    if (_scene) {
        // Called before the bets are reset below, so the scene can still read this round's bets
        // from the record.
        _scene->showRoundResult();
    }
    // Clears the bets but does not open betting or redraw the round bet label; resetRound does
    // both.
    _sentTotals.clear();
    _sentRoundBet = 0.0;
    if (AnimalData* d = data()) {
        d->resetBets();
    }
    if (_touchLayer) {
        _touchLayer->resetAreas();
    }
}

} // namespace Animal
