#pragma once
// The showhand action row: up to four buttons ("Button_left", "Button_mid",
// "Button_right", "Button_add", tags 101 to 104) whose pictures and meanings
// follow the operator mode (SHOperatorMode). It rises from below the window
// on the own turn and in the swap phase; sliding out closes the raise panel.
// A click sends the bet (16) or swap (32) request through the delegate; the
// row stays until the server reports the own action.
#include "games/shared/PokerSlidePanel.h"
#include "ui/CocosGUI.h"

class SHGameDelegate;

class SHMainOperatorNode : public PokerActionPanel {
public:
    static constexpr const char* kLayoutFile = "SHMainOperatorNode.csb";
    enum { TAG_LEFT = 101, TAG_MID = 102, TAG_RIGHT = 103, TAG_ADD = 104 };

    static SHMainOperatorNode* create();
    bool init() override;

    void setDelegate(SHGameDelegate* delegate) { _delegate = delegate; }
    // Stores the mode and sets the four buttons; a mode beyond the table is
    // stored and changes no button.
    void setMode(int mode);
    int getMode() const { return _mode; }
    // The player has answered the swap phase the mode was last set for.
    bool hasAnsweredSwap() const { return _swapAnswered; }

    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::ui::Button* getButton(int index) const { return (index >= 0 && index < 4) ? _buttons[index] : nullptr; }

protected:
    SHMainOperatorNode();

private:
    void setButtonImage(cocos2d::ui::Button* button, const char* stem);
    void sendShowHand();
    // Request 32 ("1" swap, "0" keep), noted as the phase's answer.
    void sendSwapAnswer(bool swap);

    cocos2d::Node* _root;
    cocos2d::ui::Button* _buttons[4];
    SHGameDelegate* _delegate;
    int _mode;
    bool _swapAnswered;
};
