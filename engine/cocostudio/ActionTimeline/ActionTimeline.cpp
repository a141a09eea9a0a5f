/*
 * Plays keyframe tracks on the nodes of a layout. startWithTarget finds a node for each track by
 * action tag and retains it. step then turns elapsed seconds into a fractional playhead, shows the
 * resulting whole frame through applyFrame and calls the listeners. _timelines, _bound and
 * _appliedKeys run in parallel, one slot per track, so they must grow together. Listeners may call
 * back into the timeline, so calls that change what plays bump _generation, and a step that sees
 * it changed after a callback gives up the rest of its work.
 */
#include "cocostudio/ActionTimeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/TweenFunction.h"
#include "base/Log.h"
#include "cocostudio/LayoutNodeInfo.h"
#include "ui/UIImageView.h"

using cocos2d::Node;

namespace cocostudio {
namespace timeline {

namespace {

struct TweenName {
    const char* name;
    TweenType type;
};

// tweenTypeFromName compares against these names exactly, case included, so a tween that layouts
// should be able to name needs a row here as well as a case in tweenProgress.
const TweenName kTweenNames[] = {
    {"linear", TweenType::LINEAR},
    {"constant", TweenType::CONSTANT},
    {"sineIn", TweenType::SINE_IN},
    {"sineOut", TweenType::SINE_OUT},
    {"sineInOut", TweenType::SINE_IN_OUT},
    {"quadIn", TweenType::QUAD_IN},
    {"quadOut", TweenType::QUAD_OUT},
    {"quadInOut", TweenType::QUAD_IN_OUT},
    {"cubicIn", TweenType::CUBIC_IN},
    {"cubicOut", TweenType::CUBIC_OUT},
    {"cubicInOut", TweenType::CUBIC_IN_OUT},
    {"expoIn", TweenType::EXPO_IN},
    {"expoOut", TweenType::EXPO_OUT},
    {"expoInOut", TweenType::EXPO_IN_OUT},
    {"backIn", TweenType::BACK_IN},
    {"backOut", TweenType::BACK_OUT},
    {"backInOut", TweenType::BACK_IN_OUT},
    {"elasticIn", TweenType::ELASTIC_IN},
    {"elasticOut", TweenType::ELASTIC_OUT},
    {"elasticInOut", TweenType::ELASTIC_IN_OUT},
    {"bounceIn", TweenType::BOUNCE_IN},
    {"bounceOut", TweenType::BOUNCE_OUT},
    {"bounceInOut", TweenType::BOUNCE_IN_OUT},
};

// Visibility, images and events jump from key to key.
bool isStepped(TimelineProperty p)
{
    return p == TimelineProperty::VISIBLE || p == TimelineProperty::SPRITE_FRAME || p == TimelineProperty::EVENT;
}

// t may lie outside 0..1, since back and elastic eases overshoot; the result then goes past a or
// b, which is why colour and opacity pass through toByte.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds, then clamps before the cast, because converting an out-of-range float to a byte is
// undefined in C++. 254.6 gives 255, and an overshoot to 270 also gives 255.
cocos2d::GLubyte toByte(float v)
{
    float r = std::round(v);
    if (r < 0.0f) {
        return 0;
    }
    if (r > 255.0f) {
        return 255;
    }
    return static_cast<cocos2d::GLubyte>(r);
}

// The key in force at frame: the last key at or before it (the first key
// before the first one).
size_t keyIndexAt(const std::vector<TimelineKey>& keys, int frame)
{
    // upper_bound finds the first key after frame, so the key before it is in force. With keys at
    // 0, 10 and 20, frame 10 finds index 2 and returns 1; frame 25 finds the end and returns 2.
    // Keys must be sorted by frame.
    auto it
        = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const TimelineKey& k) { return f < k.frame; });
    if (it == keys.begin()) {
        // Empty keys also end here, and index 0 is then not valid, so callers must rule out an
        // empty list first.
        return 0;
    }
    return static_cast<size_t>(it - keys.begin()) - 1;
}

void showImage(Node* node, const TimelineKey& key)
{
    if (auto* image = dynamic_cast<cocos2d::ui::ImageView*>(node)) {
        // A held key can be applied again after a goto, so the comparison avoids loading an image
        // the view already shows.
        if (image->getRenderFile() != key.text) {
            image->loadTexture(key.text,
                key.isFrame ? cocos2d::ui::Widget::TextureResType::PLIST : cocos2d::ui::Widget::TextureResType::LOCAL);
        }
        return;
    }
    auto* sprite = dynamic_cast<cocos2d::Sprite*>(node);
    if (!sprite) {
        return;
    }
    if (key.isFrame) {
        cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(key.text);
        // A name the cache does not know leaves the sprite with the image it has.
        if (frame && sprite->getSpriteFrame() != frame) {
            sprite->setSpriteFrame(frame);
        }
    } else {
        sprite->setTexture(key.text);
    }
}

// Shows the track's value at frame. A value that holds (a stepped property,
// a constant key, before the first or after the last key) is set once when
// its key comes into force, not again every frame, so the code may change
// the property meanwhile; a value between two keys is set every frame.
void applyTimeline(const Timeline& tl, Node* node, int frame, int& appliedKey)
{
    const auto& keys = tl.keys;
    if (keys.empty() || tl.property == TimelineProperty::EVENT) {
        return;
    }
    size_t i = keyIndexAt(keys, frame);
    const TimelineKey& a = keys[i];
    const TimelineKey* b = nullptr;
    float t = 0.0f;
    // Only a frame strictly after key a with a later key following is interpolated. On a key's own
    // frame, and before the first key, the key's value is taken as it is.
    if (!isStepped(tl.property) && a.tween != TweenType::CONSTANT && i + 1 < keys.size() && frame > a.frame) {
        b = &keys[i + 1];
        // The divisor is above zero: keyIndexAt returns the last key at or before frame, so b lies
        // after it. For keys at 10 and 20, frame 15 gives 0.5, and a linear x from 0 to 100
        // becomes 50.
        t = tweenProgress(a.tween, static_cast<float>(frame - a.frame) / static_cast<float>(b->frame - a.frame));
    }
    if (!b && appliedKey == static_cast<int>(i)) {
        return;
    }
    // -1 while between keys makes the next key count as new, so its exact value is set when the
    // playhead reaches it.
    appliedKey = b ? -1 : static_cast<int>(i);
    auto value = [&](float TimelineKey::*field) { return b ? lerp(a.*field, b->*field, t) : a.*field; };
    switch (tl.property) {
    case TimelineProperty::POSITION: node->setPosition(value(&TimelineKey::x), value(&TimelineKey::y)); break;
    case TimelineProperty::SCALE:
        node->setScaleX(value(&TimelineKey::x));
        node->setScaleY(value(&TimelineKey::y));
        break;
    case TimelineProperty::ROTATION: node->setRotation(value(&TimelineKey::x)); break;
    case TimelineProperty::OPACITY: node->setOpacity(toByte(value(&TimelineKey::x))); break;
    case TimelineProperty::COLOR:
        node->setColor(cocos2d::Color3B(
            toByte(value(&TimelineKey::x)), toByte(value(&TimelineKey::y)), toByte(value(&TimelineKey::z))));
        break;
    case TimelineProperty::VISIBLE: node->setVisible(a.flag); break;
    case TimelineProperty::SPRITE_FRAME: showImage(node, a); break;
    case TimelineProperty::EVENT: break;
    }
}

} // namespace

// Leaves out untouched for an unknown name, so a caller's default tween stays in place.
bool tweenTypeFromName(const std::string& name, TweenType& out)
{
    for (const auto& t : kTweenNames) {
        if (name == t.name) {
            out = t.type;
            return true;
        }
    }
    return false;
}

// The ends are settled before the switch, so a key's value is met exactly whatever the ease
// formula returns at 0 or 1. CONSTANT gives 0 for the whole stretch between.
float tweenProgress(TweenType type, float t)
{
    using namespace cocos2d::tweenfunc;
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (type) {
    case TweenType::LINEAR: return t;
    case TweenType::CONSTANT: return 0.0f;
    case TweenType::SINE_IN: return sineEaseIn(t);
    case TweenType::SINE_OUT: return sineEaseOut(t);
    case TweenType::SINE_IN_OUT: return sineEaseInOut(t);
    case TweenType::QUAD_IN: return quadEaseIn(t);
    case TweenType::QUAD_OUT: return quadEaseOut(t);
    case TweenType::QUAD_IN_OUT: return quadEaseInOut(t);
    case TweenType::CUBIC_IN: return cubicEaseIn(t);
    case TweenType::CUBIC_OUT: return cubicEaseOut(t);
    case TweenType::CUBIC_IN_OUT: return cubicEaseInOut(t);
    case TweenType::EXPO_IN: return expoEaseIn(t);
    case TweenType::EXPO_OUT: return expoEaseOut(t);
    case TweenType::EXPO_IN_OUT: return expoEaseInOut(t);
    case TweenType::BACK_IN: return backEaseIn(t);
    case TweenType::BACK_OUT: return backEaseOut(t);
    case TweenType::BACK_IN_OUT: return backEaseInOut(t);
    case TweenType::ELASTIC_IN: return elasticEaseIn(t, 0.3f);
    case TweenType::ELASTIC_OUT: return elasticEaseOut(t, 0.3f);
    case TweenType::ELASTIC_IN_OUT: return elasticEaseInOut(t, 0.3f);
    case TweenType::BOUNCE_IN: return bounceEaseIn(t);
    case TweenType::BOUNCE_OUT: return bounceEaseOut(t);
    case TweenType::BOUNCE_IN_OUT: return bounceEaseInOut(t);
    }
    return t;
}

// _lastEventFrame starts at -1 so that frame 0 lies inside the first event window, which excludes
// its lower end.
ActionTimeline::ActionTimeline()
    : _duration(0)
    , _timeSpeed(1.0f)
    , _startFrame(0)
    , _endFrame(0)
    , _currentFrame(0)
    , _time(0.0)
    , _playing(false)
    , _loop(false)
    , _positioned(false)
    , _endReached(false)
    , _lastEventFrame(-1)
    , _generation(0)
{
}

ActionTimeline::~ActionTimeline() { unbind(); }

// The new object is handed to the autorelease pool, so a caller that neither runs nor retains it
// loses it when the pool drains.
ActionTimeline* ActionTimeline::create()
{
    auto* t = new ActionTimeline();
    t->autorelease();
    return t;
}

// A range with a known name is replaced in place, which keeps names unique; play, getAnimationInfo
// and the existence check all stop at the first match.
void ActionTimeline::addAnimationInfo(const AnimationInfo& animationInfo)
{
    for (auto& info : _animationInfos) {
        if (info.name == animationInfo.name) {
            info = animationInfo;
            return;
        }
    }
    _animationInfos.push_back(animationInfo);
}

void ActionTimeline::removeAnimationInfo(const std::string& animationName)
{
    _animationInfos.erase(std::remove_if(_animationInfos.begin(), _animationInfos.end(),
                              [&](const AnimationInfo& i) { return i.name == animationName; }),
        _animationInfos.end());
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& animationName) const
{
    for (const auto& info : _animationInfos) {
        if (info.name == animationName) {
            return true;
        }
    }
    return false;
}

AnimationInfo ActionTimeline::getAnimationInfo(const std::string& animationName) const
{
    for (const auto& info : _animationInfos) {
        if (info.name == animationName) {
            return info;
        }
    }
    return AnimationInfo();
}

void ActionTimeline::play(const std::string& animationName, bool loop)
{
    for (const auto& info : _animationInfos) {
        if (info.name == animationName) {
            gotoFrameAndPlay(info.startIndex, info.endIndex, loop);
            return;
        }
    }
    cocos2d::log("ActionTimeline: no animation named \"%s\"", animationName.c_str());
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop)
{
    // max keeps a start beyond the timeline from making a backwards range: with a duration of 30,
    // starting at 40 plays 40 to 40.
    gotoFrameAndPlay(startIndex, std::max(startIndex, _duration), loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop)
{
    startRange(startIndex, endIndex, currentFrameIndex, loop, true);
}

void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    // Resuming later plays on to the end of the range in force (of the whole timeline before any).
    startRange(startIndex, std::max(startIndex, _positioned ? _endFrame : _duration), startIndex, _loop, false);
}

// Every goto and play ends here. The inputs are put in order first: a negative start becomes 0, an
// end before the start collapses to the start, and the current frame is clamped between them. A
// request for 10 to 5 at frame 7 thus plays frame 10 alone. Before the timeline has a target,
// applyFrame finds no bound nodes, and _positioned makes startWithTarget show the frame later.
void ActionTimeline::startRange(int startIndex, int endIndex, int currentIndex, bool loop, bool playing)
{
    startIndex = std::max(0, startIndex);
    if (endIndex < startIndex) {
        cocos2d::log("ActionTimeline: frame range %d to %d is backwards; playing frame %d only", startIndex, endIndex,
            startIndex);
        endIndex = startIndex;
    }
    ++_generation;
    _startFrame = startIndex;
    _endFrame = endIndex;
    _currentFrame = std::min(std::max(currentIndex, startIndex), endIndex);
    _time = _currentFrame;
    _loop = loop;
    _playing = playing;
    _endReached = false;
    // The first step fires the events of the frame shown now.
    _lastEventFrame = _currentFrame - 1;
    _positioned = true;
    // Without this, a held value whose key was already in force would be skipped, and changes that
    // code made to the node since would stay.
    forgetAppliedKeys();
    applyFrame(_currentFrame);
}

void ActionTimeline::pause()
{
    ++_generation;
    _playing = false;
}

void ActionTimeline::resume()
{
    ++_generation;
    _playing = true;
}

// A frame outside the range is logged and ignored, leaving the playhead where it was. Clearing
// _endReached lets the last-frame callback fire again when the end is reached after a jump back.
void ActionTimeline::setCurrentFrame(int frameIndex)
{
    if (frameIndex < _startFrame || frameIndex > _endFrame) {
        cocos2d::log("ActionTimeline: frame %d is outside the range %d to %d", frameIndex, _startFrame, _endFrame);
        return;
    }
    ++_generation;
    _currentFrame = frameIndex;
    _time = frameIndex;
    // Puts the frame itself back into the event window, so its events fire on the next step.
    _lastEventFrame = frameIndex - 1;
    _endReached = false;
    forgetAppliedKeys();
    applyFrame(frameIndex);
}

// Works on a sorted copy, since keyIndexAt needs keys in frame order. The duration can only grow
// here. The new track stays unbound until bind runs again, which happens when the timeline is
// started on a target.
void ActionTimeline::addTimeline(const Timeline& timeline)
{
    Timeline t = timeline;
    std::stable_sort(
        t.keys.begin(), t.keys.end(), [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    if (!t.keys.empty()) {
        _duration = std::max(_duration, t.keys.back().frame);
    }
    _timelines.push_back(std::move(t));
    _bound.push_back(nullptr);
    _appliedKeys.push_back(-1);
    // push_back may move the tracks in memory while fireEvents is walking them; the bump makes it
    // stop before it touches the old storage.
    ++_generation;
}

Node* ActionTimeline::getBoundNode(size_t timelineIndex) const
{
    return timelineIndex < _bound.size() ? _bound[timelineIndex] : nullptr;
}

// Copies tracks, ranges, speed, listeners and tag, but no playhead or bound nodes, so the clone
// has to be told to play and be started on its own target.
ActionTimeline* ActionTimeline::clone() const
{
    auto* c = ActionTimeline::create();
    c->_animationInfos = _animationInfos;
    for (const auto& t : _timelines) {
        c->addTimeline(t);
    }
    // Set after the tracks, because addTimeline derives a duration from the keys, while
    // setDuration may have given this one another length.
    c->_duration = _duration;
    c->_timeSpeed = _timeSpeed;
    c->_lastFrameListener = _lastFrameListener;
    c->_frameEventListener = _frameEventListener;
    c->setTag(getTag());
    return c;
}

void ActionTimeline::bind(Node* target)
{
    unbind();
    // The root's own load, when the timeline runs on a layout root; nodes of
    // other layouts placed inside it keep their own tags.
    cocos2d::LayoutNodeInfo* rootInfo = cocos2d::LayoutNodeInfo::of(target);
    std::unordered_map<int, Node*> byTag;
    // A stack instead of recursion. Children are pushed last to first so that they pop in order,
    // and emplace keeps the first node met for a tag, so the earliest in tree order wins a
    // duplicate.
    std::vector<Node*> pending{target};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        cocos2d::LayoutNodeInfo* info = cocos2d::LayoutNodeInfo::of(n);
        // With a root that carries no layout info, tagged nodes from any load take part.
        if (info && (!rootInfo || info->getLoadSerial() == rootInfo->getLoadSerial())) {
            byTag.emplace(info->getActionTag(), n);
        }
        const auto& children = n->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.push_back(*it);
        }
    }
    for (size_t i = 0; i < _timelines.size(); ++i) {
        auto found = byTag.find(_timelines[i].actionTag);
        if (found == byTag.end()) {
            cocos2d::log("ActionTimeline: no node with action tag %d under \"%s\"", _timelines[i].actionTag,
                target->getName().c_str());
            continue;
        }
        _bound[i] = found->second;
        // Keeps the node valid even if it is removed from the tree while the timeline runs; unbind
        // gives the reference back.
        _bound[i]->retain();
    }
}

void ActionTimeline::forgetAppliedKeys() { std::fill(_appliedKeys.begin(), _appliedKeys.end(), -1); }

// May be called repeatedly, as bind, stop and the destructor do: a released slot becomes null and
// is skipped next time.
void ActionTimeline::unbind()
{
    forgetAppliedKeys();
    for (auto& n : _bound) {
        if (n) {
            n->release();
            n = nullptr;
        }
    }
}

void ActionTimeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    bind(target);
    if (_positioned) {
        applyFrame(_currentFrame);
    }
}

void ActionTimeline::stop()
{
    unbind();
    Action::stop();
}

void ActionTimeline::applyFrame(int frame)
{
    for (size_t i = 0; i < _timelines.size(); ++i) {
        if (_bound[i]) {
            applyTimeline(_timelines[i], _bound[i], frame, _appliedKeys[i]);
        }
    }
}

// The window excludes the last fired frame and includes this one: after frame 3, a step to 6 fires
// keys at 4, 5 and 6. Events go out track by track, so two tracks' events in one window need not
// come in frame order.
bool ActionTimeline::fireEvents(int frame)
{
    int from = _lastEventFrame;
    // Stored before any callback, so that a callback's own goto is not overwritten. It is stored
    // without a listener too, so one set later is not sent events already passed.
    _lastEventFrame = frame;
    if (!_frameEventListener || frame <= from) {
        return true;
    }
    unsigned int generation = _generation;
    for (size_t i = 0; i < _timelines.size(); ++i) {
        const Timeline& tl = _timelines[i];
        if (tl.property != TimelineProperty::EVENT) {
            continue;
        }
        for (const auto& key : tl.keys) {
            if (key.frame <= from || key.frame > frame) {
                continue;
            }
            auto* ev = new EventFrame(key.frame, _bound[i], key.text);
            // A copy, because the callback may replace or clear the member while it is running.
            auto listener = _frameEventListener;
            listener(ev);
            // The event lives only for the call; a listener that keeps it must retain it.
            ev->release();
            if (generation != _generation || i >= _timelines.size()) {
                return false;
            }
        }
    }
    return true;
}

bool ActionTimeline::fireLastFrame()
{
    if (!_lastFrameListener) {
        return true;
    }
    unsigned int generation = _generation;
    auto listener = _lastFrameListener;
    listener();
    return generation == _generation;
}

void ActionTimeline::step(float delta)
{
    if (!_playing || !_target) {
        return;
    }
    // A callback may stop this action and so release it.
    retain();
    // At speed 1, a delta of 1/60 second moves the playhead one frame. The small amount added
    // before floor lets a sum such as 2.99999 count as frame 3.
    _time += static_cast<double>(delta) * kFramesPerSecond * _timeSpeed;
    int frame = static_cast<int>(std::floor(_time + 1e-4));
    if (frame < _endFrame) {
        if (frame != _currentFrame) {
            _currentFrame = frame;
            applyFrame(frame);
        }
        fireEvents(frame);
        release();
        return;
    }
    if (!_endReached) {
        // Limits the end frame's events and the last-frame callback to once per pass, though a
        // looped range spends further steps on its end frame.
        _endReached = true;
        if (_currentFrame != _endFrame) {
            _currentFrame = _endFrame;
            applyFrame(_endFrame);
        }
        if (!_loop) {
            // Cleared before the callbacks, so they see isPlaying false and a play() made inside
            // one is not undone afterwards.
            _playing = false;
        }
        if (!fireEvents(_endFrame) || !fireLastFrame() || !_loop) {
            release();
            return;
        }
    }
    // Looped: the end frame lasts one frame's time, then the range starts over.
    if (_time >= _endFrame + 1) {
        // Both ends are included, hence the + 1. For 0 to 9 the span is 10: a playhead of 10.5
        // restarts at 0.5, and one of 25, after a long delta, lands on fmod(15, 10) = 5, still
        // inside the range.
        double span = _endFrame - _startFrame + 1;
        _time = _startFrame + std::fmod(_time - (_endFrame + 1), span);
        _endReached = false;
        _currentFrame = static_cast<int>(std::floor(_time + 1e-4));
        applyFrame(_currentFrame);
        // Opens the event window from the start frame, so events between it and the frame landed
        // on are fired.
        _lastEventFrame = _startFrame - 1;
        fireEvents(_currentFrame);
    }
    release();
}

} // namespace timeline
} // namespace cocostudio
