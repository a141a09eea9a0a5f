#pragma once
// The holder of the member-page navigator, kept by the login and the hall.
// showPage builds the set's navigator, puts it on this layer at the window's
// centre with tag kNavigatorTag (the screens' Escape handling closes it by
// that tag) and opens the set's first page in the system browser.
#include <functional>

#include "2d/Layer.h"

class HALLWebPageNode;

class HALLWebPageLayer : public cocos2d::Layer {
public:
    static constexpr int kNavigatorTag = 10000;

    static HALLWebPageLayer* create();
    bool init() override;

    // set: HALLWebPageSet; a number outside 0 to 8 is logged and ignored. A
    // navigator already open is replaced.
    void showPage(int set);

    // The open navigator, or null.
    HALLWebPageNode* getNavigator() const;
    bool hasNavigator() const { return getNavigator() != nullptr; }
    // Removes the open navigator; false when none is open.
    bool closeNavigator();

    // Called after the navigator was closed by its close button or by
    // closeNavigator (not when showPage replaces it): the screen below is
    // shown again and the member pages may have moved money.
    std::function<void()> onNavigatorClosed;

protected:
    HALLWebPageLayer() = default;
    ~HALLWebPageLayer() override = default;
};
