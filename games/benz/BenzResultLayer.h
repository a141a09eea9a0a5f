#pragma once
// The round's result over a dimmed table: the drawn logo with its
// multiplier, the amount won or lost with a win or lose picture, a slowly
// turning glow, an opening and a closing animation, and a close button that
// ends the result early. While shown, its shade swallows every touch below it.
//
// Layout "BenzResultLayer.csb": "Panel_layout" holds "Node_tubiao" (with
// "Sprite_tubiao" and "Sprite_beishu"), "AtlasLabel_money" and "Sprite_bei";
// "Sprite_guang" and "Button_close" lie under the root; the timeline names
// the animations "kaishi" (opening) and "jieshu" (closing).
#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UIShadeLayer;

namespace Benz {

class BenzGameScene;

class BenzResultLayer : public cocos2d::Layer {
public:
    static constexpr float kHideDelay = 0.5f;

    static BenzResultLayer* create();
    // The scene told when the close button is pressed; not owned.
    void setScene(BenzGameScene* scene) { _scene = scene; }

    void setResultLogo(int type);
    void setResultWin(float win);
    // Shows the panel (blocking the table) and plays its opening.
    void showPanel();
    // Plays the closing and hides the panel half a second later.
    void hidePanel();
    void onCloseTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    bool isBlocking() const { return _shadeRegistered; }
    cocos2d::ui::TextAtlas* getMoneyLabel() const { return _money; }
    cocos2d::Sprite* getLogoSprite() const { return _logo; }
    cocos2d::Sprite* getMultiplierSprite() const { return _multiplier; }
    cocos2d::Sprite* getWinLoseSprite() const { return _winLose; }
    cocos2d::Sprite* getGlowSprite() const { return _glow; }
    cocos2d::ui::Button* getCloseButton() const { return _close; }

protected:
    BenzResultLayer() = default;
    bool init() override;
    void loadLayout();
    void onPanelHidden(cocos2d::Node* node);
    void block(bool on);
    void playRange(const char* name, int start, int end, const char* layoutName);

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::ui::Widget* _panel = nullptr;
    cocos2d::Node* _logoGroup = nullptr;
    cocos2d::ui::TextAtlas* _money = nullptr;
    cocos2d::Sprite* _logo = nullptr;
    cocos2d::Sprite* _multiplier = nullptr;
    cocos2d::Sprite* _glow = nullptr;
    cocos2d::Sprite* _winLose = nullptr;
    cocos2d::ui::Button* _close = nullptr;
    BenzGameScene* _scene = nullptr;
    UIShadeLayer* _shade = nullptr;
    bool _shadeRegistered = false;
};

} // namespace Benz
