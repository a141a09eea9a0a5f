#pragma once
// The frame every table scene stands on: what a game screen does the same way
// in every game, from the loading scene until the player is back in the hall.
//
//  - It owns the game's network delegate. The delegate is cleared from the
//    socket server in one place, when the table goes (or leaves) and the
//    delegate is still the server's.
//  - The heartbeat (command 250) at the period the game declares. Once a
//    game has started it, it runs until the table leaves: a player who sits
//    on a result box or watches after giving up stays connected (the back
//    end drops sessions that are silent for a minute). Restarting it counts
//    the period from a table message.
//  - The waiting dots of the layout's "Panel_waiting" ("image_dot1" to
//    "image_dot3"): one lights after another within each second, then all go.
//  - Escape and the corner menu's return button ask "WantToExitGame" (during
//    a hand "WantToExitGameInHand": the hand is finished for the player); its OK,
//    and the OK of a warning that leaves, take the leave path: the game's
//    leave requests in the game's order, the sounds stopped, the connection
//    closed without a "Disconnect" box, the hall's loading scene. Once.
//    Escape closes what is open first: the exit question, then the corner
//    menu's sound switches; only with neither open does it ask to leave.
//
// How a game scene uses it:
//
//   class XXGameScene : public TableFrame, public IXXUISceneCallback {
//       float heartbeatPeriod() const override { return gameHeartbeatPeriod(GAME_XX); }
//       void sendLeaveRequests() override { sendLeaveTable(); sendLeaveRoom(); }
//   };
//   // init or onEnter:
//   _delegate = ownDelegate(std::make_unique<XXGameDelegate>(this));
//   bindWaitingPanel(root);          // when the layout has the waiting dots
//   addCornerMenu(Z_MENU);           // when the table has the corner menu
//   connectTable();                  // current on the socket server, connect
//   // the delegate's callbacks: startHeartbeat(), showWaiting(),
//   // stopWaiting(), showLeaveWarning(text) for a box whose OK leaves.
//
// A game that overrides onEnter, onExit or onKeyReleased calls the frame's.
// The frame removes every listener of the table itself when it leaves the
// stage, so a game adds its touch or mouse listeners again in onEnter.
#include <memory>
#include <string>

#include "2d/Layer.h"
#include "event/EventKeyboard.h"

namespace cocos2d {
class INetDelegate;
class Sprite;
namespace ui {
class Layout;
}
} // namespace cocos2d

class UIMainMenu;

class TableFrame : public cocos2d::Layer {
public:
    // The waiting dots: dot i lights once this much of the cycle has passed.
    static constexpr float kDotTimes[3] = {0.25f, 0.5f, 0.75f};
    static constexpr float kDotCycle = 1.0f;

    void onEnter() override;
    void onExit() override;
    // Escape closes the exit question or the sound switches, else asks to leave.
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;

    // --- The connection -------------------------------------------------------------
    cocos2d::INetDelegate* getNetDelegate() const { return _netDelegate.get(); }

    // --- The heartbeat ------------------------------------------------------------------
    // Seconds between two heartbeats of this game.
    virtual float heartbeatPeriod() const = 0;
    // Sends CMD_HEARTBEAT; dt is not used.
    void heartbeat(float dt);
    // Every heartbeatPeriod() seconds from now (a running one keeps going at
    // that period).
    void startHeartbeat();
    // One heartbeat now, then every period from now.
    void restartHeartbeat();
    void stopHeartbeat();
    bool isHeartbeatRunning() const;

    // --- The waiting dots -------------------------------------------------------------
    // The panel shown, its dots hidden, the cycle started.
    void showWaiting();
    // The panel hidden, the cycle stopped.
    void stopWaiting();
    bool isWaiting() const;
    cocos2d::ui::Layout* getWaitingPanel() const { return _waitingPanel; }
    cocos2d::Sprite* getWaitingDot(int i) const { return (i >= 0 && i < 3) ? _waitingDots[i] : nullptr; }

    // --- Leaving -------------------------------------------------------------------------
    // The confirm box "WantToExitGame" ("WantToExitGameInHand" while
    // isHandInProgress()); its OK leaves. Nothing while leaving.
    void promptExit();
    // The open exit question (or any confirm box of the table); null when none.
    cocos2d::Node* getOpenDialog() const;
    // The corner menu whose sound switches Escape closes: by default the one
    // among the table's children; null when the table has none.
    virtual UIMainMenu* getCornerMenu() const;
    // A warning box whose OK leaves.
    void showLeaveWarning(const std::string& text);
    // The leave path (see above). Once; when the hall cannot be loaded the
    // table stays, reachable again, on its closed connection.
    void leaveToHall();
    bool isLeaving() const { return _leaving; }

protected:
    TableFrame();
    ~TableFrame() override;

    // Takes the game's delegate and hands back the game's own view of it.
    template <class GameDelegate>
    GameDelegate* ownDelegate(std::unique_ptr<GameDelegate> delegate)
    {
        GameDelegate* raw = delegate.get();
        setNetDelegate(std::move(delegate));
        return raw;
    }
    // Replaces the owned delegate (a previous one is cleared and deleted).
    void setNetDelegate(std::unique_ptr<cocos2d::INetDelegate> delegate);
    // Makes the delegate the socket server's and connects to the session's
    // game server.
    void connectTable();

    // Finds "Panel_waiting" under root and its three dots; missing ones are
    // logged by the lookup and skipped.
    void bindWaitingPanel(cocos2d::Node* root);
    // The corner menu, its return button asking to leave; null when it
    // cannot be made.
    UIMainMenu* addCornerMenu(int zOrder);

    // What differs between games on the way out.
    // The game's leave requests, in the game's order; none by default.
    virtual void sendLeaveRequests() {}
    // Called first on the leave path, before the requests; for what the
    // game changed outside the table (the system cursor).
    virtual void onLeaving() {}
    // Whether the own seat takes part in a hand that has not been settled:
    // leaving then lets the back end finish the hand, and the exit question
    // says so.
    virtual bool isHandInProgress() const { return false; }

    // The selector of a box whose OK leaves.
    void onLeaveConfirmed(cocos2d::Node* box);

private:
    void updateWaiting(float dt);
    // Off the socket server when still its delegate: the one place.
    void detachDelegate();

    std::unique_ptr<cocos2d::INetDelegate> _netDelegate;
    cocos2d::ui::Layout* _waitingPanel;
    cocos2d::Sprite* _waitingDots[3];
    float _waitingTime;
    bool _leaving;
};
