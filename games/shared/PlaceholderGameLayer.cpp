/*
 * Shows a plain table screen that follows one network connection. initPlaceholder builds the
 * labels and hands over the delegate, and onEnter then starts the connection, so initPlaceholder
 * must run first. From there the delegate's callbacks drive the layer: a gained or lost connection
 * sets _state, switches the heartbeat and rewrites the state label, while messages are only
 * counted.
 */
#include "games/shared/PlaceholderGameLayer.h"

#include "2d/Label.h"
#include "2d/Layer.h"
#include "base/Director.h"
#include "base/Log.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "net/INetDelegate.h"

USING_NS_CC;

namespace {
const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
}

// Turns the connection's callbacks into calls on the layer, which owns it.
class PlaceholderGameLayer::Delegate : public INetDelegate {
public:
    explicit Delegate(PlaceholderGameLayer* layer) : _layer(layer) {}
    // A null message is passed on as command -1 and still counts as received.
    void onMessage(CCMessage* message) override { _layer->onNetMessage(message ? message->command : -1); }
    void onConnected() override
    {
        INetDelegate::onConnected();
        _layer->onNetConnected();
    }
    // The three ways of losing the connection meet in onNetLost and differ only in the state
    // passed, which picks the text.
    void onConnectTimeout() override { _layer->onNetLost(ConnectionState::TIMED_OUT); }
    void onDisconnected() override { _layer->onNetLost(ConnectionState::DISCONNECTED); }
    void onConnectError(int error) override
    {
        (void)error;
        _layer->onNetLost(ConnectionState::FAILED);
    }

private:
    PlaceholderGameLayer* _layer;
};

PlaceholderGameLayer::PlaceholderGameLayer()
    : _gameType(GAME_NONE),
      _heartbeatPeriod(10.0f),
      _state(ConnectionState::IDLE),
      _receivedMessages(0),
      _titleLabel(nullptr),
      _stateLabel(nullptr)
{
}

PlaceholderGameLayer::~PlaceholderGameLayer() = default;

bool PlaceholderGameLayer::initPlaceholder(int gameType, const char* titleKey, float heartbeatPeriod)
{
    // A failed base init returns before any member is set, so the constructor's values stay.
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
    _titleLabel->setPosition(win.width / 2, win.height / 2 + 110);
    addChild(_titleLabel);

    PlatformInfo* session = PlatformInfo::getInstance();
    std::string room = texts->getString("placeholder_room") + " " + session->getRoomId();
    auto* roomLabel = Label::createWithTTF(room, kFont, 26);
    roomLabel->setTextColor(Color4B(200, 230, 210, 255));
    roomLabel->setPosition(win.width / 2, win.height / 2 + 30);
    addChild(roomLabel);

    // Starts empty because nothing is connecting yet; onEnter writes the first text.
    _stateLabel = Label::createWithTTF("", kFont, 30);
    _stateLabel->setPosition(win.width / 2, win.height / 2 - 30);
    addChild(_stateLabel);

    auto* hint = Label::createWithTTF(texts->getString("placeholder_hint"), kFont, 24);
    hint->setTextColor(Color4B(180, 200, 190, 255));
    hint->setPosition(win.width / 2, 80);
    addChild(hint);

    // The delegate keeps a bare pointer to this layer and its callbacks write to the state label,
    // so it is handed over once the label exists.
    ownDelegate(std::make_unique<Delegate>(this));
    return true;
}

void PlaceholderGameLayer::onEnter()
{
    TableFrame::onEnter();
    // State and text are set before connectTable, so a callback arriving during that call is not
    // overwritten by CONNECTING.
    _state = ConnectionState::CONNECTING;
    showState(TextTable::getInstance()->getString("placeholder_connecting"));
    connectTable();
}

void PlaceholderGameLayer::onNetConnected()
{
    _state = ConnectionState::CONNECTED;
    showState(TextTable::getInstance()->getString("placeholder_connected"));
    // The heartbeat waits for the connection instead of starting in onEnter; onNetLost stops it
    // again.
    startHeartbeat();
}

void PlaceholderGameLayer::onNetMessage(int command)
{
    (void)command;
    ++_receivedMessages;
}

void PlaceholderGameLayer::onNetLost(ConnectionState state)
{
    _state = state;
    stopHeartbeat();
    // DISCONNECTED takes the last branch, as would any state other than TIMED_OUT and FAILED.
    const char* key = state == ConnectionState::TIMED_OUT ? "Connect_Timeout"
                      : state == ConnectionState::FAILED  ? "Connect_Error"
                                                          : "Disconnect";
    showState(TextTable::getInstance()->getString(key));
}

void PlaceholderGameLayer::showState(const std::string& text)
{
    if (_stateLabel) {
        _stateLabel->setString(text);
    }
}
