/*
 * Runs the slot machine as one scene that swaps its layer between the reels, the dice game and the
 * bonus game, and passes the delegate's events to the layer that is up. init makes the delegate
 * and sets it on the connection; the first onEnter builds the reels and then connects. From there
 * messages reach the delegate, which updates its records and calls back here. setMode is the one
 * place where layers are replaced, and at most one of the three layer pointers is set, which tells
 * the event handlers whether there is a layer to call.
 */
#include "games/shuihu/ShuihuGameScene.h"

#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/MaliLayer.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/ShuihuRankLayer.h"
#include "games/shuihu/UIShuihuNode.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/GameList.h"
#include "widgets/UINotice.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

ShuihuGameScene* ShuihuGameScene::create()
{
    auto* layer = new ShuihuGameScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShuihuGameScene::init()
{
    if (!TableFrame::init()) {
        return false;
    }
    // The frame takes ownership. The plain pointer kept here stays valid through this class's
    // destructor, since the base part is destroyed after it.
    _delegate = ownDelegate(std::make_unique<SHuGameDelegate>(this));
    CCSocketServer::getInstance()->setDelegate(_delegate);
    return true;
}

ShuihuGameScene::~ShuihuGameScene()
{
    stopHeartbeat();
    // The callback goes first: the scene is being destroyed, and a disconnection reported from
    // here on must not call into it.
    if (_delegate) {
        _delegate->setCallback(nullptr);
    }
    // Released after the next table took the connection (and the sound),
    // the slot leaves neither of them.
    CCSocketServer* server = CCSocketServer::getExistingInstance();
    if (server && server->getDelegate() && server->getDelegate() != _delegate) {
        return;
    }
    // The leave request needs the connection still open, so it precedes disconnectForLeave.
    sendLeaveRoom();
    AudioManager::getInstance()->stopAll();
    if (_delegate) {
        _delegate->disconnectForLeave();
    }
}

void ShuihuGameScene::onEnter()
{
    TableFrame::onEnter();
    // Runs once: on a later onEnter the mode is already set, and the layer and the connection stay
    // as they are. The reels are built before connecting, so the first replies find a layer.
    if (_mode == SHUIHU_MODE_NONE) {
        setMode(SHUIHU_MODE_SLOT);
        connectTable();
    }
}

float ShuihuGameScene::heartbeatPeriod() const { return gameHeartbeatPeriod(GAME_SHUIHU); }

void ShuihuGameScene::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event)
{
    if (_mode == SHUIHU_MODE_SLOT) {
        TableFrame::onKeyReleased(keyCode, event);
    }
}

UIMainMenu* ShuihuGameScene::getCornerMenu() const { return _slotLayer ? _slotLayer->getCornerMenu() : nullptr; }

void ShuihuGameScene::sendLeaveRequests() { sendLeaveRoom(); }

void ShuihuGameScene::askToLeave() { promptExit(); }

// Setting the current mode again also rebuilds its layer, with fresh state. An unknown mode leaves
// the scene without a layer.
void ShuihuGameScene::setMode(int mode)
{
    // The old layer may be the one whose callback asked for the change: it
    // lives until the end of the frame.
    for (Layer* old :
        {static_cast<Layer*>(_slotLayer), static_cast<Layer*>(_bibeiLayer), static_cast<Layer*>(_maliLayer)}) {
        if (old) {
            old->retain();
            old->removeFromParentAndCleanup(true);
            old->autorelease();
        }
    }
    // Cleared before a new layer is created, so a failed creation leaves null pointers and later
    // events are dropped.
    _slotLayer = nullptr;
    _bibeiLayer = nullptr;
    _maliLayer = nullptr;
    // The exit question belongs to the reels: it goes with them.
    if (Node* question = getOpenDialog()) {
        question->removeFromParent();
    }
    _mode = mode;
    switch (mode) {
    case SHUIHU_MODE_SLOT:
        _slotLayer = ShuihuLayer::create(this, _delegate);
        if (_slotLayer) {
            addChild(_slotLayer);
        }
        break;
    case SHUIHU_MODE_BIBEI:
        _bibeiLayer = BibeiLayer::create(this, _delegate);
        if (_bibeiLayer) {
            addChild(_bibeiLayer);
        }
        break;
    case SHUIHU_MODE_MALI:
        _maliLayer = MaliLayer::create(this, _delegate);
        if (_maliLayer) {
            addChild(_maliLayer);
        }
        break;
    default: break;
    }
}

// --- Server events --------------------------------------------------------------

void ShuihuGameScene::onEnterRoom()
{
    if (_slotLayer) {
        _slotLayer->showEnterTexts();
    }
    sendNoticeRequest();
    restartHeartbeat();
}

void ShuihuGameScene::onRoomInfo()
{
    if (_slotLayer) {
        _slotLayer->showRoomTexts();
    }
}

void ShuihuGameScene::onSpinResult()
{
    if (_slotLayer) {
        _slotLayer->startSpin();
    }
}

void ShuihuGameScene::onDiceResult()
{
    if (_bibeiLayer) {
        _bibeiLayer->onDiceResult();
    }
}

void ShuihuGameScene::onBonusStep()
{
    if (_maliLayer) {
        _maliLayer->runChase();
    }
}

void ShuihuGameScene::onOpenBonus() { setMode(SHUIHU_MODE_MALI); }

void ShuihuGameScene::onModeChanged()
{
    // Silence comes before setMode, so that a sound started by the new layer is not cut off. Any
    // name other than the dice game's leads back to the reels.
    AudioManager::getInstance()->stopAll();
    setMode(_delegate->getRoomInfo()->getModeName() == SHUIHU_MODE_NAME_BIBEI ? SHUIHU_MODE_BIBEI : SHUIHU_MODE_SLOT);
}

void ShuihuGameScene::showMessage(std::string text)
{
    // A refused spin is answered with a text, not with message 10: the
    // waiting overlay must not stay over the reels for ever.
    if (_slotLayer) {
        _slotLayer->removeChildByTag(UIWaiting::kTag, true);
    }
    UIWarning::create(text, this);
}

void ShuihuGameScene::showNotice(std::string text, int passes)
{
    // The notice strip belongs to the reels layer, so a notice that arrives during the dice or
    // bonus game is dropped.
    if (_slotLayer && _slotLayer->getNotice()) {
        _slotLayer->getNotice()->show(text, passes);
    }
}

void ShuihuGameScene::showMessageAndLeave(std::string text) { showLeaveWarning(text); }

void ShuihuGameScene::showRankList(
    const std::vector<std::string>& names, const std::vector<std::string>& golds, const std::vector<std::string>& times)
{
    ShuihuRankLayer* rank = ShuihuRankLayer::create();
    if (!rank) {
        return;
    }
    // The lists go in before addChild, so the rank layer has its rows when it enters the scene.
    rank->setNames(names);
    rank->setGolds(golds);
    rank->setTimes(times);
    addChild(rank, Z_RANK);
}
