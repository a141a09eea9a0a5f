#pragma once
// The baccarat banker panel: the banker, the countdown and the phase picture
// and the banker queue (BankerBankInfoNode), plus what can still be bet on
// the banker, player and tie areas and the points of the last 11 rounds.
//
// "BaccaratBankInfoNode.csb": besides the common widgets, "layout_textlabel"
// holds "Text_zhuangkexiafen", "Text_xiankexiafen", "Text_pingkexiafen";
// "ListView_xian" holds eleven texts tagged 5001-5011 (player points) and
// "ListView_zhuang" eleven tagged 6001-6011 (banker points), oldest left.
#include <vector>

#include "games/shared/BankerBankInfoNode.h"

class BJLBankInfoNode : public BankerBankInfoNode {
public:
    static constexpr const char* kLayoutFile = "BaccaratBankInfoNode.csb";
    static constexpr int kPointRows = 11;
    static constexpr int kPlayerPointTag = 5001;
    static constexpr int kBankerPointTag = 6001;

    static BJLBankInfoNode* create();
    bool init() override;

    // Each with "%.2f".
    void setRemainingLimits(float banker, float player, float tie);
    // The points of the last 11 rounds (both lists oldest first); rows past
    // the rounds given keep their text.
    void setPointLists(std::vector<int> bankerPoints, std::vector<int> playerPoints);

    cocos2d::ui::ListView* getBankerPointList() const { return _bankerPointList; }
    cocos2d::ui::ListView* getPlayerPointList() const { return _playerPointList; }

protected:
    BJLBankInfoNode();
    ~BJLBankInfoNode() override = default;

    cocos2d::ui::ListView* _bankerPointList;
    cocos2d::ui::ListView* _playerPointList;
};
