#pragma once
// One cannon at a seat of the fishing game, from "FISHRoleNode.csb": a base,
// a barrel that turns toward its target and the level on its hub. The
// player's own cannon has the two level buttons and follows the mouse; a
// robot's cannon fires and changes its level by itself, through the fire
// callback the scene gives it.
//
// The level always lies in 1..maxLevel: a room whose maximum drops below the
// present level brings the level down with it.
#include <functional>

#include "2d/Node.h"
#include "math/Vec2.h"
#include "rules/FISHKindTable.h"
#include "ui/CocosGUI.h"

namespace cocos2d {
class Sprite;
}

class FISHRole : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "FISHRoleNode.csb";
    // The barrel's picture by level (1 to kBarrelImages; higher levels use the last).
    static constexpr const char* kBarrelImage = "fishing/UILayer/paotou_%02d.png";
    static constexpr int kBarrelImages = 10;
    static constexpr int TAG_DOWN_LEVEL = 100;
    static constexpr int TAG_UP_LEVEL = 101;
    // Where a bullet leaves the cannon, from its centre.
    static constexpr float kMuzzleDistance = 21.0f;
    // A robot's seconds between two ticks: 0.8 to 2.5.
    static constexpr float kRobotDelayMin = 0.8f;
    static constexpr float kRobotDelaySpan = 1.7f;
    static constexpr float kRobotTurnSeconds = 0.1f;
    static constexpr int ACTION_TAG_ROBOT = 2001;

    using FireCallback = std::function<void(FISH_POSITION)>;

    // Null when the seat is not 0 to 3.
    static FISHRole* create(bool isSelf, int seat);

    // The node's own init stays callable beside this one.
    using cocos2d::Node::init;
    virtual bool init(bool isSelf, int seat);
    virtual int getLevel() const { return _level; }
    // Clamped into 1..maxLevel; the label shows it.
    virtual void setLevel(int level);
    virtual int getMaxLevel() const { return _maxLevel; }
    // At least 1; the level is brought into the new range.
    virtual void setMaxLevel(int maxLevel);

    void setFireCallback(const FireCallback& callback) { _fireCallback = callback; }
    bool isSelf() const { return _isSelf; }
    int getSeat() const { return _seat; }

    // Turns the barrel, base and label to the heading (degrees clockwise
    // from straight up, in the window): at once for the own cannon, in
    // 0.1 s for a robot. Top seats, turned as a whole, add 180.
    void turnTo(float angle);
    // Where a bullet fired at the heading starts.
    cocos2d::Vec2 getMuzzlePoint(float angle) const;
    // The own cannon following the mouse: turned at once toward the point.
    void aimAt(const cocos2d::Vec2& point);
    // One level up (maxLevel wraps to 1) or down (1 wraps to maxLevel).
    void changeLevel(bool up);
    // The robot's tick, first after 0.8 to 2.5 s and again after each tick.
    void startRobotFire();
    // One robot tick: nine in ten fire, one in ten changes the level (up two
    // times in three). Then the next tick is armed.
    void robotTick();

    void onLevelButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Sprite* getBarrel() const { return _barrel; }
    cocos2d::Sprite* getBase() const { return _base; }
    cocos2d::ui::TextAtlas* getLevelLabel() const { return _levelLabel; }
    cocos2d::ui::Button* getDownButton() const { return _downButton; }
    cocos2d::ui::Button* getUpButton() const { return _upButton; }

protected:
    FISHRole() = default;
    ~FISHRole() override = default;

    void showLevel();
    void armRobotTick();
    // The node's own angle for a heading in the window.
    float localAngle(float angle) const;

    FireCallback _fireCallback;
    int _level = 1;
    int _maxLevel = 10;
    cocos2d::Node* _root = nullptr;
    cocos2d::Sprite* _barrel = nullptr;
    cocos2d::Sprite* _base = nullptr;
    cocos2d::ui::TextAtlas* _levelLabel = nullptr;
    cocos2d::ui::Button* _downButton = nullptr;
    cocos2d::ui::Button* _upButton = nullptr;
    bool _isSelf = false;
    int _seat = 0;
};
