#pragma once
// A layout's animation: tracks of keyframes, each driving one property of one
// node of the layout, played at 60 frames per second over a frame range.
//
// Run it on the layout's root (root->runAction(timeline)); the tracks find
// their nodes among the root's descendants by the action tag the loader gave
// them, so renaming or moving a node inside the layout does not unbind it.
// A layout names frame ranges ("animations"); play(name, loop) plays one,
// and code may add its own ranges with addAnimationInfo.
//
// Playing: the first frame of a range is shown at once when play or
// gotoFrameAndPlay is called (or when the timeline starts on its root, if
// it was told to play before); each engine frame then advances the playhead
// by dt * 60 * timeSpeed frames. Reaching the end frame fires the last-frame
// callback once per pass; a range played once stops there (isPlaying false),
// a looped one shows the end frame for one frame's time and starts again at
// the start frame. Event keys fire the frame-event callback as the playhead
// reaches them. The timeline never finishes by itself: it stays on its root
// until the root's actions are stopped.
//
// Between two keys a value moves linearly, or along the ease named by the
// first of the two keys, and is set every frame; visibility, sprite frames
// and events hold their key until the next one. A held value (also before
// the first and after the last key) is set once when its key comes into
// force, so code may change the property in the meantime.
#include <functional>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "base/Types.h"
#include "math/Vec2.h"

namespace cocos2d {
class Node;
}

namespace cocostudio {
namespace timeline {

// A named frame range, both ends included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;

    AnimationInfo() = default;
    AnimationInfo(const std::string& otherName, int otherStartIndex, int otherEndIndex)
        : name(otherName)
        , startIndex(otherStartIndex)
        , endIndex(otherEndIndex)
    {
    }
};

// What an event callback is told: the key's frame, the node its track drives
// and, for an event key, the event's text.
class Frame : public cocos2d::Ref {
public:
    int getFrameIndex() const { return _frameIndex; }
    cocos2d::Node* getNode() const { return _node; }

protected:
    Frame(int frameIndex, cocos2d::Node* node) : _frameIndex(frameIndex), _node(node) {}

private:
    int _frameIndex;
    cocos2d::Node* _node;
};

class EventFrame : public Frame {
public:
    EventFrame(int frameIndex, cocos2d::Node* node, const std::string& event) : Frame(frameIndex, node), _event(event)
    {
    }
    const std::string& getEvent() const { return _event; }

private:
    std::string _event;
};

// How a value moves from a key to the next one.
enum class TweenType {
    LINEAR,
    CONSTANT, // holds the key's value until the next key
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    CUBIC_IN,
    CUBIC_OUT,
    CUBIC_IN_OUT,
    EXPO_IN,
    EXPO_OUT,
    EXPO_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT,
    ELASTIC_IN,
    ELASTIC_OUT,
    ELASTIC_IN_OUT,
    BOUNCE_IN,
    BOUNCE_OUT,
    BOUNCE_IN_OUT,
};

// The names layouts use for the tweens ("linear", "constant", "sineIn",
// "quadOut", "backInOut", ...); false for an unknown name.
bool tweenTypeFromName(const std::string& name, TweenType& out);
// Progress 0..1 through the tween (0 stays 0 and 1 stays 1).
float tweenProgress(TweenType type, float t);

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, COLOR, SPRITE_FRAME, EVENT };

struct TimelineKey {
    int frame = 0;
    // position (x, y), scale (x, y), rotation (x), opacity (x), colour (x, y, z as r, g, b)
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // visibility
    bool flag = false;
    // sprite frame: the image (a sprite-frame name when isFrame, else a file); event: its text
    std::string text;
    bool isFrame = false;
    TweenType tween = TweenType::LINEAR;
};

// One property of one node over time; keys sorted by frame.
struct Timeline {
    int actionTag = 0;
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKey> keys;
};

class ActionTimeline : public cocos2d::Action {
public:
    static constexpr int kFramesPerSecond = 60;

    static ActionTimeline* create();

    // --- frame ranges ---
    void addAnimationInfo(const AnimationInfo& animationInfo);
    void removeAnimationInfo(const std::string& animationName);
    bool IsAnimationInfoExists(const std::string& animationName) const;
    // The range of that name, or an empty range (0 to 0) named "" when none.
    AnimationInfo getAnimationInfo(const std::string& animationName) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return _animationInfos; }

    // --- playing ---
    // The named range; an unknown name logs once and changes nothing.
    void play(const std::string& animationName, bool loop);
    // From startIndex to the end of the timeline, looped.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    // Shows that frame and stops there.
    void gotoFrameAndPause(int startIndex);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }

    // Shows that frame (clamped to the current range) without changing whether it plays.
    void setCurrentFrame(int frameIndex);
    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }

    // Length of the timeline in frames (its last frame).
    void setDuration(int duration) { _duration = duration < 0 ? 0 : duration; }
    int getDuration() const { return _duration; }

    // 1 plays at 60 frames per second, 0.5 at half that speed.
    void setTimeSpeed(float speed) { _timeSpeed = speed < 0.0f ? 0.0f : speed; }
    float getTimeSpeed() const { return _timeSpeed; }

    void setLastFrameCallFunc(std::function<void()> listener) { _lastFrameListener = std::move(listener); }
    void clearLastFrameCallFunc() { _lastFrameListener = nullptr; }
    void setFrameEventCallFunc(std::function<void(Frame*)> listener) { _frameEventListener = std::move(listener); }
    void clearFrameEventCallFunc() { _frameEventListener = nullptr; }

    // --- tracks ---
    void addTimeline(const Timeline& timeline);
    const std::vector<Timeline>& getTimelines() const { return _timelines; }
    // The node a track drives while the timeline runs (null before start or
    // when the layout has no node with its action tag).
    cocos2d::Node* getBoundNode(size_t timelineIndex) const;

    // --- Action ---
    ActionTimeline* clone() const override;
    ActionTimeline* reverse() const override { return nullptr; }
    bool isDone() const override { return false; }
    void startWithTarget(cocos2d::Node* target) override;
    void stop() override;
    void step(float delta) override;

protected:
    ActionTimeline();
    ~ActionTimeline() override;

    void bind(cocos2d::Node* target);
    void unbind();
    // Shows frame on every bound node.
    void applyFrame(int frame);
    // Makes the next applyFrame set every value again.
    void forgetAppliedKeys();
    // Fires the events keyed in (_lastEventFrame, frame]; false when a
    // callback changed what the timeline plays.
    bool fireEvents(int frame);
    bool fireLastFrame();
    void startRange(int startIndex, int endIndex, int currentIndex, bool loop, bool playing);

    std::vector<AnimationInfo> _animationInfos;
    std::vector<Timeline> _timelines;
    std::vector<cocos2d::Node*> _bound;
    // Per track: the key whose held value was set last (-1: none, or between keys).
    std::vector<int> _appliedKeys;

    int _duration;
    float _timeSpeed;
    int _startFrame;
    int _endFrame;
    int _currentFrame;
    // Playhead in frames (fractional).
    double _time;
    bool _playing;
    bool _loop;
    // play/goto was called before the timeline ran on its root.
    bool _positioned;
    bool _endReached;
    int _lastEventFrame;
    // Bumped by every play, goto and pause, so a step notices when a callback
    // started something else.
    unsigned int _generation;

    std::function<void()> _lastFrameListener;
    std::function<void(Frame*)> _frameEventListener;
};

} // namespace timeline
} // namespace cocostudio
