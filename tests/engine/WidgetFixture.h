#pragma once
// Shared by the widget tests: a running scene, a scratch folder of small PNG
// images on the search path, and a recorder of widget events.
#include <string>
#include <vector>

#include "ResourceTestUtil.h"
#include "support/EngineTest.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"

namespace widgettest {

class WidgetTest : public qeltest::EngineTest {
protected:
    void SetUp() override
    {
        qeltest::EngineTest::SetUp();
        auto* fu = cocos2d::FileUtils::getInstance();
        savedSearchPaths = fu->getSearchPaths();
        fu->addSearchPath(tmp.path(), true);
        restest::writePng(tmp / "w_normal.png", 120, 40, cocos2d::Color4B(40, 90, 200, 255));
        restest::writePng(tmp / "w_pressed.png", 120, 40, cocos2d::Color4B(40, 160, 60, 255));
        restest::writePng(tmp / "w_disabled.png", 120, 40, cocos2d::Color4B(120, 120, 120, 255));
        restest::writePng(tmp / "w_small.png", 30, 30, cocos2d::Color4B(200, 60, 60, 255));
        scene = cocos2d::Scene::create();
        cocos2d::Director::getInstance()->runWithScene(scene);
        qeltest::runFrames(1);
    }

    void TearDown() override
    {
        auto* fu = cocos2d::FileUtils::getInstance();
        fu->setSearchPaths({});
        for (const auto& p : savedSearchPaths) {
            fu->addSearchPath(p);
        }
        qeltest::EngineTest::TearDown();
    }

    // A button of the 120 x 40 images centred on `centre`, recording its
    // touch events into `events` as "began", "moved", "ended", "canceled"
    // (and "click" for the click listener).
    cocos2d::ui::Button* addButton(cocos2d::Node* parent, const cocos2d::Vec2& centre, std::vector<std::string>& events,
        const std::string& prefix = "")
    {
        auto* button = cocos2d::ui::Button::create("w_normal.png", "w_pressed.png", "w_disabled.png");
        button->setPosition(centre);
        record(button, events, prefix);
        parent->addChild(button);
        return button;
    }

    static void record(cocos2d::ui::Widget* widget, std::vector<std::string>& events, const std::string& prefix = "")
    {
        widget->addTouchEventListener([&events, prefix](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType type) {
            static const char* const names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(prefix + names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([&events, prefix](cocos2d::Ref*) { events.push_back(prefix + "click"); });
    }

    restest::TempDir tmp;
    std::vector<std::string> savedSearchPaths;
    cocos2d::Scene* scene = nullptr;
};

using Events = std::vector<std::string>;

} // namespace widgettest
