/*
 * Shows a title, the room and a status line while it drives a game connection. initPlaceholder
 * builds the labels and the delegate and must succeed before onEnter, which makes that delegate
 * current and connects. The socket's callbacks then come back through the delegate to the onNet
 * methods, which update the state and the status text and start or stop the heartbeat. Escape
 * leads through a dialog to leaveToHall, which the _leaving flag lets run only once.
 */
#include "net/PlaceholderGameLayer.h"

#include "2d/Label.h"
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/AudioManager.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "common/UIDialog.h"
#include "event/EventDispatcher.h"
#include "event/EventListenerKeyboard.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "net/INetDelegate.h"

USING_NS_CC;

namespace {
const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
}

// Turns the connection's callbacks into calls on the layer. It belongs to
// the layer; its base's destructor clears it from the socket server.
class PlaceholderGameLayer::Delegate : public INetDelegate {
public:
    explicit Delegate(PlaceholderGameLayer* layer) : _layer(layer) {}
    // A null message is passed on as command -1 and still counts as received.
    void onMessage(CCMessage* message) override { _layer->onNetMessage(message ? message->command : -1); }
    void onConnected() override
    {
        // The base sends the enter-room request, so it goes out before the heartbeat is started.
        INetDelegate::onConnected();
        _layer->onNetConnected();
    }
    void onConnectTimeout() override { _layer->onNetLost(ConnectionState::TIMED_OUT); }
    void onDisconnected() override { _layer->onNetLost(ConnectionState::DISCONNECTED); }
    void onConnectError(int error) override
    {
        (void)error;
        _layer->onNetLost(ConnectionState::FAILED);
    }

private:
    // Not owned: the layer owns this delegate through a unique_ptr.
    PlaceholderGameLayer* _layer;
};

// The game type and the period of 10 seconds hold only until initPlaceholder sets the real ones.
PlaceholderGameLayer::PlaceholderGameLayer()
    : _gameType(GAME_NONE),
      _heartbeatPeriod(10.0f),
      _state(ConnectionState::IDLE),
      _receivedMessages(0),
      _leaving(false),
      _titleLabel(nullptr),
      _stateLabel(nullptr),
      _keyboardListener(nullptr)
{
}

// Defaulted here, where Delegate is a complete type, as the unique_ptr needs to delete it.
PlaceholderGameLayer::~PlaceholderGameLayer() = default;

bool PlaceholderGameLayer::initPlaceholder(int gameType, const char* titleKey, float heartbeatPeriod)
{
    if (!Layer::init()) {
        return false;
    }
    _gameType = gameType;
    _heartbeatPeriod = heartbeatPeriod;
    TextTable* texts = TextTable::getInstance();
    Size win = Director::getInstance()->getWinSize();

    addChild(LayerColor::create(Color4B(16, 52, 40, 255)));

    _titleLabel = Label::createWithTTF(texts->getString(titleKey), kFont, 64);
    _titleLabel->setTextColor(Color4B(255, 224, 130, 255));
    _titleLabel->enableShadow(Color4B(0, 0, 0, 160), Size(3, -3));
    // Positions are offsets from the middle: in a window 720 high the title is at 470, the room at
    // 390 and the state at 330.
    _titleLabel->setPosition(win.width / 2, win.height / 2 + 110);
    addChild(_titleLabel);

    PlatformInfo* session = PlatformInfo::getInstance();
    std::string room = texts->getString("placeholder_room") + " " + session->getRoomId();
    auto* roomLabel = Label::createWithTTF(room, kFont, 26);
    roomLabel->setTextColor(Color4B(200, 230, 210, 255));
    roomLabel->setPosition(win.width / 2, win.height / 2 + 30);
    addChild(roomLabel);

    _stateLabel = Label::createWithTTF("", kFont, 30);
    _stateLabel->setPosition(win.width / 2, win.height / 2 - 30);
    addChild(_stateLabel);

    auto* hint = Label::createWithTTF(texts->getString("placeholder_hint"), kFont, 24);
    hint->setTextColor(Color4B(180, 200, 190, 255));
    hint->setPosition(win.width / 2, 80);
    addChild(hint);

    // Needs this layer only as a pointer; it receives nothing until onEnter hands it to the socket
    // server.
    _delegate.reset(new Delegate(this));
    return true;
}

void PlaceholderGameLayer::onEnter()
{
    Layer::onEnter();
    _keyboardListener = EventListenerKeyboard::create();
    _keyboardListener->onKeyReleased = CC_CALLBACK_2(PlaceholderGameLayer::onKeyReleased, this);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener, this);

    CCSocketServer::getInstance()->setDelegate(_delegate.get());
    // Set before the connect: a failure reported during connectGameServer sets FAILED, which a
    // later assignment would overwrite with CONNECTING.
    _state = ConnectionState::CONNECTING;
    showState(TextTable::getInstance()->getString("placeholder_connecting"));
    // A connect that fails at once has already been reported to the delegate.
    connectGameServer();
}

void PlaceholderGameLayer::onExit()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
    // The pointer is not an owning one, so it is cleared once the listener is removed.
    _keyboardListener = nullptr;
    stopHeartbeat();
    Layer::onExit();
}

void PlaceholderGameLayer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)event;
    if (keyCode == EventKeyboard::KeyCode::KEY_ESCAPE) {
        confirmExit();
    }
}

void PlaceholderGameLayer::confirmExit()
{
    // No further dialog opens once leaving has begun.
    if (_leaving) {
        return;
    }
    UIDialog::show(TextTable::getInstance()->getString("WantToExitGame"), this,
                   callfuncN_selector(PlaceholderGameLayer::onExitConfirmed));
}

void PlaceholderGameLayer::onExitConfirmed(Node* dialog)
{
    (void)dialog;
    leaveToHall();
}

void PlaceholderGameLayer::leaveToHall()
{
    if (_leaving) {
        return;
    }
    // Set before disconnecting, so a second call, even one made from a callback on the way,
    // returns at once.
    _leaving = true;
    stopHeartbeat();
    // The existing instance is asked for, as leaving needs no server when none was made.
    if (CCSocketServer* server = CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
    AudioManager::getInstance()->stopAll();
    replaceWithLoadingScene(GAME_HALL);
}

void PlaceholderGameLayer::onNetConnected()
{
    _state = ConnectionState::CONNECTED;
    showState(TextTable::getInstance()->getString("placeholder_connected"));
    startHeartbeat(_heartbeatPeriod);
}

void PlaceholderGameLayer::onNetMessage(int command)
{
    (void)command;
    // Counts messages whatever their command; the content is not read.
    ++_receivedMessages;
}

void PlaceholderGameLayer::onNetLost(ConnectionState state)
{
    _state = state;
    // Stops the timer started in onNetConnected; a later successful connect starts it again.
    stopHeartbeat();
    // TIMED_OUT and FAILED have their own texts; any other state, in practice DISCONNECTED, takes
    // "Disconnect".
    const char* key = state == ConnectionState::TIMED_OUT ? "Connect_Timeout"
                      : state == ConnectionState::FAILED  ? "Connect_Error"
                                                          : "Disconnect";
    showState(TextTable::getInstance()->getString(key));
}

void PlaceholderGameLayer::showState(const std::string& text)
{
    // The label is null until initPlaceholder has made it.
    if (_stateLabel) {
        _stateLabel->setString(text);
    }
}
