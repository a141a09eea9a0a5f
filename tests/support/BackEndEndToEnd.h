#pragma once
// An end-to-end test against the local back end: a fresh program (no
// services, settings or saved file left from an earlier test), the back end
// started with the game's modules on free ports, the account logged in and
// the client's hosts pointed at it. Each game's test names its modules in
// configureBackEnd and drives the scenes with the helpers here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "server/BackEnd.h"
#include "support/EndToEnd.h"
#include "support/EngineTest.h"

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
    // Ticks until pred holds; false when `seconds` of wall time pass first.
    bool waitFor(const std::function<bool()>& pred, double seconds = 10.0);
    void checkpoint(const std::string& name) { checkpoints.push_back(name); }
    void click(cocos2d::Node* node);

    std::vector<std::string> savedPaths;
    std::unique_ptr<EndToEndApplication> app;
    std::unique_ptr<qelserver::BackEnd> backEnd;
    // The steps reached, to tell where a run stopped.
    std::vector<std::string> checkpoints;
};

} // namespace qeltest
