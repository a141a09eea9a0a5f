/*
 * Runs a double-up round as a state machine polled ten times a second: update starts the animation
 * for the current state, and busy holds it back until that step is over. The throw leads to
 * choosing, where the round stands until onDiceResult is called; opening and the result follow.
 * The result step leaves busy set, so the layer rests until startRound begins another round or
 * backToSlot changes the scene's mode. Amounts are read afresh from the delegate for each text,
 * and a missing layout sprite doesn't halt the sequence.
 */
#include "games/shuihu/BibeiLayer.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "common/AudioManager.h"
#include "common/FieldText.h"
#include "common/Utils.h"
#include "games/shuihu/BibeiResultNode.h"
#include "games/shuihu/SHuGameDelegate.h"
#include "games/shuihu/ShuihuSceneLink.h"
#include "games/shuihu/UIBibeiNode.h"

using namespace cocos2d;

namespace {

// Dice outside 1 to 6 have no pictures; they show as the nearest face.
int face(int die) { return die < 1 ? 1 : (die > 6 ? 6 : die); }

} // namespace

BibeiLayer* BibeiLayer::create(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    auto* layer = new BibeiLayer();
    if (layer->init(scene, delegate)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

BibeiLayer::~BibeiLayer() { unscheduleUpdate(); }

bool BibeiLayer::init(ShuihuSceneLink* scene, SHuGameDelegate* delegate)
{
    // The delegate is required because texts and dice are read through it without a check; the
    // scene may be null, which backToSlot tests.
    if (!Layer::init() || !delegate) {
        return false;
    }
    _scene = scene;
    _delegate = delegate;
    // The nodes must exist before startRound, which resets them and fills the panel's texts.
    build();
    startRound();
    schedule(CC_SCHEDULE_SELECTOR(BibeiLayer::update), 0.1f);
    return true;
}

Node* BibeiLayer::find(const char* name) const { return _root ? LayoutLookup::find<Node>(_root, name) : nullptr; }

void BibeiLayer::build()
{
    _root = CSLoader::createNode(kLayoutFile);
    if (_root) {
        addChild(_root);
        _dice = find("Node_dice");
        // A missing node, or one of another type, gives null here, so each later use of these
        // sprites tests the pointer first.
        _diceLeft = dynamic_cast<Sprite*>(find("Sprite_dice_left"));
        _diceRight = dynamic_cast<Sprite*>(find("Sprite_dice_right"));
        _boxLeft = dynamic_cast<Sprite*>(find("Sprite_dicebox_left"));
        _boxRight = dynamic_cast<Sprite*>(find("Sprite_dicebox_right"));
        _bossLost = dynamic_cast<Sprite*>(find("Sprite_boss_lost"));
        _bossOpen = dynamic_cast<Sprite*>(find("Sprite_boss_open"));
        _bossThrow = dynamic_cast<Sprite*>(find("Sprite_boss_throw"));
        _bossWait = dynamic_cast<Sprite*>(find("Sprite_boss_wait"));
        _bossWin = dynamic_cast<Sprite*>(find("Sprite_boss_win"));
        _tables[0] = dynamic_cast<Sprite*>(find("Sprite_table_small"));
        _tables[1] = dynamic_cast<Sprite*>(find("Sprite_table_ping"));
        _tables[2] = dynamic_cast<Sprite*>(find("Sprite_table_big"));
        _gold = find("Node_yuanbao");
        _gold1 = find("Sprite_gold1");
        _gold2 = find("Sprite_gold2");
    }
    _history = BibeiResultNode::create();
    if (_history) {
        _history->setPosition(Vec2(0, 590));
        addChild(_history);
    }
    // Added after the history strip at the same z-order, so the panel is drawn over it.
    _panel = UIBibeiNode::create(this, _delegate);
    if (_panel) {
        addChild(_panel);
    }
}

float BibeiLayer::ratio() const { return _delegate->getRoomInfo()->getCreditRatio(); }

// Maps 0 to the small table, 1 to the tie and every other value, negative ones included, to the
// big one, so the index stays within the array. The sprite itself may still be null.
Sprite* BibeiLayer::tableSprite(int choice) const { return _tables[choice == 0 ? 0 : (choice == 1 ? 1 : 2)]; }

void BibeiLayer::startRound()
{
    if (_bossThrow) {
        _bossThrow->setVisible(true);
    }
    if (_dice) {
        _dice->setVisible(false);
    }
    // These two assignments restart the cycle: the next update tick finds the layer free and plays
    // the throw. They also end the hold that playLost leaves behind.
    busy = false;
    state = STATE_THROW;
    for (Sprite* t : _tables) {
        if (t) {
            // A blink still running would raise the opacity again after the reset, so it is
            // stopped first.
            t->stopAllActions();
            t->setOpacity(0);
        }
    }
    if (_gold) {
        _gold->setVisible(false);
    }
    refreshTexts();
}

void BibeiLayer::refreshTexts()
{
    if (!_panel) {
        return;
    }
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    // The stake counts as already paid. With a win of 50, a factor of 2, a ratio of 0.5, a balance
    // of 1000 and an entry balance of 900, staked is 100: the panel shows balance 900, stake 100 /
    // 0.5 = 200 and gain 900 - 900 = 0.
    const double staked = static_cast<double>(p->getDoubleFactor()) * p->getWin();
    _panel->showWinText(0);
    _panel->showBalance(p->getBalance() - staked);
    _panel->showStake(ratio() > 0 ? staked / ratio() : 0.0);
    _panel->showGain(p->getBalance() - staked - p->getEntryBalance());
}

void BibeiLayer::update(float /*dt*/)
{
    if (busy) {
        return;
    }
    switch (state) {
    case STATE_THROW: playThrow(); break;
    case STATE_CHOOSING: playWait(); break;
    case STATE_OPEN: playOpen(); break;
    case STATE_RESULT:
        showResultTexts();
        // A win above 0 means the player guessed right, so it is the boss who loses. That branch
        // opens the options panel; the other one returns to the reels.
        if (_delegate->getPlayerInfo()->getWin() > 0) {
            playLost();
        } else {
            playWin();
        }
        break;
    default: break;
    }
}

void BibeiLayer::hideBosses()
{
    for (Sprite* boss : {_bossLost, _bossOpen, _bossThrow, _bossWait, _bossWin}) {
        if (boss) {
            // The waiting pose repeats forever, so hiding the sprite alone would leave its
            // animation running.
            boss->stopAllActions();
            boss->setVisible(false);
        }
    }
}

// Shows the boss before the animation is built, so a failed animation still leaves a still
// picture. The callers time their next step with a delay on the layer, not with this animation, so
// a null result doesn't stall the round.
Sprite* BibeiLayer::runBoss(Sprite* boss, const char* format, int first, int last, float duration, bool restore)
{
    if (!boss) {
        return nullptr;
    }
    boss->setVisible(true);
    Animation* animation = createAnimation(format, first, last, restore, duration, 1);
    if (!animation) {
        return nullptr;
    }
    boss->runAction(Animate::create(animation));
    return boss;
}

void BibeiLayer::playThrow()
{
    hideBosses();
    AudioManager::getInstance()->playEffect("Shuihu/SecondPart/Shake_Dice.mp3");
    busy = true;
    runBoss(_bossThrow, "Shuihu/Animation/Boss/Throw/%d.png", 0, 12, 1.5f, true);
    // The delay equals the animation's 1.5 s; onThrown then frees the layer and lets the choosing
    // state begin.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] { onThrown(); }), nullptr));
}

void BibeiLayer::onThrown()
{
    if (_panel) {
        _panel->setPanelState(UIBibeiNode::PANEL_CHOOSING);
    }
    busy = false;
    state = STATE_CHOOSING;
    for (Sprite* t : _tables) {
        blink(t);
    }
}

void BibeiLayer::playWait()
{
    hideBosses();
    // No timer clears busy here. It stays set until onDiceResult or startRound, so the repeating
    // pose is started once and not on every tick.
    busy = true;
    if (_bossWait) {
        _bossWait->setVisible(true);
        if (Animation* a = createAnimation("Shuihu/Animation/Boss/Wait/%d.png", 1, 3, true, 1.0f, 1)) {
            _bossWait->runAction(RepeatForever::create(Animate::create(a)));
        }
    }
}

void BibeiLayer::onDiceResult()
{
    // The 0.6 s run from the result's arrival, while the opening starts on the next tick and lasts
    // 1.5 s. The dice therefore appear during the opening and before the result state.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { showDice(); }), nullptr));
    busy = false;
    state = STATE_OPEN;
}

void BibeiLayer::playOpen()
{
    hideBosses();
    busy = true;
    runBoss(_bossOpen, "Shuihu/Animation/Boss/Open/%d.png", 0, 6, 1.5f, true);
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] {
        busy = false;
        state = STATE_RESULT;
    }),
        nullptr));
}

void BibeiLayer::showResultTexts()
{
    if (!_panel) {
        return;
    }
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    // Same reckoning as in refreshTexts, but the win is now shown on its own and the stake field
    // is cleared.
    const double staked = static_cast<double>(p->getDoubleFactor()) * p->getWin();
    _panel->showWinText(ratio() > 0 ? truncateToInt(p->getWin() / ratio()) : 0);
    _panel->showBalance(p->getBalance() - staked);
    _panel->showStake(0);
    _panel->showGain(p->getBalance() - staked - p->getEntryBalance());
}

void BibeiLayer::playLost()
{
    hideBosses();
    busy = true;
    AudioManager::getInstance()->playEffect("Shuihu/SecondPart/LotusOfficer_Cry.mp3");
    runBoss(_bossLost, "Shuihu/Animation/Boss/Lost/%d.png", 0, 12, 1.5f, false);
    // busy is left set on purpose of the flow: state is still STATE_RESULT, and clearing it would
    // play this scene again on the next tick.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([this] {
        if (_panel) {
            _panel->setPanelState(UIBibeiNode::PANEL_OPTIONS);
        }
    }),
        nullptr));
}

void BibeiLayer::playWin()
{
    hideBosses();
    busy = true;
    AudioManager::getInstance()->playEffect("Shuihu/SecondPart/LotusOfficer_Happy.mp3");
    runBoss(_bossWin, "Shuihu/Animation/Boss/Win/%d.png", 0, 7, 1.5f, false);
    // Waits one second beyond the 1.5 s animation before leaving for the reels.
    runAction(Sequence::create(DelayTime::create(2.5f), CallFunc::create([this] { backToSlot(); }), nullptr));
}

void BibeiLayer::backToSlot()
{
    if (_scene) {
        _scene->setMode(SHUIHU_MODE_SLOT);
    }
}

void BibeiLayer::showDice()
{
    const BibeiGameInfo* info = _delegate->getBibeiInfo();
    // Clamping keeps the sum between 2 and 12 and the picture numbers between 1 and 6: dice of 0
    // and 7 become 1 and 6, which gives the sound for 7.
    const int left = face(info->dice[0]);
    const int right = face(info->dice[1]);
    char name[64];
    snprintf(name, sizeof(name), "Shuihu/SecondPart/Dice_Number%d.mp3", left + right);
    AudioManager::getInstance()->playEffect(name);
    if (_dice) {
        _dice->setVisible(true);
    }
    const std::pair<Sprite*, const char*> pictures[4]
        = {{_boxLeft, "Shuihu/SecondPart/Dicebox_%02d.png"}, {_boxRight, "Shuihu/SecondPart/Dicebox_%02d.png"},
            {_diceLeft, "Shuihu/SecondPart/Dice_%02d.png"}, {_diceRight, "Shuihu/SecondPart/Dice_%02d.png"}};
    // Left and right entries alternate in the table, so even indexes take the left face and odd
    // ones the right.
    for (int i = 0; i < 4; ++i) {
        if (pictures[i].first) {
            snprintf(name, sizeof(name), pictures[i].second, i % 2 == 0 ? left : right);
            pictures[i].first->setSpriteFrame(name);
        }
    }
    Sprite* table = tableSprite(info->getResult());
    blink(table);
    ShuihuPlayerInfo* p = _delegate->getPlayerInfo();
    if (p->getWin() > 0 && _gold && table) {
        if (_gold2) {
            _gold2->setVisible(true);
        }
        // A position is relative to the parent, so the gold and the table have to share one
        // coordinate space in the layout.
        _gold->setPosition(table->getPosition());
        _gold->setVisible(true);
    }
    if (_panel) {
        _panel->showWinText(ratio() > 0 ? truncateToInt(p->getWin() / ratio()) : 0);
        _panel->showStake(0);
    }
    if (_history) {
        // The strip is extended only now, together with the dice, so it doesn't give the result
        // away when the message arrives.
        _history->addResult(info->getResult());
    }
}

void BibeiLayer::blink(Node* sprite)
{
    if (!sprite) {
        return;
    }
    // Dropping the earlier blink keeps two fades from driving the same opacity. Three passes of
    // 0.2 + 0.1 + 0.2 s take 1.5 s and end at opacity 0.
    sprite->stopAllActions();
    sprite->setOpacity(0);
    auto* once = Sequence::create(FadeIn::create(0.2f), DelayTime::create(0.1f), FadeOut::create(0.2f), nullptr);
    sprite->runAction(Repeat::create(once, 3));
}

// Marks the chosen table with the gold and hides _gold2, which showDice turns on again only after
// a win.
void BibeiLayer::showChoice(int choice)
{
    Sprite* table = tableSprite(choice);
    if (_gold2) {
        _gold2->setVisible(false);
    }
    if (_gold && table) {
        _gold->setPosition(table->getPosition());
        _gold->setVisible(true);
    }
}
