#pragma once
// The baccarat outcome history: one circle per round, ten rounds a page, in
// the row of its winner (banker at y 85, player at 55, tie at 25 of
// "Layout_history"), with buttons for older (301) and newer (302) pages and
// the number of banker, player and tie wins over the whole history.
//
// "BaccaratHistoryNode.csb": "Layout_history" with the circle sprites tagged
// 310-319 left to right; buttons 301 and 302 and the texts
// "Text_zhuangjushu", "Text_xianjushu", "Text_pingjushu" under the root.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class BJLHistoryCircleNode : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "BaccaratHistoryNode.csb";
    static constexpr int kOlderTag = 301;
    static constexpr int kNewerTag = 302;
    static constexpr int kFirstCircleTag = 310;
    static constexpr float kBankerY = 85.0f;
    static constexpr float kPlayerY = 55.0f;
    static constexpr float kTieY = 25.0f;
    // Rounds kept at most; the oldest go first.
    static constexpr size_t kMaxOutcomes = 1000;

    static BJLHistoryCircleNode* create();
    bool init() override;

    // The history becomes the winners of the road's entries (oldest first;
    // entries of another letter are skipped), then the newest page and the
    // counts are shown.
    void setHistory(std::string road);
    // Drops the oldest outcome, appends the winner, shows the newest page and
    // the counts.
    void appendResult(int winner);
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    const std::vector<int>& getOutcomes() const { return _outcomes; }
    int getLastShown() const { return _lastShown; }
    cocos2d::Sprite* getCircle(int column) const;
    cocos2d::Node* getRoot() const { return _root; }

protected:
    BJLHistoryCircleNode();
    ~BJLHistoryCircleNode() override = default;

    void showPage();
    void showCounts();

    cocos2d::Node* _root;
    cocos2d::ui::Layout* _historyPanel;
    std::vector<int> _outcomes;
    int _lastShown;
};
