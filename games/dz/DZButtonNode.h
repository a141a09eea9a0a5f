#pragma once
// The hold'em action buttons (fold, check or call, raise, all-in). They
// slide up from below the window when the own turn starts and back down
// when the server reports the own action; each press sends the bet request
// (16) through DZGameDelegate::sendBet. The raise button only toggles the
// raise panel, through a custom event.
#include <string>

#include "cocos2d.h"
#include "games/shared/PokerSlidePanel.h"
#include "ui/CocosGUI.h"

class DZGameDelegate;

// Stems of the button pictures ("DZPoke/<stem>_01.png" normal, "_02" pressed);
// "" hides the button.
static const char* const DZButtonImageTable[6] = {
    "",
    "dezhou_btnrangpai",
    "dezhou_btngenzhu",
    "dezhou_btnqipai",
    "dezhou_btnjiazhu",
    "dezhou_btnai",
};

class DZButtonNode : public PokerActionPanel {
public:
    static constexpr const char* kLayoutFile = "DZButtonNode.csb";
    static constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";
    static constexpr int TAG_FOLD = 101;
    static constexpr int TAG_MID = 102;
    static constexpr int TAG_RAISE = 103;
    static constexpr int TAG_ALL_IN = 104;
    // 0: nothing to call (check), 1: an amount to call, 2: calling takes
    // everything (fold or all-in only).
    enum State { STATE_CHECK = 0, STATE_CALL = 1, STATE_ALL_IN_ONLY = 2 };
    static constexpr float kSlideTime = 0.3f;
    static const cocos2d::Vec2 OUT_POSITION;
    static const cocos2d::Vec2 IN_POSITION;

    static DZButtonNode* create();
    bool init() override;

    void setDelegate(DZGameDelegate* delegate) { _delegate = delegate; }
    void setState(int state);
    int getState() const { return _buttonState; }
    void setButtonImage(cocos2d::ui::Button* button, const std::string& stem);
    // slide(show) (the shared action panel's) is dropped while a slide
    // runs; sliding out also closes the raise panel.
    void sendCall();
    void sendAllIn();
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::ui::Button* getButton(int tag) const;

protected:
    DZButtonNode() = default;

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::ui::Button* _leftButton = nullptr;
    cocos2d::ui::Button* _midButton = nullptr;
    cocos2d::ui::Button* _rightButton = nullptr;
    cocos2d::ui::Button* _allInButton = nullptr;
    DZGameDelegate* _delegate = nullptr;
    int _buttonState = 0;
};
