/*
 * Runs the double-up panel: seven buttons share one handler, which tells them apart by tag. An
 * option (half, double, again) stores a factor and a stake and starts a round; a later guess
 * multiplies that stored factor by the win and sends the bet. Taking the score clears the win and
 * returns to the reels. Wins and bets are in coins, stakes are in credits, and the room's ratio
 * links the two.
 */
#include "games/shuihu/UIBibeiNode.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "games/shuihu/BibeiLayer.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

UIBibeiNode* UIBibeiNode::create(BibeiLayer* layer, SHuGameDelegate* delegate)
{
    auto* node = new UIBibeiNode();
    if (node->init(layer, delegate)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool UIBibeiNode::init(BibeiLayer* layer, SHuGameDelegate* delegate)
{
    // The delegate is required because the button handler uses it unchecked; the layer may be null
    // and is tested before each use.
    if (!Node::init() || !delegate) {
        return false;
    }
    _layer = layer;
    _delegate = delegate;
    build();
    setPanelState(PANEL_NONE);
    return true;
}

void UIBibeiNode::build()
{
    Node* root = CSLoader::createNode(kLayoutFile);
    // A missing layout leaves the widget pointers null, and the setters below skip null widgets.
    if (!root) {
        return;
    }
    addChild(root);
    Node* ui = LayoutLookup::child<Node>(root, "Node_ui");
    if (!ui) {
        return;
    }
    _choose = LayoutLookup::child<Node>(ui, "Node_daxiao");
    _options = LayoutLookup::child<Node>(ui, "Node_opt");
    _info = LayoutLookup::child<Node>(ui, "Node_info");
    static const char* const buttons[7]
        = {"Button_xiao", "Button_he", "Button_da", "Button_ban", "Button_shuang", "Button_bibei", "Button_defen"};
    for (int i = 0; i < 7; ++i) {
        if (auto* b = LayoutLookup::find<ui::Button>(ui, buttons[i])) {
            b->addTouchEventListener(CC_CALLBACK_2(UIBibeiNode::onButton, this));
        }
    }
    _win = LayoutLookup::find<ui::Text>(ui, "Text_defen");
    _balance = LayoutLookup::find<ui::Text>(ui, "Text_yuanbao");
    _gain = LayoutLookup::find<ui::Text>(ui, "Text_shuying");
    _stake = LayoutLookup::find<ui::Text>(ui, "Text_yazhu");
}

ui::Text* UIBibeiNode::getText(const std::string& name) const
{
    if (name == "Text_defen")
        return _win;
    if (name == "Text_yuanbao")
        return _balance;
    if (name == "Text_shuying")
        return _gain;
    if (name == "Text_yazhu")
        return _stake;
    return nullptr;
}

void UIBibeiNode::setPanelState(int state)
{
    // At most one group is visible: PANEL_NONE hides both, and the info group is not touched here.
    panelState = state;
    if (_choose) {
        _choose->setVisible(state == PANEL_CHOOSING);
    }
    if (_options) {
        _options->setVisible(state == PANEL_OPTIONS);
    }
}

void UIBibeiNode::showWinText(int credits)
{
    if (_win) {
        _win->setString(std::to_string(credits));
    }
}

void UIBibeiNode::showBalance(double balance)
{
    if (_balance) {
        _balance->setString(formatMoneyFixed(balance));
    }
}

void UIBibeiNode::showGain(double gain)
{
    // Cents always, as the balance beside it.
    if (_gain) {
        _gain->setString(formatMoneyFixed(gain));
    }
}

void UIBibeiNode::showStake(double credits)
{
    if (_stake) {
        _stake->setString(formatMoney(credits));
    }
}

void UIBibeiNode::takeFactor(float factor)
{
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    const float ratio = _delegate->getRoomInfo()->getCreditRatio();
    // Converts the staked coins to credits: half of a 20-coin win at ratio 0.5 is 0.5 * 20 / 0.5 =
    // 20 credits. A ratio of 0 or less gives 0 instead of a division by zero.
    const double stake = ratio > 0 ? factor * p->getWin() / ratio : 0.0;
    // Kept on the player because the bet is sent only with the next guess, which reads it back.
    p->setDoubleFactor(factor);
    // The stored stake is a whole number, while the text below gets the untruncated value.
    p->setDoubleStake(truncateToInt(stake));
    showStake(stake);
    if (_layer) {
        _layer->startRound();
    }
}

void UIBibeiNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    auto* widget = dynamic_cast<Node*>(sender);
    // A press also reports began and moved; acting on the end alone makes one press count once.
    if (type != ui::Widget::TouchEventType::ENDED || !widget) {
        return;
    }
    const int tag = widget->getTag();
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    switch (tag) {
    case TAG_XIAO:
    case TAG_HE:
    case TAG_DA: {
        // The guess tags are consecutive, so 101, 102 and 103 become choices 0, 1 and 2.
        const int choice = tag - TAG_XIAO;
        setChoice(choice);
        // The amount is in coins: factor 2 on a win of 20 sends 40.
        SHuGameDelegate::sendBibeiBet(p->getDoubleFactor() * p->getWin(), choice);
        if (_layer) {
            _layer->showChoice(choice);
        }
        break;
    }
    case TAG_BAN: takeFactor(0.5f); break;
    case TAG_SHUANG: {
        const float ratio = _delegate->getRoomInfo()->getCreditRatio();
        const double stake = ratio > 0 ? 2.0 * p->getWin() / ratio : 0.0;
        // Both sides are in credits: doubling a 20-coin win at ratio 0.5 needs 80 credits, and
        // exactly 80 is enough.
        if (stake > p->getCredit()) {
            p->setDoubleFactor(2.0f);
            UIWarning::create(TextTable::getInstance()->getString("ROOM_TABLE_NOT_CREATE"), getParent());
            // Leaves the panel state as it was, so the options stay up for another pick.
            return;
        }
        takeFactor(2.0f);
        break;
    }
    case TAG_BIBEI: takeFactor(1.0f); break;
    case TAG_DEFEN:
        // Taking the score collects the win: the server paid it into the
        // balance with the throw, so the reels show it there and nowhere
        // else, and never offer it to double again.
        p->setWin(0.0f);
        if (_layer) {
            _layer->backToSlot();
        }
        // Skips the panel update below, since this panel's mode is being left.
        return;
    default: break;
    }
    // Runs after startRound() or showChoice() has returned, so it overrides a panel state set
    // during those calls. Tags that match no case end here too.
    setPanelState(PANEL_NONE);
}
