#pragma once
// What the layout loader remembers of each node it made, kept as the node's
// user object: the layout file the node came from, which load of it (two
// loads of one file are two layouts), and the node's action tag, by which
// timelines find it.
#include <memory>
#include <string>

#include "base/Ref.h"

namespace cocos2d {

class Node;

class LayoutNodeInfo : public Ref {
public:
    static LayoutNodeInfo* create(
        const std::shared_ptr<const std::string>& layoutFile, unsigned int loadSerial, int actionTag, bool isRoot);

    const std::string& getLayoutFile() const { return *_layoutFile; }
    unsigned int getLoadSerial() const { return _loadSerial; }
    int getActionTag() const { return _actionTag; }
    bool isRoot() const { return _isRoot; }

    // The node's own record, or null for a node no layout made.
    static LayoutNodeInfo* of(const Node* node);
    // The record of the node or of its nearest ancestor a layout made.
    static LayoutNodeInfo* nearest(const Node* node);

private:
    LayoutNodeInfo(
        const std::shared_ptr<const std::string>& layoutFile, unsigned int loadSerial, int actionTag, bool isRoot);

    std::shared_ptr<const std::string> _layoutFile;
    unsigned int _loadSerial;
    int _actionTag;
    bool _isRoot;
};

} // namespace cocos2d
