/*
 * Draws children through a stencil node that is retained but is not one of the children, so enter,
 * exit and cleanup events are passed to it by hand. setStencil() brings a new stencil into the
 * running state and takes the old one out of it. visit() draws the stencil between beginStencil()
 * and endStencil(), whose result decides whether the children are clipped, drawn plainly or only
 * walked.
 */
#include "2d/ClippingNode.h"

#include "renderer/Renderer.h"

namespace cocos2d {

ClippingNode::ClippingNode() : _stencil(nullptr), _alphaThreshold(1.0f), _inverted(false) {}

ClippingNode::~ClippingNode()
{
    if (_stencil) {
        if (_stencil->isRunning()) {
            _stencil->onExit();
        }
        _stencil->release();
    }
}

ClippingNode* ClippingNode::create()
{
    auto* ret = new (std::nothrow) ClippingNode();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* ret = new (std::nothrow) ClippingNode();
    if (ret && ret->init(stencil)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil)
{
    if (!Node::init()) {
        return false;
    }
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    // Without this return, setting the same stencil again would make it exit and enter once more.
    if (stencil == _stencil) {
        return;
    }
    // Retained before the old stencil is released, since that one may hold the last other
    // reference to it.
    if (stencil) {
        stencil->retain();
    }
    if (_stencil) {
        if (_stencil->isRunning()) {
            _stencil->onExitTransitionDidStart();
            _stencil->onExit();
        }
        _stencil->release();
    }
    _stencil = stencil;
    if (_stencil && _running) {
        // The stencil's scheduled callbacks and actions run with the node.
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    // The check keeps a stencil that is already running from being entered twice.
    if (_stencil && !_stencil->isRunning()) {
        _stencil->onEnter();
    }
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil) {
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onExitTransitionDidStart()
{
    // On the way out the stencil goes before the node itself, the reverse of entering.
    if (_stencil) {
        _stencil->onExitTransitionDidStart();
    }
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil && _stencil->isRunning()) {
        _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil) {
        _stencil->cleanup();
    }
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!_visible) {
        return;
    }
    if (!renderer || renderer->isCollectingStencil()) {
        // Walking without drawing, or part of an outer stencil: the children
        // count as they are.
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!_stencil || !_stencil->isVisible()) {
        // No stencil hides everything, unless inverted. Hidden children are
        // still walked, so that their transforms follow this node.
        Node::visit(_inverted ? renderer : nullptr, parentTransform, parentFlags);
        return;
    }
    // The stencil lives in this node's space, so the flags are worked out first and it is then
    // visited with this node's transform, not the parent's.
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->beginStencil();
    _stencil->visit(renderer, _modelViewTransform, flags);
    Renderer::ClipResult result = renderer->endStencil(_inverted, _alphaThreshold);
    // The flags carry this frame's dirtiness on to the children.
    if (result == Renderer::ClipResult::NOTHING_VISIBLE) {
        Node::visit(nullptr, parentTransform, flags | parentFlags);
        return;
    }
    Node::visit(renderer, parentTransform, flags | parentFlags);
    // endClip() pairs with CLIPPED alone; otherwise the children were drawn with no clip to end.
    if (result == Renderer::ClipResult::CLIPPED) {
        renderer->endClip();
    }
}

} // namespace cocos2d
