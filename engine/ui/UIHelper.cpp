/*
 * Finds a node or widget by walking down the tree recursively, testing each parent before its
 * children and stopping at the first match. The two widget searches share one template and differ
 * only in the test they pass in.
 */
#include "ui/UIHelper.h"

#include "2d/Node.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

Node* Helper::seekNodeByTag(Node* root, int tag)
{
    if (!root) {
        return nullptr;
    }
    if (root->getTag() == tag) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = seekNodeByTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

Node* Helper::seekNodeByName(Node* root, const std::string& name)
{
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = seekNodeByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

template <class Match>
Widget* seekWidget(Node* root, const Match& match)
{
    if (!root) {
        return nullptr;
    }
    // A node that is not a Widget cannot match, but its children are still searched, so widgets
    // below plain nodes are found.
    auto* widget = dynamic_cast<Widget*>(root);
    if (widget && match(widget)) {
        return widget;
    }
    for (Node* child : root->getChildren()) {
        if (Widget* found = seekWidget(child, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag)
{
    return seekWidget(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name)
{
    // Capturing the name by reference is fine, as the lambda is used only during this call.
    return seekWidget(root, [&name](Widget* w) { return w->getName() == name; });
}

} // namespace ui
} // namespace cocos2d
