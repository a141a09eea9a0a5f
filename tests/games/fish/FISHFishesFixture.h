#pragma once
// A running physics scene at the fishing game's design size with the fish
// sheets loaded and the random engine seeded: the sea's tests drive it frame
// by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocos2d.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "rules/FISHKindTable.h"
#include "support/EngineTest.h"

namespace fishtest {

class SeaTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
        cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
        setDesignSize(800.0f, 450.0f);
        cocos2d::RandomHelper::seed(20261212);
        FISHFishes::loadSheets();
        scene = cocos2d::Scene::createWithPhysics();
        world = scene->getPhysicsWorld();
        world->setGravity(cocos2d::Vec2::ZERO);
        cocos2d::Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }

    void TearDown() override
    {
        setDesignSize(1136.0f, 640.0f);
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }

    static void setDesignSize(float w, float h)
    {
        cocos2d::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            w, h, cocos2d::ResolutionPolicy::SHOW_ALL);
    }

    FISHFishesLayer* addFishesLayer()
    {
        FISHFishesLayer* layer = FISHFishesLayer::create();
        scene->addChild(layer);
        return layer;
    }

    // Bodies of the world whose node carries the fish tag.
    int fishBodies() const
    {
        int n = 0;
        for (cocos2d::PhysicsBody* body : world->getAllBodies()) {
            n += body->getNode() && body->getNode()->getTag() == FISH_TAG_FISH ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> savedPaths;
    cocos2d::Scene* scene = nullptr;
    cocos2d::PhysicsWorld* world = nullptr;
};

} // namespace fishtest
