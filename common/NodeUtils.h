#pragma once
// Small scene-graph helpers shared by the scenes.
namespace cocos2d {
class Node;
}

// Removes the node from its parent, cleaning it up; the target of CallFuncN
// actions that end with the node gone. A null node or one without a parent is
// left alone.
void removeNode(cocos2d::Node* node);
