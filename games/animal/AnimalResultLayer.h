#pragma once
// The panel that pops up when the ring's result animation has run: the drawn
// animal, its multiplier, its group, a win or loss trophy and the amount.
// The scene shows it for the room's result delay; its exit button closes it
// early, once, and only while a result is shown.
//
// Layout "AnimalResultLayer.csb": "Panel_layout" holding "Node_tubiao"
// ("Sprite_tubiao", "Sprite_beishu", "Sprite_type"), "BitmapFontLabel_money"
// and "Node_win" ("Sprite_jiangbei" with its child "benchi_xs_yinglebei1_1");
// "Button_exit" in the root; timelines "tanchu" (0-80) and "jieshu" (101-110).
#include <functional>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

namespace Animal {

class AnimalResultLayer : public cocos2d::Layer {
public:
    // onExit: what the exit button does (the scene's end of the round).
    static AnimalResultLayer* create(const std::function<void()>& onExit);

    void showResult(int type, float win);
    void hideResult();
    bool isShowing() const { return _showing; }

    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::LayerColor* getShade() const { return _shade; }
    cocos2d::Node* getPictureNode() const { return _pictures; }
    cocos2d::Sprite* getResultSprite() const { return _resultSprite; }
    cocos2d::Sprite* getMultiplierSprite() const { return _multiplierSprite; }
    cocos2d::Sprite* getGroupSprite() const { return _groupSprite; }
    cocos2d::Sprite* getTrophy() const { return _trophy; }
    cocos2d::Sprite* getTrophyInner() const { return _trophyInner; }
    cocos2d::ui::TextBMFont* getMoneyLabel() const { return _money; }
    cocos2d::ui::Button* getExitButton() const { return _exitButton; }

protected:
    AnimalResultLayer();
    bool initWithExit(const std::function<void()>& onExit);
    void loadLayout();
    void setGroupPicture(int type);
    void onExitTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void playTimeline(const char* name, int start, int end);

private:
    cocos2d::Node* _root;
    cocos2d::ui::Layout* _panel;
    cocos2d::Node* _pictures;
    cocos2d::ui::TextBMFont* _money;
    cocos2d::Sprite* _resultSprite;
    cocos2d::Sprite* _multiplierSprite;
    cocos2d::Sprite* _groupSprite;
    cocos2d::Sprite* _trophy;
    cocos2d::Sprite* _trophyInner;
    cocos2d::ui::Button* _exitButton;
    std::function<void()> _onExit;
    cocos2d::LayerColor* _shade;
    bool _showing;
};

} // namespace Animal
