#pragma once
// The birds-and-beasts scene and the frame of its round. On entering it makes
// its own AnimalDelegate current on the socket server, connects to the chosen
// room and builds the table (game layer, mask, result panel, corner menu on
// top), standing on the wheel tables' frame for the delegate's ownership,
// the heartbeat, Escape, the message boxes and the leave path with 102. From then on the delegate's
// callbacks drive it: the enter-room reply
// starts the heartbeat and fills the info panel, the room settings the chips,
// limits and history, and a result runs the ring; when the ring's result
// animation has run, the result panel shows for the room's delay and the
// table is made ready for the next round. Escape or the corner menu's return
// asks "WantToExitGame"; leaving sends 102 and goes back to the hall.
//
// A result that arrives while a round is still on the table is logged and
// ignored: the light would otherwise stop off its target and the round
// sequence would run twice.
#include <string>

#include "cocos2d.h"
#include "games/animal/IAnimalSceneCallback.h"
#include "games/shared/WheelTableFrame.h"
#include "protocol/GameList.h"

namespace Animal {

class AnimalDelegate;
class AnimalGameLayer;
class AnimalMaskLayer;
class AnimalResultLayer;

class AnimalGameScene : public WheelTableFrame, public IAnimalSceneCallback {
public:
    static AnimalGameScene* create();
    ~AnimalGameScene() override;

    bool init() override;
    void onEnter() override;

    void createLayers();

    float heartbeatPeriod() const override { return gameHeartbeatPeriod(GAME_ANIMAL); }

    // --- IAnimalSceneCallback -------------------------------------------------
    void onEnterRoom() override;
    void onRoomSettings() override;
    void onRoundResult() override;
    void showMessage(const std::string& text) override;
    void showMessageAndLeave(const std::string& text) override;

    // --- The round, called by the game layer and the result panel -----------
    void showRoundResult();
    void finishRound();

    // --- For the tests -----------------------------------------------------------
    AnimalDelegate* getDelegate() const { return _delegate; }
    AnimalGameLayer* getGameLayer() const { return _gameLayer; }
    AnimalResultLayer* getResultLayer() const { return _resultLayer; }
    AnimalMaskLayer* getMaskLayer() const { return _maskLayer; }
    bool isRoundOnTable() const { return _roundOnTable; }

protected:
    AnimalGameScene();

private:
    AnimalGameLayer* _gameLayer;
    AnimalResultLayer* _resultLayer;
    AnimalMaskLayer* _maskLayer;
    // Owned by the frame.
    AnimalDelegate* _delegate;
    // From an accepted result to the end of its round.
    bool _roundOnTable;
    // The result panel is up (between showRoundResult and finishRound).
    bool _resultShown;
    // The round's values as the result message gave them.
    int _roundType;
    double _roundWin;
    double _roundScore;
};

} // namespace Animal
