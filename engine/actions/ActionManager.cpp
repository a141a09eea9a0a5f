/*
 * Keeps a list of elements, one per node, each holding the actions that run on that node. Removal
 * only marks an entry as dead; compact then erases dead entries and empty elements and drops the
 * references held for them. Outside update that sweep runs at once, while during update it waits
 * until the loops are done, so the indexes and element pointers in use there stay valid. The list
 * gives the visiting order and the map finds a node's element, so both must change together.
 */
#include "actions/ActionManager.h"

#include <algorithm>

#include "2d/Node.h"
#include "actions/Action.h"
#include "base/FrameActivity.h"

namespace cocos2d {

ActionManager::ActionManager() : _updating(false), _needsCompact(false) {}

ActionManager::~ActionManager()
{
    removeAllActions();
    compact();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    // A null target is simply not found, since addAction never stores one, so callers need no null
    // check of their own.
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager: an action needs a target");
        return;
    }
    // An existing element keeps its own paused state; the paused argument counts only when the
    // node gets a new element. The node is retained once per element, however many actions it has.
    Element* element = findElement(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        _elements.push_back(element);
        _byTarget[target] = element;
    }
    // Dead entries are skipped, so an action removed earlier in this frame can be added again.
    // Each entry owns its own reference, and compact releases only the dead one's.
    for (const auto& e : element->actions) {
        if (e.alive && e.action == action) {
            log("ActionManager: action already running");
            return;
        }
    }
    action->retain();
    // Marked fresh only when added during update, which keeps the running frame from stepping it.
    // The entry is stored before the action starts, so startWithTarget can already find it through
    // the manager.
    element->actions.push_back(Entry{action, true, _updating});
    action->startWithTarget(target);
}

// Outside update this may delete the element along with its last entry, so neither element nor
// index may be used after the call; both callers return at once.
void ActionManager::removeEntry(Element* element, size_t index)
{
    Entry& entry = element->actions[index];
    if (!entry.alive) {
        return;
    }
    entry.alive = false;
    _needsCompact = true;
    if (!_updating) {
        compact();
    }
}

void ActionManager::compact()
{
    // Release outside of the containers: a released action may free a node,
    // whose destructor comes back here.
    std::vector<Action*> releasedActions;
    std::vector<Node*> releasedTargets;
    for (auto it = _elements.begin(); it != _elements.end();) {
        Element* element = *it;
        auto& acts = element->actions;
        for (auto& e : acts) {
            if (!e.alive) {
                releasedActions.push_back(e.action);
            }
        }
        acts.erase(std::remove_if(acts.begin(), acts.end(), [](const Entry& e) { return !e.alive; }), acts.end());
        if (acts.empty()) {
            _byTarget.erase(element->target);
            releasedTargets.push_back(element->target);
            delete element;
            it = _elements.erase(it);
        } else {
            ++it;
        }
    }
    // Cleared before the releases, because a destructor they trigger may remove more actions and
    // run a nested compact. The containers are consistent by now, and the lists being released are
    // local.
    _needsCompact = false;
    for (Action* a : releasedActions) {
        a->release();
    }
    for (Node* n : releasedTargets) {
        n->release();
    }
}

void ActionManager::removeAllActions()
{
    for (Element* element : _elements) {
        for (auto& e : element->actions) {
            e.alive = false;
        }
    }
    _needsCompact = true;
    if (!_updating) {
        compact();
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    for (auto& e : element->actions) {
        e.alive = false;
    }
    _needsCompact = true;
    if (!_updating) {
        compact();
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) {
        return;
    }
    Element* element = findElement(action->getOriginalTarget());
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].alive && element->actions[i].action == action) {
            removeEntry(element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    // Stops at the first live match in the order added; later actions with the same tag keep
    // running.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].alive && element->actions[i].action->getTag() == tag) {
            removeEntry(element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) {
        return;
    }
    // Mark every match first, compact once: compacting inside the loop would
    // free the element (its last action gone) or shift the entries under it.
    bool any = false;
    for (auto& e : element->actions) {
        if (e.alive && e.action->getTag() == tag) {
            e.alive = false;
            any = true;
        }
    }
    if (any) {
        _needsCompact = true;
        if (!_updating) {
            compact();
        }
    }
}

// Zero flags match nothing. Otherwise one shared bit is enough: flags 6 removes an action with
// flags 2 and leaves one with flags 1.
void ActionManager::removeActionsByFlags(unsigned int flags, Node* target)
{
    Element* element = findElement(target);
    if (!element || flags == 0) {
        return;
    }
    bool any = false;
    for (auto& e : element->actions) {
        if (e.alive && (e.action->getFlags() & flags) != 0) {
            e.alive = false;
            any = true;
        }
    }
    if (any) {
        _needsCompact = true;
        if (!_updating) {
            compact();
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = findElement(target);
    if (!element) {
        return nullptr;
    }
    for (const auto& e : element->actions) {
        if (e.alive && e.action->getTag() == tag) {
            return e.action;
        }
    }
    return nullptr;
}

ptrdiff_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    if (!element) {
        return 0;
    }
    ptrdiff_t n = 0;
    // Entries marked dead during the current frame still sit in the list, so its size could be too
    // high.
    for (const auto& e : element->actions) {
        n += e.alive ? 1 : 0;
    }
    return n;
}

ptrdiff_t ActionManager::getNumberOfRunningActions() const
{
    ptrdiff_t n = 0;
    for (const Element* element : _elements) {
        for (const auto& e : element->actions) {
            n += e.alive ? 1 : 0;
        }
    }
    return n;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = findElement(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = findElement(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    Element* element = findElement(target);
    return element && element->paused;
}

// Returns just the nodes this call paused, so passing the list to resumeTargets leaves nodes that
// were paused beforehand as they were.
Vector<Node*> ActionManager::pauseAllRunningActions()
{
    Vector<Node*> paused;
    for (Element* element : _elements) {
        if (!element->paused) {
            element->paused = true;
            paused.pushBack(element->target);
        }
    }
    return paused;
}

void ActionManager::resumeTargets(const Vector<Node*>& targetsToResume)
{
    for (Node* node : targetsToResume) {
        resumeTarget(node);
    }
}

void ActionManager::update(float dt)
{
    _updating = true;
    for (Element* element : _elements) {
        for (auto& e : element->actions) {
            e.fresh = false;
        }
    }
    // Elements are only deleted by compact(), which waits for the end of the frame.
    size_t elementCount = _elements.size();
    // Nodes that get their first action during this loop lie past elementCount and wait for the
    // next frame.
    for (size_t ei = 0; ei < elementCount && ei < _elements.size(); ++ei) {
        Element* element = _elements[ei];
        if (element->paused) {
            continue;
        }
        for (size_t i = 0; i < element->actions.size(); ++i) {
            // Checked again for each entry, since an earlier step may have removed this action,
            // paused the node or moved the vector's storage.
            if (!element->actions[i].alive || element->actions[i].fresh || element->paused) {
                continue;
            }
            Action* action = element->actions[i].action;
            action->retain();
            noteFrameActivity();
            action->step(dt);
            // step may have added actions (reallocating) or removed this one.
            if (i < element->actions.size() && element->actions[i].alive && element->actions[i].action == action
                && action->isDone()) {
                // Marked dead before stop, so that code called from stop no longer finds this
                // action as running.
                element->actions[i].alive = false;
                _needsCompact = true;
                action->stop();
            }
            action->release();
        }
    }
    // Reset before compact, so removals made by destructors during the sweep are swept at once
    // instead of waiting for another frame.
    _updating = false;
    if (_needsCompact) {
        compact();
    }
}

} // namespace cocos2d
