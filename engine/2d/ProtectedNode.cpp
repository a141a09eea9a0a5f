/*
 * Runs a second child list beside the one Node keeps, and repeats for it what a node owes its
 * children: a reference and a parent pointer, enter and exit calls, cleanup, and the displayed
 * colour and opacity. Adding and reordering only set a dirty flag; visitContent() sorts both lists
 * before it walks them, since its loops count on ascending z-order. The enter, exit and cleanup
 * passes work on a copy of the list, because a callback may add or remove protected children.
 */
#include "2d/ProtectedNode.h"

#include <algorithm>

#include "base/Log.h"

namespace cocos2d {

ProtectedNode::ProtectedNode() : _reorderProtectedChildDirty(false) {}

ProtectedNode::~ProtectedNode()
{
    // A child that someone else still retains outlives this node, so its parent pointer is cleared
    // before the list lets go of it.
    for (auto* child : _protectedChildren) {
        child->setParent(nullptr);
    }
    _protectedChildren.clear();
}

ProtectedNode* ProtectedNode::create()
{
    auto* ret = new (std::nothrow) ProtectedNode();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

void ProtectedNode::addProtectedChild(Node* child)
{
    addProtectedChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder)
{
    addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log("ProtectedNode::addProtectedChild: child is null");
        return;
    }
    if (child->getParent()) {
        log("ProtectedNode::addProtectedChild: child already has a parent");
        return;
    }
    if (child == this) {
        log("ProtectedNode::addProtectedChild: a node cannot be its own child");
        return;
    }
    _protectedChildren.pushBack(child);
    // Node::reorderChild gives the child its z-order and a fresh arrival number.
    Node::reorderChild(child, localZOrder);
    _reorderProtectedChildDirty = true;
    child->setTag(tag);
    child->setParent(this);
    // onEnter() reaches only children already in the list; one added to a running node has missed
    // it and is entered here, after its parent is set.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    // The displayed values are otherwise pushed only when they change, so a late child takes the
    // current ones now.
    if (_cascadeColorEnabled) {
        child->updateDisplayedColor(_displayedColor);
    }
    if (_cascadeOpacityEnabled) {
        child->updateDisplayedOpacity(_displayedOpacity);
    }
}

Node* ProtectedNode::getProtectedChildByTag(int tag)
{
    for (auto* child : _protectedChildren) {
        if (child->getTag() == tag) {
            return child;
        }
    }
    return nullptr;
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup)
{
    if (!child) {
        return;
    }
    ssize_t index = _protectedChildren.getIndex(child);
    if (index < 0) {
        return;
    }
    // The exit callbacks and the erase can drop the last other reference; this one keeps the child
    // alive until the function is done with it.
    child->retain();
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->setParent(nullptr);
    // The callbacks may have changed the list. If the child was at index 2 and its onExit()
    // removed the one at 0, it is now at 1 and the old index no longer points at it.
    index = _protectedChildren.getIndex(child);
    if (index >= 0) {
        _protectedChildren.erase(index);
    }
    child->release();
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup)
{
    Node* child = getProtectedChildByTag(tag);
    if (child) {
        removeProtectedChild(child, cleanup);
    }
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup)
{
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        // An earlier child's callback may have removed this one already; its exit calls must not
        // run twice.
        if (child->getParent() != this) {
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
    _protectedChildren.clear();
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder)
{
    if (!child) {
        return;
    }
    Node::reorderChild(child, localZOrder);
    _reorderProtectedChildDirty = true;
}

void ProtectedNode::reorderChild(Node* child, int localZOrder)
{
    // A protected child's setLocalZOrder lands here too.
    if (child && _protectedChildren.contains(child)) {
        // Node::reorderChild() alone would leave the protected list's dirty flag unset, and the
        // child would keep its old place in the drawing.
        reorderProtectedChild(child, localZOrder);
        return;
    }
    Node::reorderChild(child, localZOrder);
}

void ProtectedNode::sortAllProtectedChildren()
{
    if (!_reorderProtectedChildDirty) {
        return;
    }
    // Equal z-orders fall back on arrival: with two children at 0 that arrived 5th and 9th, the
    // 9th is drawn later and so on top. Reordering a child gives it a new number and moves it
    // above its equals.
    std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder()
            || (a->getLocalZOrder() == b->getLocalZOrder() && a->getOrderOfArrival() < b->getOrderOfArrival());
    });
    _reorderProtectedChildDirty = false;
}

void ProtectedNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible) {
        return;
    }
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    visitContent(renderer, flags);
}

void ProtectedNode::visitContent(Renderer* renderer, uint32_t flags)
{
    sortAllChildren();
    sortAllProtectedChildren();
    const Vector<Node*>& children = _children;
    const Vector<Node*>& protectedChildren = _protectedChildren;
    ssize_t i = 0;
    ssize_t j = 0;
    const ssize_t n = children.size();
    const ssize_t m = protectedChildren.size();
    // Z-orders are compared within a list, not across the two. Children at -1 and 2 with protected
    // children at -2 and 0 draw as child -1, protected -2, the node, protected 0, child 2.
    for (; i < n && children.at(i)->getLocalZOrder() < 0; ++i) {
        children.at(i)->visit(renderer, _modelViewTransform, flags);
    }
    for (; j < m && protectedChildren.at(j)->getLocalZOrder() < 0; ++j) {
        protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
    }
    draw(renderer, _modelViewTransform, flags);
    for (; j < m; ++j) {
        protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
    }
    for (; i < n; ++i) {
        children.at(i)->visit(renderer, _modelViewTransform, flags);
    }
}

void ProtectedNode::onEnter()
{
    Node::onEnter();
    // The copy holds its own references, so a callback may remove a child, itself included; the
    // parent check then skips those that have left.
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        if (child->getParent() == this) {
            child->onEnter();
        }
    }
}

void ProtectedNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        if (child->getParent() == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void ProtectedNode::onExitTransitionDidStart()
{
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        if (child->getParent() == this) {
            child->onExitTransitionDidStart();
        }
    }
    Node::onExitTransitionDidStart();
}

void ProtectedNode::onExit()
{
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        if (child->getParent() == this) {
            child->onExit();
        }
    }
    Node::onExit();
}

void ProtectedNode::cleanup()
{
    Node::cleanup();
    Vector<Node*> children = _protectedChildren;
    for (auto* child : children) {
        child->cleanup();
    }
}

void ProtectedNode::updateDisplayedOpacity(GLubyte parentOpacity)
{
    // Node works out _displayedOpacity first; the children are given that result, not
    // parentOpacity.
    Node::updateDisplayedOpacity(parentOpacity);
    if (_cascadeOpacityEnabled) {
        for (auto* child : _protectedChildren) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (_cascadeColorEnabled) {
        for (auto* child : _protectedChildren) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void ProtectedNode::setCascadeOpacityEnabled(bool enabled)
{
    if (_cascadeOpacityEnabled == enabled) {
        return;
    }
    Node::setCascadeOpacityEnabled(enabled);
    for (auto* child : _protectedChildren) {
        // Turning the cascade off hands down 255, the neutral value: a child with opacity 200
        // under a node shown at 128 goes from 100 back to 200.
        child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
    }
}

void ProtectedNode::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColorEnabled == enabled) {
        return;
    }
    Node::setCascadeColorEnabled(enabled);
    for (auto* child : _protectedChildren) {
        child->updateDisplayedColor(enabled ? _displayedColor : Color3B::WHITE);
    }
}

} // namespace cocos2d
