#pragma once
// What a poker table's scene (hold'em, showhand) is told by its delegate in
// both games: the room, the table, the hand's start, the turn, the actions,
// the showdown, the win and the result, the notice, the players going off-
// and online and the message box. Each game's scene interface derives from
// it and adds the calls of its own deal. The delegate first updates its
// records and then makes the call, on the main thread, inside the socket
// poll. Every seat handed over is 0 to 4.
#include <string>
#include <vector>

class IPokerUISceneCallback {
public:
    virtual ~IPokerUISceneCallback() = default;

    virtual void onRoomInfo() = 0;     // the enter-room reply (1), after the reset
    virtual void onTableInfo() = 0;    // the table (10); one heartbeat already sent
    virtual void onHandStart() = 0;    // 12
    virtual void refreshPot() = 0;     // the pot text from room.pot; the delegate never calls it
    virtual void onTurn() = 0;         // 16
    virtual void onPlayerAction() = 0; // 17
    // The game's result list: the own row first, the others by win, largest
    // first; the three lists have the same length.
    virtual void onResult(std::vector<int> seats, std::vector<int> userIds, std::vector<float> wins) = 0;
    virtual void onContinue() = 0;            // the scene's continue buttons
    virtual void onShowdown() = 0;            // 22
    virtual void onPlayerWin(int seat) = 0;   // 24
    virtual void onGoldChanged(int seat) = 0; // 19

    virtual void onPlayerOffline(int seat) = 0;                     // 119
    virtual void onPlayerOnline(int seat) = 0;                      // 120
    virtual void onNotice(const std::string& text, int passes) = 0; // 91
    // A server text (254, 255) or a connection event; with leave set the
    // box's OK leaves to the hall.
    virtual void showMessage(const std::string& text, bool leave) = 0;
};
