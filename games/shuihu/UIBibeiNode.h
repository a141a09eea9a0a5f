/*
 * Declares a panel that holds the current guess, which button group is visible, and plain pointers
 * to its widgets, its mode layer and the delegate. Button presses change the player's stake and
 * call the layer; the public methods set the visible group and the texts.
 */
#pragma once
// The double-up panel: the three guesses (small, tie, big), the four options
// after a won round (half, double, again, take the score) and the texts of
// win, balance, session gain and stake.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class BibeiLayer;
class SHuGameDelegate;

class UIBibeiNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "UIBibeiNode.csb";
    // These must equal the tags of the buttons in the layout, since the handler switches on them.
    // The three guesses must stay consecutive, because the choice is the tag minus TAG_XIAO.
    enum ButtonTag {
        TAG_XIAO = 101,
        TAG_HE = 102,
        TAG_DA = 103,
        TAG_BAN = 104,
        TAG_SHUANG = 105,
        TAG_BIBEI = 106,
        TAG_DEFEN = 107
    };
    enum PanelState { PANEL_NONE = 0, PANEL_CHOOSING = 1, PANEL_OPTIONS = 2 };

    static UIBibeiNode* create(BibeiLayer* layer, SHuGameDelegate* delegate);

    virtual int getChoice() const { return _choice; }
    virtual void setChoice(int choice) { _choice = choice; }

    void setPanelState(int state);
    int getPanelState() const { return panelState; }
    void showWinText(int credits);
    void showBalance(double balance);
    void showGain(double gain);
    void showStake(double credits);
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    int panelState = PANEL_NONE;
    cocos2d::ui::Text* getText(const std::string& name) const;

protected:
    UIBibeiNode() = default;
    using cocos2d::Node::init;
    bool init(BibeiLayer* layer, SHuGameDelegate* delegate);
    void build();
    void takeFactor(float factor);

    cocos2d::Node* _choose = nullptr;
    cocos2d::Node* _options = nullptr;
    cocos2d::Node* _info = nullptr;
    cocos2d::ui::Text* _win = nullptr;
    cocos2d::ui::Text* _balance = nullptr;
    cocos2d::ui::Text* _gain = nullptr;
    cocos2d::ui::Text* _stake = nullptr;
    // Neither this nor the delegate is retained, so both must outlive the panel's use of them.
    BibeiLayer* _layer = nullptr;
    SHuGameDelegate* _delegate = nullptr;
    // The guess buttons store 0 to 2 here; setChoice() itself checks no range.
    int _choice = 0;
};
