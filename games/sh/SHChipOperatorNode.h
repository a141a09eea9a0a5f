#pragma once
// The showhand raise panel: it comes in from the right when the raise
// button is pressed and builds a bet in steps of the base bet within the
// turn's limit. "Button_bet1", "Button_bet2", "Button_bet3", "Button_confirm"
// and "Button_clear" carry the tags 101 to 105. Once the fifth card is out
// only confirm acts.
#include "games/shared/PokerSlidePanel.h"
#include "ui/CocosGUI.h"

class SHGameDelegate;

class SHChipOperatorNode : public PokerRaisePanel {
public:
    static constexpr const char* kLayoutFile = "SHChipOperatorNode.csb";
    static constexpr const char* kFrameImage = "DZPoke/dezhou_btnjiazhukuang_02.png";
    enum { TAG_BET1 = 101, TAG_BET2 = 102, TAG_BET3 = 103, TAG_CONFIRM = 104, TAG_CLEAR = 105 };

    static SHChipOperatorNode* create();
    bool init() override;

    void setDelegate(SHGameDelegate* delegate) { _delegate = delegate; }
    // The bet being built; "Text_value" shows it with "%0.2f".
    void setValue(float value);
    float getValue() const { return _value; }

    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::ui::Button* getButton(int tag) const;
    cocos2d::ui::Text* getValueText() const { return _valueText; }

protected:
    SHChipOperatorNode();

private:
    cocos2d::Node* _root;
    cocos2d::ui::Button* _buttons[5];
    cocos2d::ui::Text* _valueText;
    cocos2d::Sprite* _frame;
    SHGameDelegate* _delegate;
    float _value;
};
