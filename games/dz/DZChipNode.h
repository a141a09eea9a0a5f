#pragma once
// The hold'em raise panel: slides in from the right when the raise button is
// pressed (the shared raise panel's two events), builds the raise in steps of the base bet (never above what the
// player can put in) and confirms it as the bet request (16).
#include "cocos2d.h"
#include "games/shared/PokerSlidePanel.h"
#include "ui/CocosGUI.h"

class DZGameDelegate;

class DZChipNode : public PokerRaisePanel {
public:
    static constexpr const char* kLayoutFile = "DZChipNode.csb";
    static constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";
    static constexpr int TAG_CONFIRM = 127;
    static constexpr int TAG_CLEAR = 128;
    static constexpr int TAG_BET1 = 131;
    static constexpr int TAG_BET2 = 132;
    static constexpr int TAG_BET3 = 133;
    static constexpr float kSlideTime = 0.2f;
    static const cocos2d::Vec2 OUT_POSITION;
    static const cocos2d::Vec2 IN_POSITION;

    static DZChipNode* create();
    bool init() override;

    void setDelegate(DZGameDelegate* delegate) { _delegate = delegate; }
    void setValue(float value);
    float getValue() const { return _value; }
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::ui::Text* getValueText() const { return _valueText; }
    cocos2d::ui::Layout* getOperatorPanel() const { return _operatorPanel; }

protected:
    DZChipNode() = default;

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::ui::Button* _bet1Button = nullptr;
    cocos2d::ui::Button* _bet2Button = nullptr;
    cocos2d::ui::Button* _bet3Button = nullptr;
    cocos2d::ui::Text* _valueText = nullptr;
    DZGameDelegate* _delegate = nullptr;
    float _value = 0.0f;
    cocos2d::ui::Layout* _operatorPanel = nullptr;
};
