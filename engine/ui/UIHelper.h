#pragma once
// Searches of a widget tree (unlike getChildByName, these go down every level).
#include <string>

namespace cocos2d {

class Node;

namespace ui {

class Widget;

class Helper {
public:
    // The first widget of that tag / name in the tree under root (root
    // included), depth first; null when there is none.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    // The same over any nodes.
    static Node* seekNodeByTag(Node* root, int tag);
    static Node* seekNodeByName(Node* root, const std::string& name);
};

} // namespace ui
} // namespace cocos2d
