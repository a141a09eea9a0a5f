#pragma once
// The settlement box of the landlord game: per player whether they were the
// landlord, their number, win or loss, whether they doubled and the coins
// won or lost, and for the game the seven totals. It blocks the table below,
// its box can be dragged, and its continue button tells the server the
// player is ready for the next game and closes the box.
//
// "DDZResultLayer.csb": "Button_continue" and the box "ResultKuang" are
// children of the root; the five columns (list views), their row templates
// and the seven total texts are inside the box.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

namespace DDZ {

class DDZUIResultLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "DDZResultLayer.csb";
    // Tag of the first prepared item of the landlord column (rows 0 to 2).
    static constexpr int kLandlordItemTag = 100;
    static constexpr int kMaxLandlordRows = 3;
    static constexpr const char* kWinFrame = "Dizhu/dizhu_xs_shengli.png";
    static constexpr const char* kLoseFrame = "Dizhu/dizhu_xs_shibai.png";
    static constexpr const char* kClickSound = "dizhu/click.mp3";

    static DDZUIResultLayer* create();
    bool init() override;

    // The totals, each written with "%d".
    void setDizhu(int value);
    void setJiaofen(int value);
    void setZhadan(int value);
    void setHuojian(int value);
    void setChuntian(int value);
    void setFanchun(int value);
    void setZongbeishu(int value);

    // One entry per row, in settlement order.
    void setLandlords(const std::vector<bool>& landlords);
    void setNumbers(const std::vector<int>& numbers);
    // The players' names in the first column, one row each.
    void setNames(const std::vector<std::string>& names);
    void setWins(const std::vector<bool>& wins);
    void setDoubled(const std::vector<bool>& doubled);
    void setCoins(const std::vector<float>& coins);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;

    cocos2d::ui::Button* getContinueButton() const { return _continueButton; }
    cocos2d::ui::Layout* getBox() const { return _box; }
    cocos2d::ui::ListView* getLandlordColumn() const { return _landlordList; }
    cocos2d::ui::ListView* getNumberColumn() const { return _numberList; }
    cocos2d::ui::ListView* getWinColumn() const { return _winList; }
    cocos2d::ui::ListView* getDoubledColumn() const { return _doubledList; }
    cocos2d::ui::ListView* getCoinColumn() const { return _coinList; }

protected:
    DDZUIResultLayer();
    ~DDZUIResultLayer() override;

    void onContinueTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    bool onBoxTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onBoxTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onBoxTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event);

    cocos2d::ui::Text* totalText(const char* name);
    static void setNumber(cocos2d::ui::Text* text, int value);
    // A clone of the template, or null (logged) when the layout lacks it.
    template <typename T>
    T* cloneOf(T* model, const char* name);

    cocos2d::Node* _root;
    cocos2d::ui::Button* _continueButton;
    cocos2d::ui::Layout* _box;
    cocos2d::ui::ListView* _landlordList;
    cocos2d::ui::ListView* _numberList;
    cocos2d::ui::ListView* _winList;
    cocos2d::ui::ListView* _doubledList;
    cocos2d::ui::ListView* _coinList;
    cocos2d::ui::Text* _numberModel;
    cocos2d::ui::Layout* _winModel;
    cocos2d::ui::Text* _doubledModel;
    cocos2d::ui::Text* _coinModel;
    cocos2d::ui::Text* _dizhuText;
    cocos2d::ui::Text* _jiaofenText;
    cocos2d::ui::Text* _zhadanText;
    cocos2d::ui::Text* _huojianText;
    cocos2d::ui::Text* _chuntianText;
    cocos2d::ui::Text* _fanchunText;
    cocos2d::ui::Text* _zongbeishuText;
    cocos2d::EventListenerTouchOneByOne* _blockListener;
    cocos2d::EventListenerTouchOneByOne* _dragListener;
    cocos2d::Vec2 _lastTouch;
};

} // namespace DDZ
