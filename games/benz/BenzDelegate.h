#pragma once
// The car wheel's network side. The socket server hands it every frame and
// connection event; it writes the room's and the round's values into its
// BenzData and then calls the scene through IBenzSceneCallback. It also
// sends the one request of the round, the bet list. The enter-room request
// is the shared onConnected.
//
// The server is trusted for the rules, not for memory: a chip list of the
// wrong length and a result type no table knows are logged and handled.
#include "common/WheelGameProtocol.h"
#include "games/benz/BenzData.h"
#include "games/benz/IBenzSceneCallback.h"
#include "net/INetDelegate.h"

namespace Benz {

class BenzDelegate : public cocos2d::INetDelegate {
public:
    // The scene is not owned and may be null (nothing is called then). The
    // record is the delegate's own.
    explicit BenzDelegate(IBenzSceneCallback* scene = nullptr);
    ~BenzDelegate() override;

    BenzDelegate(const BenzDelegate&) = delete;
    BenzDelegate& operator=(const BenzDelegate&) = delete;

    void setCallback(IBenzSceneCallback* scene) { _scene = scene; }
    IBenzSceneCallback* getCallback() const { return _scene; }

    // The record the scene and the table read and bet through.
    BenzData* getData() { return &_data; }
    const BenzData* getData() const { return &_data; }

    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // with showMessageAndLeave.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // CMD_WHEEL_BETS with the totals of areas 1 to 8 ("%g", ","-joined).
    // Nothing is sent while not connected.
    void sendBets();
    // The field sendBets sends, from the record as it stands.
    std::string betList();

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onRoomSettings(cocos2d::CCMessage* m);
    void onResult(cocos2d::CCMessage* m);
    void leaveWith(const char* key);

    IBenzSceneCallback* _scene;
    BenzData _data;
};

} // namespace Benz
