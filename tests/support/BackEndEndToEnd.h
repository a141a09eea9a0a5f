#pragma once
// An end-to-end test against the local back end: a fresh program (no
// services, settings or saved file left from an earlier test), the back end
// started with the game's modules on free ports, the account logged in and
// the client's hosts pointed at it. Each game's test names its modules in
// configureBackEnd and drives the scenes with the helpers here: the login
// screen and the hall's rooms, or the session set as the hall would leave
// it; the exit question; the account's balances on the back end.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "server/BackEnd.h"
#include "support/EndToEnd.h"
#include "support/EngineTest.h"

class GameHallScene;
class HALLMainSceneLayer;
class LoadingScene;
class LoginScene;

namespace qeltest {

class BackEndEndToEndTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The game modules, their ports and the seed; the web port is free (0)
    // when this is called.
    virtual void configureBackEnd(qelserver::BackEndConfig& config) = 0;

    cocos2d::Scene* running() const { return cocos2d::Director::getInstance()->getRunningScene(); }
    // One frame, then a moment for the back end's threads.
    void tick();
    // Ticks until pred holds; false when `seconds` of wall time pass first
    // (waitSeconds when not given).
    bool waitFor(const std::function<bool()>& pred) { return waitFor(pred, waitSeconds); }
    bool waitFor(const std::function<bool()>& pred, double seconds);
    // Frames until pred holds, bounded by engine time rather than wall time:
    // for what the client's own animations decide.
    bool runUntil(const std::function<bool()>& pred, float gameSeconds);
    void checkpoint(const std::string& name) { checkpoints.push_back(name); }
    void click(cocos2d::Node* node);

    // The login screen, up and with the back end's notice closed.
    LoginScene* openLogin();
    // The account's name and password typed and sent: the hall once it is up
    // (null and a failure when it is not).
    GameHallScene* logIn(LoginScene* login);
    // The game's icon pressed in the hall: its layer once the rooms show.
    HALLMainSceneLayer* openRooms(GameHallScene* hall, int game);
    // The first room pressed: the loading scene for the game.
    LoadingScene* enterFirstRoom(HALLMainSceneLayer* layer, int game);
    // The session a table's scene reads when the hall chose the room.
    void enterRoom(int game, const std::string& roomId);
    // The way to another scene is recorded in hallRequests, not taken.
    void recordHallRequests();
    // For a test that starts at the table (called from its constructor):
    // SetUp enters the room and records the way out.
    void startAtTable(int game, const std::string& roomId)
    {
        _tableGame = game;
        _tableRoom = roomId;
    }
    // Escape and OK in the table's exit question.
    void leaveByEscape(cocos2d::Node* table);
    // After leaving: the loading scene for the hall, the socket idle, then
    // the hall itself.
    void expectLoadingTheHall();

    // The account's balances as the back end keeps them.
    int64_t cardCents();
    int64_t arcadeCents();
    // Cents as the tables show coins: two decimals.
    static std::string centsText(int64_t cents);

    // With QEL_SAVE_FRAMES naming a folder, the screen as it is now, saved
    // there under the name.
    void saveFrame(const std::string& fileName);

    double waitSeconds = 10.0;
    std::vector<std::string> savedPaths;
    std::unique_ptr<EndToEndApplication> app;
    std::unique_ptr<qelserver::BackEnd> backEnd;
    // The steps reached, to tell where a run stopped.
    std::vector<std::string> checkpoints;
    // The scenes asked for after recordHallRequests.
    std::vector<int> hallRequests;

private:
    bool _recordingScenes = false;
    int _tableGame = 0;
    std::string _tableRoom;
};

} // namespace qeltest
