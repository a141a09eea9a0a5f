// The hand on the hold'em table: the hand start and the deal, the community
// cards, the turns and the actions, the showdown, a win and the result.
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/dz/DZButtonNode.h"
#include "games/dz/DZChipNode.h"
#include "games/dz/DZGameDelegate.h"
#include "games/dz/DZGameScene.h"
#include "games/dz/DZUIGongpaiNode.h"
#include "games/dz/DZUIOutCardLayer.h"
#include "games/dz/DZUIPlayerNode.h"
#include "games/dz/DZUIResultLayer.h"
#include "games/shared/CardFaceImages.h"
#include "games/shared/ResultNames.h"
#include "protocol/PokerProtocol.h"

using namespace cocos2d;

// Takes one copy of the room and refreshes role flags, pot, gold and seats from it, so the
// delegate must have stored the new hand before this call. The deal starts first and only queues
// delayed actions; the rest of the table is updated at once, while cards are still in flight.
void DZGameScene::onHandStart()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    AudioManager::getInstance()->playEffect(kHandStartSound, false);
    playDealAnimation();
    // setRoleFlag skips a seat that is not at the table (-1 included).
    setRoleFlag(room.getDealerSeat(), 0);
    setRoleFlag(room.getSmallBlindSeat(), 1);
    setRoleFlag(room.getBigBlindSeat(), 2);
    setPotText(room.getPot());
    const int count = room.getPlayerCount();
    for (int s = 0; s < count && s < DZ_SEAT_COUNT; ++s) {
        const DZPlayerInfo seat = _delegate->getPlayerInfo(s);
        if (s == room.getMySeat()) {
            setGoldText(seat.getGold());
        }
        const int view = viewOf(s);
        // viewOf gives -1 while the own seat is unknown, as no rotation can be worked out then;
        // such seats are left undrawn.
        if (view < 0) {
            continue;
        }
        showSeat(view, seat.getState());
        setSeatBetText(view, seat.getRoundBet());
    }
}

// Works in two passes: the first collects a landing point for each card, the second starts the
// flights and schedules the matching seat cards. Seat 0's status decides for the whole table
// whether cards are dealt, so a hand start with another status leaves the cards alone.
void DZGameScene::playDealAnimation()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    if (_delegate->getPlayerInfo(0).getSeatStatus() != DZ_SEAT_STATUS_DEAL) {
        return;
    }
    const int count = room.getPlayerCount();
    const int dealer = room.getDealerSeat();
    // Without players or a dealer seat among them there is no order to deal
    // in (and the seat arithmetic would divide by zero or go negative).
    if (count <= 0 || count > DZ_SEAT_COUNT || dealer < 0 || dealer >= count) {
        log("DZGameScene: no deal with %d players and the dealer at seat %d", count, dealer);
        return;
    }
    const Vec2 sceneOrigin = getPosition();
    // Two rounds starting at the dealer. With 3 players and the dealer at seat 1, i runs 0 to 5
    // and gives seats 1, 2, 0, 1, 2, 0; i / count is 0 for the first three (left cards) and 1 for
    // the rest (right cards).
    for (int i = 0; i < 2 * count; ++i) {
        const int seat = (dealer + i) % count;
        const int round = i / count;
        DZUIPlayerNode* node = getPlayerNode(viewOf(seat));
        Sprite* card = node ? (round == 0 ? node->getLeftCard() : node->getRightCard()) : nullptr;
        // A seat without a card sprite still adds a target, the scene's own position; skipping it
        // would shift the later targets onto the wrong seats.
        Vec2 target = sceneOrigin;
        if (card) {
            target = card->convertToWorldSpace(sceneOrigin);
        }
        if (_outCardLayer) {
            _outCardLayer->targets.push_back(target);
        }
    }
    for (int round = 0; round < 2; ++round) {
        for (int j = 0; j < count; ++j) {
            // k rebuilds the index i of the first pass, which pairs each flight with its target as
            // long as the list was empty on entry. With 3 players and the dealer at seat 1, round
            // 1 and j 1 give k = 4 and seat 2: the flight starts after 0.8 s and the seat's right
            // card appears at 1.1 s.
            const int k = round * count + j;
            const float delay = kDealStep * static_cast<float>(k);
            if (_outCardLayer && k < static_cast<int>(_outCardLayer->targets.size())) {
                _outCardLayer->dealCard(_outCardLayer->targets[static_cast<size_t>(k)], delay);
            }
            const int seat = (j + dealer) % count;
            showSeatCard(seat, round == 0, _delegate->getPlayerInfo(seat).holeCards[round], delay + kSeatCardLag);
        }
    }
}

void DZGameScene::showSeatCard(int seat, bool first, int card, float delay)
{
    DZUIPlayerNode* node = getPlayerNode(viewOf(seat));
    if (!node) {
        return;
    }
    Sprite* sprite = first ? node->getLeftCard() : node->getRightCard();
    if (!sprite) {
        return;
    }
    // A delayed Show from an earlier call may still be pending and would reveal the card too
    // early. The face is set while the sprite is hidden, so the new picture is not seen before the
    // delay ends.
    sprite->stopAllActions();
    sprite->setVisible(false);
    sprite->setSpriteFrame(cardFaceImage(card));
    sprite->runAction(Sequence::create(DelayTime::create(delay), Show::create(), nullptr));
}

void DZGameScene::onBoardCards(int stage)
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    if (!_boardNode) {
        return;
    }
    // The stage selects which positions of the room copy are revealed: 0 to 2, 3 or 4. The cards
    // must be stored before this call, and an unknown stage reveals nothing.
    switch (stage) {
    case DZ_STAGE_FLOP:
        for (int i = 0; i < 3; ++i) {
            _boardNode->revealCard(i, room.boardCards[i]);
        }
        break;
    case DZ_STAGE_TURN: _boardNode->revealCard(3, room.boardCards[3]); break;
    case DZ_STAGE_RIVER: _boardNode->revealCard(4, room.boardCards[4]); break;
    default: break;
    }
}

void DZGameScene::onTurn()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    // The countdown runs at whichever seat has the turn; everything below it concerns the own turn
    // only.
    if (DZUIPlayerNode* node = getPlayerNode(viewOf(room.getTurnSeat()))) {
        node->startCountdown(room.getTurnTime());
    }
    if (room.getTurnSeat() != room.getMySeat() || !_buttonNode) {
        return;
    }
    _buttonNode->setState(room.getCallAmount() != 0.0f ? DZButtonNode::STATE_CALL : DZButtonNode::STATE_CHECK);
    // This check comes second because it overrides the call or check state just set. With a
    // maximum of 50 and 50 to call, only all-in remains and the raise panel keeps its value. With
    // a maximum of 200, 20 to call and a base bet of 10, the panel starts at 30.
    if (room.getMaxBet() == room.getCallAmount()) {
        _buttonNode->setState(DZButtonNode::STATE_ALL_IN_ONLY);
    } else if (_chipNode) {
        _chipNode->setValue(room.getBaseBet() + room.getCallAmount());
    }
    _buttonNode->slide(true);
}

void DZGameScene::onPlayerAction()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    const int seat = room.getActionSeat();
    const int view = viewOf(seat);
    const int code = room.getActionCode();
    DZUIPlayerNode* node = getPlayerNode(view);
    // Without a seat view the whole action is dropped, including the pot text and the sound.
    if (!node) {
        return;
    }
    node->stopCountdown();
    node->setActionTip(code);
    // A fold adds no bet, so the amount already shown in front of the seat stays.
    if (code != POKER_ACTION_FOLD) {
        setSeatBetText(view, room.getActionRoundBet());
    }
    setPotText(room.getPot());
    if (room.getActionAmount() > 0.0f) {
        AudioManager::getInstance()->playEffect(kChipSound, false);
        if (Node* bet = getBetText(view)) {
            node->flyChip(bet->getPosition());
        }
    }
    if (seat == room.getMySeat()) {
        if (code == POKER_ACTION_FOLD && _groupButton) {
            // The next-hand button appears 3 seconds after the own fold. Stopping its actions
            // first leaves only one pending Show, which onResult can still cancel.
            _groupButton->stopAllActions();
            _groupButton->runAction(Sequence::create(DelayTime::create(kContinueAfterFold), Show::create(), nullptr));
        }
        setGoldText(_delegate->getPlayerInfo(seat).getGold());
        if (_buttonNode) {
            _buttonNode->slide(false);
        }
        if (_chipNode) {
            _chipNode->slide(false);
        }
    }
    if (code == POKER_ACTION_FOLD) {
        const Size win = Director::getInstance()->getWinSize();
        const Vec2 centre(win.width / 2, win.height / 2);
        // The seat views sit in "Node_chip": the centre in that space.
        node->throwCards(node->getParent() ? node->getParent()->convertToNodeSpace(centre) : centre);
    }
    playActionSound(code);
}

void DZGameScene::playActionSound(int code)
{
    // The bound matches the six entries of DZActionSounds; any other code stays silent.
    if (code >= 0 && code < 6) {
        AudioManager::getInstance()->playEffect(DZActionSounds[code], false);
    }
}

void DZGameScene::onShowdown()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    if (_boardNode) {
        for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
            if (room.winningBoard[i]) {
                _boardNode->markWinning(i);
            } else if (Sprite* frame = _boardNode->getFrame(i)) {
                frame->setVisible(false);
            }
        }
        _boardNode->showCardType(room.getCardType());
    }
    const int count = room.getPlayerCount();
    for (int s = 0; s < count && s < DZ_SEAT_COUNT; ++s) {
        const DZPlayerInfo seat = _delegate->getPlayerInfo(s);
        DZUIPlayerNode* node = getPlayerNode(viewOf(s));
        const bool folded = seat.getState() == DZ_STATE_FOLDED;
        // Folded seats keep their cards unrevealed and get no win mark, even though the loop still
        // visits them.
        if (node && !folded) {
            node->showHoleCard(0, seat.holeCards[0]);
            node->showHoleCard(1, seat.holeCards[1]);
            if (node->getLeftFrame()) {
                node->getLeftFrame()->setVisible(seat.holeCardFlags[0]);
            }
            if (node->getRightFrame()) {
                node->getRightFrame()->setVisible(seat.holeCardFlags[1]);
            }
        }
        if (seat.getWin() > 0.0f) {
            if (node && !folded && node->getWinMark()) {
                node->getWinMark()->setVisible(true);
            }
            // The own gold is refreshed outside the fold check, so it follows any win above 0.
            if (s == room.getMySeat()) {
                setGoldText(seat.getGold());
            }
        }
    }
}

void DZGameScene::onPlayerWin(int seat)
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    if (DZUIPlayerNode* node = getPlayerNode(viewOf(seat))) {
        if (node->getWinMark()) {
            node->getWinMark()->setVisible(true);
        }
    }
    // The own seat is -1 until the table info arrives, so equality alone would let -1 match -1 and
    // ask the delegate for a seat that does not exist.
    if (seat == room.getMySeat() && isPokerSeat(seat)) {
        const DZPlayerInfo own = _delegate->getPlayerInfo(seat);
        if (own.getWin() > 0.0f) {
            setGoldText(own.getGold());
        }
    }
}

void DZGameScene::onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins)
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    // The heartbeat goes on under the result: the back end drops a session
    // that is silent for a minute, and a player may read the result longer.
    if (_resultLayer) {
        _resultLayer->fillNicknames(resultRowNames(seats, userIds, [this](int seat) {
            // A row whose seat is out of range gets an empty name instead of a lookup with a bad
            // index.
            return isPokerSeat(seat) ? _delegate->getPlayerInfo(seat).getNickName() : std::string();
        }));
        _resultLayer->fillWins(wins);
        _resultLayer->enableDrag();
        _resultLayer->setVisible(true);
    }
    if (room.getResultSign() == 1) {
        AudioManager::getInstance()->playEffect(kWinSound, false);
    } else if (room.getResultSign() == -1) {
        AudioManager::getInstance()->playEffect(kFailSound, false);
    }
    if (_groupButton) {
        // The Show queued by an own fold may still be waiting; hiding the button alone would let
        // it reappear over the result.
        _groupButton->stopAllActions();
        _groupButton->setVisible(false);
    }
}

// Covers all seated players, not just the own one: every seat that has not folded gets both card
// pictures, where card 0 shows the back.
void DZGameScene::onOwnHoleCards()
{
    const DZRoomInfo room = _delegate->getRoomInfo();
    const int count = room.getPlayerCount();
    for (int s = 0; s < count && s < DZ_SEAT_COUNT; ++s) {
        DZUIPlayerNode* node = getPlayerNode(viewOf(s));
        if (!node) {
            continue;
        }
        node->setVisible(true);
        const DZPlayerInfo seat = _delegate->getPlayerInfo(s);
        if (seat.getState() == DZ_STATE_FOLDED) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            Sprite* card = i == 0 ? node->getLeftCard() : node->getRightCard();
            if (card) {
                // Cancels the delayed Show of a running deal, since the card is made visible
                // immediately below.
                card->stopAllActions();
                card->setSpriteFrame(cardFaceImage(seat.holeCards[i]));
                card->setVisible(true);
            }
        }
    }
}
