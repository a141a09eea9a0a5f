/*
 * Runs the player's buttons: bet, look, compare and the automatic follow. activate opens a turn by
 * setting _active, and refresh then enables what the rules allow. A press goes through onButton,
 * which makes the node idle before it sends the bet or compare, so one turn sends one action.
 * While automatic follow is on, a delayed action does the same in place of a press. All amounts
 * come from the delegate at the time they are needed.
 */
#include "games/jh/JHMainOperatorNode.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/SeatLayout.h"
#include "games/jh/JHGameDelegate.h"

using namespace cocos2d;

namespace {

// Names the pending automatic follow, so that it can be stopped and at most one is waiting.
const int kAutoFollowActionTag = 4711;

// setButtonEnabled's index -> tag.
const int kIndexTags[JHMainOperatorNode::kButtonCount] = {100, 106, 102, 103, 104, 101, 105, 107, 108, 109};

// The add buttons' pictures by step count shown: 1, 2, 3, 4 or 6 steps.
void addTextures(ui::Button* button, int steps)
{
    if (!button) {
        return;
    }
    char normal[48];
    char pressed[48];
    char disabled[48];
    // A one-digit step count makes a name of 25 characters, well within the 48 of the buffer.
    snprintf(normal, sizeof(normal), "Jinhua/jinhua_btn%d_01.png", steps);
    snprintf(pressed, sizeof(pressed), "Jinhua/jinhua_btn%d_02.png", steps);
    snprintf(disabled, sizeof(disabled), "Jinhua/jinhua_btn%d_03.png", steps);
    button->loadTextures(normal, pressed, disabled, ui::Widget::TextureResType::PLIST);
}

} // namespace

JHMainOperatorNode::JHMainOperatorNode()
    : _layout(nullptr)
    , _buttons{}
    , _chooser(nullptr)
    , _chooserButtons{}
    , _delegate(nullptr)
    , _autoFollow(false)
    , _active(false)
{
}

JHMainOperatorNode::~JHMainOperatorNode() = default;

JHMainOperatorNode* JHMainOperatorNode::create()
{
    auto* node = new (std::nothrow) JHMainOperatorNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool JHMainOperatorNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _layout = CSLoader::createNode(kLayoutFile);
    addChild(_layout);
    _chooser = CSLoader::createNode(kChooserFile);
    addChild(_chooser);
    // The button tags run on without a gap from TAG_AUTO_ON, so the array index is the tag less
    // TAG_AUTO_ON; getButton relies on this.
    for (int i = 0; i < kButtonCount; ++i) {
        _buttons[i] = LayoutLookup::childByTag<ui::Button>(_layout, TAG_AUTO_ON + i);
        if (_buttons[i]) {
            _buttons[i]->addTouchEventListener(CC_CALLBACK_2(JHMainOperatorNode::onButton, this));
        }
    }
    // The main layout marks the chooser's place with a node; without it the chooser stays where it
    // was created.
    if (Node* vs = LayoutLookup::child(_layout, "Node_vs")) {
        _chooser->setPosition(vs->getPosition());
    }
    for (int i = 0; i < kChooserButtons; ++i) {
        _chooserButtons[i] = LayoutLookup::childByTag<ui::Button>(_chooser, TAG_CHOOSER_FIRST + i);
        if (_chooserButtons[i]) {
            _chooserButtons[i]->addTouchEventListener(CC_CALLBACK_2(JHMainOperatorNode::onButton, this));
            _chooserButtons[i]->setEnabled(false);
        }
    }
    reset();
    return true;
}

// Null means either an unknown tag or a button the layout lacks, so callers test the result.
ui::Button* JHMainOperatorNode::getButton(int tag) const
{
    if (tag >= TAG_AUTO_ON && tag < TAG_AUTO_ON + kButtonCount) {
        return _buttons[tag - TAG_AUTO_ON];
    }
    if (tag >= TAG_CHOOSER_FIRST && tag <= TAG_CHOOSER_LAST) {
        return _chooserButtons[tag - TAG_CHOOSER_FIRST];
    }
    return nullptr;
}

void JHMainOperatorNode::setButton(ui::Button* button, bool shown, bool enabled)
{
    if (button) {
        button->setVisible(shown);
        button->setEnabled(enabled);
    }
}

void JHMainOperatorNode::reset()
{
    stopActionByTag(kAutoFollowActionTag);
    // Cleared before disableAll, which draws the on and off buttons from this flag.
    _autoFollow = false;
    disableAll();
    if (_layout) {
        _layout->setVisible(true);
    }
    showCompareChooser(false);
    _active = false;
    if (ui::Button* look = getButton(TAG_LOOK)) {
        look->setVisible(true);
    }
    showAddButtons(false);
    addTextures(getButton(TAG_ADD_1), 1);
    addTextures(getButton(TAG_ADD_2), 2);
    addTextures(getButton(TAG_ADD_3), 3);
}

void JHMainOperatorNode::setButtonEnabled(bool enabled, int index)
{
    // An index outside the table addresses the TAG_AUTO_ON button.
    const int tag = (index >= 0 && index < kButtonCount) ? kIndexTags[index] : TAG_AUTO_ON;
    if (ui::Button* button = getButton(tag)) {
        button->setEnabled(enabled);
    }
}

// Also hides the layout, so a caller that wants the buttons seen must show it again; the compare
// branch of onButton leaves it hidden behind the chooser. The automatic follow pair is set last
// and stays usable, with just one of the two shown.
void JHMainOperatorNode::disableAll()
{
    if (_layout) {
        _layout->setVisible(false);
    }
    for (int tag = TAG_AUTO_ON; tag <= TAG_ADD_3; ++tag) {
        if (ui::Button* button = getButton(tag)) {
            button->setEnabled(false);
        }
    }
    setButton(getButton(TAG_AUTO_ON), !_autoFollow, !_autoFollow);
    setButton(getButton(TAG_AUTO_OFF), _autoFollow, _autoFollow);
}

bool JHMainOperatorNode::isChooserShown() const { return _chooser && _chooser->isVisible(); }

void JHMainOperatorNode::showCompareChooser(bool shown)
{
    if (_chooser) {
        _chooser->setVisible(shown);
    }
    for (ui::Button* button : _chooserButtons) {
        if (button) {
            button->setEnabled(shown);
        }
    }
}

void JHMainOperatorNode::prepareCompareChooser()
{
    if (!_delegate) {
        return;
    }
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int mySeat = room.getMySeat();
    for (int seat = 0; seat < JH_SEAT_COUNT; ++seat) {
        const int view = SeatLayout::seatToView(seat, mySeat);
        ui::Button* button = view >= 0 ? _chooserButtons[view] : nullptr;
        if (!button) {
            continue;
        }
        if (view == 0) {
            // The own seat's button closes the chooser: always there.
            setButton(button, true, true);
            continue;
        }
        // Only a seat still playing can be challenged: not one that is out,
        // and not an empty seat (a compare with nobody would be refused).
        const bool offered
            = seat < room.getPlayerCount() && _delegate->getPlayerInfo(seat).getState() == JH_STATE_PLAYING;
        setButton(button, offered, offered);
    }
}

void JHMainOperatorNode::showAddButtons(bool shown)
{
    for (int tag : {TAG_ADD_1, TAG_ADD_2, TAG_ADD_3}) {
        if (ui::Button* button = getButton(tag)) {
            button->setVisible(shown);
        }
    }
}

// A looked player's step is doubled in amounts, so the three buttons show 2, 4 and 6 steps in
// place of 1, 2 and 3.
void JHMainOperatorNode::setAddButtonTextures()
{
    const bool looked = _delegate && _delegate->getMyPlayerInfo().isLooked();
    addTextures(getButton(TAG_ADD_1), looked ? 2 : 1);
    addTextures(getButton(TAG_ADD_2), looked ? 4 : 2);
    addTextures(getButton(TAG_ADD_3), looked ? 6 : 3);
}

void JHMainOperatorNode::refresh()
{
    if (!_active || !_delegate) {
        return;
    }
    // With automatic follow on, only the button that switches it off can be pressed.
    if (_autoFollow) {
        disableAll();
        if (_layout) {
            _layout->setVisible(true);
        }
        return;
    }
    const JHRoomInfo room = _delegate->getRoomInfo();
    const JHPlayerInfo me = _delegate->getMyPlayerInfo();
    setButton(getButton(TAG_FOLLOW), true, true);
    setButton(getButton(TAG_GIVE_UP), true, true);
    if (ui::Button* add = getButton(TAG_ADD)) {
        add->setEnabled(room.getStakeLimit() > room.getStake());
    }
    if (ui::Button* compare = getButton(TAG_COMPARE)) {
        compare->setEnabled(me.isCompareAllowed());
    }
    setButton(getButton(TAG_LOOK), me.isLookAllowed(), me.isLookAllowed());
    // Indexes 7, 8 and 9 below stand for the tags 107, 108 and 109. Two steps of room enable the
    // first two and leave the third off.
    const int steps = addSteps(room.getStake(), room.getStakeLimit(), room.getBaseBet());
    setButtonEnabled(steps >= 1, 7);
    setButtonEnabled(steps >= 2, 8);
    setButtonEnabled(steps >= 3, 9);
    setAddButtonTextures();
    if (_layout) {
        _layout->setVisible(true);
    }
}

// Counts how many base bets fit between stake and limit, from 0 to 3. Stake 6, limit 10 and base
// bet 2 give 2; a limit of 20 gives 7, cut to 3. A limit below the stake gives 0.
int JHMainOperatorNode::addSteps(float stake, float stakeLimit, float baseBet)
{
    // Written as a negation so that a base bet that is not a number is caught as well as zero and
    // below.
    if (!(baseBet > 0.0f) || !std::isfinite(stake) || !std::isfinite(stakeLimit) || !std::isfinite(baseBet)) {
        return 0;
    }
    // Down, with room for the float error of amounts in cents (0.6 / 0.2
    // must give 3, not 2.9999).
    const double n = std::floor((static_cast<double>(stakeLimit) - stake) / baseBet + 1e-4);
    return n >= 3.0 ? 3 : (n > 0.0 ? static_cast<int>(n) : 0);
}

void JHMainOperatorNode::activate()
{
    // Set before refresh and scheduleAutoFollow, which both return at once while it is false.
    _active = true;
    refresh();
    showCompareChooser(false);
    if (_autoFollow) {
        scheduleAutoFollow();
    }
}

void JHMainOperatorNode::scheduleAutoFollow()
{
    if (!_active) {
        return;
    }
    // A second call restarts the delay, so two calls in one turn still lead to a single bet.
    stopActionByTag(kAutoFollowActionTag);
    Action* wait
        = Sequence::create(DelayTime::create(kAutoFollowDelay), CallFunc::create([this] { onAutoFollow(); }), nullptr);
    wait->setTag(kAutoFollowActionTag);
    runAction(wait);
}

// Gives the cost of a follow and of one added step, both doubled after looking: stake 5 and base
// bet 1 become 10 and 2. Without a delegate both are 0.
void JHMainOperatorNode::amounts(float* stake, float* step) const
{
    *stake = 0.0f;
    *step = 0.0f;
    if (!_delegate) {
        return;
    }
    const JHRoomInfo room = _delegate->getRoomInfo();
    const float factor = _delegate->getMyPlayerInfo().isLooked() ? 2.0f : 1.0f;
    *stake = room.getStake() * factor;
    *step = room.getBaseBet() * factor;
}

// Ends the turn on this side: no automatic follow is pending, and with _active false onButton
// sends no bet or compare until activate is called again.
void JHMainOperatorNode::goIdle()
{
    stopActionByTag(kAutoFollowActionTag);
    disableAll();
    if (_layout) {
        _layout->setVisible(true);
    }
    showCompareChooser(false);
    _active = false;
}

void JHMainOperatorNode::onAutoFollow()
{
    if (!_autoFollow || !_active) {
        return;
    }
    // Read when the delay ends, so a stake that changed during the wait is the one that is bet.
    float stake = 0.0f;
    float step = 0.0f;
    amounts(&stake, &step);
    goIdle();
    JHGameDelegate::sendBet(stake);
}

// View 0, the own seat, and views off the table give -1.
int JHMainOperatorNode::seatOfView(int view) const
{
    if (!_delegate || view < 1 || view >= JH_SEAT_COUNT) {
        return -1;
    }
    return SeatLayout::viewToSeat(view, _delegate->getRoomInfo().getMySeat());
}

void JHMainOperatorNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // Only a touch released on the button counts; one that slides off does nothing.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) {
        return;
    }
    const int tag = button->getTag();
    AudioManager::getInstance()->playEffect(kClickSound, false);
    float stake = 0.0f;
    float step = 0.0f;
    amounts(&stake, &step);

    // These buttons work on the node itself or ask for a look, and are handled whether or not it
    // is the player's turn. The second switch sends bets and compares and needs _active.
    switch (tag) {
    case TAG_AUTO_ON:
        _autoFollow = true;
        // The pair is switched here because refresh does nothing outside the own turn.
        setButton(getButton(TAG_AUTO_ON), false, false);
        setButton(getButton(TAG_AUTO_OFF), true, true);
        refresh();
        scheduleAutoFollow();
        return;
    case TAG_AUTO_OFF:
        _autoFollow = false;
        // A follow already waiting is withdrawn, and the player chooses for himself.
        stopActionByTag(kAutoFollowActionTag);
        setButton(getButton(TAG_AUTO_ON), true, true);
        setButton(getButton(TAG_AUTO_OFF), false, false);
        refresh();
        return;
    case TAG_COMPARE:
        prepareCompareChooser();
        disableAll();
        showCompareChooser(true);
        // showCompareChooser enables all five; the seats not offered stay off.
        prepareCompareChooser();
        return;
    case TAG_CHOOSER_CLOSE:
        disableAll();
        showCompareChooser(false);
        refresh();
        return;
    case TAG_ADD: {
        ui::Button* one = getButton(TAG_ADD_1);
        // The first add button stands for all three: if it is visible they are hidden, otherwise
        // shown.
        showAddButtons(!(one && one->isVisible()));
        return;
    }
    case TAG_LOOK:
        JHGameDelegate::sendLook();
        if (ui::Button* look = getButton(TAG_LOOK)) {
            look->setEnabled(false);
        }
        // Holds back bets until the look is answered; the scene's onLooked then calls activate.
        _active = false;
        return;
    default: break;
    }
    if (!_active) {
        return;
    }
    switch (tag) {
    case TAG_FOLLOW:
    case TAG_GIVE_UP:
    case TAG_ADD_1:
    case TAG_ADD_2:
    case TAG_ADD_3:
        goIdle();
        sendAction(tag, stake, step);
        break;
    case 202:
    case 203:
    case 204:
    case 205: {
        const int seat = seatOfView(tag - TAG_CHOOSER_FIRST);
        goIdle();
        JHGameDelegate::sendCompare(seat);
        break;
    }
    default: break;
    }
}

// Turns a button into the amount to bet. With stake 5 and step 1 the add buttons send 6, 7 and 8;
// after looking, with 10 and 2, they send 12, 14 and 16. Giving up travels as a bet too, with a
// reserved amount.
void JHMainOperatorNode::sendAction(int tag, float stake, float step)
{
    switch (tag) {
    case TAG_FOLLOW: JHGameDelegate::sendBet(stake); break;
    case TAG_GIVE_UP: JHGameDelegate::sendBet(JH_GIVE_UP_AMOUNT); break;
    case TAG_ADD_1: JHGameDelegate::sendBet(step + stake); break;
    case TAG_ADD_2: JHGameDelegate::sendBet(2.0f * step + stake); break;
    case TAG_ADD_3: JHGameDelegate::sendBet(3.0f * step + stake); break;
    default: break;
    }
}
