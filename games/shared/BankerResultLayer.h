#pragma once
// The round result of the banker betting tables: a modal layer over the
// table with the banker's win and fee and the player's own win and fee
// ("Text_bankerwin", "Text_bankerserver", "Text_myselfwin",
// "Text_myselfserver" under the panel's root). While it is shown a
// UIShadeLayer blocks the table and the panel can be dragged about; each
// new round puts it back, 50 points below the window's centre (a game whose
// table needs the box lower says so through restingDrop), and hides it.
//
// Children in order: the dimming colour layer, the shade, the panel (the
// game's layout file, whose root's size is the panel's and whose anchor is
// its centre).
#include <string>

#include "cocos2d.h"

class UIShadeLayer;

class BankerResultLayer : public cocos2d::Layer {
public:
    static constexpr float kHiddenDrop = 50.0f;

    // shadeOpacity: the dimming layer's opacity (colour 30, 30, 30).
    static BankerResultLayer* create(const std::string& layoutFile, uint8_t shadeOpacity);

    // The four texts take toString of the values, in that order.
    void setResult(float bankerWin, float bankerFee, float myWin, float myFee);
    // When hidden: the shade's listener and the drag listener registered,
    // then shown. When shown already: nothing.
    void showLayer();
    // The panel back at (window width / 2, window height / 2 - restingDrop());
    // when shown: both listeners removed and the layer hidden.
    void hideLayer();

    cocos2d::Node* getPanel() const { return _root; }
    UIShadeLayer* getShadeLayer() const { return _shadeLayer; }
    cocos2d::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }
    const cocos2d::Vec2& getDragPoint() const { return _dragPoint; }

protected:
    BankerResultLayer();
    ~BankerResultLayer() override;

    using cocos2d::Layer::init;
    bool init(const std::string& layoutFile, uint8_t shadeOpacity);

    // How far below the window's centre the panel rests between rounds.
    virtual float restingDrop() const;

    bool onPanelTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onPanelTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onPanelTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event);

    cocos2d::EventListenerTouchOneByOne* _touchListener;
    cocos2d::Vec2 _dragPoint;
    cocos2d::Node* _root;
    UIShadeLayer* _shadeLayer;
};
