#pragma once
// A node with a second, private list of children: the parts a widget is drawn
// with (its images and labels). They are drawn and entered like children but
// are not in getChildren(), so name and tag lookups, layout files and clones
// only ever see the children the user added.
//
// Draw order: children below zero, protected children below zero, the node,
// protected children from zero up, then the other children.
#include "2d/Node.h"

namespace cocos2d {

class ProtectedNode : public Node {
public:
    static ProtectedNode* create();

    virtual void addProtectedChild(Node* child);
    virtual void addProtectedChild(Node* child, int localZOrder);
    virtual void addProtectedChild(Node* child, int localZOrder, int tag);
    virtual Node* getProtectedChildByTag(int tag);
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    virtual void removeProtectedChildByTag(int tag, bool cleanup = true);
    virtual void removeAllProtectedChildren();
    virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
    virtual void reorderProtectedChild(Node* child, int localZOrder);
    virtual void sortAllProtectedChildren();
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

    void reorderChild(Node* child, int localZOrder) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;

protected:
    ProtectedNode();
    ~ProtectedNode() override;

    // Draws the node's own content and every child (both lists) in order;
    // visit() wraps it with the transform walk so that subclasses can put a
    // clip around it.
    void visitContent(Renderer* renderer, uint32_t flags);

    Vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty;
};

} // namespace cocos2d
