#pragma once
// Actions that take time: the composites (Sequence, Spawn, Repeat,
// RepeatForever), the property tweens (move, jump, Bézier, rotate, scale,
// fade, tint, blink), DelayTime, TargetedAction and Animate.
//
// A custom action derives from ActionInterval, sets its duration with
// initWithDuration, reads the target's starting state in startWithTarget and
// applies progress t (0 to 1) in update.
#include <cstdint>
#include <vector>

#include "actions/Action.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/Vec2.h"

namespace cocos2d {

class Animation;
class SpriteFrame;

class ActionInterval : public FiniteTimeAction {
public:
    // Float sums of frame times drift; an action whose elapsed time is within
    // this many seconds of its end counts as finished.
    static constexpr double kTimeEpsilon = 1e-5;

    float getElapsed() const { return static_cast<float>(_elapsed); }
    bool initWithDuration(float duration);

    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

    void setAmplitudeRate(float amp) { _amplitudeRate = amp; }
    float getAmplitudeRate() const { return _amplitudeRate; }

protected:
    ActionInterval() = default;

    double _elapsed = 0.0;
    bool _stepped = false;
    float _amplitudeRate = 1.0f;
};

// Runs its actions one after the other.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the first null.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        collect(list, ended, first);
        (collect(list, ended, rest), ...);
        return createWithList(list);
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& arrayOfActions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const Vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    Sequence() = default;

    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* action)
    {
        if (!action) {
            ended = true;
        } else if (ended) {
            log("Sequence: an action after the terminating null is ignored");
        } else {
            list.push_back(action);
        }
    }
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, std::nullptr_t) { ended = true; }
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, long) { ended = true; }

    enum class ChildState : uint8_t { IDLE, RUNNING, FINISHED };

    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _ends;
    std::vector<ChildState> _states;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        collect(list, ended, first);
        (collect(list, ended, rest), ...);
        return createWithList(list);
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& arrayOfActions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;

    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* action)
    {
        if (!action) {
            ended = true;
        } else if (ended) {
            log("Spawn: an action after the terminating null is ignored");
        } else {
            list.push_back(action);
        }
    }
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, std::nullptr_t) { ended = true; }
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, long) { ended = true; }

    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    ~Repeat() override;
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const { return _innerAction; }
    void setInnerAction(FiniteTimeAction* action);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat() = default;

    unsigned int _times = 0;
    unsigned int _total = 0;
    bool _innerRunning = false;
    FiniteTimeAction* _innerAction = nullptr;
};

// Runs an action again and again until it is stopped.
class RepeatForever : public ActionInterval {
public:
    ~RepeatForever() override;
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return _innerAction; }
    void setInnerAction(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    RepeatForever() = default;

    ActionInterval* _innerAction = nullptr;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override { (void)t; }

protected:
    DelayTime() = default;
};

// Moves by a delta. Moves stack: when something else moves the target while
// this runs, the start is carried along, so two moves add up.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& deltaPosition);
    bool initWithDuration(float duration, const Vec2& deltaPosition);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec2& getStartPosition() const { return _startPosition; }
    const Vec2& getPreviousPosition() const { return _previousPosition; }
    const Vec2& getPositionDelta() const { return _positionDelta; }

protected:
    MoveBy() = default;
    using ActionInterval::initWithDuration;

    Vec2 _positionDelta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

// Moves to a point; the delta is taken when the action starts. Derived
// actions read _startPosition, _previousPosition, _positionDelta and
// _endPosition.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

    const Vec2& getEndPosition() const { return _endPosition; }

protected:
    MoveTo() = default;
    using ActionInterval::initWithDuration;

    Vec2 _endPosition;
};

// Jumps by a delta: `jumps` arcs of the given height (negative for dips).
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    using ActionInterval::initWithDuration;

    Vec2 _startPosition;
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _previousPos;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;
    using ActionInterval::initWithDuration;

    Vec2 _endPosition;
};

// A cubic Bézier curve: from the start through two control points to the end.
struct ccBezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// The point of a one-dimensional cubic Bézier curve at t.
float bezierat(float a, float b, float c, float d, float t);

// Follows a curve given relative to the start. Stacks like MoveBy.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    using ActionInterval::initWithDuration;

    // The curve's offset from the start at t.
    Vec2 curveOffsetAt(float t) const;

    ccBezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

// Follows a curve given in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;
    using ActionInterval::initWithDuration;

    ccBezierConfig _toConfig;
};

// Rotates to an angle the short way round (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float dstAngle);
    static RotateTo* create(float duration, float dstAngleX, float dstAngleY);
    bool initWithDuration(float duration, float dstAngleX, float dstAngleY);

    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    using ActionInterval::initWithDuration;
    static void calculateAngles(float& startAngle, float& diffAngle, float dstAngle);

    float _dstAngleX = 0.0f;
    float _dstAngleY = 0.0f;
    float _startAngleX = 0.0f;
    float _startAngleY = 0.0f;
    float _diffAngleX = 0.0f;
    float _diffAngleY = 0.0f;
};

// Rotates by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    static RotateBy* create(float duration, float deltaAngleX, float deltaAngleY);
    bool initWithDuration(float duration, float deltaAngleX, float deltaAngleY);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    using ActionInterval::initWithDuration;

    float _deltaAngleX = 0.0f;
    float _deltaAngleY = 0.0f;
    float _startAngleX = 0.0f;
    float _startAngleY = 0.0f;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    using ActionInterval::initWithDuration;

    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

// Turns the visibility on and off `times` times; the visibility the target had
// at the start comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    bool initWithDuration(float duration, int blinks);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;
    using ActionInterval::initWithDuration;

    int _times = 0;
    bool _originalState = true;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    using ActionInterval::initWithDuration;

    GLubyte _toOpacity = 0;
    GLubyte _fromOpacity = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeIn() = default;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeOut() = default;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    using ActionInterval::initWithDuration;

    Color3B _to;
    Color3B _from;
};

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintBy() = default;
    using ActionInterval::initWithDuration;

    int16_t _deltaR = 0;
    int16_t _deltaG = 0;
    int16_t _deltaB = 0;
    int16_t _fromR = 0;
    int16_t _fromG = 0;
    int16_t _fromB = 0;
};

// Runs an action on another node than the one that runs this.
class TargetedAction : public ActionInterval {
public:
    ~TargetedAction() override;
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* getForcedTarget() const { return _forcedTarget; }
    void setForcedTarget(Node* forcedTarget);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    TargetedAction() = default;

    FiniteTimeAction* _action = nullptr;
    Node* _forcedTarget = nullptr;
};

// Plays a sprite-frame animation on a Sprite: its loops one after the other
// (loops of -1, the largest count, play without end), and with the
// animation's restore flag the sprite's earlier frame comes back at the stop.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    void setAnimation(Animation* animation);
    // The index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return _currFrameIndex; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;

    Animation* _animation = nullptr;
    // When each frame starts, as a fraction of one loop.
    std::vector<float> _splitTimes;
    int _nextFrame = 0;
    int _currFrameIndex = -1;
    unsigned int _executedLoops = 0;
    SpriteFrame* _origFrame = nullptr;
};

} // namespace cocos2d
