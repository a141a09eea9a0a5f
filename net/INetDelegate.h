#pragma once
// The game connection's callbacks, implemented by each game's delegate.
#include "net/CCMessage.h"

namespace cocos2d {

class INetDelegate {
public:
    // Clears this delegate from the socket server if it is still the current
    // one, so that a destroyed delegate is never called.
    virtual ~INetDelegate();

    // Once per received frame, in arrival order; the message lives only
    // during the call.
    virtual void onMessage(CCMessage* message) = 0;
    // The connect completed. Every game enters its room here the same way:
    // CMD_ENTER_ROOM with the session's room id, account and session key.
    virtual void onConnected();
    // The connect did not complete within the time-out.
    virtual void onConnectTimeout() = 0;
    // The peer closed the connection, a read failed, or disconnect was called.
    virtual void onDisconnected() = 0;
    // The connect failed at once; error is SOCKET_CONNECT_ERROR.
    virtual void onConnectError(int error) = 0;
};

} // namespace cocos2d
