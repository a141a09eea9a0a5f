/*
 * Plays the compare of two hands as a chain of timed steps over a layout loaded once in init.
 * setup stores who loses and where the hands start, and must come before play. play sends two
 * temporary hands to the middle; the arrival of the second calls onHandsMet, which shows the six
 * middle cards and the lightning and schedules onLightningDone. That marks the loser's cards and
 * queues finish, which hides the node and resets it for the next show. The steps take 0.8 + 1.7 +
 * 1.0 = 3.5 s, just inside the duration of 3.67 s.
 */
#include "games/jh/JHBipaiShowNode.h"

#include <cstdio>
#include <new>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/NodeUtils.h"
#include "games/jh/JHHandCardNode.h"

using namespace cocos2d;

namespace {
// Tags 101 to 103 are the challenger's three cards and 104 to 106 the target's; the layout must
// keep this numbering.
const int kFirstMiddleCard = 101;
const int kMiddleCards = 6;
// Marks the pending hide on this node, so that play can stop that action alone.
const int kHideActionTag = 91;
} // namespace

JHBipaiShowNode::JHBipaiShowNode()
    : _layout(nullptr)
    , _targetLoses(false)
    , _duration(3.67f)
    , _leftLightning(nullptr)
    , _rightLightning(nullptr)
{
}

JHBipaiShowNode::~JHBipaiShowNode() = default;

JHBipaiShowNode* JHBipaiShowNode::create()
{
    auto* node = new (std::nothrow) JHBipaiShowNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool JHBipaiShowNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _targetLoses = false;
    _duration = 3.67f;
    _layout = CSLoader::createNode(kLayoutFile);
    addChild(_layout);
    _leftLightning = LayoutLookup::child<Sprite>(_layout, "Sprite_leftshandian");
    _rightLightning = LayoutLookup::child<Sprite>(_layout, "Sprite_rightshandian");
    return true;
}

Sprite* JHBipaiShowNode::getMiddleCard(int tag) const { return LayoutLookup::childByTag<Sprite>(_layout, tag); }

void JHBipaiShowNode::reset()
{
    for (int i = 0; i < kMiddleCards; ++i) {
        // A card that the layout lacks is skipped, here and in the later steps.
        if (Sprite* card = getMiddleCard(kFirstMiddleCard + i)) {
            card->setSpriteFrame(kMiddleCard);
            card->setVisible(false);
        }
    }
    for (Sprite* lightning : {_leftLightning, _rightLightning}) {
        if (lightning) {
            lightning->stopAllActions();
            lightning->setVisible(false);
        }
    }
    for (int tag : {kChallengerHandTag, kTargetHandTag}) {
        // Removes each child with the tag, not just the first. The flight's actions stop before
        // that, so a hand cut short cannot call onHandsMet any more.
        while (Node* hand = getChildByTag(tag)) {
            hand->stopAllActions();
            hand->removeFromParentAndCleanup(true);
        }
    }
}

void JHBipaiShowNode::setup(bool targetLoses, const Vec2& challengerPosition, const Vec2& targetPosition)
{
    _targetLoses = targetLoses;
    // Parent space becomes this node's own space by subtraction alone, which holds while the node
    // is neither scaled nor rotated: a seat at (200, 100) with the node at (640, 360) starts at
    // (-440, -260).
    _challengerStart = challengerPosition - getPosition();
    _targetStart = targetPosition - getPosition();
}

void JHBipaiShowNode::play()
{
    // A second compare while one is shown starts over: the old hands and
    // its pending steps would otherwise land on the new show.
    unschedule(CC_SCHEDULE_SELECTOR(JHBipaiShowNode::onLightningDone));
    stopActionByTag(kHideActionTag);
    reset();
    setVisible(true);

    // Tags 102 and 105, the middle card of each three, are where the hands land; without them the
    // hands go 200 to the left and right of the centre.
    const Sprite* challengerMiddle = getMiddleCard(kFirstMiddleCard + 1);
    const Sprite* targetMiddle = getMiddleCard(kFirstMiddleCard + 4);
    struct Flight {
        int tag;
        Vec2 from;
        Vec2 to;
        bool last;
    };
    const Flight flights[2] = {
        {kChallengerHandTag, _challengerStart, challengerMiddle ? challengerMiddle->getPosition() : Vec2(-200, 0),
            false},
        {kTargetHandTag, _targetStart, targetMiddle ? targetMiddle->getPosition() : Vec2(200, 0), true},
    };
    for (const Flight& f : flights) {
        JHHandCardNode* hand = JHHandCardNode::create();
        if (!hand) {
            continue;
        }
        hand->setTag(f.tag);
        hand->setAnchorPoint(Vec2(0.5f, 0.5f));
        hand->setCardsVisible(true);
        hand->setPosition(f.from);
        addChild(hand, 0);
        // Made anew for each hand, since an action can run on one target at a time.
        auto* remove = CallFuncN::create([](Node* n) { removeNode(n); });
        // Both flights last equally long, so one hand reports for both. If each did, the lightning
        // and the sound would start twice.
        if (f.last) {
            hand->runAction(Sequence::create(
                MoveTo::create(kFlight, f.to), CallFunc::create([this] { onHandsMet(); }), remove, nullptr));
        } else {
            hand->runAction(Sequence::create(MoveTo::create(kFlight, f.to), remove, nullptr));
        }
    }
}

void JHBipaiShowNode::playLightning(Sprite* sprite, const char* format, int frames)
{
    if (!sprite) {
        return;
    }
    Animation* animation = Animation::create();
    char name[96];
    for (int i = 1; i <= frames; ++i) {
        snprintf(name, sizeof(name), format, i);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            // A missing frame shortens the animation by 0.17 s instead of ending the show.
            animation->addSpriteFrame(frame);
        } else {
            cocos2d::log("zha jin hua: no lightning frame %s", name);
        }
    }
    animation->setDelayPerUnit(kLightningFrame);
    animation->setLoops(1);
    sprite->setVisible(true);
    sprite->runAction(Sequence::create(Animate::create(animation), Hide::create(), nullptr));
}

void JHBipaiShowNode::onHandsMet()
{
    for (int i = 0; i < kMiddleCards; ++i) {
        if (Sprite* card = getMiddleCard(kFirstMiddleCard + i)) {
            card->setVisible(true);
        }
    }
    // The winner's lightning strikes long, the loser's only flickers.
    playLightning(_leftLightning, "Jinhua/jinhua_left_shandian_%02d.png", _targetLoses ? 11 : 2);
    playLightning(_rightLightning, "Jinhua/jinhua_right_shandian_%02d.png", _targetLoses ? 2 : 11);
    // Eleven frames at 0.17 s last 1.87 s, so after 1.7 s the loser's cards turn while the
    // winner's last frame is still up; the loser's two frames are over after 0.34 s.
    scheduleOnce(CC_SCHEDULE_SELECTOR(JHBipaiShowNode::onLightningDone), kLightningWait);
    AudioManager::getInstance()->playEffect(kFightSound, false);
}

void JHBipaiShowNode::onLightningDone(float /*dt*/)
{
    // The loser's three cards: 104 to 106 when the target loses, otherwise 101 to 103.
    const int first = _targetLoses ? kFirstMiddleCard + 3 : kFirstMiddleCard;
    for (int i = 0; i < 3; ++i) {
        if (Sprite* card = getMiddleCard(first + i)) {
            card->setSpriteFrame(kLoseCard);
        }
    }
    Action* hide = Sequence::create(DelayTime::create(kHideWait), CallFunc::create([this] { finish(); }), nullptr);
    hide->setTag(kHideActionTag);
    runAction(hide);
}

void JHBipaiShowNode::finish()
{
    // Hidden first, then reset, so the cards are not seen turning back to the plain picture.
    setVisible(false);
    reset();
}
