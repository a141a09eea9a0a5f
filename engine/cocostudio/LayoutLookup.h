#pragma once
// Finding the nodes of a loaded layout from the screens' code.
//
//   Node* root = CSLoader::createNode("UIWarning.csb");
//   auto* text = LayoutLookup::child<ui::Text>(root, "Text_context");     // a direct child, by name
//   auto* chip = LayoutLookup::childByTag<ui::CheckBox>(panel, 3);       // a direct child, by tag
//   auto* glow = LayoutLookup::find<Sprite>(root, "Sprite_guang");       // anywhere below, depth first
//   if (text) { text->setString(...); }                                   // a miss is null: carry on
//
// A miss (no such node, or a node of another kind than asked for) returns
// null and logs one line naming the layout file, the parent and the name:
//   LayoutLookup: UIWarning.csb: no child "Button_ok" under "Node_dialog"
// Each miss is logged once per layout, parent and name for the life of the
// process, so a lookup repeated every frame does not flood the log.
//
// The layout is the file the parent (or its nearest ancestor) was loaded
// from; lookups in nodes no layout made say "(no layout)".
#include <string>

#include "2d/Node.h"

namespace cocos2d {

class LayoutLookup {
public:
    template <typename T = Node>
    static T* child(Node* parent, const std::string& name)
    {
        Node* n = parent ? parent->getChildByName(name) : nullptr;
        return checked<T>(parent, n, "child \"" + name + "\"");
    }

    template <typename T = Node>
    static T* childByTag(Node* parent, int tag)
    {
        Node* n = parent ? parent->getChildByTag(tag) : nullptr;
        return checked<T>(parent, n, "child with tag " + std::to_string(tag));
    }

    template <typename T = Node>
    static T* find(Node* root, const std::string& name)
    {
        return checked<T>(root, seekByName(root, name), "node \"" + name + "\"");
    }

    // Depth-first searches below root (root itself excluded), without logging.
    static Node* seekByName(Node* root, const std::string& name);
    static Node* seekByTag(Node* root, int tag);

    // The file the node or its nearest ancestor was loaded from; "" for none.
    static std::string layoutOf(const Node* node);

    // Forgets which misses were logged (tests).
    static void resetReportedMisses();

private:
    template <typename T>
    static T* checked(Node* parent, Node* found, const std::string& what)
    {
        T* typed = dynamic_cast<T*>(found);
        if (!typed) {
            reportMiss(parent, what, found != nullptr);
        }
        return typed;
    }

    static void reportMiss(const Node* parent, const std::string& what, bool wrongKind);
};

} // namespace cocos2d
