/*
 * Scrolls two stacked sprites behind a clipping window and, once stopTime has passed, puts the
 * chosen icon on the one in front. start resets the clock, update scrolls or stops, and the
 * display methods then work on the resting front sprite. Which sprite is in front is not stored
 * but read from the height of _a, so each move has to keep that test true.
 */
#include "games/shuihu/RollNode.h"

#include "common/Utils.h"
#include "games/shuihu/ShuihuImages.h"

using namespace cocos2d;

RollNode* RollNode::create()
{
    auto* node = new RollNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

RollNode::~RollNode() { unscheduleUpdate(); }

bool RollNode::init()
{
    if (!Node::init()) {
        return false;
    }
    // The stencil is the window itself, 168 by 132 around the origin; the sprite waiting above or
    // below it is cut off.
    auto* stencil = DrawNode::create();
    const Vec2 box[4] = {Vec2(84, -66), Vec2(-84, -66), Vec2(-84, 66), Vec2(84, 66)};
    stencil->drawPolygon(box, 4, Color4F(1, 1, 1, 1), 2, Color4F(1, 1, 1, 1));
    auto* clip = ClippingNode::create(stencil);
    addChild(clip);
    _a = Sprite::createWithSpriteFrameName(ShuihuStripImages[0]);
    _b = Sprite::createWithSpriteFrameName(ShuihuStripImages[1]);
    if (!_a || !_b) {
        return false;
    }
    _a->setPosition(0, 0);
    _b->setPosition(0, kHeight);
    clip->addChild(_a);
    clip->addChild(_b);
    return true;
}

// _b is in front exactly when _a has gone below 0. The test holds after a stop too, as the front
// rests at 0 and the back at -kHeight.
Sprite* RollNode::frontSprite() const { return _a->getPositionY() < 0 ? _b : _a; }

void RollNode::setStrip(int index)
{
    // The double remainder also brings negative indexes into 0 to 8: -1 becomes 8.
    stripIndex = ((index % 9) + 9) % 9;
    _a->setSpriteFrame(ShuihuStripImages[stripIndex]);
    _b->setSpriteFrame(ShuihuStripImages[(stripIndex + 1) % 9]);
}

void RollNode::start(int newIcon)
{
    icon = shuihuIconIndex(newIcon);
    elapsed = 0;
    _rolling = true;
    _a->stopAllActions();
    _b->stopAllActions();
    // Removing the old timer first makes a restart during a roll begin with a fresh interval.
    unschedule(CC_SCHEDULE_SELECTOR(RollNode::update));
    schedule(CC_SCHEDULE_SELECTOR(RollNode::update), kUpdateInterval);
}

void RollNode::update(float dt)
{
    elapsed += dt;
    // The stop comes on the first tick past stopTime: with ticks of 0.1 s, a stopTime of 2.25 ends
    // at about 2.3 s.
    if (stopTime >= elapsed) {
        scroll(dt);
    } else {
        stop();
    }
}

void RollNode::scroll(float dt)
{
    const float step = 1000.0f * dt;
    _a->setPositionY(_a->getPositionY() - step);
    _b->setPositionY(_b->getPositionY() - step);
    // A tick of 0.1 s moves 100 units, so _a goes 0, -100, -200 and is then put back to 132 with
    // _b at 0. Setting both drops the overshoot and keeps them exactly one height apart.
    if (_a->getPositionY() <= -kHeight) {
        _a->setPositionY(kHeight);
        _b->setPositionY(0);
        stripIndex = (stripIndex + 1) % 9;
        _a->setSpriteFrame(ShuihuStripImages[stripIndex]);
    }
    if (_b->getPositionY() <= -kHeight) {
        _b->setPositionY(kHeight);
        _a->setPositionY(0);
        stripIndex = (stripIndex + 1) % 9;
        _b->setSpriteFrame(ShuihuStripImages[stripIndex]);
    }
}

void RollNode::stop()
{
    unschedule(CC_SCHEDULE_SELECTOR(RollNode::update));
    _rolling = false;
    Sprite* front = frontSprite();
    // Both are chosen before anything moves, since the answer depends on the current heights. The
    // back sprite ends at -kHeight, so the first scroll of the next spin wraps it to the top.
    Sprite* back = front == _a ? _b : _a;
    front->setSpriteFrame(ShuihuBrightIcons[shuihuIconIndex(icon)]);
    front->stopAllActions();
    front->runAction(MoveTo::create(0.05f, Vec2(front->getPositionX(), 0)));
    back->stopAllActions();
    back->runAction(MoveTo::create(0.05f, Vec2(back->getPositionX(), -kHeight)));
    if (row + column == 6) {
        // The 0.2 s outlast the 0.05 s settling move, so listeners hear of the stop when the icon
        // is in place.
        runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { sendStopEvent(); }), nullptr));
    }
}

void RollNode::sendStopEvent() { getEventDispatcher()->dispatchCustomEvent(SHUIHU_EVENT_SLOT_STOP); }

void RollNode::frontAtRest() { frontSprite()->setPositionY(0); }

void RollNode::resetIcon()
{
    // A height of 0 still counts as in front, so this can't swap the two. Stopping the actions
    // then ends an unfinished settling move or an earlier icon animation.
    frontAtRest();
    Sprite* front = frontSprite();
    front->stopAllActions();
    front->setSpriteFrame(ShuihuBrightIcons[shuihuIconIndex(icon)]);
}

void RollNode::showBright()
{
    frontAtRest();
    frontSprite()->setSpriteFrame(ShuihuBrightIcons[shuihuIconIndex(icon)]);
}

void RollNode::showGray() { frontSprite()->setSpriteFrame(ShuihuGrayIcons[shuihuIconIndex(icon)]); }

void RollNode::playAct()
{
    // Resetting first keeps two animations from changing the same sprite's frame.
    resetIcon();
    const int i = shuihuIconIndex(icon);
    if (Animation* act = createAnimation(ShuihuIconActFormats[i], 1, ShuihuActFrameCounts[i], true, 2.0f, 1)) {
        frontSprite()->runAction(RepeatForever::create(Animate::create(act)));
    }
}

void RollNode::playType()
{
    resetIcon();
    const int i = shuihuIconIndex(icon);
    if (Animation* type = createAnimation(ShuihuIconTypeFormats[i], 1, ShuihuTypeFrameCounts[i], true, 0.5f, 1)) {
        frontSprite()->runAction(Animate::create(type));
    }
}

void RollNode::playTypeThenAct()
{
    resetIcon();
    const int i = shuihuIconIndex(icon);
    Animation* type = createAnimation(ShuihuIconTypeFormats[i], 1, ShuihuTypeFrameCounts[i], true, 0.3f, 1);
    Animation* act = createAnimation(ShuihuIconActFormats[i], 1, ShuihuActFrameCounts[i], true, 2.0f, 1);
    // Plays both once, without repeating. If either animation is missing, the still bright icon
    // from resetIcon remains.
    if (type && act) {
        frontSprite()->runAction(Sequence::create(Animate::create(type), Animate::create(act), nullptr));
    }
}
