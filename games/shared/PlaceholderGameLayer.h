#pragma once
// The stand-in scene of a game whose own scene is not built yet. It does what
// every game scene does with the connection, and nothing of the game: it
// stands on the table frame (the delegate, the heartbeat, Escape and the way
// out without a leave request), connects on entering to the chosen room,
// shows the game's name and the state of the connection, and sends the
// heartbeat at the game's period once connected.
#include <memory>
#include <string>

#include "games/shared/TableFrame.h"

namespace cocos2d {
class Label;
} // namespace cocos2d

class PlaceholderGameLayer : public TableFrame {
public:
    enum class ConnectionState { IDLE, CONNECTING, CONNECTED, TIMED_OUT, DISCONNECTED, FAILED };

    void onEnter() override;
    float heartbeatPeriod() const override { return _heartbeatPeriod; }

    int getGameType() const { return _gameType; }
    float getHeartbeatPeriod() const { return _heartbeatPeriod; }
    ConnectionState getConnectionState() const { return _state; }
    int getReceivedMessages() const { return _receivedMessages; }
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

    void showState(const std::string& text);

    int _gameType;
    float _heartbeatPeriod;
    ConnectionState _state;
    int _receivedMessages;
    cocos2d::Label* _titleLabel;
    cocos2d::Label* _stateLabel;
};
