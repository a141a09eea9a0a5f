/*
 * Walks node trees for the lookup templates and writes the log line when one of them misses. The
 * finished line doubles as the key in a shared, mutex-guarded set, which is how a repeated miss
 * stays quiet.
 */
#include "cocostudio/LayoutLookup.h"

#include <mutex>
#include <set>

#include "base/Log.h"
#include "cocostudio/LayoutNodeInfo.h"

namespace cocos2d {

namespace {

// Built on first use, so a lookup made during static initialisation finds it ready.
std::mutex& missMutex()
{
    static std::mutex m;
    return m;
}

std::set<std::string>& reportedMisses()
{
    static std::set<std::string> misses;
    return misses;
}

// Tests a child before its descendants and finishes its branch before the next sibling. With
// children A and X, where A holds another X, the one inside A is returned.
template <typename Match>
Node* seek(Node* root, const Match& match)
{
    if (!root) {
        return nullptr;
    }
    for (Node* child : root->getChildren()) {
        if (match(child)) {
            return child;
        }
        if (Node* found = seek(child, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Node* LayoutLookup::seekByName(Node* root, const std::string& name)
{
    return seek(root, [&](Node* n) { return n->getName() == name; });
}

Node* LayoutLookup::seekByTag(Node* root, int tag)
{
    return seek(root, [&](Node* n) { return n->getTag() == tag; });
}

std::string LayoutLookup::layoutOf(const Node* node)
{
    LayoutNodeInfo* info = LayoutNodeInfo::nearest(node);
    return info ? info->getLayoutFile() : std::string();
}

void LayoutLookup::resetReportedMisses()
{
    std::lock_guard<std::mutex> lock(missMutex());
    reportedMisses().clear();
}

void LayoutLookup::reportMiss(const Node* parent, const std::string& what, bool wrongKind)
{
    std::string layout = layoutOf(parent);
    if (layout.empty()) {
        layout = "(no layout)";
    }
    std::string where = parent ? "\"" + parent->getName() + "\"" : std::string("a null parent");
    std::string line = "LayoutLookup: " + layout + ": " + (wrongKind ? "" : "no ") + what + " under " + where
        + (wrongKind ? " is not the kind of node the code expects" : "");
    {
        std::lock_guard<std::mutex> lock(missMutex());
        // Two parents with the same name in one layout share a line, so only the first is logged.
        // The lock ends with this block, before the log call.
        if (!reportedMisses().insert(line).second) {
            return;
        }
    }
    log("%s", line.c_str());
}

} // namespace cocos2d
