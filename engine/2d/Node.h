/*
 * Declares the base class that drawable classes such as ProgressTimer build on. Setters change the
 * geometry fields, and the matrices derived from them are cached behind dirty flags, so a field
 * and its flag have to change together. Parents hold their children in a list, while a child keeps
 * a bare pointer back. In a frame, visit() carries the parent's transform and flags down the tree
 * and draw() receives the transform to draw with. Many members are virtual and some forward to
 * others, so an override can affect more than the member it replaces.
 */
#pragma once
// The scene-graph node: a transform, a colour and opacity, children ordered by
// z-order then arrival, and the node's scheduled callbacks and actions.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Ref.h"
#include "base/Scheduler.h"
#include "base/Types.h"
#include "base/Vector.h"
#include "math/AffineTransform.h"

namespace cocos2d {

// Named here through pointers alone, so forward declarations are enough. A source file that calls
// into one of these classes includes its header itself, as ProgressTimer.cpp does for Renderer.
class Action;
class ActionManager;
class EventDispatcher;
class PhysicsBody;
class Renderer;
class Scene;
class Touch;

// The constructor and destructor are protected, so outside code can neither put a node on the
// stack nor delete it directly; its lifetime runs through the reference count of Ref. A subclass
// follows the pattern of ProgressTimer::create(): allocate, initialise, then autorelease on
// success or delete on failure.
class Node : public Ref {
public:
    // An ordinary int to setTag(), which stores it unchecked, so callers should keep -1 out of the
    // tags they assign.
    static const int INVALID_TAG = -1;

    static Node* create();
    // A subclass calls this before touching its own state and gives up when it returns false, as
    // ProgressTimer::initWithSprite() does.
    virtual bool init();

    // --- children ---
    virtual void addChild(Node* child);
    // Overriding one of these overloads in a subclass hides the others by name, so calls through
    // the subclass type then need a using-declaration.
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Direct children only.
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // T is a pointer type, as in getChildByName<Sprite*>("icon"). The plain lookup picks one child
    // and the cast follows, so null means either that no child was found or that the one found is
    // of another type; the search does not go on to a later match.
    template <typename T>
    T getChildByName(const std::string& name) const
    {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <typename T>
    T getChildByTag(int tag) const
    {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    // Hands out the live list, not a copy. Adding or removing entries through it leaves the
    // child's _parent and this node's _reorderChildDirty untouched, and doing so inside a loop
    // over the list can invalidate the loop's iterators.
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    // Signed, so the count minus one on an empty list is -1 and a loop counting down to 0 ends
    // properly.
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    // Stores the back pointer and nothing more: the parent is not retained, and this node is not
    // entered in the parent's list.
    virtual void setParent(Node* parent) { _parent = parent; }
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }

    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Default arguments come from the static type at the call, not from the override that runs, so
    // an override should repeat the same default.
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    virtual void setLocalZOrder(int localZOrder);
    virtual int getLocalZOrder() const { return _localZOrder; }
    // Goes through the virtual setLocalZOrder(), so overriding that one covers both names.
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    virtual int getZOrder() const { return _localZOrder; }
    // Independent of the sibling order: neither the local z-order nor the reorder flag changes. A
    // float holds whole numbers exactly up to 16777216; larger neighbouring values may compare
    // equal.
    virtual void setGlobalZOrder(float globalZOrder) { _globalZOrder = globalZOrder; }
    virtual float getGlobalZOrder() const { return _globalZOrder; }
    // Arrival number among siblings; breaks ties between equal z-orders.
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y);
    virtual const Vec2& getPosition() const { return _position; }
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    // Reads the field directly instead of calling getPosition(), so a subclass that computes its
    // position has to override these two getters as well.
    virtual float getPositionX() const { return _position.x; }
    virtual float getPositionY() const { return _position.y; }
    virtual void setNormalizedPosition(const Vec2& position);

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore) { setIgnoreAnchorPointForPosition(ignore); }

    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual Rect getBoundingBox() const;

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Reports the x factor alone: with _scaleX at 2 and _scaleY at 3 it returns 2. Code that may
    // meet uneven scales should read both axes.
    virtual float getScale() const { return _scaleX; }
    virtual float getScaleX() const { return _scaleX; }
    virtual float getScaleY() const { return _scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float rotation);
    // Like getScale(), this reports one of two stored values, and is the whole answer only while
    // _rotationX and _rotationY are equal.
    virtual float getRotation() const { return _rotationX; }
    virtual void setRotationSkewX(float rotationX);
    virtual void setRotationSkewY(float rotationY);
    virtual float getRotationSkewX() const { return _rotationX; }
    virtual float getRotationSkewY() const { return _rotationY; }
    virtual void setSkewX(float skewX);
    virtual void setSkewY(float skewY);
    virtual float getSkewX() const { return _skewX; }
    virtual float getSkewY() const { return _skewY; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    // --- colour and opacity ---
    virtual void setOpacity(GLubyte opacity);
    // Returns the node's own value, whereas ProgressTimer::draw() uses the displayed one. Colour
    // is split in the same way.
    virtual GLubyte getOpacity() const { return _realOpacity; }
    virtual GLubyte getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void updateDisplayedOpacity(GLubyte parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    // The base class ignores the value, so isOpacityModifyRGB() stays false even after passing
    // true. A subclass that supports the setting overrides both.
    virtual void setOpacityModifyRGB(bool value) { (void)value; }
    virtual bool isOpacityModifyRGB() const { return false; }

    // --- identity ---
    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual void* getUserData() { return _userData; }
    virtual const void* getUserData() const { return _userData; }
    // Keeps the bare address. A void* carries no type to copy or destroy, so the caller has to
    // keep the object alive for as long as it may be read back.
    virtual void setUserData(void* userData) { _userData = userData; }
    virtual Ref* getUserObject() { return _userObject; }
    virtual void setUserObject(Ref* userObject);

    // --- transforms ---
    virtual const AffineTransform& getNodeToParentAffineTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();
    virtual bool isRunning() const { return _running; }
    virtual Scene* getScene() const;

    // --- drawing ---
    // Walks the subtree in draw order: children below zero, the node itself,
    // then the other children. A null renderer walks without drawing.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    // An override hands its node-space vertices to the renderer together with this transform, as
    // ProgressTimer::draw() does, and does not apply the node's position or scale itself.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);
    // Returns the stored matrix without recomputing it, so after a setter call it may still
    // describe the earlier placement; getNodeToWorldAffineTransform() returns its result by value
    // instead.
    const AffineTransform& getWorldTransformCache() const { return _modelViewTransform; }

    // --- scheduling ---
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float delta) { (void)delta; }
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    // Two std::function objects cannot be compared, so a string key identifies the callback for
    // unschedule() and isScheduled(). Member function pointers can be compared and need no key.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
        const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    virtual void resume();
    virtual void pause();

    // --- actions ---
    virtual Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag);
    ssize_t getNumberOfRunningActions() const;

    // --- physics ---
    // The node keeps (retains) its body. The body is in the world of the
    // node's scene while the node is in that running scene with a world.
    virtual void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }

    virtual Scheduler* getScheduler() { return _scheduler; }
    virtual void setScheduler(Scheduler* scheduler);
    virtual ActionManager* getActionManager() { return _actionManager; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual void setEventDispatcher(EventDispatcher* dispatcher);

    // Counts every node made so far; lets the event dispatcher order nodes
    // that have the same place in the scene graph.
    static unsigned int getGlobalArrivalCounter() { return s_globalOrderOfArrival; }

protected:
    Node();
    ~Node() override;

    void insertChild(Node* child, int z);
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void detachChild(Node* child, ssize_t index, bool doCleanup);
    void updateCascadeOpacity();
    void disableCascadeOpacity();
    void updateCascadeColor();
    void disableCascadeColor();
    void markTransformDirty();
    uint32_t processParentFlags(const AffineTransform& parentTransform, uint32_t parentFlags);

    // Kept apart from _skewX and _skewY: the rotation skew accessors read this pair, the skew
    // accessors the other.
    float _rotationX;
    float _rotationY;
    float _scaleX;
    float _scaleY;
    float _skewX;
    float _skewY;
    Vec2 _position;
    Vec2 _normalizedPosition;
    bool _usingNormalizedPosition;
    // The anchor in the node's own units: with _anchorPoint (0.5, 0.5) and a content size of 200
    // by 100 it is (100, 50), so it has to follow a change to either.
    Vec2 _anchorPointInPoints;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _contentSizeDirty;

    // Mutable so that const transform getters can rebuild the cache on demand. A const call may
    // therefore write to the node, and simultaneous reads from two threads are not free of races.
    mutable AffineTransform _transform;
    mutable bool _transformDirty;
    // Separate from _transformDirty, so the inverse can wait until it is asked for even when the
    // forward matrix has been rebuilt.
    mutable bool _inverseDirty;
    mutable AffineTransform _inverse;
    // Not mutable, unlike the cached matrices above, so const methods cannot refresh it.
    AffineTransform _modelViewTransform;
    bool _transformUpdated;

    int _localZOrder;
    float _globalZOrder;
    unsigned int _orderOfArrival;
    // One counter shared by the whole program. It is a plain unsigned int without locking, and it
    // wraps to 0 after its largest value.
    static unsigned int s_globalOrderOfArrival;

    Vector<Node*> _children;
    // A bare back pointer: retaining the parent from here would form a cycle with the parent's
    // hold on its children, and neither count could reach zero.
    Node* _parent;
    int _tag;
    std::string _name;
    void* _userData;
    Ref* _userObject;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

    bool _running;
    bool _visible;
    bool _ignoreAnchorPointForPosition;
    bool _reorderChildDirty;

    GLubyte _displayedOpacity;
    GLubyte _realOpacity;
    Color3B _displayedColor;
    Color3B _realColor;
    bool _cascadeColorEnabled;
    bool _cascadeOpacityEnabled;

    // The one field with an initialiser here. The other plain fields have to be set by the
    // constructor, and a new one added without either would start with an indeterminate value.
    PhysicsBody* _physicsBody = nullptr;

private:
    // A copy would share the parent, user object and body pointers with the original, while the
    // children's _parent would still name the original.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

} // namespace cocos2d
