#pragma once
// Shows its children only where its stencil draws (or only where it does not,
// when inverted). The stencil is any node, placed in the clipping node's own
// space and not a child of it; typically a DrawNode polygon, or a Sprite whose
// alpha above the alpha threshold makes the shape.
#include "2d/Node.h"

namespace cocos2d {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    // True when there are children to clip.
    bool hasContent() const { return !_children.empty(); }

    // 1 (the default) clips to every pixel the stencil covers; below 1 only
    // to pixels whose texture alpha is above it.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { _alphaThreshold = alphaThreshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode();
    ~ClippingNode() override;

    Node* _stencil;
    float _alphaThreshold;
    bool _inverted;
};

} // namespace cocos2d
