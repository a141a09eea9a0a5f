// The round as the delegate reports it: what the table does for each
// callback, its timers, and the sequence that shows a round's result.
#include <algorithm>
#include <cmath>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/nn2/NN2BankInfoNode.h"
#include "games/nn2/NN2GameDelegate.h"
#include "games/nn2/NN2GameScene.h"
#include "games/nn2/NN2HandCardNode.h"
#include "games/nn2/NN2HandCardNode2.h"
#include "games/nn2/NN2HistoryCircleNode.h"
#include "games/nn2/NN2PlayerListNode.h"
#include "games/nn2/NN2ResultLayer.h"
#include "games/nn2/NN2RoomInfoNode.h"
#include "games/nn2/NN2UIOutCardLayer.h"
#include "net/GameConnection.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

void playEffect(const char* file) { AudioManager::getInstance()->playEffect(file); }

// A throttle's period in seconds from the room's milliseconds; a value that
// is no number or below zero counts as no wait.
float periodOf(float milliseconds, float extraSeconds)
{
    // The extra is added after the conversion: 3000 ms with 1.0 extra gives 4.0 seconds. The test
    // is on the sum, and infinity fails it too.
    const float seconds = milliseconds / 1000.0f + extraSeconds;
    return (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
}

} // namespace

// --- The callbacks ---------------------------------------------------------------------------

void NN2GameScene::onGameState()
{
    // Rebuilds the table from the delegate's full state, whatever the phase. Working on copies
    // keeps the values the same through the whole method.
    const NN2RoomInfo room = _delegate->getRoomInfo();
    const NN2PlayerInfo me = _delegate->getPlayerInfo();
    showStateStart();
    if (_history) {
        _history->setHistory(room.getRoad());
    }
    setBankerInfo();
    showAreaLimits();
    if (room.getGameState() != BJL_STATE_FREE) {
        // The chips already on the table, at once, one of each kind per pass.
        // A second full state (a reconnect, a repeated answer) adds only the
        // chips not drawn yet.
        for (int i = 0; i < NN2_AREA_COUNT; ++i) {
            // drawn is taken before the passes, so r is compared with the counts at entry even if
            // addMyChip raises them. With 3 chips of kind 0, one of them drawn, and 1 undrawn chip
            // of kind 1, pass 0 adds kind 1 and passes 1 and 2 add kind 0.
            int most = 0;
            int drawn[BANKER_CHIP_KINDS];
            for (int j = 0; j < BANKER_CHIP_KINDS; ++j) {
                most = std::max(most, room.chipCounts[i][j]);
                drawn[j] = _shownChipCounts[i][j];
            }
            for (int r = 0; r < most; ++r) {
                for (int j = 0; j < BANKER_CHIP_KINDS; ++j) {
                    if (r >= drawn[j] && r < room.chipCounts[i][j]) {
                        addMyChip(i, j);
                    }
                }
            }
        }
        for (int i = 0; i < NN2_AREA_COUNT; ++i) {
            setAreaTotalText(i, static_cast<float>(room.areaTotals[i]));
            setMyBetText(i, me.myBets[i]);
        }
    }
    // In the result phase nothing is dealt or delayed: the hands are laid open at once, and the
    // box is filled before it is shown.
    if (room.getGameState() == BJL_STATE_RESULT) {
        showHands();
        if (_resultLayer) {
            _resultLayer->setResult(static_cast<float>(room.getBankerWin()), static_cast<float>(room.getBankerFee()),
                static_cast<float>(room.getMyWin()), static_cast<float>(room.getMyFee()));
            _resultLayer->showLayer();
        }
    }
    updateMyInfo();
    // The player list waits one second more than the room's interval: 5000 ms for both would give
    // 6.0 and 5.0 seconds.
    startTableTimers(CC_SCHEDULE_SELECTOR(NN2GameScene::onChipTick), periodOf(room.getPlayerListInterval(), 1.0f),
        periodOf(room.getApplyBankerInterval(), 0.0f));
    bindButtons();
    updateApplyButton();
}

// Settles the chips and totals, then shows the result in timed steps: the deal starts here,
// onCardsDealt opens the hands, and showRoundResult brings up the box, the new history mark and
// the flashes.
void NN2GameScene::onResult()
{
    updateChipButtons();
    updateApplyButton();
    for (int i = 0; i < NN2_AREA_COUNT; ++i) {
        setAreaHighlight(i, false);
    }
    for (int i = 0; i < NN2_AREA_COUNT; ++i) {
        // onChipTick adds chips little by little, so some may still be undrawn here. Each kind is
        // repeated until drawMissingChip returns false.
        for (int j = 0; j < BANKER_CHIP_KINDS; ++j) {
            while (drawMissingChip(i, j)) {}
        }
    }
    updateAreaTotalTexts();
    updatePhaseClock();

    const NN2RoomInfo room = _delegate->getRoomInfo();
    if (_resultLayer) {
        _resultLayer->setResult(static_cast<float>(room.getBankerWin()), static_cast<float>(room.getBankerFee()),
            static_cast<float>(room.getMyWin()), static_cast<float>(room.getMyFee()));
    }

    // A result that comes before the last one's steps ran ends those first.
    finishPendingResult();
    if (_outCardLayer) {
        _outCardLayer->cancelDealing();
        _outCardLayer->setVisible(true);
    }
    // The last round's hands may still be open in either node. The plain sprites are hidden one by
    // one because setCard below keeps their visibility; left visible, they would show the new
    // faces before the deal.
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        if (_handNodes[h]) {
            _handNodes[h]->hideCards();
        }
        if (_niuHandNodes[h]) {
            _niuHandNodes[h]->setVisible(false);
        }
    }
    // Card by card: every hand's first card (hand 4 first), then the
    // second cards, and so on.
    for (int c = 0; c < NN2_HAND_CARDS; ++c) {
        for (int h = NN2_HAND_COUNT - 1; h >= 0; --h) {
            if (!_handNodes[h]) {
                continue;
            }
            _handNodes[h]->setCard(c, room.hands[h][c]);
            if (_outCardLayer) {
                _outCardLayer->addCard(_handNodes[h]->getCard(c));
            }
        }
    }
    if (_outCardLayer) {
        _outCardLayer->dealCards();
    }
    // Stays set until showRoundResult runs, so it covers both waiting steps, which also share one
    // action tag.
    _resultPending = true;
    auto* dealt = Sequence::create(DelayTime::create(kCardsDealtDelay),
        CallFuncN::create(CC_CALLBACK_1(NN2GameScene::onCardsDealt, this)), nullptr);
    dealt->setTag(ACTION_TAG_RESULT);
    runAction(dealt);
}

// The wait before this step is a fixed delay, not a signal from the dealing layer, so showHands
// sets faces and visibility again however far the deal has come.
void NN2GameScene::onCardsDealt(Node* /*node*/)
{
    showHands();
    auto* shown = Sequence::create(DelayTime::create(kResultDelay),
        CallFuncN::create(CC_CALLBACK_1(NN2GameScene::showRoundResult, this)), nullptr);
    shown->setTag(ACTION_TAG_RESULT);
    runAction(shown);
}

// Each hand has two nodes, and the niu type picks the one that is seen: 0 the plain node, 1 to 10
// the niu node. Faces are set on both first, so this works with or without a deal before it.
void NN2GameScene::showHands()
{
    const NN2RoomInfo& room = _delegate->getRoomInfo();
    for (int h = 0; h < NN2_HAND_COUNT; ++h) {
        NN2HandCardNode* plain = _handNodes[h];
        NN2HandCardNode2* niu = _niuHandNodes[h];
        for (int c = 0; c < NN2_HAND_CARDS; ++c) {
            if (plain) {
                plain->setCard(c, room.hands[h][c]);
            }
            if (niu) {
                niu->setCard(c, room.hands[h][c]);
            }
        }
        int type = room.niuTypes[h];
        if (type < 0 || type > NN2_MAX_NIU_TYPE) {
            log("NN2GameScene: hand %d has niu type %d; shown without niu", h, type);
            type = 0;
        }
        if (type == 0) {
            if (plain) {
                plain->setVisible(true);
                plain->setResultVisible(true);
                // Showing the node is not enough: its sprites start hidden, and without a deal
                // they have not been revealed.
                for (int c = 0; c < NN2_HAND_CARDS; ++c) {
                    if (Sprite* card = plain->getCard(c)) {
                        card->setVisible(true);
                    }
                }
            }
            if (niu) {
                niu->setVisible(false);
            }
        } else {
            // Only the sprites are hidden, not the plain node: under a hidden parent, the cards
            // revealed by the next deal would stay unseen.
            if (plain) {
                plain->hideCards();
            }
            if (niu) {
                niu->setVisible(true);
                niu->setResultType(type);
            }
        }
    }
}

void NN2GameScene::showRoundResult(Node* /*node*/)
{
    _resultPending = false;
    const NN2RoomInfo room = _delegate->getRoomInfo();
    if (_resultLayer) {
        _resultLayer->showLayer();
    }
    // The digit is appended at this step, not in onResult, so that it does not give away the
    // outcome during the deal. An entry "5" is 4 + 1: areas 1 and 3 won. An empty entry leaves the
    // history as it is.
    const std::string entry = room.getLastEntry();
    if (_history && !entry.empty()) {
        _history->appendDigit(entry[0]);
    }
    updateMyInfo();
    if (room.getBankerWin() > 0.0) {
        flashArea(BANKER_FLASH);
    }
    flashWinAreas(entry);
    playEffect(NN2SoundGameOver);
}

void NN2GameScene::onRoadHistory()
{
    if (_history) {
        _history->setHistory(_delegate->getRoomInfo().getRoad());
    }
}

// --- Timers ----------------------------------------------------------------------------------

void NN2GameScene::onChipTick(float /*dt*/)
{
    // One try per kind and area in each tick, kind 0 first, then from the highest down: five kinds
    // would go 0, 4, 3, 2, 1.
    for (int i = 0; i < NN2_AREA_COUNT; ++i) {
        drawMissingChip(i, 0);
        for (int j = BANKER_CHIP_KINDS - 1; j >= 1; --j) {
            drawMissingChip(i, j);
        }
    }
    updateAreaTotalTexts();
}
