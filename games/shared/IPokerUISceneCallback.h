#pragma once
// What a poker table's scene (hold'em, showhand) does for its delegate the
// same way in both games: the notice, the players going off- and online and
// the message box. Each game's scene interface derives from it and adds the
// calls of its own round. Every seat handed over is 0 to 4.
#include <string>

class IPokerUISceneCallback {
public:
    virtual ~IPokerUISceneCallback() = default;

    virtual void onPlayerOffline(int seat) = 0;                     // 119
    virtual void onPlayerOnline(int seat) = 0;                      // 120
    virtual void onNotice(const std::string& text, int passes) = 0; // 91
    // A server text (254, 255) or a connection event; with leave set the
    // box's OK leaves to the hall.
    virtual void showMessage(const std::string& text, bool leave) = 0;
};
