#pragma once
// A wheel game's scene (birds and beasts, car wheel) as its delegate drives
// it. The delegate first updates its record and then makes at most one of
// these calls, on the main thread, inside the socket poll. Nothing but a text
// is passed: the scene reads everything else from the record. Each game's
// own callback interface derives from this one and adds nothing.
#include <string>

class IWheelSceneCallback {
public:
    virtual ~IWheelSceneCallback() = default;

    // The enter-room reply (1): gold, player id, room name, commission rate.
    virtual void onEnterRoom() = 0;
    // The room settings (5): chips, limits, history length, result delay.
    virtual void onRoomSettings() = 0;
    // A drawn result (10 with a non-zero flag): result type, round bet, round
    // win, total score and the new gold are in the record.
    virtual void onRoundResult() = 0;
    // Never called; nothing by default.
    virtual void onUnusedCallback(int /*first*/, int /*second*/) {}
    // A server text (254) in a box that closes itself.
    virtual void showMessage(const std::string& text) = 0;
    // A server text (255) or a connection failure, in a box whose OK leaves the game.
    virtual void showMessageAndLeave(const std::string& text) = 0;
    // Never called; nothing by default.
    virtual void onSpareCallback() {}
};
