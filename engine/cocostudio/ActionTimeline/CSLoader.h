#pragma once
// Loads the layout files of the screens (our own JSON layout format, kept
// under the names the code loads: "UIWarning.csb" and so on) into node trees,
// and their animations into timelines. The format is described in
// engine/cocostudio/README.md.
//
// Nothing here fails hard: a missing or broken file logs one line and gives
// an empty Node (createNode) or an empty timeline (createTimeline); an
// unknown node type, key or value logs one line naming the file and the node
// and is skipped.
#include <string>
#include <vector>

namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
} // namespace cocostudio

namespace cocos2d {

class Node;

class CSLoader {
public:
    // The calls are static; the instance exists for code that reaches them through it.
    static CSLoader* getInstance();

    // The layout's node tree (autoreleased, never null). The sheets the
    // layout lists are loaded into the sprite-frame cache first. Every node
    // made carries a LayoutNodeInfo as its user object.
    static Node* createNode(const std::string& filename);
    // The layout's timeline (autoreleased, never null): its tracks and named
    // frame ranges, stopped at frame 0. Run it on the root createNode gave.
    static cocostudio::timeline::ActionTimeline* createTimeline(const std::string& filename);

    // Loads the layout and its timeline as the game would, and lists every
    // problem: unknown types and keys, bad values, missing images and sheets,
    // two children of one parent with the same name, tracks that name no
    // node. The loader logs none of these (the nodes it makes may still log
    // their own troubles); a missing image is left out of its node instead
    // of showing the placeholder. True when there are none.
    static bool checkLayout(const std::string& filename, std::vector<std::string>& problems);
};

} // namespace cocos2d
