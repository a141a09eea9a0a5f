#pragma once
// Birds and beasts' network side. The socket server hands it every frame and
// connection event; it writes the room's and the round's values into its
// AnimalData and then calls the scene through IAnimalSceneCallback. It also
// sends the one request of the round, the bet list. The enter-room request
// is the shared onConnected.
//
// The server is trusted for the rules, not for memory: a chip list of the
// wrong length and a result type no table knows are logged and handled.
#include "common/WheelGameProtocol.h"
#include "games/animal/AnimalData.h"
#include "games/animal/IAnimalSceneCallback.h"
#include "net/INetDelegate.h"

namespace Animal {

class AnimalDelegate : public cocos2d::INetDelegate {
public:
    // The scene is not owned and may be null (nothing is called then). The
    // record is the delegate's own.
    explicit AnimalDelegate(IAnimalSceneCallback* scene = nullptr);
    ~AnimalDelegate() override;

    AnimalDelegate(const AnimalDelegate&) = delete;
    AnimalDelegate& operator=(const AnimalDelegate&) = delete;

    void setCallback(IAnimalSceneCallback* scene) { _scene = scene; }
    IAnimalSceneCallback* getCallback() const { return _scene; }

    // The record the scene and the table read and bet through.
    AnimalData* getData() { return &_data; }
    const AnimalData* getData() const { return &_data; }

    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // with showMessageAndLeave.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // CMD_WHEEL_BETS with the totals of areas 1 to 11 ("%g", ","-joined).
    // Nothing is sent while not connected.
    void sendBets();
    // The field sendBets sends, from the record as it stands.
    std::string betList();

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onRoomSettings(cocos2d::CCMessage* m);
    void onResult(cocos2d::CCMessage* m);
    void leaveWith(const char* key);

    IAnimalSceneCallback* _scene;
    AnimalData _data;
};

} // namespace Animal
