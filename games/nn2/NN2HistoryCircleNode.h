#pragma once
// The outcome history of hundred-player niuniu ("NN2HistoryNode.csb"): one
// column per round, ten rounds a page, and in each column one mark per area
// (tian, di, xuan, huang, top to bottom), won or lost. The buttons tagged
// 301 and 302 page to older and newer rounds.
//
// The rounds are NN2HistoryDigit characters, oldest first: bit 8 >> k of a
// digit's value is set when area k won. A column whose character is not a
// digit, and a column past the rounds of the page, shows no marks.
#include <string>

#include "cocos2d.h"
#include "games/nn2/NN2Protocol.h"
#include "ui/CocosGUI.h"

class NN2HistoryCircleNode : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "NN2HistoryNode.csb";
    // The marks of an area that won and of one that lost.
    static constexpr const char* kWonFrame = "Niuniu2/baibian_xs_dui.png";
    static constexpr const char* kLostFrame = "Niuniu2/baibian_xs_cuo.png";
    static constexpr int kColumns = 10;
    static constexpr int TAG_OLDER = 301;
    static constexpr int TAG_NEWER = 302;

    static NN2HistoryCircleNode* create();
    bool init() override;

    // Replaces the rounds, then shows the newest page.
    void setHistory(std::string history);
    // Drops the oldest round when there is one, appends the digit, shows the
    // newest page.
    void appendDigit(char digit);
    // The mark of the area (0-3) in the column (0-9): shown or hidden, and a
    // shown mark the won or the lost picture. Out-of-range indexes are ignored.
    void setMark(int area, int column, bool shown, bool won);
    // 301 older, 302 newer, on touch-ended.
    void onPageButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    const std::string& getDigits() const { return _digits; }
    int getLastShown() const { return _lastShown; }
    // Null when out of range or missing.
    cocos2d::Sprite* getMark(int area, int column) const;
    cocos2d::Node* getRoot() const { return _root; }

protected:
    NN2HistoryCircleNode();
    ~NN2HistoryCircleNode() override = default;

    void showPage();

    cocos2d::Node* _root;
    cocos2d::ui::Layout* _areaPanels[NN2_AREA_COUNT];
    cocos2d::Sprite* _marks[NN2_AREA_COUNT][kColumns];
    std::string _digits;
    int _lastShown;
};
