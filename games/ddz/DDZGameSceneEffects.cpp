// The landlord table's voices, prompt images and animations: what goes with
// every call, double and play, and with the end of a game.
#include <cstdio>

#include "common/AudioManager.h"
#include "common/NodeUtils.h"
#include "common/Utils.h"
#include "games/ddz/DDZGameScene.h"
#include "games/ddz/DDZPlayerNode.h"
#include "games/ddz/DDZPokerCard.h"
#include "rules/DDZCardDefs.h"
#include "rules/DDZGameLogic.h"

using namespace cocos2d;

namespace DDZ {

namespace {

constexpr float kPromptHold = 1.0f;
constexpr float kPromptFade = 0.5f;
constexpr float kFirstCardHold = 2.0f;
constexpr float kFirstCardScale = 0.6f;
// A play's banner fits the band over the middle of the table between the
// opponents' cards (see "Node_animation%d").
constexpr float kCardTypeBannerScale = 0.8f;
constexpr float kCardTypeAnimationTime = 1.0f;
constexpr float kSpringAnimationTime = 0.7f;
constexpr float kSpringHold = 1.5f;
constexpr float kWarningVoiceDelay = 1.0f;

// A card-type animation: its frames, its last frame, and for the flying
// ones the fixed marker seat, the delay before the flight and its target.
struct CardTypeAnimation {
    int type;
    const char* format;
    int lastFrame;
    // 0 or more also switches the flight on; flightDelay and flyUp are read for those rows alone.
    int fixedSeat; // -1: at the seat that played
    float flightDelay;
    bool flyUp; // rocket: up to y 900; plane: left to x -400
};

// The lookup stops at the first row of a type, so a type belongs here once. A type without a row
// plays no animation. The three plane types repeat one set of frames because each needs its own
// row.
const CardTypeAnimation kCardTypeAnimations[] = {
    {DDZ_TYPE_STRAIGHT, "Dizhu/Animation/shunzi/dizhu_danshun_%02d.png", 10, -1, 0.0f, false},
    {DDZ_TYPE_PAIR_STRAIGHT, "Dizhu/Animation/liandui/dizhu_shuangshun_%02d.png", 9, -1, 0.0f, false},
    {DDZ_TYPE_BOMB, "Dizhu/Animation/zhadan/dizhu_zhadan_%02d.png", 10, -1, 0.0f, false},
    {DDZ_TYPE_TRIPLE_CHAIN, "Dizhu/Animation/feiji/dizhu_feiji_%02d.png", 7, 2, 0.4f, false},
    {DDZ_TYPE_CHAIN_ONES, "Dizhu/Animation/feiji/dizhu_feiji_%02d.png", 7, 2, 0.4f, false},
    {DDZ_TYPE_CHAIN_TWOS, "Dizhu/Animation/feiji/dizhu_feiji_%02d.png", 7, 2, 0.4f, false},
    {DDZ_TYPE_ROCKET, "Dizhu/Animation/huojian/dizhu_huojian_%02d.png", 6, 0, 0.5f, true},
};

// Both targets are positions in the flying sprite's parent, as MoveTo takes them. The other
// coordinate is kept from the start.
const float kRocketTargetY = 900.0f;
const float kPlaneTargetX = -400.0f;

// The format must hold exactly one int conversion: with %02d, index 1 ends the name in "_01.png".
// A name over 127 characters would be cut, not overflow the buffer.
std::string frameName(const char* format, int index)
{
    char name[128];
    snprintf(name, sizeof(name), format, index);
    return name;
}

} // namespace

// The leading :: picks the shared function; without it this method would call itself without end.
void DDZGameScene::removeNode(Node* node) { ::removeNode(node); }

void DDZGameScene::showNode(Node* node)
{
    if (node) {
        node->setVisible(true);
    }
}

void DDZGameScene::playCallSound(int index)
{
    // The voices run from 0 to 7, one fewer than the prompt images: 8, the offline prompt, can be
    // shown but has no voice.
    if (index < 0 || index >= static_cast<int>(sizeof(DDZCallSoundTable) / sizeof(DDZCallSoundTable[0]))) {
        log("DDZGameScene: no call voice number %d", index);
        return;
    }
    AudioManager::getInstance()->playEffect(DDZCallSoundTable[index]);
}

// A null frame gives an empty sprite, and null comes back when none could be made. placeAt has
// already added the sprite to the scene, so the caller must run an action that ends in removeNode,
// or the sprite stays on the table.
Sprite* DDZGameScene::addEffectSprite(const char* marker, int seat, const char* frame)
{
    Sprite* sprite = frame ? Sprite::createWithSpriteFrameName(frame) : Sprite::create();
    if (!sprite) {
        return nullptr;
    }
    placeAt(sprite, marker, seat);
    return sprite;
}

void DDZGameScene::showPrompt(int seat, int index)
{
    if (!validSeat(seat, "prompt") || index < 0 || index >= PROMPT_COUNT) {
        log("DDZGameScene: no prompt number %d", index);
        return;
    }
    Sprite* prompt = addEffectSprite("Node_result%d", seat, DDZPromptImageTable[index]);
    if (!prompt) {
        return;
    }
    prompt->stopAllActions();
    // The last step takes the sprite off the scene; after the fade alone it would remain there
    // unseen, one more for every prompt.
    prompt->runAction(Sequence::create(DelayTime::create(kPromptHold), FadeOut::create(kPromptFade),
        CallFuncN::create(&DDZGameScene::removeNode), nullptr));
}

void DDZGameScene::showFirstCard(int seat, unsigned char card)
{
    // The records start with no seat and no card; nothing is shown then.
    if (seat < 0 || seat >= 3 || !DDZPokerCard::hasCardImage(card)) {
        log("DDZGameScene: first card 0x%02X at seat %d cannot be shown", card, seat);
        return;
    }
    DDZPokerCard* shown = DDZPokerCard::create(card);
    if (!shown) {
        return;
    }
    shown->setScale(kFirstCardScale);
    placeAt(shown, "Node_firstcard%d", seat);
    shown->runAction(
        Sequence::create(DelayTime::create(kFirstCardHold), CallFuncN::create(&DDZGameScene::removeNode), nullptr));
}

// Value is the play's rank with '2' as 15 and the jokers as 16 and 17. The file number is the card
// byte's rank instead: a pair of value 11 has n 10 and gives "dizhu/dui10.mp3", a pair of value 15
// gives "dizhu/dui1.mp3". An unknown type, or a ranked type with a value out of range, gives "".
std::string DDZGameScene::cardTypeSoundName(int type, int value)
{
    // The rank as the card byte's low nibble: '2' is 1, '3' to 'K' 2 to 12, 'A' 13.
    const int n = value == 15 ? 1 : (value >= 2 && value <= 14 ? value - 1 : 0);
    const bool rank = n >= 1 && n <= 13;
    char name[64];
    switch (type) {
    case DDZ_TYPE_SINGLE:
        // The jokers are tested before the rank: 16 and 17 leave n at 0, so the rank test would
        // return "" for them.
        if (value == 17) {
            return "dizhu/dawang.mp3";
        }
        if (value == 16) {
            return "dizhu/xiaowang.mp3";
        }
        if (!rank) {
            return "";
        }
        snprintf(name, sizeof(name), "dizhu/dan%d.mp3", n);
        return name;
    case DDZ_TYPE_PAIR:
        if (!rank) {
            return "";
        }
        snprintf(name, sizeof(name), "dizhu/dui%d.mp3", n);
        return name;
    case DDZ_TYPE_STRAIGHT: return "dizhu/shunzi.mp3";
    case DDZ_TYPE_TRIPLE:
        if (!rank) {
            return "";
        }
        snprintf(name, sizeof(name), "dizhu/san%d.mp3", n);
        return name;
    case DDZ_TYPE_TRIPLE_ONE: return "dizhu/3dai1.mp3";
    case DDZ_TYPE_TRIPLE_PAIR: return "dizhu/3daidui.mp3";
    case DDZ_TYPE_PAIR_STRAIGHT: return "dizhu/liandui.mp3";
    // The plane has one voice, with or without cards attached, just as its three types share one
    // animation.
    case DDZ_TYPE_TRIPLE_CHAIN:
    case DDZ_TYPE_CHAIN_ONES:
    case DDZ_TYPE_CHAIN_TWOS: return "dizhu/feiji.mp3";
    case DDZ_TYPE_FOUR_TWO: return "dizhu/4dai2.mp3";
    case DDZ_TYPE_FOUR_TWO_PAIRS: return "dizhu/4dai2dui.mp3";
    case DDZ_TYPE_BOMB: return "dizhu/zhadan.mp3";
    case DDZ_TYPE_ROCKET: return "dizhu/huojian.mp3";
    default: return "";
    }
}

void DDZGameScene::playCardTypeSound(int type, int value)
{
    const std::string sound = cardTypeSoundName(type, value);
    if (!sound.empty()) {
        AudioManager::getInstance()->playEffect(sound);
    }
}

// Looks the type up in the table, puts a sprite on the marker and runs the frames on it. Planes
// and the rocket get a flight as a second action at the same time.
void DDZGameScene::playCardTypeAnimation(int seat, int type)
{
    const CardTypeAnimation* found = nullptr;
    for (const CardTypeAnimation& a : kCardTypeAnimations) {
        if (a.type == type) {
            found = &a;
            break;
        }
    }
    if (!found) {
        return;
    }
    // A fixed row ignores who played: planes start at the marker of seat 2 and the rocket at that
    // of seat 0.
    const int at = found->fixedSeat >= 0 ? found->fixedSeat : seat;
    if (!validSeat(at, "card-type animation")) {
        return;
    }
    Animation* animation = createAnimation(found->format, 2, found->lastFrame, false, kCardTypeAnimationTime, 1);
    // The sprite is created with frame 1, which is why the animation above is asked for the frames
    // from 2 on.
    Sprite* sprite = addEffectSprite("Node_animation%d", at, frameName(found->format, 1).c_str());
    if (!sprite || !animation) {
        return;
    }
    sprite->setScale(kCardTypeBannerScale);
    sprite->runAction(
        Sequence::create(Animate::create(animation), CallFuncN::create(&DDZGameScene::removeNode), nullptr));
    // This runs beside the frame sequence, which alone removes the sprite. A plane waits 0.4
    // seconds and the rocket 0.5 before moving.
    if (found->fixedSeat >= 0) {
        // Read after placeAt has set the position: the rocket keeps this x while it rises, the
        // plane keeps this y while it goes left.
        const Vec2 from = sprite->getPosition();
        const Vec2 target = found->flyUp ? Vec2(from.x, kRocketTargetY) : Vec2(kPlaneTargetX, from.y);
        sprite->runAction(Sequence::create(
            DelayTime::create(found->flightDelay), MoveTo::create(kCardTypeAnimationTime, target), nullptr));
    }
}

// Acts on a count of 1 or 2 cards left; other counts return without a log, so it can be called
// with any count.
void DDZGameScene::showCardWarning(int seat, int count)
{
    if (count != 1 && count != 2) {
        return;
    }
    if (!validSeat(seat, "card warning")) {
        return;
    }
    if (_players[seat]) {
        _players[seat]->showWarning();
    }
    const char* voice = count == 2 ? "dizhu/jiu2pai.mp3" : "dizhu/jiu1pai.mp3";
    // The delay runs on the scene, not on the seat's node, so the voice comes even when that node
    // is null. Capturing the bare pointer is enough because both names are string literals, which
    // last as long as the program.
    runAction(Sequence::create(DelayTime::create(kWarningVoiceDelay), CallFunc::create([voice] {
        AudioManager::getInstance()->playEffect("dizhu/Special_alert.mp3");
        AudioManager::getInstance()->playEffect(voice);
    }),
        nullptr));
}

namespace {

// Shared by the two end-of-game animations: frames 1 to 4 in the middle of the window, held for
// 1.5 seconds more and then removed. The sprite starts empty and gets its first image from the
// animation. If either object is missing, nothing is added to the scene.
void playCentreAnimation(Node* scene, const char* format)
{
    Animation* animation = createAnimation(format, 1, 4, false, kSpringAnimationTime, 1);
    Sprite* sprite = Sprite::create();
    if (!animation || !sprite) {
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    sprite->setPosition(Vec2(win.width / 2, win.height / 2));
    scene->addChild(sprite);
    sprite->runAction(Sequence::create(Animate::create(animation), DelayTime::create(kSpringHold),
        CallFuncN::create(&DDZGameScene::removeNode), nullptr));
}

} // namespace

void DDZGameScene::playSpringAnimation()
{
    playCentreAnimation(this, "Dizhu/Animation/chuntian/dizhu_chuntian_%02d.png");
}

void DDZGameScene::playAntiSpringAnimation()
{
    playCentreAnimation(this, "Dizhu/Animation/fanchun/dizhu_fanchun_%02d.png");
}

} // namespace DDZ
