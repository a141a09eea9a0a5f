#pragma once
// The fishing game's network side. The game is simulated on the client; the
// server hears only of the player's own hits (sendHitReport) and answers with
// the value of each catch. The delegate turns the server's frames into its
// two records and one call on the scene (IFISHUISceneCallback). The
// enter-room request is the shared onConnected.
//
// Amounts are read into whole cents. The server is trusted for the values,
// not for soundness: a unit price that is not above zero, a maximum level
// below 1, a negative fire interval and an amount past anything the back end
// books are logged and the previous values kept (an answer's amounts count
// as 0), since the scene divides by the price and counts levels from 1.
#include <memory>
#include <string>

#include "games/fish/FISHPlayerInfo.h"
#include "games/fish/FISHRoomInfo.h"
#include "games/fish/IFISHUISceneCallback.h"
#include "net/INetDelegate.h"
#include "protocol/FishProtocol.h"

class FISHGameDelegate : public cocos2d::INetDelegate {
public:
    // The callback is not owned; it may be null (nothing is called then).
    explicit FISHGameDelegate(IFISHUISceneCallback* callback = nullptr);
    ~FISHGameDelegate() override;

    FISHGameDelegate(const FISHGameDelegate&) = delete;
    FISHGameDelegate& operator=(const FISHGameDelegate&) = delete;

    void setCallback(IFISHUISceneCallback* callback) { _callback = callback; }
    IFISHUISceneCallback* getCallback() const { return _callback; }

    // --- The connection (onConnected is the shared one: enter the room) ----
    void onMessage(cocos2d::CCMessage* message) override;
    // Each shows its text ("Connect_Timeout", "Disconnect", "Connect_Error")
    // in a box whose OK leaves the game.
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // Command 10 with the fish id, the kind, the level and the unit price, in
    // that order (the id first, unlike the arguments). The answer arrives
    // later as a received 10.
    static void sendHitReport(int fishKind, int fishId, int level, double unitPrice);

    // The records; the scene moves coins and win through them.
    FISHPlayerInfo* getPlayerInfo() { return _player.get(); }
    FISHRoomInfo* getRoomInfo() { return _room.get(); }
    const FISHPlayerInfo* getPlayerInfo() const { return _player.get(); }
    const FISHRoomInfo* getRoomInfo() const { return _room.get(); }

private:
    void onPlayerInfoMessage(cocos2d::CCMessage* m);
    void onRoomInfoMessage(cocos2d::CCMessage* m);
    void onHitMessage(cocos2d::CCMessage* m);
    void onDeductMessage(cocos2d::CCMessage* m);
    void onNoticeMessage(cocos2d::CCMessage* m);
    void showMessage(const std::string& text, bool leave);

    IFISHUISceneCallback* _callback;
    std::unique_ptr<FISHPlayerInfo> _player;
    std::unique_ptr<FISHRoomInfo> _room;
};
