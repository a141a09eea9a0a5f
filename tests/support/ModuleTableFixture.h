#pragma once
// A game's table in a running scene, played against the back end's module
// of its room (ModuleGameServer): the real rules, robots and turn clocks,
// on the time of the frames the test runs. Each game's fixture names its
// game, room and module; the test drives the table with mouse presses and
// releases through the window (support/Input.h) and reads the frames both
// ways from the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "server/GameModule.h"
#include "support/EngineTest.h"
#include "support/ModuleGameServer.h"

namespace qeltest {

class ModuleTableBase : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual int gameType() const = 0;
    virtual int roomId() const = 0;
    virtual std::unique_ptr<qelserver::GameModule> makeModule() const = 0;
    // The room's random (the deal, the robots' thinking times).
    virtual unsigned seed() const { return 1; }

    // Runs the table in a new scene until the server's answer to its enter
    // request has reached it.
    void runTable(cocos2d::Node* layer);
    // The text of the message box open on the node ("" when none is).
    static std::string openBoxText(cocos2d::Node* node);

    std::unique_ptr<ModuleGameServer> server;
    std::vector<std::string> savedPaths;
    std::vector<int> hallRequests;
};

template <class Scene>
class ModuleTableTest : public ModuleTableBase {
protected:
    void TearDown() override
    {
        table = nullptr;
        ModuleTableBase::TearDown();
    }

    void enterTable()
    {
        table = Scene::create();
        ASSERT_TRUE(table);
        runTable(table);
    }

    Scene* table = nullptr;
};

} // namespace qeltest
