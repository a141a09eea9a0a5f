/*
 * Runs the slot mode's control panel: it loads the layout, finds the widgets by name and sends
 * every button through one touch handler. What a press does follows from the button's tag, the
 * panel state and the state of the slot layer. Bets, credit, balance and win live in the player
 * record taken from the delegate; the show methods copy them into the texts, so a change to the
 * record is visible only after the matching show call. Missing widgets are tolerated: the text and
 * skin helpers skip null pointers.
 */
#include "games/shuihu/UIShuihuNode.h"

#include <cmath>
#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuHelpLayer.h"
#include "games/shuihu/ShuihuLayer.h"
#include "games/shuihu/ShuihuSceneLink.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

// The format must take exactly one double. snprintf cuts anything past 63 characters instead of
// overrunning the buffer.
std::string format(const char* fmt, double value)
{
    char text[64];
    snprintf(text, sizeof(text), fmt, value);
    return text;
}

std::string formatInt(int value) { return std::to_string(value); }

} // namespace

// Returns null when init fails. The node is deleted by hand then, because it has not yet been
// given to the autorelease pool.
UIShuihuNode* UIShuihuNode::create(ShuihuLayer* layer, SHuGameDelegate* delegate)
{
    auto* node = new UIShuihuNode();
    if (node->init(layer, delegate)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// A delegate is required because the player record comes from it, while a null layer is accepted:
// onButton then ignores presses and requestSpin skips the overlay and the warning. The order
// matters: build finds the widgets, initTexts clears the auto flag, and setPanelState reads that
// flag to choose a picture.
bool UIShuihuNode::init(ShuihuLayer* layer, SHuGameDelegate* delegate)
{
    if (!Node::init() || !delegate) {
        return false;
    }
    _delegate = delegate;
    _player = delegate->getPlayerInfo();
    _layer = layer;
    build();
    initTexts();
    setPanelState(PANEL_IDLE);
    return true;
}

// If the layout cannot be loaded, the widget pointers stay null and init still succeeds, leaving a
// panel that shows nothing. No tag is set here, so the tags onButton switches on have to come with
// the layout's buttons.
void UIShuihuNode::build()
{
    _root = CSLoader::createNode(kLayoutFile);
    if (!_root) {
        return;
    }
    addChild(_root);
    Node* ui = LayoutLookup::child<Node>(_root, "Node_ui");
    static const char* const opNames[4] = {"Button_op1", "Button_op2", "Button_op3", "Button_op4"};
    for (int i = 0; i < 4; ++i) {
        _ops[i] = LayoutLookup::child<ui::Button>(ui, opNames[i]);
    }
    ui::Button* others[3] = {LayoutLookup::child<ui::Button>(ui, "Button_rank"),
        LayoutLookup::child<ui::Button>(ui, "Button_help"), LayoutLookup::child<ui::Button>(ui, "Button_prize")};
    for (ui::Button* b : _ops) {
        if (b) {
            b->addTouchEventListener(CC_CALLBACK_2(UIShuihuNode::onButton, this));
        }
    }
    for (ui::Button* b : others) {
        if (b) {
            b->addTouchEventListener(CC_CALLBACK_2(UIShuihuNode::onButton, this));
        }
    }
    _room = LayoutLookup::child<ui::Text>(ui, "Text_room");
    _balance = LayoutLookup::child<ui::Text>(ui, "Text_yuanbao");
    _win = LayoutLookup::child<ui::Text>(ui, "Text_defen");
    _lines = LayoutLookup::child<ui::Text>(ui, "Text_yaxian");
    _bet = LayoutLookup::child<ui::Text>(ui, "Text_yazhu");
    _stake = LayoutLookup::child<ui::Text>(ui, "Text_zongyazhu");
    _credit = LayoutLookup::child<ui::Text>(ui, "Text_xiazhue");
    _gain = LayoutLookup::child<ui::Text>(ui, "Text_shuying");
}

// Looks a text up by its layout name. Null means either an unknown name or a text the layout did
// not have.
ui::Text* UIShuihuNode::getText(const std::string& name) const
{
    const std::pair<const char*, ui::Text*> texts[] = {
        {"Text_room", _room},
        {"Text_yuanbao", _balance},
        {"Text_defen", _win},
        {"Text_yaxian", _lines},
        {"Text_yazhu", _bet},
        {"Text_zongyazhu", _stake},
        {"Text_xiazhue", _credit},
        {"Text_shuying", _gain},
    };
    for (const auto& t : texts) {
        if (name == t.first) {
            return t.second;
        }
    }
    return nullptr;
}

void UIShuihuNode::setText(ui::Text* text, const std::string& value)
{
    if (text) {
        text->setString(value);
    }
}

// Puts the panel back to a bet of 1 per line. The credit text is left alone; showCredit fills it.
void UIShuihuNode::initTexts()
{
    betPerLine = 1;
    _autoFlag = false;
    setText(_room, "");
    setText(_balance, "");
    setText(_win, "0");
    setText(_lines, "9");
    setText(_bet, "1");
    setText(_stake, "9");
    setText(_gain, formatMoneyFixed(0.0));
}

// Builds the pressed and unpressed picture names from one stem: "BtStart" gives
// "Shuihu/Public/btn/BtStart_u.png" and "BtStart_d.png". PLIST makes them sprite frame names, so
// their sheet must be loaded beforehand. The empty third name sets no disabled picture.
void UIShuihuNode::skin(ui::Button* button, const char* middle)
{
    if (!button) {
        return;
    }
    const std::string base = std::string("Shuihu/Public/btn/") + middle;
    button->loadTextures(base + "_u.png", base + "_d.png", "", ui::Widget::TextureResType::PLIST);
}

// Stores the state first, since onButton reads it to decide what a press means, and then dresses
// the buttons to match. A value outside the three states is stored but leaves the buttons as they
// look.
void UIShuihuNode::setPanelState(int state)
{
    panelState = state;
    const char* autoSkin = _autoFlag ? "BtAutoPlayh" : "BtAutoPlay";
    switch (state) {
    case PANEL_IDLE:
        for (int i = 0; i < 2; ++i) {
            if (_ops[i]) {
                _ops[i]->setVisible(true);
            }
        }
        skin(_ops[0], "BtPressScore");
        skin(_ops[1], "BtMaxAll");
        skin(_ops[2], autoSkin);
        skin(_ops[3], "BtStart");
        break;
    case PANEL_SPINNING:
        // The bet buttons are hidden during a spin, so they need no new picture here; the idle and
        // win states both show them again and skin them.
        for (int i = 0; i < 2; ++i) {
            if (_ops[i]) {
                _ops[i]->setVisible(false);
            }
        }
        skin(_ops[2], autoSkin);
        skin(_ops[3], "BtPause");
        break;
    case PANEL_WIN:
        for (int i = 0; i < 2; ++i) {
            if (_ops[i]) {
                _ops[i]->setVisible(true);
            }
        }
        skin(_ops[0], "Btbanbibei");
        skin(_ops[1], "Btshuangbibei");
        skin(_ops[2], "BtExChange");
        skin(_ops[3], "BtMaxLine");
        break;
    default: break;
    }
}

void UIShuihuNode::setAutoFlag(bool on)
{
    _autoFlag = on;
    // While a win waits, the third button carries another picture, so only the flag is kept. The
    // next setPanelState to idle or spinning picks the auto picture from it.
    if (panelState != PANEL_WIN) {
        skin(_ops[2], on ? "BtAutoPlayh" : "BtAutoPlay");
    }
}

void UIShuihuNode::showRoom(const std::string& name) { setText(_room, name); }

void UIShuihuNode::showBalance() { setText(_balance, formatMoneyFixed(_player->getBalance())); }

// The floor comes first because "%0.0f" rounds: a credit of 12.7 would otherwise read 13, more
// than the player has, instead of 12.
void UIShuihuNode::showCredit() { setText(_credit, format("%0.0f", std::floor(_player->getCredit()))); }

void UIShuihuNode::showWin(float credits) { setText(_win, formatMoney(credits)); }

void UIShuihuNode::showSessionGain(double gain) { setText(_gain, formatMoneyFixed(gain)); }

void UIShuihuNode::showBet() { setText(_bet, formatInt(betPerLine)); }

void UIShuihuNode::showStake() { setText(_stake, formatInt(betPerLine * SHUIHU_LINES)); }

// Hands the panel's bet to the player record. requestSpin takes its stake from that record and not
// from betPerLine, so a changed bet must pass through here to count.
void UIShuihuNode::applyBet()
{
    _player->setBetPerLine(betPerLine);
    showBet();
    showStake();
}

// Works the gain out from the current balance without storing it; requestSpin is the one that also
// writes it to the player record.
void UIShuihuNode::showGainText() { showSessionGain(_player->getBalance() - _player->getEntryBalance()); }

void UIShuihuNode::requestSpin()
{
    const double stake = _player->getBetPerLine() * SHUIHU_LINES;
    const double rest = _player->getCredit() - stake;
    // A remainder of exactly 0 is enough, so the last credits can be staked. With a credit of 45
    // and a stake of 45 the spin goes out; with 44 the warning shows and credit and balance stay
    // unchanged.
    if (rest >= 0) {
        // The tag check keeps a second overlay from being stacked on one already there.
        if (_layer && !_layer->getChildByTag(UIWaiting::kTag)) {
            if (UIWaiting* waiting = UIWaiting::create()) {
                _layer->addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
            }
        }
        _player->setCredit(rest);
        // The balance is derived from the credit left, through the player's credit ratio, so both
        // figures drop by the stake together before the server answers.
        _player->setBalance(shuihuBalanceOf(rest, _player->creditRatio));
        SHuGameDelegate::sendSpin(_player->getBetPerLine());
    } else if (_layer) {
        UIWarning::create(TextTable::getInstance()->getString("ROOM_TABLE_NOT_CREATE"), _layer);
    }
    // Runs after a refused spin too, so the texts always match the record. With an entry balance
    // of 100.00 and a balance now of 95.50, the session gain shows as -4.50.
    showBalance();
    showCredit();
    // Kept to the cent: single precision would miss cents from 131072 on.
    _player->setSessionGain(_player->getBalance() - _player->getEntryBalance());
    showSessionGain(_player->getSessionGain());
}

// Takes the pending win off the panel and refreshes gain, balance and credit from the player
// record. It adds nothing to the balance itself, so the record must already hold the new figures.
void UIShuihuNode::showCollected()
{
    AudioManager::getInstance()->playEffect("Shuihu/FirstPart/GetScore.mp3");
    // Collected: nothing waits any more, so a slot layer built again (after
    // the double-up or the bonus game) shows no pending win.
    _player->setWin(0.0f);
    setText(_win, "0");
    showGainText();
    showBalance();
    showCredit();
}

void UIShuihuNode::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // Only a finished press counts; touch began, moved and cancelled events are dropped.
    if (type != ui::Widget::TouchEventType::ENDED || !_layer) {
        return;
    }
    auto* widget = dynamic_cast<Node*>(sender);
    if (!widget) {
        return;
    }
    const int tag = widget->getTag();
    const int layerState = _layer->getState();
    // The auto state is read before it is cleared. Any finished press on these buttons stops auto
    // play, and the third button needs the old value to work as a toggle: it switches auto on only
    // if it was off before.
    const bool wasAuto = _layer->isAuto();
    _layer->setAuto(false);
    const bool winWaiting = panelState == PANEL_WIN;
    // While bonus rounds remain, the three double-up choices do nothing except stop auto play.
    const bool inBonus = _player->getBonusRounds() > 0;
    switch (tag) {
    case TAG_OP1:
        if (winWaiting) {
            if (!inBonus) {
                // The request takes no argument, so the chosen factor is left in the player record
                // before it is sent: 0.5 here, 2 and 1 for the next two buttons.
                _player->setDoubleFactor(0.5f);
                SHuGameDelegate::sendEnterBibei();
            }
        } else {
            // Steps the bet through 1, 2, 3, 4, 5 and back to 1.
            betPerLine = betPerLine >= 5 ? 1 : betPerLine + 1;
            applyBet();
        }
        break;
    case TAG_OP2:
        if (winWaiting) {
            if (!inBonus) {
                _player->setDoubleFactor(2.0f);
                // Doubling needs a balance of at least twice the win: a win of 30 needs 60. Below
                // that no request goes out, though the factor stays set.
                if (2.0 * _player->getWin() <= _player->getBalance()) {
                    SHuGameDelegate::sendEnterBibei();
                }
            }
        } else {
            betPerLine = 5;
            applyBet();
        }
        break;
    case TAG_OP3:
        if (winWaiting) {
            if (!inBonus) {
                _player->setDoubleFactor(1.0f);
                SHuGameDelegate::sendEnterBibei();
            }
        } else {
            _layer->setAuto(!wasAuto);
        }
        break;
    case TAG_OP4:
        // The fourth button follows the slot layer's state first. With the layer idle, the panel
        // state then decides between starting a spin and collecting a waiting win.
        switch (layerState) {
        case ShuihuLayer::STATE_IDLE:
            if (panelState == PANEL_IDLE) {
                requestSpin();
            } else {
                // The panel goes back to idle before the win is collected, so the next press
                // starts a spin instead of collecting again.
                setPanelState(PANEL_IDLE);
                showCollected();
            }
            break;
        case ShuihuLayer::STATE_SPINNING: _layer->stopReelsNow(); break;
        case ShuihuLayer::STATE_SHOWING:
            _layer->resetDisplay();
            _layer->collectScore();
            break;
        default: break;
        }
        break;
    case TAG_RANK: SHuGameDelegate::sendRankRequest(); break;
    case TAG_HELP:
        // The help goes into the layer's parent, beside the slot layer and not inside it, so it is
        // ordered among the scene's own children.
        if (Node* scene = _layer->getParent()) {
            if (ShuihuHelpLayer* help = ShuihuHelpLayer::create()) {
                scene->addChild(help, ShuihuSceneLink::Z_RANK);
            }
        }
        break;
    case TAG_PRIZE:
        // The prize button acts only while the layer is idle, so it cannot disturb turning reels
        // or a win being shown.
        if (layerState == ShuihuLayer::STATE_IDLE) {
            _layer->showWin();
        }
        break;
    default: break;
    }
}
