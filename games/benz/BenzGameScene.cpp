/*
 * Leads the table through a cycle of three states: betting, running and result. The delegate's
 * calls copy values from BenzData to the game layer; a result also starts the car and a timed
 * action that brings up the result panel, and further timed actions open the table again. _state
 * is the gate: a result is taken only while betting, and the panel can be closed early only while
 * the result shows. The timers are actions of the scene itself, so stopAllActions drops them
 * together.
 */
#include "games/benz/BenzGameScene.h"

#include <memory>
#include <new>

#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/benz/BenzDelegate.h"
#include "games/benz/BenzGameLayer.h"
#include "games/benz/BenzHistory.h"
#include "games/benz/BenzResultLayer.h"
#include "protocol/GameList.h"
#include "widgets/UIMainMenu.h"

using namespace cocos2d;

namespace Benz {

BenzGameScene::BenzGameScene()
    : _gameLayer(nullptr)
    , _resultLayer(nullptr)
    , _delegate(nullptr)
    , _state(RoundState::BETTING)
    , _resumed(true)
    , _plannedDuration(0.0f)
    , _roundType(0)
    , _roundWin(0.0f)
{
}

BenzGameScene::~BenzGameScene() = default;

BenzGameScene* BenzGameScene::create()
{
    auto* scene = new (std::nothrow) BenzGameScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool BenzGameScene::init() { return WheelTableFrame::init(); }

float BenzGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_BENZ); }

// May run again when the scene comes back to the front, so the delegate and the layers are built
// only while still null. The delegate comes first because createLayers hands it to the game layer.
void BenzGameScene::onEnter()
{
    WheelTableFrame::onEnter();
    if (!_delegate) {
        _delegate = ownDelegate(std::make_unique<BenzDelegate>(this));
        connectTable();
    }
    if (!_gameLayer) {
        createLayers();
    }
}

void BenzGameScene::createLayers()
{
    _gameLayer = BenzGameLayer::create(this, _delegate);
    if (_gameLayer) {
        addChild(_gameLayer);
    }
    _resultLayer = BenzResultLayer::create();
    if (_resultLayer) {
        addChild(_resultLayer);
        _resultLayer->setScene(this);
    }
    if (UIMainMenu* menu = addCornerMenu(1)) {
        menu->placeSoundButtons();
    }
    if (_resultLayer) {
        _resultLayer->setVisible(false);
    }
    AudioManager::getInstance()->playMusic(kMusic, true);
}

// --- The delegate's calls -----------------------------------------------------------------

void BenzGameScene::showRoomInfo()
{
    // Nothing is checked here; both callers test _gameLayer and _delegate first.
    const BenzData& d = *_delegate->getData();
    _gameLayer->setRoomInfo(d.getRoomName(), d.getCommissionRate(), d.getTotalBetLimit(), d.getAreaBetLimit());
}

void BenzGameScene::onEnterRoom()
{
    // Stands before the guard, so the heartbeat starts even when there is no game layer.
    restartHeartbeat();
    if (!_gameLayer || !_delegate) {
        return;
    }
    const BenzData d = *_delegate->getData();
    // 账号 shows the account the room took the player in with (field 0 of
    // the answer), as the other tables do; the player id is a number.
    _gameLayer->setIdLabel(d.getEnterRoomField0());
    _gameLayer->setGoldLabel(d.getGold());
    showRoomInfo();
    _gameLayer->setScoreLabel(formatMoney(0.0));
    _gameLayer->setBetLabel(0.0f);
}

void BenzGameScene::onRoomSettings()
{
    if (!_gameLayer || !_delegate) {
        return;
    }
    const BenzData d = *_delegate->getData();
    for (int i = 0; i < BenzGameLayer::kChips; ++i) {
        _gameLayer->setChipLabel(i, d.getChipValue(i));
    }
    _gameLayer->setChipsEnabled(true);
    showRoomInfo();
    if (BenzHistory* history = _gameLayer->getHistory()) {
        history->fillRandom(d.getHistoryLength());
        // Once the car runs or has stopped, its place belongs to the round, so only an open table
        // moves it. An empty history gives type 0.
        if (_state == RoundState::BETTING) {
            _gameLayer->placeCar(history->newest());
        }
    }
}

void BenzGameScene::onRoundResult()
{
    if (!_gameLayer || !_delegate) {
        return;
    }
    if (_state != RoundState::BETTING) {
        log("benz: a result (type %d) while the last one is still on the table; ignored",
            _delegate->getData()->getResultType());
        return;
    }
    _state = RoundState::RUNNING;
    _gameLayer->closeBets();
    BenzData* d = _delegate->getData();
    // Kept for the panel: a result ignored meanwhile still writes the record.
    _roundType = d->getResultType();
    _roundWin = d->getRoundWin();
    _gameLayer->setBetLabel(d->getRoundBet());
    _plannedDuration = _gameLayer->startRun(_roundType);
    // The wait is the planned duration, not a signal from the car's chain; the step clock is what
    // keeps the two together.
    runAction(Sequence::create(DelayTime::create(_plannedDuration),
        CallFuncN::create(CC_CALLBACK_1(BenzGameScene::showRoundResult, this)), nullptr));
    d->resetBets();
}

void BenzGameScene::showRoundResult(Node* /*node*/)
{
    if (!_gameLayer || !_delegate) {
        return;
    }
    _state = RoundState::RESULT;
    BenzData* d = _delegate->getData();
    d->resetBets();
    _gameLayer->updateAreaLabels();
    _gameLayer->setGoldLabel(d->getGold());
    const float win = _roundWin;
    if (_resultLayer) {
        _resultLayer->setResultLogo(_roundType);
        _resultLayer->setResultWin(win);
    }
    // A win of exactly 0 gets the win sound.
    AudioManager::getInstance()->playEffect(win < 0.0f ? kLoseSound : kWinSound, false);
    _gameLayer->setScoreLabel(formatMoney(d->getTotalScore()));
    d->resetBets();
    _gameLayer->startChase();
    if (BenzHistory* history = _gameLayer->getHistory()) {
        history->addResult(_roundType);
    }
    if (_resultLayer) {
        _resultLayer->showPanel();
    }
    float delay = d->getResultDelay();
    // Written as a negation so that NaN is caught too. Zero, negative and NaN delays become 3 s
    // and one over the limit is cut: -5 gives 3, 90 gives 60, 10 stays.
    if (!(delay > 0.0f) || delay > kMaxResultDelay) {
        log("benz: result delay %g taken as %g", static_cast<double>(delay), static_cast<double>(kMaxResultDelay));
        delay = delay > 0.0f ? kMaxResultDelay : 3.0f;
    }
    // Two timers follow: music and mouse return after 2 s, the round ends after delay. With a
    // delay of 1 s finishRound comes first, drops the other timer and, finding _resumed false,
    // resumes by itself.
    _resumed = false;
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] { finishRound(); }), nullptr));
    runAction(
        Sequence::create(DelayTime::create(kResumeDelay), CallFunc::create([this] { resumeAfterResult(); }), nullptr));
}

void BenzGameScene::finishRound()
{
    stopAllActions();
    if (!_resumed) {
        resumeAfterResult();
    }
    if (_resultLayer) {
        _resultLayer->hidePanel();
    }
    if (_gameLayer) {
        _gameLayer->clearRound();
    }
    _state = RoundState::BETTING;
}

// Undoes what startRun did to the mouse listener and the music; reached by its timer or, on a
// short delay, from finishRound.
void BenzGameScene::resumeAfterResult()
{
    _resumed = true;
    if (_gameLayer) {
        _gameLayer->registerMouseListener();
    }
    AudioManager::getInstance()->resumeMusic();
}

// The state test makes a second press do nothing. Stopping both timers keeps finishRound from
// clearing the table during a later round.
void BenzGameScene::closeResultEarly()
{
    if (_state != RoundState::RESULT) {
        return;
    }
    stopAllActions();
    if (_resultLayer) {
        _resultLayer->hidePanel();
    }
    if (_gameLayer) {
        _gameLayer->clearRound();
        _gameLayer->registerMouseListener();
    }
    _resumed = true;
    AudioManager::getInstance()->resumeMusic();
    _state = RoundState::BETTING;
}

void BenzGameScene::showMessage(const std::string& text) { showWheelMessage(text); }

void BenzGameScene::showMessageAndLeave(const std::string& text) { showWheelMessageAndLeave(text); }

} // namespace Benz
