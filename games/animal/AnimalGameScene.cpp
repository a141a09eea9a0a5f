#include "games/animal/AnimalGameScene.h"

#include <memory>

#include "common/TextTable.h"
#include "games/animal/AnimalDelegate.h"
#include "games/animal/AnimalGameLayer.h"
#include "games/animal/AnimalHistory.h"
#include "games/animal/AnimalMaskLayer.h"
#include "games/animal/AnimalResultLayer.h"
#include "games/animal/AnimalTouchLayer.h"
#include "widgets/UIMainMenu.h"

USING_NS_CC;

namespace Animal {

namespace {
constexpr int Z_MENU = 1;
} // namespace

AnimalGameScene::AnimalGameScene()
    : _gameLayer(nullptr)
    , _resultLayer(nullptr)
    , _maskLayer(nullptr)
    , _delegate(nullptr)
    , _roundOnTable(false)
    , _resultShown(false)
    , _roundType(0)
    , _roundWin(0.0)
    , _roundScore(0.0)
{
}

AnimalGameScene::~AnimalGameScene()
{
    // The table goes with the scene's children, after the frame has deleted
    // the delegate: it must not reach it on its way out.
    if (_gameLayer) {
        _gameLayer->setDelegate(nullptr);
    }
}

AnimalGameScene* AnimalGameScene::create()
{
    auto* scene = new AnimalGameScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool AnimalGameScene::init() { return WheelTableFrame::init(); }

void AnimalGameScene::onEnter()
{
    WheelTableFrame::onEnter();
    if (_delegate) {
        return;
    }
    _delegate = ownDelegate(std::make_unique<AnimalDelegate>(this));
    // The table is built before the connection opens: building it can take
    // seconds on a slow machine, and the server closes a connection that has
    // not asked for its room within a few seconds of connecting.
    createLayers();
    connectTable();
}

void AnimalGameScene::createLayers()
{
    _gameLayer = AnimalGameLayer::create(this);
    if (_gameLayer) {
        _gameLayer->setDelegate(_delegate);
        addChild(_gameLayer);
    }
    _maskLayer = AnimalMaskLayer::create();
    addChild(_maskLayer);
    // A press on an area while the mask holds the table is a bet that
    // cannot be laid: the player is told so, not left guessing.
    _maskLayer->setOnPress([this](const Vec2& at) {
        AnimalTouchLayer* areas = _gameLayer ? _gameLayer->getTouchLayer() : nullptr;
        if (areas && areas->areaAt(at) > 0) {
            showMessage(TextTable::getInstance()->getString(WHEEL_BETS_CLOSED_KEY));
        }
    });
    _resultLayer = AnimalResultLayer::create([this] { finishRound(); });
    if (_resultLayer) {
        addChild(_resultLayer);
    }
    if (UIMainMenu* menu = addCornerMenu(Z_MENU)) {
        menu->placeSoundButtons();
    }
    _maskLayer->unblock();
}

// --- The delegate's callbacks -------------------------------------------------------

void AnimalGameScene::onEnterRoom()
{
    restartHeartbeat();
    const AnimalData data = *_delegate->getData();
    if (!_gameLayer) {
        return;
    }
    // 账号 shows the account the room took the player in with (field 0 of
    // the answer), as the other tables do; the player id is a number.
    _gameLayer->setIdLabel(data.getEnterRoomField0());
    _gameLayer->setGoldLabel(data.getGold());
    _gameLayer->setRoomText(data.getRoomName(), data.getCommissionRate());
    _gameLayer->setScoreLabel(0.0);
}

void AnimalGameScene::onRoomSettings()
{
    AnimalData data = *_delegate->getData();
    if (!_gameLayer) {
        return;
    }
    for (int i = 0; i < AnimalGameLayer::CHIP_COUNT; ++i) {
        _gameLayer->setChipLabel(data.getChipValue(i), i);
    }
    _gameLayer->setChipsEnabled(true);
    _gameLayer->setAreaLimitLabel(data.getAreaBetLimit());
    _gameLayer->setTotalLimitLabel(data.getTotalBetLimit());
    // A round on the table keeps its ring; the board is filled afresh either way.
    if (_roundOnTable) {
        if (AnimalHistory* history = _gameLayer->getHistory()) {
            history->fillRandom(data.getHistoryLength());
        }
        return;
    }
    _gameLayer->fillHistory(data.getHistoryLength());
}

void AnimalGameScene::onRoundResult()
{
    const AnimalData data = *_delegate->getData();
    if (_roundOnTable) {
        log("animal: result %d arrived while the last round is still on the table; ignored", data.getResultType());
        return;
    }
    _roundOnTable = true;
    _resultShown = false;
    _roundType = data.getResultType();
    _roundWin = data.getRoundWin();
    _roundScore = data.getTotalScore();
    if (_maskLayer) {
        _maskLayer->block();
    }
    if (_gameLayer) {
        _gameLayer->closeBets();
        _gameLayer->startSpin(_roundType);
    }
}

void AnimalGameScene::showMessage(const std::string& text) { showWheelMessage(text); }

void AnimalGameScene::showMessageAndLeave(const std::string& text) { showWheelMessageAndLeave(text); }

// --- The round ----------------------------------------------------------------------

void AnimalGameScene::showRoundResult()
{
    if (!_roundOnTable || _resultShown) {
        return;
    }
    _resultShown = true;
    const float win = static_cast<float>(_roundWin);
    if (_gameLayer) {
        _gameLayer->setScoreLabel(_roundScore);
    }
    if (_resultLayer) {
        _resultLayer->showResult(_roundType, win);
    }
    runAction(Sequence::create(DelayTime::create(_delegate->getData()->getResultDelay()),
        CallFunc::create([this] { finishRound(); }), nullptr));
}

void AnimalGameScene::finishRound()
{
    if (!_resultShown) {
        return;
    }
    _resultShown = false;
    stopAllActions();
    if (_resultLayer) {
        _resultLayer->hideResult();
    }
    if (_gameLayer) {
        if (AnimalHistory* history = _gameLayer->getHistory()) {
            history->addResult(_roundType);
        }
        _gameLayer->resetRound();
    }
    if (_maskLayer) {
        _maskLayer->unblock();
    }
    _roundOnTable = false;
}

} // namespace Animal
