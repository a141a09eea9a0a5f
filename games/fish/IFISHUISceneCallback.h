#pragma once
// The fishing scene as its delegate drives it. FISHGameDelegate first updates
// its records (FISHPlayerInfo, FISHRoomInfo) and then makes at most one of
// these calls, on the main thread, inside the socket poll.
#include <string>

class IFISHUISceneCallback {
public:
    virtual ~IFISHUISceneCallback() = default;

    // The room record is filled (5): the scene starts its timers.
    virtual void onRoomReady() = 0;
    // A server text (254, 255) or a connection event; with leave the box's OK
    // leaves the game.
    virtual void showMessage(const std::string& text, bool leave) = 0;
    // The scrolling notice (91) and how many times it runs.
    virtual void onNotice(const std::string& text, int passes) = 0;
    // The answer to a hit report (10). total > 0 is a catch worth total
    // coins; total 0 releases the fish for further hits. amountA is passed
    // for completeness and not credited on its own.
    virtual void onHitResult(int fishId, float amountA, float total) = 0;
    // Coins the server takes back (15).
    virtual void onDeduct(float amount) = 0;
};
