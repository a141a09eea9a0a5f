#pragma once
// The fishing scene as its delegate drives it. FISHGameDelegate first updates
// its records (FISHPlayerInfo, FISHRoomInfo) and then makes at most one of
// these calls, on the main thread, inside the socket poll.
#include <cstdint>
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
    // The answer to a hit report (10), amounts in cents. totalCents > 0 is
    // a catch worth that much; 0 releases the fish for further hits.
    // amountACents is passed for completeness and not credited on its own.
    virtual void onHitResult(int fishId, int64_t amountACents, int64_t totalCents) = 0;
    // Cents the server takes back (15).
    virtual void onDeduct(int64_t cents) = 0;
};
