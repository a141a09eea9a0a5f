#pragma once
// The rank list over the slot scene: three columns (name, gold, time), row k
// of each belonging to record k. Touches below it are swallowed while it is
// shown; its exit button closes it.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class ShuihuRankLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "ShuihuRankLayer.csb";

    static ShuihuRankLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setNames(const std::vector<std::string>& names);
    void setGolds(const std::vector<std::string>& golds);
    void setTimes(const std::vector<std::string>& times);

    cocos2d::ui::ListView* getList(int column) const { return column >= 0 && column < 3 ? _lists[column] : nullptr; }

protected:
    ShuihuRankLayer() = default;
    ~ShuihuRankLayer() override;
    void fill(int column, const std::vector<std::string>& texts);

    cocos2d::Node* _root = nullptr;
    cocos2d::ui::ListView* _lists[3] = {nullptr, nullptr, nullptr};
    cocos2d::ui::Text* _templates[3] = {nullptr, nullptr, nullptr};
    cocos2d::EventListenerTouchOneByOne* _swallow = nullptr;
};
