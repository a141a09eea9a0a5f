#pragma once
// Steps every running action once per frame.
//
// Targets are visited in the order they first received an action, and each
// target's actions in the order they were added, so a frame is deterministic.
// Actions added during a frame first step in the next one; actions removed
// during a frame stop at once.
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/Vector.h"

namespace cocos2d {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeActionsByFlags(unsigned int flags, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    ptrdiff_t getNumberOfRunningActionsInTarget(const Node* target) const;
    ptrdiff_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    Vector<Node*> pauseAllRunningActions();
    void resumeTargets(const Vector<Node*>& targetsToResume);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        bool alive;
        bool fresh;
    };
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Entry> actions;
    };

    Element* findElement(const Node* target) const;
    void removeEntry(Element* element, size_t index);
    void compact();

    std::vector<Element*> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    bool _updating;
    bool _needsCompact;
};

} // namespace cocos2d
