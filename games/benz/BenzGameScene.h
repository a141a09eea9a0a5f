#pragma once
// The car wheel's screen and the frame of its round, on the wheel tables'
// frame (which owns the delegate, keeps the heartbeat, opens the message
// boxes and leaves for the hall with 102). It builds the table and the
// result panel and follows the server: the enter-room reply fills the info
// panel and starts the heartbeat, the room settings fill the chips, the
// history and the car's place, and a result runs the car, waits the run's
// planned duration, shows the result panel and, after the result delay,
// opens the next round. Escape and the corner menu's return ask before
// leaving.
//
// A result that arrives while the car runs or a result is shown is logged
// and ignored: the round on the screen finishes first.
#include <string>

#include "cocos2d.h"
#include "games/benz/IBenzSceneCallback.h"
#include "games/shared/WheelTableFrame.h"

namespace Benz {

class BenzDelegate;
class BenzGameLayer;
class BenzResultLayer;

class BenzGameScene : public WheelTableFrame, public IBenzSceneCallback {
public:
    static constexpr const char* kMusic = "Sound/benz/Benz_wait.mp3";
    static constexpr const char* kWinSound = "Sound/benz/Benz_Win.mp3";
    static constexpr const char* kLoseSound = "Sound/benz/Benz_Lose.mp3";
    static constexpr float kResumeDelay = 2.0f;
    // A result delay from the server above this is cut to it, so a hostile
    // value cannot keep the table closed.
    static constexpr float kMaxResultDelay = 60.0f;

    enum class RoundState { BETTING, RUNNING, RESULT };

    static BenzGameScene* create();
    bool init() override;
    void onEnter() override;
    float heartbeatPeriod() const override;

    // --- IBenzSceneCallback -----------------------------------------------------------
    void onEnterRoom() override;
    void onRoomSettings() override;
    void onRoundResult() override;
    void showMessage(const std::string& text) override;
    void showMessageAndLeave(const std::string& text) override;

    // --- The round after the car --------------------------------------------------------
    void showRoundResult(cocos2d::Node* node);
    void finishRound();
    void resumeAfterResult();
    // The result panel's close button: the round ends now, once.
    void closeResultEarly();

    BenzDelegate* getDelegate() const { return _delegate; }
    BenzGameLayer* getGameLayer() const { return _gameLayer; }
    BenzResultLayer* getResultLayer() const { return _resultLayer; }
    RoundState getRoundState() const { return _state; }
    // The planned duration of the present (or last) run.
    float getPlannedDuration() const { return _plannedDuration; }

protected:
    BenzGameScene();
    ~BenzGameScene() override;
    void createLayers();
    void showRoomInfo();

private:
    BenzGameLayer* _gameLayer;
    BenzResultLayer* _resultLayer;
    // Owned by the frame.
    BenzDelegate* _delegate;
    RoundState _state;
    bool _resumed;
    float _plannedDuration;
    // The result the car runs to and its win, as the result message gave them.
    int _roundType;
    float _roundWin;
};

} // namespace Benz
