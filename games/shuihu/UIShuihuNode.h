#pragma once
// The control panel of the slot mode: four main buttons whose meaning
// follows the panel's state (bet, maximum bet, auto play and start/stop when
// idle; half, double and single double-up and collect while a win waits),
// the rank, help and prize buttons, and the texts of room, balance, credit,
// win, lines, bet, total stake and session gain. It checks and asks for each
// spin: the stake leaves the shown credit at once, the waiting overlay covers
// the layer and request 10 goes out.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class SHuGameDelegate;
class ShuihuLayer;
class ShuihuPlayerInfo;

class UIShuihuNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "UIShuihuNode.csb";
    enum ButtonTag {
        TAG_OP1 = 101,
        TAG_OP2 = 102,
        TAG_OP3 = 103,
        TAG_OP4 = 104,
        TAG_RANK = 106,
        TAG_HELP = 107,
        TAG_PRIZE = 108
    };
    enum PanelState { PANEL_IDLE = 0, PANEL_SPINNING = 1, PANEL_WIN = 2 };

    static UIShuihuNode* create(ShuihuLayer* layer, SHuGameDelegate* delegate);

    void setPanelState(int state);
    int getPanelState() const { return panelState; }
    void initTexts();
    void showRoom(const std::string& name);
    void showBalance();
    void showCredit();
    // The win in credits (formatMoney).
    void showWin(float credits);
    // "Text_shuying", with two decimals like the balance.
    void showSessionGain(double gain);
    void showBet();
    void showStake();
    void applyBet();
    void requestSpin();
    void showCollected();
    void setAutoFlag(bool on);

    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    int betPerLine = 1;
    int panelState = PANEL_IDLE;

    cocos2d::ui::Button* getButton(int i) const { return i >= 0 && i < 4 ? _ops[i] : nullptr; }
    cocos2d::ui::Text* getText(const std::string& name) const;

protected:
    UIShuihuNode() = default;
    using cocos2d::Node::init;
    bool init(ShuihuLayer* layer, SHuGameDelegate* delegate);
    void build();
    void setText(cocos2d::ui::Text* text, const std::string& value);
    void skin(cocos2d::ui::Button* button, const char* middle);
    void showGainText();

    ShuihuPlayerInfo* _player = nullptr;
    SHuGameDelegate* _delegate = nullptr;
    ShuihuLayer* _layer = nullptr;
    cocos2d::Node* _root = nullptr;
    cocos2d::ui::Button* _ops[4] = {nullptr, nullptr, nullptr, nullptr};
    cocos2d::ui::Text* _room = nullptr;
    cocos2d::ui::Text* _balance = nullptr;
    cocos2d::ui::Text* _win = nullptr;
    cocos2d::ui::Text* _lines = nullptr;
    cocos2d::ui::Text* _bet = nullptr;
    cocos2d::ui::Text* _stake = nullptr;
    cocos2d::ui::Text* _credit = nullptr;
    cocos2d::ui::Text* _gain = nullptr;
    bool _autoFlag = false;
};
