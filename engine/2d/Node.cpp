/*
 * Implements the scene tree node: child ownership, the cached local matrix, inherited colour and
 * opacity, enter and exit events, and the drawing walk. Geometry setters store values and mark the
 * matrix dirty; visit later sorts the children, refreshes the model-view matrix and passes dirty
 * flags down the tree. The _running flag links the parts: adding and removing children sends enter
 * and exit events only while it is set, and callbacks or actions started without it are registered
 * as paused until onEnter calls resume. Scheduler, action manager and event dispatcher are
 * retained by each node.
 */
#include "2d/Node.h"

#include <algorithm>
#include <cmath>

#include "2d/Scene.h"
#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "base/Director.h"
#include "event/EventDispatcher.h"
#include "event/Touch.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

namespace cocos2d {

// Shared by all nodes and only counted up, so later arrivals get larger numbers; sortAllChildren
// uses them to order siblings with equal z.
unsigned int Node::s_globalOrderOfArrival = 0;

// The dirty flags start true so that the first matrix request and the first visit compute
// everything.
Node::Node()
    : _rotationX(0.0f)
    , _rotationY(0.0f)
    , _scaleX(1.0f)
    , _scaleY(1.0f)
    , _skewX(0.0f)
    , _skewY(0.0f)
    , _usingNormalizedPosition(false)
    , _contentSizeDirty(true)
    , _transform(AffineTransform::IDENTITY)
    , _transformDirty(true)
    , _inverseDirty(true)
    , _inverse(AffineTransform::IDENTITY)
    , _modelViewTransform(AffineTransform::IDENTITY)
    , _transformUpdated(true)
    , _localZOrder(0)
    , _globalZOrder(0.0f)
    , _orderOfArrival(0)
    , _parent(nullptr)
    , _tag(INVALID_TAG)
    , _userData(nullptr)
    , _userObject(nullptr)
    , _running(false)
    , _visible(true)
    , _ignoreAnchorPointForPosition(false)
    , _reorderChildDirty(false)
    , _displayedOpacity(255)
    , _realOpacity(255)
    , _displayedColor(Color3B::WHITE)
    , _realColor(Color3B::WHITE)
    , _cascadeColorEnabled(false)
    , _cascadeOpacityEnabled(false)
{
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    // Each node holds its own reference to the three services, because the destructor still calls
    // them and the setters may swap them.
    _scheduler->retain();
    _actionManager = director->getActionManager();
    _actionManager->retain();
    _eventDispatcher = director->getEventDispatcher();
    _eventDispatcher->retain();
}

Node::~Node()
{
    CC_SAFE_RELEASE_NULL(_userObject);
    // Takes the body out of its world and clears its back pointer, which would otherwise keep
    // pointing at this destroyed node.
    setPhysicsBody(nullptr);

    for (auto& child : _children) {
        // A child retained elsewhere outlives this node, so its parent pointer must be cleared
        // before the list lets go of it.
        child->_parent = nullptr;
    }
    _children.clear();

    // The services hold work registered under this address, so it has to be withdrawn before the
    // references to them are released.
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);

    _actionManager->release();
    _scheduler->release();
    _eventDispatcher->release();
}

Node* Node::create()
{
    Node* ret = new (std::nothrow) Node();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Node::init() { return true; }

// --- children ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    // A named child goes through the name overload, which leaves its tag alone; an unnamed one is
    // given its own tag again. Either way both identifiers survive.
    if (child && !child->_name.empty()) {
        addChild(child, localZOrder, child->_name);
    } else {
        addChildHelper(child, localZOrder, child ? child->_tag : INVALID_TAG, "", true);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) { addChildHelper(child, localZOrder, tag, "", true); }

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

// Shared end of the addChild overloads. setTag chooses which identifier is written: true sets the
// tag and leaves the name, false sets the name and leaves the tag.
void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag)
{
    if (!child) {
        log("Node::addChild: child is null");
        return;
    }
    // A node has one parent at a time; to move it, remove it from the old parent first.
    if (child->_parent) {
        log("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    insertChild(child, localZOrder);
    if (setTag) {
        child->setTag(tag);
    } else {
        child->setName(name);
    }
    // The parent must be set before the enter events, since onEnter climbs the parent chain to
    // find the scene.
    child->setParent(this);
    child->_orderOfArrival = ++s_globalOrderOfArrival;

    // Under a parent that is not running the child waits; the parent's own onEnter reaches it
    // later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    // Only the new child's branch takes the tint: redoing the whole parent
    // made filling a layer with n chips cost n squared.
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(_displayedColor);
    }
    if (_cascadeOpacityEnabled) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
}

// Appends without sorting, so adding many children costs one sort at the next visit. The z value
// is written directly because the child's parent is not yet set.
void Node::insertChild(Node* child, int z)
{
    _transformUpdated = true;
    _reorderChildDirty = true;
    _children.pushBack(child);
    child->_localZOrder = z;
}

// Returns the first match in list order, so with duplicate tags the result can change after a
// sort.
Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : _children) {
        if (child && child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    // Unnamed children have an empty name, so without this check an empty query would return one
    // of them.
    if (name.empty()) {
        return nullptr;
    }
    for (const auto& child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || _children.empty()) {
        return;
    }
    ssize_t index = _children.getIndex(child);
    // A node that is not a direct child has no index here and is ignored.
    if (index >= 0) {
        detachChild(child, index, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (child) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    Node* child = getChildByName(name);
    if (child) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Work on a copy: a child's onExit may remove its siblings.
    Vector<Node*> children = _children;
    for (auto& child : children) {
        // A sibling's onExit may already have removed this child, in which case detachChild has
        // sent its exit events.
        if (child->_parent != this) {
            continue;
        }
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->setParent(nullptr);
    }
    _children.clear();
}

// Removes one child in a fixed order: exit events, optional cleanup, parent cleared, list entry
// erased. Without cleanup, actions and callbacks stay registered but paused, so the node can be
// added again and carry on.
void Node::detachChild(Node* child, ssize_t childIndex, bool doCleanup)
{
    // The list may hold the last reference; this one keeps the child alive through its own exit
    // handlers and the erase.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (doCleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    // onExit may have reordered the children; find it again.
    ssize_t index = _children.at(childIndex) == child ? childIndex : _children.getIndex(child);
    if (index >= 0) {
        _children.erase(index);
    }
    child->release();
}

// The fresh arrival number puts the child after siblings of equal z, even when zOrder is the value
// it already had.
void Node::reorderChild(Node* child, int zOrder)
{
    if (!child) {
        return;
    }
    _reorderChildDirty = true;
    child->_orderOfArrival = ++s_globalOrderOfArrival;
    child->_localZOrder = zOrder;
}

void Node::setLocalZOrder(int z)
{
    // An unchanged value returns early and so keeps the node's place among equal siblings, unlike
    // a direct reorderChild call.
    if (_localZOrder == z) {
        return;
    }
    _localZOrder = z;
    if (_parent) {
        _parent->reorderChild(this, z);
    }
}

// Sorts by z, then by arrival, and only when something was added or reordered. Children given as
// z/arrival 0/5, -1/6, 0/2 end up as -1/6, 0/2, 0/5.
void Node::sortAllChildren()
{
    if (_reorderChildDirty) {
        std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
            return a->_localZOrder < b->_localZOrder
                || (a->_localZOrder == b->_localZOrder && a->_orderOfArrival < b->_orderOfArrival);
        });
        _reorderChildDirty = false;
    }
}

// --- geometry ---

void Node::markTransformDirty() { _transformUpdated = _transformDirty = _inverseDirty = true; }

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPosition(float x, float y)
{
    // The normalized check matters: setting the coordinates the node already has must still switch
    // normalized mode off.
    if (_position.x == x && _position.y == y && !_usingNormalizedPosition) {
        return;
    }
    _position.x = x;
    _position.y = y;
    _usingNormalizedPosition = false;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const
{
    if (x)
        *x = _position.x;
    if (y)
        *y = _position.y;
}

// Goes through setPosition, so changing one coordinate also ends normalized mode and freezes the
// other at its last resolved value.
void Node::setPositionX(float x) { setPosition(x, _position.y); }

void Node::setPositionY(float y) { setPosition(_position.x, y); }

// Stores a fraction of the parent's size. With a 480x320 parent, (0.5, 0.25) resolves to (240,
// 80). Without a parent only the fraction is kept, and processParentFlags resolves it during a
// later visit.
void Node::setNormalizedPosition(const Vec2& position)
{
    _normalizedPosition = position;
    _usingNormalizedPosition = true;
    if (_parent) {
        const Size& s = _parent->getContentSize();
        _position = Vec2(s.width * position.x, s.height * position.y);
    }
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& point)
{
    if (point == _anchorPoint) {
        return;
    }
    _anchorPoint = point;
    // The anchor is kept both as a fraction and in points; the matrix uses the points, so both
    // must change together.
    _anchorPointInPoints = Vec2(_contentSize.width * point.x, _contentSize.height * point.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    if (ignore != _ignoreAnchorPointForPosition) {
        _ignoreAnchorPointForPosition = ignore;
        markTransformDirty();
    }
}

void Node::setContentSize(const Size& size)
{
    if (size == _contentSize) {
        return;
    }
    _contentSize = size;
    // The fraction stays and the offset follows: anchor (0.5, 0.5) on a 100x40 node gives (50,
    // 20).
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    _contentSizeDirty = true;
    markTransformDirty();
}

// The box is in the parent's coordinates and covers this node's content size only, not its
// children. A rotated node gets the upright rectangle around it.
Rect Node::getBoundingBox() const
{
    Rect rect(0, 0, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(rect, getNodeToParentAffineTransform());
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    if (_scaleX == scaleX && _scaleY == scaleY) {
        return;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

// Sets both axes to the same angle, which is a plain rotation; the two RotationSkew setters let
// them differ and shear the node.
void Node::setRotation(float rotation)
{
    if (_rotationX == rotation && _rotationY == rotation) {
        return;
    }
    _rotationX = _rotationY = rotation;
    markTransformDirty();
}

void Node::setRotationSkewX(float rotationX)
{
    _rotationX = rotationX;
    markTransformDirty();
}

void Node::setRotationSkewY(float rotationY)
{
    _rotationY = rotationY;
    markTransformDirty();
}

void Node::setSkewX(float skewX)
{
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY)
{
    _skewY = skewY;
    markTransformDirty();
}

void Node::setVisible(bool visible)
{
    if (visible != _visible) {
        _visible = visible;
        if (_visible) {
            // A hidden node is not visited and misses the dirty flags its parent passes down
            // meanwhile, so its model-view matrix may be stale when it reappears.
            markTransformDirty();
        }
    }
}

// --- colour and opacity ---

void Node::setOpacity(GLubyte opacity)
{
    // The displayed value set here is provisional; the next call recomputes it from the real one
    // and the parent's share.
    _displayedOpacity = _realOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Scales the real value, not the previous displayed one, so repeated updates do not fade the
    // node further. Real 128 under parent 128 gives 64, with the fraction cut off.
    _displayedOpacity = static_cast<GLubyte>(_realOpacity * parentOpacity / 255.0f);
    if (_cascadeOpacityEnabled) {
        for (auto* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    _cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        disableCascadeOpacity();
    }
}

void Node::updateCascadeOpacity()
{
    // 255 is the neutral factor, used when there is no parent or the parent does not cascade.
    GLubyte parentOpacity = 255;
    if (_parent && _parent->isCascadeOpacityEnabled()) {
        parentOpacity = _parent->getDisplayedOpacity();
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (auto* child : _children) {
        // Passing 255 gives each child its own opacity back, and the call continues below children
        // that cascade themselves.
        child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color)
{
    // As with opacity, the real colour is what the caller asked for, and the displayed one is
    // recomputed with the parent's tint.
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is multiplied separately: red 200 under a parent red of 128 gives 100, while
    // white leaves the colour unchanged.
    _displayedColor.r = static_cast<GLubyte>(_realColor.r * parentColor.r / 255.0f);
    _displayedColor.g = static_cast<GLubyte>(_realColor.g * parentColor.g / 255.0f);
    _displayedColor.b = static_cast<GLubyte>(_realColor.b * parentColor.b / 255.0f);
    if (_cascadeColorEnabled) {
        for (auto* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    _cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        disableCascadeColor();
    }
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled()) {
        parentColor = _parent->getDisplayedColor();
    }
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor()
{
    _displayedColor = _realColor;
    for (auto* child : _children) {
        // White is the neutral tint, so the children return to their own colours.
        child->updateDisplayedColor(Color3B::WHITE);
    }
}

void Node::setUserObject(Ref* userObject)
{
    // Retaining first lets the same object be set again without being destroyed on the way.
    CC_SAFE_RETAIN(userObject);
    CC_SAFE_RELEASE(_userObject);
    _userObject = userObject;
}

// --- transforms ---

const AffineTransform& Node::getNodeToParentAffineTransform() const
{
    // The matrix is rebuilt only after a geometry change, so repeated calls return the cached
    // copy. The reference stays tied to this node, and its contents change with the next rebuild.
    if (_transformDirty) {
        float x = _position.x;
        float y = _position.y;
        if (_ignoreAnchorPointForPosition) {
            // Adds the anchor offset that is subtracted again at the end, so an unscaled,
            // unrotated node has its corner exactly at its position.
            x += _anchorPointInPoints.x;
            y += _anchorPointInPoints.y;
        }
        float cx = 1, sx = 0, cy = 1, sy = 0;
        if (_rotationX != 0.0f || _rotationY != 0.0f) {
            // Angles are given clockwise in degrees, while the matrix turns anticlockwise, hence
            // the minus sign.
            float radiansX = -CC_DEGREES_TO_RADIANS(_rotationX);
            float radiansY = -CC_DEGREES_TO_RADIANS(_rotationY);
            cx = std::cos(radiansX);
            sx = std::sin(radiansX);
            cy = std::cos(radiansY);
            sy = std::sin(radiansY);
        }
        bool needsSkew = _skewX != 0.0f || _skewY != 0.0f;

        // Build: translate(position) * rotate * scale * translate(-anchor).
        _transform = AffineTransformMake(cy * _scaleX, sy * _scaleX, -sx * _scaleY, cx * _scaleY, x, y);
        if (needsSkew) {
            // Concatenated in front, so the skew acts on the node's points before scale and
            // rotation do.
            AffineTransform skew = AffineTransformMake(1.0f, std::tan(CC_DEGREES_TO_RADIANS(_skewY)),
                std::tan(CC_DEGREES_TO_RADIANS(_skewX)), 1.0f, 0.0f, 0.0f);
            _transform = AffineTransformConcat(skew, _transform);
        }
        // Moves the origin so that the anchor lands on the position. Position (100, 50), anchor
        // offset (20, 10) and scale 2 give a translation of (60, 30), and the point (20, 10) then
        // maps back to (100, 50).
        if (!_anchorPointInPoints.isZero()) {
            _transform.tx += _transform.a * -_anchorPointInPoints.x + _transform.c * -_anchorPointInPoints.y;
            _transform.ty += _transform.b * -_anchorPointInPoints.x + _transform.d * -_anchorPointInPoints.y;
        }
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToParentAffineTransform());
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    AffineTransform t = getNodeToParentAffineTransform();
    // Climbs to the root, applying the nearest parent first. It reads each node's local matrix,
    // not the model-view matrix of the last visit, so position changes made since then count.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = AffineTransformConcat(t, p->getNodeToParentAffineTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return PointApplyAffineTransform(worldPoint, getWorldToNodeAffineTransform());
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return PointApplyAffineTransform(nodePoint, getNodeToWorldAffineTransform());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The AR variants measure from the anchor point: with an offset of (50, 20), node point (60,
    // 25) becomes (10, 5).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The offset is added before the transform because it is in node units and must be rotated and
    // scaled with the point.
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// --- life cycle ---

void Node::onEnter()
{
    // Set before the children are entered, so that a child added by one of their handlers gets its
    // enter events from addChildHelper; it is not in the copy below.
    _running = true;
    if (_physicsBody) {
        // A body joins a world only if the root of the tree is a scene that has one.
        Scene* scene = getScene();
        if (scene && scene->getPhysicsWorld()) {
            scene->getPhysicsWorld()->addBody(_physicsBody);
        }
    }
    // Iterate over a copy: onEnter of a child may add or remove children here.
    Vector<Node*> children = _children;
    for (auto* child : children) {
        // Skips a child that an earlier sibling's onEnter has taken out of this node.
        if (child->_parent == this) {
            child->onEnter();
        }
    }
    // Starts the callbacks, actions and listeners that were registered or paused while the node
    // was not running.
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    Vector<Node*> children = _children;
    for (auto* child : children) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    Vector<Node*> children = _children;
    for (auto* child : children) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    // Pauses instead of removing, so a node taken out without cleanup resumes its work at its next
    // onEnter.
    pause();
    _running = false;
    if (_physicsBody) {
        _physicsBody->removeFromWorld();
    }
    Vector<Node*> children = _children;
    for (auto* child : children) {
        if (child->_parent == this) {
            child->onExit();
        }
    }
}

// Drops actions and scheduled callbacks for the whole subtree. Event listeners are not touched
// here; the destructor removes them.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children = _children;
    for (auto* child : children) {
        child->cleanup();
    }
}

// Hands over one reference to the body and keeps both links in step: this node's pointer and the
// body's _node.
void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody) {
        return;
    }
    if (body) {
        // Must precede the call on the former owner, which releases its reference and could
        // otherwise destroy the body.
        body->retain();
        if (body->_node) {
            // A body serves one node: it moves here.
            body->_node->setPhysicsBody(nullptr);
        }
    }
    if (_physicsBody) {
        _physicsBody->removeFromWorld();
        _physicsBody->_node = nullptr;
        _physicsBody->release();
    }
    _physicsBody = body;
    if (body) {
        body->_node = this;
        // A node that is not running only stores the body; onEnter adds it to the world later.
        Scene* scene = _running ? getScene() : nullptr;
        if (scene && scene->getPhysicsWorld()) {
            scene->getPhysicsWorld()->addBody(body);
        }
    }
}

// Takes the topmost ancestor, which may be this node itself, and returns null when it is not a
// Scene.
Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->_parent) {
        node = node->_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// --- drawing ---

uint32_t Node::processParentFlags(const AffineTransform& parentTransform, uint32_t parentFlags)
{
    // Resolved again at each visit, because the parent may have been resized since; the matrix is
    // marked dirty only if the result differs.
    if (_usingNormalizedPosition && _parent) {
        const Size& s = _parent->getContentSize();
        Vec2 p(s.width * _normalizedPosition.x, s.height * _normalizedPosition.y);
        if (p != _position) {
            _position = p;
            markTransformDirty();
        }
    }
    uint32_t flags = parentFlags;
    // _transformUpdated is separate from _transformDirty because any matrix query, such as
    // getBoundingBox, clears the latter before the visit has seen the change.
    flags |= (_transformUpdated ? FLAGS_TRANSFORM_DIRTY : 0);
    flags |= (_contentSizeDirty ? FLAGS_CONTENT_SIZE_DIRTY : 0);
    if (flags & FLAGS_DIRTY_MASK) {
        // Flags inherited from the parent lead here too, so a moved parent refreshes its
        // descendants although their local matrices are unchanged.
        _modelViewTransform = AffineTransformConcat(getNodeToParentAffineTransform(), parentTransform);
    }
    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    // Returns before the flags are handled, so the whole subtree is skipped and this node's
    // pending changes wait for the next visible visit.
    if (!_visible) {
        return;
    }
    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    if (!_children.empty()) {
        // The split around draw relies on this order: negative z values must come first.
        sortAllChildren();
        ssize_t count = _children.size();
        // The index carries over between the two loops. With z values -2, -1, 0, 3 the first two
        // children are drawn, then this node, then the rest on top.
        ssize_t i = 0;
        for (; i < count; ++i) {
            Node* child = _children.at(i);
            if (child && child->_localZOrder < 0) {
                child->visit(renderer, _modelViewTransform, flags);
            } else {
                break;
            }
        }
        draw(renderer, _modelViewTransform, flags);
        for (; i < count; ++i) {
            Node* child = _children.at(i);
            if (child) {
                child->visit(renderer, _modelViewTransform, flags);
            }
        }
    } else {
        draw(renderer, _modelViewTransform, flags);
    }
}

void Node::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    (void)renderer;
    (void)transform;
    (void)flags;
}

// --- scheduling ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

// The last argument is the paused flag: scheduled before the node enters, the update waits for
// resume in onEnter. The schedule and runAction calls below pass it the same way.
void Node::scheduleUpdateWithPriority(int priority) { _scheduler->scheduleUpdate(this, priority, !_running); }

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

// An interval of 0 means a call on every frame.
void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, CC_REPEAT_FOREVER, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

// A repeat count of 0 gives a single call, made once the delay has passed.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

// A std::function cannot be compared, so the key is what identifies the callback in unschedule and
// isScheduled.
void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    _scheduler->schedule(callback, this, 0.0f, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    _scheduler->schedule(callback, this, interval, !_running, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
    const std::string& key)
{
    _scheduler->schedule(callback, this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    _scheduler->schedule(callback, this, 0.0f, 0, delay, !_running, key);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    if (selector) {
        _scheduler->unschedule(selector, this);
    }
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { _scheduler->unscheduleAllForTarget(this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const
{
    return _scheduler->isScheduled(selector, const_cast<Node*>(this));
}

bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(key, const_cast<Node*>(this)); }

// Affects this node only; children are resumed by their own onEnter, and pause works the same way
// through onExit.
void Node::resume()
{
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

void Node::pause()
{
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: action is null");
        return nullptr;
    }
    // On a node that is not running the action is added paused and starts when onEnter calls
    // resume.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }

// Passes no target, unlike the tag versions below, which are limited to actions on this node.
void Node::stopAction(Action* action) { _actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { _actionManager->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) { return _actionManager->getActionByTag(tag, this); }

ssize_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

// Callbacks on the old scheduler are dropped, not moved, so schedule again after the switch. Null
// is ignored, since the other methods use the pointer unchecked.
void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler != _scheduler && scheduler) {
        _scheduler->unscheduleAllForTarget(this);
        scheduler->retain();
        _scheduler->release();
        _scheduler = scheduler;
    }
}

void Node::setActionManager(ActionManager* actionManager)
{
    if (actionManager != _actionManager && actionManager) {
        // Must run while _actionManager still points to the old manager; afterwards those actions
        // could not be reached from here.
        stopAllActions();
        actionManager->retain();
        _actionManager->release();
        _actionManager = actionManager;
    }
}

void Node::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (dispatcher != _eventDispatcher && dispatcher) {
        // Listeners bound to this node are removed from the old dispatcher and have to be
        // registered again with the new one.
        _eventDispatcher->removeEventListenersForTarget(this);
        dispatcher->retain();
        _eventDispatcher->release();
        _eventDispatcher = dispatcher;
    }
}

} // namespace cocos2d
