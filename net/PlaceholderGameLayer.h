#pragma once
// The stand-in scene of a game whose own scene is not built yet. It does what
// every game scene does with the connection, and nothing of the game: on
// entering it makes a small delegate current on the socket server, connects
// to the chosen room, shows the game's name and the state of the connection,
// sends the heartbeat at the game's period once connected, and on Escape asks
// "WantToExitGame" before leaving for the hall (disconnect, stop the sounds,
// the loading scene of the hall).
//
// The hall stands above the games, so the way back goes through the loading
// scene factory the hall installs (common/SceneRoute.h).
#include <memory>
#include <string>

#include "event/EventKeyboard.h"
#include "net/GameLayerBase.h"

namespace cocos2d {
class EventListenerKeyboard;
class Label;
} // namespace cocos2d

class PlaceholderGameLayer : public GameLayerBase {
public:
    enum class ConnectionState { IDLE, CONNECTING, CONNECTED, TIMED_OUT, DISCONNECTED, FAILED };

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;

    // The exit confirmation ("WantToExitGame"); its OK leaves.
    void confirmExit();
    // Disconnects, stops every sound and replaces the scene with the loading
    // scene of the hall. Once only.
    void leaveToHall();

    int getGameType() const { return _gameType; }
    float getHeartbeatPeriod() const { return _heartbeatPeriod; }
    ConnectionState getConnectionState() const { return _state; }
    int getReceivedMessages() const { return _receivedMessages; }
    bool isLeaving() const { return _leaving; }
    cocos2d::Label* getTitleLabel() const { return _titleLabel; }
    cocos2d::Label* getStateLabel() const { return _stateLabel; }

    // The delegate's calls.
    void onNetConnected();
    void onNetMessage(int command);
    void onNetLost(ConnectionState state);

protected:
    PlaceholderGameLayer();
    ~PlaceholderGameLayer() override;

    // titleKey: the text-table key of the game's name.
    bool initPlaceholder(int gameType, const char* titleKey, float heartbeatPeriod);

private:
    class Delegate;

    void onExitConfirmed(cocos2d::Node* dialog);
    void showState(const std::string& text);

    int _gameType;
    float _heartbeatPeriod;
    ConnectionState _state;
    int _receivedMessages;
    bool _leaving;
    std::unique_ptr<Delegate> _delegate;
    cocos2d::Label* _titleLabel;
    cocos2d::Label* _stateLabel;
    cocos2d::EventListenerKeyboard* _keyboardListener;
};
