/*
 * Gives a table scene its common frame: the tie to the server, the heartbeat, the waiting dots,
 * the Escape key and the way out to the hall. The frame owns the net delegate while the server is
 * only handed a pointer to it, so the delegate is taken off the server before it is replaced or
 * destroyed. The exit question and the leave warning both end in leaveToHall, where _leaving stops
 * a second run.
 */
#include "games/shared/TableFrame.h"

#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerKeyboard.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "net/INetDelegate.h"
#include "ui/UILayout.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

TableFrame::TableFrame() : _waitingPanel(nullptr), _waitingDots{}, _waitingTime(0.0f), _leaving(false) {}

TableFrame::~TableFrame()
{
    unschedule(CC_SCHEDULE_SELECTOR(TableFrame::updateWaiting));
    stopHeartbeat();
    // Done in the body, while _netDelegate is still alive; the member is destroyed afterwards,
    // when the server no longer points to it.
    detachDelegate();
}

void TableFrame::onEnter()
{
    Layer::onEnter();
    // A new listener is made on every enter and onExit removes it, so entering again does not
    // handle a key twice.
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = CC_CALLBACK_2(TableFrame::onKeyReleased, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

void TableFrame::onExit()
{
    _eventDispatcher->removeEventListenersForTarget(this);
    Layer::onExit();
}

void TableFrame::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* /*event*/)
{
    if (keyCode != EventKeyboard::KeyCode::KEY_ESCAPE) {
        return;
    }
    // Escape backs out of what is open before it asks to leave, as cancel
    // would: a second Escape on the exit question means "no".
    if (Node* open = getOpenDialog()) {
        open->removeFromParent();
        return;
    }
    UIMainMenu* menu = getCornerMenu();
    if (menu && menu->isSettingsOpen()) {
        menu->closeSettings();
        return;
    }
    promptExit();
}

// Null both when no child has the tag and when the tagged child is of another type.
Node* TableFrame::getOpenDialog() const { return dynamic_cast<UIDialog*>(getChildByTag(UIDialog::kTag)); }

UIMainMenu* TableFrame::getCornerMenu() const
{
    for (Node* child : getChildren()) {
        if (auto* menu = dynamic_cast<UIMainMenu*>(child)) {
            return menu;
        }
    }
    return nullptr;
}

// --- The connection ---------------------------------------------------------------

void TableFrame::setNetDelegate(std::unique_ptr<INetDelegate> delegate)
{
    // Must come before the assignment, which destroys the old delegate. The new one reaches the
    // server only through connectTable.
    detachDelegate();
    _netDelegate = std::move(delegate);
}

void TableFrame::connectTable()
{
    if (!_netDelegate) {
        log("TableFrame: no delegate to connect with");
        return;
    }
    // Set before connecting, so that a failure reported during the call has a receiver.
    CCSocketServer::getInstance()->setDelegate(_netDelegate.get());
    // A connect that fails at once has already been reported to the delegate.
    connectGameServer();
}

void TableFrame::detachDelegate()
{
    if (!_netDelegate) {
        return;
    }
    if (CCSocketServer* server = CCSocketServer::getExistingInstance()) {
        server->clearDelegate(_netDelegate.get());
    }
}

// --- The heartbeat --------------------------------------------------------------------

void TableFrame::heartbeat(float /*dt*/) { sendHeartbeat(); }

void TableFrame::startHeartbeat() { schedule(CC_SCHEDULE_SELECTOR(TableFrame::heartbeat), heartbeatPeriod()); }

void TableFrame::restartHeartbeat()
{
    // Stopped first so the schedule starts afresh: the next beat follows the one sent here by a
    // full period.
    stopHeartbeat();
    sendHeartbeat();
    startHeartbeat();
}

void TableFrame::stopHeartbeat() { unschedule(CC_SCHEDULE_SELECTOR(TableFrame::heartbeat)); }

bool TableFrame::isHeartbeatRunning() const { return isScheduled(CC_SCHEDULE_SELECTOR(TableFrame::heartbeat)); }

// --- The waiting dots -------------------------------------------------------------------

void TableFrame::bindWaitingPanel(Node* root)
{
    // The panel and the dots may be null when the layout lacks them; the methods below test each
    // pointer before using it.
    _waitingPanel = LayoutLookup::child<ui::Layout>(root, "Panel_waiting");
    const char* const dots[3] = {"image_dot1", "image_dot2", "image_dot3"};
    for (int i = 0; i < 3; ++i) {
        _waitingDots[i] = LayoutLookup::child<Sprite>(_waitingPanel, dots[i]);
    }
}

void TableFrame::showWaiting()
{
    if (_waitingPanel) {
        _waitingPanel->setVisible(true);
    }
    for (Sprite* dot : _waitingDots) {
        if (dot) {
            dot->setVisible(false);
        }
    }
    _waitingTime = 0.0f;
    // Runs every frame. Calling showWaiting again while it runs starts the cycle over with all
    // dots hidden.
    schedule(CC_SCHEDULE_SELECTOR(TableFrame::updateWaiting));
}

void TableFrame::stopWaiting()
{
    if (_waitingPanel) {
        _waitingPanel->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(TableFrame::updateWaiting));
}

bool TableFrame::isWaiting() const { return isScheduled(CC_SCHEDULE_SELECTOR(TableFrame::updateWaiting)); }

void TableFrame::updateWaiting(float dt)
{
    _waitingTime += dt;
    for (int i = 0; i < 3; ++i) {
        // A dot stays visible from its own time until the end of the cycle; one long frame can
        // light several at once.
        if (_waitingDots[i] && _waitingTime > kDotTimes[i]) {
            _waitingDots[i]->setVisible(true);
        }
    }
    // The cycle restarts at 0, so time beyond its end is not carried over.
    if (_waitingTime > kDotCycle) {
        for (Sprite* dot : _waitingDots) {
            if (dot) {
                dot->setVisible(false);
            }
        }
        _waitingTime = 0.0f;
    }
}

// --- Leaving ------------------------------------------------------------------------------

UIMainMenu* TableFrame::addCornerMenu(int zOrder)
{
    UIMainMenu* menu = UIMainMenu::create();
    if (!menu) {
        log("TableFrame: the corner menu could not be made");
        return nullptr;
    }
    menu->setReturnAction([this] { promptExit(); });
    addChild(menu, zOrder);
    return menu;
}

void TableFrame::promptExit()
{
    // No second question once leaving has begun.
    if (_leaving) {
        return;
    }
    const char* key = isHandInProgress() ? "WantToExitGameInHand" : "WantToExitGame";
    UIDialog::show(TextTable::getInstance()->getString(key), this, callfuncN_selector(TableFrame::onLeaveConfirmed));
}

void TableFrame::showLeaveWarning(const std::string& text)
{
    UIWarning::create(text, this, callfuncN_selector(TableFrame::onLeaveConfirmed));
}

void TableFrame::onLeaveConfirmed(Node* /*box*/) { leaveToHall(); }

void TableFrame::leaveToHall()
{
    if (_leaving) {
        return;
    }
    // Set before onLeaving, so a call back into leaveToHall from there returns at once.
    _leaving = true;
    onLeaving();
    stopHeartbeat();
    // The requests need the connection, so they go out before the disconnect below.
    sendLeaveRequests();
    AudioManager::getInstance()->stopAll();
    // Closed on purpose: the delegate goes off the server first, so no
    // "Disconnect" box follows.
    detachDelegate();
    if (CCSocketServer* server = CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
    // When the scene cannot be replaced the table stays, so the flag falls and leaving can be
    // tried again. The delegate returns to the server only if no other has taken its place.
    if (!replaceWithLoadingScene(GAME_HALL)) {
        _leaving = false;
        CCSocketServer* server = CCSocketServer::getInstance();
        if (_netDelegate && !server->getDelegate()) {
            server->setDelegate(_netDelegate.get());
        }
    }
}
