#pragma once
// The box at the end of a zha jin hua hand: one row per result row (the
// player's user id, a win flag and the amount won or lost) over the dimmed
// table, with a continue button. The box can be dragged aside while shown.
#include <vector>

#include "2d/Layer.h"
#include "math/Vec2.h"
#include "ui/CocosGUI.h"

class IJHUISceneCallback;

namespace cocos2d {
class EventListenerTouchOneByOne;
}

class JHUIResultLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "JinhuaResultLayer.csb";
    static constexpr const char* kNullFlag = "Jinhua/jinhua_nullflag.png";
    static constexpr const char* kClickSound = "Sound/Jinhua/jinhua_btn_click.mp3";
    static constexpr int kContinueTag = 1600;

    static JHUIResultLayer* create();
    bool init() override;

    void setCallback(IJHUISceneCallback* callback) { _callback = callback; }

    void initView();
    // Lists emptied, the box back home, the drag listener removed.
    void reset();
    void fillNicknames(const std::vector<int>& userIds);
    // One row per name, in order.
    void fillNicknames(const std::vector<std::string>& names);
    void fillWins(const std::vector<float>& wins);
    // The box's drag listener (one at a time).
    void attachDrag();
    void onContinueButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* getBox() const { return _box; }
    cocos2d::Vec2 getBoxHome() const { return _boxHome; }
    cocos2d::ui::ListView* getNicknameList() const { return _nicknameList; }
    cocos2d::ui::ListView* getWinList() const { return _winList; }
    cocos2d::ui::ListView* getCoinList() const { return _coinList; }
    cocos2d::ui::Button* getContinueButton() const { return _continueButton; }
    bool isDraggable() const { return _dragListener != nullptr; }

protected:
    JHUIResultLayer();
    ~JHUIResultLayer() override;

    bool onDragBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragEnded(cocos2d::Touch* touch, cocos2d::Event* event);

    cocos2d::Node* _box;
    cocos2d::ui::ListView* _nicknameList;
    cocos2d::ui::Text* _nicknameTemplate;
    cocos2d::ui::ListView* _winList;
    cocos2d::ui::ImageView* _winTemplate;
    cocos2d::ui::ListView* _coinList;
    cocos2d::ui::Text* _coinTemplate;
    cocos2d::ui::Button* _continueButton;
    cocos2d::EventListenerTouchOneByOne* _dragListener;
    cocos2d::Vec2 _touchStart;
    cocos2d::Vec2 _boxHome;
    IJHUISceneCallback* _callback;
};
