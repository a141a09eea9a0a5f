/*
 * Makes the autoreleased records that tie a node to its layout, and finds them again through the
 * node's user object, on the node itself or by climbing its parents.
 */
#include "cocostudio/LayoutNodeInfo.h"

#include "2d/Node.h"

namespace cocos2d {

// A null file becomes an empty string, because getLayoutFile dereferences the pointer unchecked.
LayoutNodeInfo::LayoutNodeInfo(
    const std::shared_ptr<const std::string>& layoutFile, unsigned int loadSerial, int actionTag, bool isRoot)
    : _layoutFile(layoutFile ? layoutFile : std::make_shared<const std::string>())
    , _loadSerial(loadSerial)
    , _actionTag(actionTag)
    , _isRoot(isRoot)
{
}

LayoutNodeInfo* LayoutNodeInfo::create(
    const std::shared_ptr<const std::string>& layoutFile, unsigned int loadSerial, int actionTag, bool isRoot)
{
    auto* info = new LayoutNodeInfo(layoutFile, loadSerial, actionTag, isRoot);
    // The record dies with the pool unless something retains it, as setUserObject does.
    info->autorelease();
    return info;
}

LayoutNodeInfo* LayoutNodeInfo::of(const Node* node)
{
    if (!node) {
        return nullptr;
    }
    return dynamic_cast<LayoutNodeInfo*>(const_cast<Node*>(node)->getUserObject());
}

LayoutNodeInfo* LayoutNodeInfo::nearest(const Node* node)
{
    for (const Node* n = node; n; n = n->getParent()) {
        if (LayoutNodeInfo* info = of(n)) {
            return info;
        }
    }
    return nullptr;
}

} // namespace cocos2d
