/*
 * Runs the hall: it shows the main layer and fetches balances, rooms and the notice from the web
 * host. Requests go out through post under one of three tags, and the replies all come back to
 * onHttpResponse, which uses the tag to pick the handler. Balances and notice are kept in
 * PlatformInfo, so they outlast this scene and can be shown again before a new reply arrives.
 */
#include "hall/GameHallScene.h"

#include <vector>

#include "2d/Scene.h"
#include "base/Log.h"
#include "common/FNHttpRequest.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/HallReplies.h"
#include "hall/UrlEncode.h"
#include "protocol/GameList.h"
#include "widgets/UINotice.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

// The index is the meaning: 0 balances, 1 rooms, 2 notice. Sending and answering both use these
// entries, so the order must not change on its own.
const char* const HALLPostNames[3] = {"post_getcoins", "post_getrooms", "post_getnotice"};

namespace {
const char kDataPath[] = "data/client_data.ashx?";
}

std::string getGameCode(int type) { return gameWebCode(type); }

// Account and key are percent-encoded so that a character such as & or = inside them cannot end
// the field early.
std::string buildUserInfoBody(const std::string& account, const std::string& key)
{
    return "action=getuserinfo&uid=" + percentEncode(account) + "&key=" + percentEncode(key);
}

std::string buildRoomsBody(int type, const std::string& account, const std::string& key)
{
    return "action=getrooms&gid=" + getGameCode(type) + "&uid=" + percentEncode(account) + "&key=" + percentEncode(key);
}

GameHallScene::GameHallScene() : _mainLayer(nullptr) { FNHttpRequest::getInstance()->addDelegate(this); }

GameHallScene::~GameHallScene()
{
    // Asks only for a hub that already exists, so that destroying the scene does not create a new
    // one. Without the removal the hub would keep a pointer to a deleted scene.
    if (FNHttpRequest* hub = FNHttpRequest::getExistingInstance()) {
        hub->removeDelegate(this);
    }
}

GameHallScene* GameHallScene::create()
{
    auto* scene = new GameHallScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

Scene* GameHallScene::createScene()
{
    GameHallScene* hall = GameHallScene::create();
    if (!hall) {
        return nullptr;
    }
    Scene* scene = Scene::create();
    scene->addChild(hall);
    return scene;
}

bool GameHallScene::init() { return Layer::init(); }

// Can run more than once for the same scene. The main layer is then kept, while balances and
// notice are asked for again.
void GameHallScene::onEnter()
{
    Layer::onEnter();
    addMainLayer();
    requestUserInfo();
    requestNotice();
}

void GameHallScene::addMainLayer()
{
    if (_mainLayer) {
        return;
    }
    _mainLayer = HALLMainSceneLayer::create();
    if (!_mainLayer) {
        return;
    }
    addChild(_mainLayer);
    // Shows the balances last stored, if there are any, so the figures are not blank while the
    // request is under way.
    showKnownBalances();
    // Both callbacks hold a plain pointer to this scene, so they may be called only while it
    // lives. They are set before restorePage, so they are in place for whatever the restored page
    // does.
    _mainLayer->onGameSelected = [this](int type) { requestRooms(type); };
    _mainLayer->onRefreshCoins = [this]() { requestUserInfo(); };
    _mainLayer->restorePage();
}

void GameHallScene::post(const char* tag, const std::string& body)
{
    // Requests running at the same time share one overlay: onEnter sends two, and the second finds
    // the first one's overlay by its tag.
    if (!getChildByTag(UIWaiting::kTag)) {
        if (UIWaiting* waiting = UIWaiting::create()) {
            addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
        }
    }
    // The path has no leading slash, so the configured host has to end with one.
    std::string url = HostConfig::getInstance()->getCurrentPcHost() + kDataPath;
    FNHttpRequest::getInstance()->send(tag, url, body);
}

void GameHallScene::requestUserInfo()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    post(HALLPostNames[0], buildUserInfoBody(session->getAccount(), session->getKey()));
}

void GameHallScene::requestNotice() { post(HALLPostNames[2], "action=getnotice"); }

void GameHallScene::requestRooms(int type)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    post(HALLPostNames[1], buildRoomsBody(type, session->getAccount(), session->getKey()));
}

void GameHallScene::onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body)
{
    // The hub has logged the reply ("request name", "is successed", "response data").
    removeChildByTag(UIWaiting::kTag, true);

    // Only these two requests carry the player's key. A refused notice therefore says nothing
    // about the session and does not end it.
    const bool keyed = tag == HALLPostNames[0] || tag == HALLPostNames[1];
    FNHttpRequest* hub = FNHttpRequest::getExistingInstance();
    if (keyed && !isSucceed && hub && hub->getDeliveredStatus() == FNHttpRequest::kKeyRefusedStatus) {
        // Every later request would be refused the same way: no box about
        // rooms or balances, the way back to the login instead.
        if (_mainLayer) {
            _mainLayer->endSession();
        }
        return;
    }
    if (tag == HALLPostNames[1]) {
        onRoomsReply(isSucceed, body);
    } else if (tag == HALLPostNames[0]) {
        onUserInfoReply(isSucceed, body);
    }
    // A failed or empty notice is passed over silently. A good one is stored even when there is no
    // main layer to show it.
    if (tag == HALLPostNames[2] && isSucceed && !body.empty()) {
        PlatformInfo::getInstance()->setNotice(body);
        if (_mainLayer && _mainLayer->getNotice()) {
            _mainLayer->getNotice()->show(body, kNoticePasses);
        }
    }
}

void GameHallScene::warn(const char* key)
{
    if (_mainLayer) {
        UIWarning::create(TextTable::getInstance()->getString(key), _mainLayer, nullptr);
    }
}

void GameHallScene::onRoomsReply(bool isSucceed, const std::string& body)
{
    if (!_mainLayer) {
        return;
    }
    if (!isSucceed) {
        // The web host is down or answered with an HTTP error: say so
        // instead of leaving the screen as it was.
        log("GameHallScene: the rooms request failed: %.200s", body.c_str());
        warn("getRoom_error");
        return;
    }
    std::vector<HALLRoomInfo> rooms;
    RoomsReplyNotes notes;
    // The old room list is cleared only after the reply has proved readable, so an empty or
    // unreadable one leaves the rooms on screen and only warns.
    switch (parseRoomsReply(body, &rooms, &notes)) {
    case RoomsReply::EMPTY: warn("getRoom_error"); return;
    case RoomsReply::UNREADABLE: warn("getRoom_bad"); return;
    case RoomsReply::LIST: break;
    }
    _mainLayer->clearRooms();
    for (const HALLRoomInfo& r : rooms) {
        _mainLayer->addRoom(r.id, r.port, r.race_status, r.name, r.race_time, r.ip, r.antes, r.limitpoint);
    }
    // With three elements all unreadable the player is warned; with one of the three readable,
    // that room is listed and no box appears. A list that is truly empty gives no warning either.
    if (rooms.empty() && notes.badElements > 0) {
        // Nothing to enter, and not because the game has no room.
        warn("getRoom_bad");
    }
}

void GameHallScene::showKnownBalances()
{
    PlayerBalances balances;
    // Does nothing without a main layer or before any balances have been stored.
    if (_mainLayer && PlatformInfo::getInstance()->getBalances(&balances)) {
        _mainLayer->showUserInfo(balances.nick, balances.bank, balances.qpcoin, balances.dwcoin);
    }
}

void GameHallScene::onUserInfoReply(bool isSucceed, const std::string& body)
{
    // Either way a failure leaves the figures shown: the last ones read.
    if (!isSucceed) {
        log("GameHallScene: the balances request failed: %.200s", body.c_str());
        warn("getCoins_error");
        return;
    }
    // Parsed into a local record first, so an unreadable reply cannot damage the stored balances.
    PlayerBalances balances;
    if (!parseUserInfoReply(body, &balances)) {
        warn("getCoins_bad");
        return;
    }
    // Stored before showing, because showKnownBalances reads from PlatformInfo and not from this
    // reply.
    PlatformInfo::getInstance()->setBalances(balances);
    showKnownBalances();
}
