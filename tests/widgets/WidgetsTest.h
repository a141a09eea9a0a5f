#pragma once
// Shared by the common widgets' tests: the client's search paths over the
// build's resources, a running scene with a layer that records the calls a
// box makes on it, and click helpers.
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "cocostudio/CocoStudio.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

namespace widgetstest {

// The node a box calls back: records which member ran with which box.
class TargetLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(TargetLayer);

    void onOk(cocos2d::Node* box) { calls.push_back({"ok", box}); }
    void onOther(cocos2d::Node* box) { calls.push_back({"other", box}); }
    // Ends the situation as a real selector does: the box goes.
    void onOkAndClose(cocos2d::Node* box)
    {
        calls.push_back({"close", box});
        box->removeFromParent();
    }

    struct Call {
        std::string name;
        cocos2d::Node* box;
    };
    std::vector<Call> calls;
};

class WidgetsTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        auto* files = cocos2d::FileUtils::getInstance();
        savedSearchPaths = files->getSearchPaths();
        files->setSearchPaths(AppDelegate::searchPaths());
        cocos2d::LayoutLookup::resetReportedMisses();
        scene = cocos2d::Scene::create();
        layer = TargetLayer::create();
        scene->addChild(layer);
        cocos2d::Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }

    void TearDown() override
    {
        qeltest::EngineTest::TearDown();
        cocos2d::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }

    // The centre of a node in design points.
    static cocos2d::Vec2 centreOf(cocos2d::Node* node)
    {
        const cocos2d::Size s = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
    }

    static void clickOn(cocos2d::Node* node)
    {
        qeltest::click(centreOf(node));
        qeltest::runFrames(1);
    }

    std::vector<std::string> savedSearchPaths;
    cocos2d::Scene* scene = nullptr;
    TargetLayer* layer = nullptr;
};

} // namespace widgetstest
