#pragma once
// A banker betting game's scene (baccarat, hundred-player niuniu) as its
// delegate drives it. Both games make the same calls after the same
// messages, so each game's own callback interface derives from this one and
// adds nothing: its operations keep this slot order. The delegate first
// updates its records and then makes one of these calls, on the main
// thread, inside the socket poll.
#include <string>

class IBankerUISceneCallback {
public:
    virtual ~IBankerUISceneCallback() = default;

    // An error reply, a server text (254, 255) or a connection event; with
    // leaveAfter the box's OK leaves the game.
    virtual void showMessage(const std::string& text, bool leaveAfter) = 0;
    virtual void onPlayerInfo() = 0; // the enter-room reply (1)
    virtual void onGameState() = 0;  // the full state (5); one heartbeat already sent
    virtual void onFree() = 0;       // 12
    virtual void onBetStart() = 0;   // 15
    // An accepted bet of mine (14): the game's area and the index 0-5 of the
    // chip whose value equals the amount.
    virtual void onBetPlaced(int area, int chipIndex) = 0;
    virtual void onBetUpdate() = 0;   // 16
    virtual void onBetting2() = 0;    // 17
    virtual void onResult() = 0;      // 20
    virtual void onApplyBanker() = 0; // an accepted banker application of mine (24)
    // The banker queue (29): flag 1, the applicants' gold; any other, their texts.
    virtual void onBankerList(int flag) = 0;
    virtual void onRoadHistory() = 0;   // 92
    virtual void onPlayerList() = 0;    // 93, the list replaced
    virtual void onPlayerListAdd() = 0; // 94, entries appended
};
