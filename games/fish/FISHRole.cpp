/*
 * Builds one cannon from its layout, keeps its level in range, turns its parts toward a heading
 * and runs a robot's firing loop. Each change of level ends in showLevel, which brings the number
 * and the barrel's picture in step with it. The loop begins with startRobotFire, which arms a
 * delayed tick; robotTick then calls the fire callback or changes the level, and arms the next.
 * Layout parts may be absent, so their pointers are tested before use.
 */
#include "games/fish/FISHRole.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/FISHRules.h"

using namespace cocos2d;

FISHRole* FISHRole::create(bool isSelf, int seat)
{
    auto* role = new (std::nothrow) FISHRole();
    if (role && role->init(isSelf, seat)) {
        role->autorelease();
        return role;
    }
    delete role;
    return nullptr;
}

bool FISHRole::init(bool isSelf, int seat)
{
    // Tested before anything is loaded: the seat later decides the half turn in localAngle and
    // goes to the fire callback as a FISH_POSITION.
    if (seat < 0 || seat >= FISH_SEAT_COUNT) {
        log("fishing: no cannon for seat %d", seat);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    if (_root) {
        addChild(_root);
    }
    _barrel = LayoutLookup::child<Sprite>(_root, "Sprite_paotou");
    _base = LayoutLookup::child<Sprite>(_root, "Sprite_paopigu");
    _levelLabel = LayoutLookup::child<ui::TextAtlas>(_root, "AtlasLabel_level");
    _downButton = LayoutLookup::child<ui::Button>(_root, "Button_downlevel");
    _upButton = LayoutLookup::child<ui::Button>(_root, "Button_uplevel");
    for (ui::Button* button : {_downButton, _upButton}) {
        if (!button) {
            continue;
        }
        if (isSelf) {
            button->addTouchEventListener(CC_CALLBACK_2(FISHRole::onLevelButton, this));
            button->setSwallowTouches(true);
        } else {
            button->setVisible(false);
            button->setEnabled(false);
        }
    }
    _seat = seat;
    _isSelf = isSelf;
    _level = 1;
    showLevel();
    return true;
}

void FISHRole::setLevel(int level)
{
    _level = std::max(1, std::min(level, _maxLevel));
    showLevel();
}

void FISHRole::setMaxLevel(int maxLevel)
{
    _maxLevel = std::max(1, maxLevel);
    if (_level > _maxLevel) {
        _level = _maxLevel;
    }
    showLevel();
}

void FISHRole::showLevel()
{
    if (_levelLabel) {
        _levelLabel->setString(std::to_string(_level));
    }
    if (_barrel) {
        char frame[64];
        // Level 3 picks paotou_03.png; level 14 is held at 10 and picks paotou_10.png, while the
        // label still shows 14.
        snprintf(frame, sizeof(frame), kBarrelImage, std::min(_level, kBarrelImages));
        if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
            _barrel->setSpriteFrame(f);
        }
    }
}

void FISHRole::changeLevel(bool up)
{
    _level = fishNextLevel(_level, _maxLevel, up);
    showLevel();
}

void FISHRole::onLevelButton(Ref* sender, ui::Widget::TouchEventType type)
{
    // The listener also hears the press, the moves and a cancelled touch; acting on the release
    // alone gives one level per tap.
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) {
        return;
    }
    if (button->getTag() == TAG_DOWN_LEVEL) {
        changeLevel(false);
    } else if (button->getTag() == TAG_UP_LEVEL) {
        changeLevel(true);
    }
}

float FISHRole::localAngle(float angle) const { return _seat >= 2 ? angle + 180.0f : angle; }

void FISHRole::turnTo(float angle)
{
    const float local = localAngle(angle);
    Node* parts[] = {_barrel, _base, _levelLabel};
    for (Node* part : parts) {
        if (!part) {
            continue;
        }
        if (_isSelf) {
            part->setRotation(local);
        } else {
            // A new turn replaces one still running, so two rotations do not pull at the same
            // part. The robot's tick runs on this node, not on its parts, and so survives this
            // stop.
            part->stopAllActions();
            part->runAction(RotateTo::create(kRobotTurnSeconds, local));
        }
    }
}

Vec2 FISHRole::getMuzzlePoint(float angle) const
{
    // A top seat's muzzle is taken from the heading less 180: the bullet
    // starts behind the hub, under the cannon's own picture.
    const float a = fishDegreesToRadians(_seat >= 2 ? angle - 180.0f : angle);
    // Headings run clockwise from straight up, so sine gives x and cosine y: at seat 0 a heading
    // of 90 puts the muzzle 21 to the right.
    return getPosition() + Vec2(std::sin(a), std::cos(a)) * kMuzzleDistance;
}

void FISHRole::aimAt(const Vec2& point)
{
    // The point must be in the parent's coordinates, as getPosition is.
    const float local = localAngle(fishHeading(getPosition(), point));
    Node* parts[] = {_barrel, _base, _levelLabel};
    for (Node* part : parts) {
        if (part) {
            part->setRotation(local);
        }
    }
}

void FISHRole::startRobotFire()
{
    // Stops a tick still waiting, so that a second call does not leave two loops firing side by
    // side.
    stopActionByTag(ACTION_TAG_ROBOT);
    armRobotTick();
}

void FISHRole::armRobotTick()
{
    // Called from the end of the running tick too, whose sequence is
    // finishing: the new one is simply added beside it.
    const float delay = kRobotDelayMin + kRobotDelaySpan * RandomHelper::random_real(0.0f, 1.0f);
    Action* tick = Sequence::create(DelayTime::create(delay), CallFunc::create([this] { robotTick(); }), nullptr);
    tick->setTag(ACTION_TAG_ROBOT);
    runAction(tick);
}

void FISHRole::robotTick()
{
    if (RandomHelper::random_int(1, 10) != 1) {
        // Without a callback the tick fires nothing, yet the loop goes on.
        if (_fireCallback) {
            _fireCallback(static_cast<FISH_POSITION>(_seat));
        }
    } else {
        changeLevel(RandomHelper::random_int(0, 2) != 0);
    }
    armRobotTick();
}
