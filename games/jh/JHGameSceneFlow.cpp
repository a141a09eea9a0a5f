// The course of a hand at the zha jin hua table: the scene's answers to its
// delegate, from the room information to the result and the continue.
#include <algorithm>

#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/SeatLayout.h"
#include "games/jh/JHBipaiShowNode.h"
#include "games/jh/JHGameDelegate.h"
#include "games/jh/JHGameScene.h"
#include "games/jh/JHHandCardNode.h"
#include "games/jh/JHMainOperatorNode.h"
#include "games/jh/JHUIOutCardLayer.h"
#include "games/jh/JHUIPlayerNode.h"
#include "games/jh/JHUIResultLayer.h"
#include "games/shared/ResultNames.h"
#include "net/GameConnection.h"
#include "widgets/UINotice.h"

using namespace cocos2d;

namespace {

// Played once by onTableInfo, after the table has been drawn.
const char* const kStartSound = "Sound/Jinhua/jinhua_Game_Start.mp3";
const char* const kChipSound = "Sound/Jinhua/jinhua_chip.mp3";
const char* const kLookSound = "Sound/Jinhua/jinhua_Bright_Card.mp3";
// Indexed directly by the action code in onPlayerAction, so the order of the entries must follow
// the JH_ACTION_ values from give up to add.
const char* const kActionSounds[3] = {
    "Sound/Jinhua/jinhua_Give_Up.mp3",
    "Sound/Jinhua/jinhua_Follow_Bet.mp3",
    "Sound/Jinhua/jinhua_Add_Bet.mp3",
};
const char* const kWinSound = "Sound/Jinhua/jinhua_Win.mp3";
const char* const kLoseSound = "Sound/Jinhua/jinhua_Lose.mp3";
// Names the delayed onCompareShown so that onCompare can stop one still pending before it queues
// the next.
const int kCompareShownActionTag = 1402;

void playEffect(const char* path) { AudioManager::getInstance()->playEffect(path, false); }

} // namespace

// --- Helpers -----------------------------------------------------------------------------------

std::vector<int> JHGameScene::seatsInHand() const
{
    // The server seats the hand's players in seats 0 to playerCount - 1. An
    // empty seat among them takes no part: it is dealt nothing and shown
    // nothing.
    std::vector<int> seats;
    const int count = _delegate->getRoomInfo().getPlayerCount();
    // The bound on kSeats stops a larger player count from reaching past the table. With a count
    // of four and seat 2 empty the result is 0, 1, 3, in ascending order.
    for (int s = 0; s < count && s < SeatLayout::kSeats; ++s) {
        if (_delegate->getPlayerInfo(s).getState() != JH_STATE_EMPTY) {
            seats.push_back(s);
        }
    }
    return seats;
}

// Shows what the seat's next plain bet costs beside its total: the room's stake, doubled for a
// player who has looked. At a stake of 5 a looked player reads 10, the others 5. The stake is read
// at the moment of the call, so once it moves the text of each seat has to be written again, as
// onPlayerAction does.
void JHGameScene::writeBetText(int seat)
{
    const int view = viewOf(seat);
    if (view < 0) {
        return;
    }
    const JHPlayerInfo p = _delegate->getPlayerInfo(seat);
    const float stake = _delegate->getRoomInfo().getStake();
    setBetText(view, p.isLooked() ? stake * 2.0f : stake, p.getTotalBet());
}

// One sprite serves the whole table, so a later call replaces the type shown by an earlier one.
void JHGameScene::showHandType(int type)
{
    if (!_handTypeSprite) {
        return;
    }
    const int index = JHCardTypeImageIndex(type);
    if (index < 0) {
        // A type without a picture shows none rather than a wrong one.
        cocos2d::log("zha jin hua: hand type %d has no picture", type);
        _handTypeSprite->setVisible(false);
        return;
    }
    _handTypeSprite->setSpriteFrame(JHCardTypeImageTable[index]);
    _handTypeSprite->setVisible(true);
}

void JHGameScene::stopSeatCountdown(int seat)
{
    if (JHUIPlayerNode* node = getPlayerNode(viewOf(seat))) {
        node->stopCountdown();
    }
}

// --- Room, continue, table --------------------------------------------------------------

void JHGameScene::onRoomInfo()
{
    resetView();
    showWaiting();
    // From the room on the session stays alive, through results and hands
    // watched after giving up; the table info only restarts the count.
    startHeartbeat();
    const JHRoomInfo room = _delegate->getRoomInfo();
    // View 0 is the own seat. Its text holds the user id only until onTableInfo writes the
    // nickname into the same place.
    if (_playerNodes[0]) {
        _playerNodes[0]->setIdText(room.getMyUserId());
    }
    setGoldText(room.getMyGold());
    showRoomLimits();
    setRoomNameText(room.getRoomName(), room.getRakeRate());
    sendNoticeRequest();
}

void JHGameScene::onContinue()
{
    sendReady();
    resetView();
    showWaiting();
    // Zero stands until onTableInfo or a later callback brings the pot of the next hand.
    setPotText(0.0f);
}

void JHGameScene::onTableInfo()
{
    resetView();
    stopHeartbeat();
    startHeartbeat();
    stopWaiting();
    const JHRoomInfo room = _delegate->getRoomInfo();
    setPotText(room.getPot());
    showStakeTexts();
    // Walks the whole table and not just seatsInHand, so that an empty seat has its state drawn
    // too.
    for (int s = 0; s < SeatLayout::kSeats; ++s) {
        const int view = viewOf(s);
        if (view < 0) {
            continue;
        }
        const JHPlayerInfo p = _delegate->getPlayerInfo(s);
        setSeatState(view, p.getState());
        if (_playerNodes[view]) {
            _playerNodes[view]->setIdText(p.getNickName());
            _playerNodes[view]->setAddressText(p.getAddress());
        }
        writeBetText(s);
    }
    // A player who is already out when the table info arrives gets the button at once, not through
    // showGroupButtonLater.
    if (_delegate->getMyPlayerInfo().getState() == JH_STATE_OUT && _groupButton) {
        _groupButton->setVisible(true);
    }
    setGoldText(_delegate->getMyPlayerInfo().getGold());
    playEffect(kStartSound);
}

// Nothing is drawn here; the seat states are taken up by onTableInfo, onAnteAndDeal and onRestore.
void JHGameScene::onSeatStatus() {}

// --- Ante and deal ---------------------------------------------------------------------------

void JHGameScene::onAnteAndDeal()
{
    if (_operatorNode) {
        _operatorNode->setVisible(true);
    }
    const JHRoomInfo room = _delegate->getRoomInfo();
    setPotText(room.getPot());
    // The ante is shown seat by seat: one chip and one chip sound for each player in the hand.
    for (int s : seatsInHand()) {
        const int view = viewOf(s);
        if (view < 0) {
            continue;
        }
        setSeatState(view, _delegate->getPlayerInfo(s).getState());
        playEffect(kChipSound);
        if (_playerNodes[view]) {
            ui::Text* bet = getBetText(view);
            _playerNodes[view]->flyChip(bet ? bet->getPosition() : _playerNodes[view]->getPosition());
        }
        writeBetText(s);
    }
    setGoldText(_delegate->getMyPlayerInfo().getGold());
    if (Sprite* flag = getBankerFlag(viewOf(room.getBankerSeat()))) {
        flag->setVisible(true);
    }
    showStakeTexts();
    deal();
}

// Lists the seats 0 to n - 1 once each, from the banker downwards with wrap-around. For n = 5 and
// banker 2, j runs from 5 to 1 and the sums 7, 6, 5, 4, 3 give the seats 2, 1, 0, 4, 3. With
// banker -1 the order is 4, 3, 2, 1, 0. Empty seats stay in the list, and deal skips them.
std::vector<int> JHGameScene::dealPass(int n, int banker)
{
    std::vector<int> seats;
    if (n <= 0) {
        return seats;
    }
    int b = banker;
    // No banker (-1) follows the same rule: the pass starts at seat n - 1.
    if (b < -1 || b >= n) {
        log("zha jin hua: banker seat %d is not at the table of %d; the deal starts at seat 0", b, n);
        // A banker beyond the table counts as seat 0: for n = 4 the order becomes 0, 3, 2, 1.
        b = 0;
    }
    for (int j = n; j >= 1; --j) {
        // The rule is a modulo, not C++'s remainder (which keeps a sign).
        seats.push_back(((b + j) % n + n) % n);
    }
    return seats;
}

void JHGameScene::deal()
{
    if (!_outCardLayer) {
        return;
    }
    // Three passes, each from the banker downwards over the seats of the
    // hand; an empty seat among them is passed over.
    const JHRoomInfo room = _delegate->getRoomInfo();
    // n is the width of the seat range, empty seats included, because dealPass takes its modulo
    // over it. The size of seatsInHand would not do: with seat 1 of three empty it is 2, and seat
    // 2 would never be dealt to.
    const int n = std::min(room.getPlayerCount(), static_cast<int>(SeatLayout::kSeats));
    const std::vector<int> pass = dealPass(n, room.getBankerSeat());
    if (pass.empty()) {
        return;
    }
    // Emptied first, so that the queue holds nothing but the cards of this hand.
    _outCardLayer->clearQueue();
    // The card index is the outer loop, so everyone gets a first card before anyone gets a second:
    // for the pass 2, 1, 0 the queue holds card 0 of seats 2, 1, 0, then card 1 of the same seats.
    for (int k = 0; k < JH_HAND_CARDS; ++k) {
        for (int s : pass) {
            if (_delegate->getPlayerInfo(s).getState() == JH_STATE_EMPTY) {
                continue;
            }
            JHHandCardNode* hand = getHandNode(viewOf(s));
            if (!hand) {
                continue;
            }
            // The face is set before the sprite is queued, so the card already carries it when the
            // layer deals.
            hand->setCard(k, _delegate->getPlayerInfo(s).cards[k]);
            if (Sprite* card = hand->getCardSprite(k)) {
                _outCardLayer->enqueue(card);
            }
        }
    }
    _outCardLayer->deal();
}

// --- Compare --------------------------------------------------------------------------------

void JHGameScene::onCompare()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int ch = room.getChallengerSeat();
    const int target = room.getTargetSeat();
    const int chView = viewOf(ch);
    const int targetView = viewOf(target);
    // Both views index _handNodes below, so a compare with either seat out of view is dropped as a
    // whole.
    if (chView < 0 || targetView < 0) {
        return;
    }
    // At a stake of 5 the challenger's text reads 10, or 20 after looking; onCompareShown then
    // writes 5 or 10 again through writeBetText.
    const JHPlayerInfo challenger = _delegate->getPlayerInfo(ch);
    // The compare costs twice the shown stake while it is shown.
    setBetText(chView, room.getStake() * (challenger.isLooked() ? 4.0f : 2.0f), challenger.getTotalBet());
    setPotText(room.getPot());
    if (ch == room.getMySeat()) {
        setGoldText(challenger.getGold());
    }
    showStakeTexts();
    stopSeatCountdown(ch);
    if (_showNode) {
        _showNode->setup(
            room.isTargetLoser(), markerPosition(TAG_HAND_MARKER, chView), markerPosition(TAG_HAND_MARKER, targetView));
        _showNode->play();
    }
    // The show plays at the places of these two hands, so they stay hidden until onCompareShown
    // brings them back.
    for (int view : {chView, targetView}) {
        if (_handNodes[view]) {
            _handNodes[view]->setVisible(false);
        }
    }
    // At most one onCompareShown may be pending; without this stop the one of an earlier compare
    // would fire as well.
    stopActionByTag(kCompareShownActionTag);
    // Waits as long as the show lasts, or 3.67 seconds when there is no show node. The lambda
    // holds a bare this, which stays valid because the action runs on this scene and cocos2d drops
    // a node's actions along with the node.
    Action* later = Sequence::create(DelayTime::create(_showNode ? _showNode->getDuration() : 3.67f),
        CallFunc::create([this] { onCompareShown(); }), nullptr);
    later->setTag(kCompareShownActionTag);
    runAction(later);
}

// Second half of a compare. Challenger, target and loser are read from the delegate as it stands
// when the delay ends; nothing is carried over from onCompare.
void JHGameScene::onCompareShown()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int ch = room.getChallengerSeat();
    const int target = room.getTargetSeat();
    for (int seat : {ch, target}) {
        if (JHHandCardNode* hand = getHandNode(viewOf(seat))) {
            hand->setVisible(true);
        }
    }
    writeBetText(ch);
    const int loser = room.isTargetLoser() ? target : ch;
    const int loserView = viewOf(loser);
    if (JHHandCardNode* hand = getHandNode(loserView)) {
        hand->setFaceState(JHHandCardNode::FACE_LOST);
        hand->setLookedVisible(false);
    }
    if (JHUIPlayerNode* player = getPlayerNode(loserView)) {
        player->setMaskVisible(true);
    }
    // Losing a compare ends the hand for the own player just as giving up does, so the group
    // button and the operator node are treated as in onPlayerAction.
    if (loser == room.getMySeat()) {
        showGroupButtonLater();
        if (_operatorNode) {
            _operatorNode->setVisible(false);
        }
    }
}

// --- Look, turn, action -------------------------------------------------------------------

void JHGameScene::onLooked()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int s = room.getLookedSeat();
    const int view = viewOf(s);
    if (view < 0) {
        return;
    }
    // The factor 2 is written outright and not through writeBetText, so the text does not depend
    // on the looked flag of the player info.
    setBetText(view, room.getStake() * 2.0f, _delegate->getPlayerInfo(s).getTotalBet());
    if (_playerNodes[view]) {
        _playerNodes[view]->showAction(JHUIPlayerNode::TIP_LOOKED);
    }
    playEffect(kLookSound);
    if (s == room.getMySeat()) {
        if (_operatorNode) {
            // The operator node goes inactive when its look button is pressed. This call wakes it
            // again and renews the add button pictures for the doubled amounts.
            _operatorNode->activate();
        }
    } else if (_handNodes[view]) {
        // Only the other players' hands get the looked mark.
        _handNodes[view]->setLookedVisible(true);
    }
}

void JHGameScene::onTurn()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int s = room.getTurnSeat();
    if (JHUIPlayerNode* player = getPlayerNode(viewOf(s))) {
        player->startCountdown(room.getTurnTime());
    }
    // activate also starts the delay of an automatic follow when the player has switched that on.
    if (s == room.getMySeat() && _operatorNode) {
        _operatorNode->activate();
    }
    // Runs on anybody's turn, not just the own one: the buttons stay in view as long as the own
    // player is not out.
    if (_delegate->getMyPlayerInfo().getState() != JH_STATE_OUT && _operatorNode) {
        _operatorNode->setVisible(true);
    }
}

void JHGameScene::onPlayerAction()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    const int s = room.getActionSeat();
    const int code = room.getActionCode();
    const int view = viewOf(s);
    showStakeTexts();
    // An add changes the price for the whole table, so the text of each seat in the hand is
    // rewritten. This comes before the view check and so happens even when the acting seat has no
    // view.
    for (int seat : seatsInHand()) {
        writeBetText(seat);
    }
    if (view < 0) {
        return;
    }
    const JHPlayerInfo p = _delegate->getPlayerInfo(s);
    if (_playerNodes[view]) {
        _playerNodes[view]->stopCountdown();
        _playerNodes[view]->showAction(code);
    }
    setPotText(room.getPot());
    // Only an action that put money in moves a chip; a last bet of 0 leaves the table quiet.
    if (p.getLastBet() > 0.0f) {
        playEffect(kChipSound);
        if (_playerNodes[view]) {
            ui::Text* bet = getBetText(view);
            _playerNodes[view]->flyChip(bet ? bet->getPosition() : _playerNodes[view]->getPosition());
        }
    }
    if (s == room.getMySeat()) {
        if (code == JH_ACTION_GIVE_UP) {
            showGroupButtonLater();
            if (_operatorNode) {
                _operatorNode->setVisible(false);
            }
        }
        setGoldText(p.getGold());
        if (_operatorNode) {
            // Closes the add choices after an own action, so that they do not stand open at the
            // next turn.
            _operatorNode->showAddButtons(false);
        }
    }
    if (code == JH_ACTION_GIVE_UP && _handNodes[view]) {
        _handNodes[view]->setFaceState(JHHandCardNode::FACE_GIVEN_UP);
    }
    // The code becomes an array index, so the range is tested first; a code outside it plays no
    // sound.
    if (code >= JH_ACTION_GIVE_UP && code <= JH_ACTION_ADD) {
        playEffect(kActionSounds[code]);
    }
}

// --- Reveal, result ----------------------------------------------------------------------------

void JHGameScene::onRevealAll()
{
    stopGroupButton();
    if (_operatorNode) {
        _operatorNode->setVisible(false);
    }
    const int mySeat = _delegate->getRoomInfo().getMySeat();
    for (int s : seatsInHand()) {
        JHHandCardNode* hand = getHandNode(viewOf(s));
        if (!hand) {
            continue;
        }
        const JHPlayerInfo p = _delegate->getPlayerInfo(s);
        hand->setLookedVisible(false);
        hand->setGiveUpVisible(false);
        // setCard writes to the same sprites as setFaceState, so the pictures of a hand that gave
        // up or lost are replaced by its card faces here.
        for (int k = 0; k < JH_HAND_CARDS; ++k) {
            hand->setCard(k, p.cards[k]);
        }
        hand->setCardsVisible(true);
        // A positive win amount marks a winner. With several winners each hand gets its mark,
        // while the single type sprite keeps the type of the last one in seat order.
        if (p.getWinAmount() > 0.0f) {
            hand->setWinVisible(true);
            showHandType(p.getCardType());
            if (s == mySeat) {
                setGoldText(p.getGold());
            }
        }
    }
}

void JHGameScene::onResult(
    std::vector<int> seats, std::vector<int> userIds, std::vector<bool> /*flags*/, std::vector<float> wins)
{
    // The lists arrive separately and can differ in length, so the shorter one bounds the loop:
    // three seats with two wins give two rows.
    const size_t rows = std::min(seats.size(), wins.size());
    for (size_t i = 0; i < rows; ++i) {
        if (wins[i] <= 0.0f) {
            continue;
        }
        if (JHHandCardNode* hand = getHandNode(viewOf(seats[i]))) {
            hand->setWinVisible(true);
        }
        showHandType(_delegate->getPlayerInfo(seats[i]).getCardType());
    }
    // Exactly 0 plays neither sound.
    const float myWin = _delegate->getMyPlayerInfo().getResultWin();
    if (myWin > 0.0f) {
        playEffect(kWinSound);
    } else if (myWin < 0.0f) {
        playEffect(kLoseSound);
    }
    if (_resultLayer) {
        // The layer is reset and filled while still to be shown, and becomes visible last.
        _resultLayer->reset();
        // A seat outside 0 to JH_SEAT_COUNT - 1 gets an empty name without the delegate being
        // asked for it.
        _resultLayer->fillNicknames(resultRowNames(seats, userIds, [this](int seat) {
            return seat >= 0 && seat < JH_SEAT_COUNT ? _delegate->getPlayerInfo(seat).getNickName() : std::string();
        }));
        _resultLayer->fillWins(wins);
        _resultLayer->attachDrag();
        _resultLayer->setVisible(true);
    }
    stopGroupButton();
}

// --- Seats coming and going, the notice ------------------------------------------------

void JHGameScene::onPlayerOffline(int seat)
{
    if (JHUIPlayerNode* player = getPlayerNode(viewOf(seat))) {
        player->showAction(JHUIPlayerNode::TIP_OFFLINE);
    }
}

// Takes back the offline tip through the same showAction call that set it.
void JHGameScene::onPlayerOnline(int seat)
{
    if (JHUIPlayerNode* player = getPlayerNode(viewOf(seat))) {
        player->showAction(JHUIPlayerNode::TIP_HIDE);
    }
}

void JHGameScene::onNotice(std::string text, int passes)
{
    if (_notice) {
        _notice->show(text, passes);
    }
}

// --- Joining a running hand, the own cards ------------------------------------------

void JHGameScene::onRestore()
{
    const JHRoomInfo room = _delegate->getRoomInfo();
    if (Sprite* flag = getBankerFlag(viewOf(room.getBankerSeat()))) {
        flag->setVisible(true);
    }
    for (int s : seatsInHand()) {
        const int view = viewOf(s);
        if (view < 0) {
            continue;
        }
        const JHPlayerInfo p = _delegate->getPlayerInfo(s);
        setSeatState(view, p.getState());
        JHHandCardNode* hand = _handNodes[view];
        if (!hand) {
            continue;
        }
        for (int k = 0; k < JH_HAND_CARDS; ++k) {
            hand->setCard(k, p.cards[k]);
        }
        hand->setCardsVisible(true);
        // A first card of 0 is a hand still face down, and only such a hand needs marks. The order
        // counts: setFaceState comes after setCard, which would put the backs over the gave-up
        // picture, and after setLookedVisible, whose mark it hides again.
        if (p.cards[0] == 0) {
            if (view != 0) {
                hand->setLookedVisible(p.isLooked());
            }
            if (p.getState() == JH_STATE_OUT) {
                hand->setFaceState(JHHandCardNode::FACE_GIVEN_UP);
            }
        }
    }
}

// Turns the own cards, view 0, to their faces. A player who is out is left alone, because setCard
// would overwrite the gave-up or lost picture.
void JHGameScene::onMyCards()
{
    const JHPlayerInfo me = _delegate->getMyPlayerInfo();
    if (me.getState() == JH_STATE_OUT || !_handNodes[0]) {
        return;
    }
    for (int k = 0; k < JH_HAND_CARDS; ++k) {
        _handNodes[0]->setCard(k, me.cards[k]);
    }
}
