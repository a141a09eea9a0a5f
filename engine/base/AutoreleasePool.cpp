/*
 * Defers releases: objects gather in a pool until clear() calls release() once per entry, while a
 * lazily created manager keeps a stack of pools whose top is the current one.
 */
#include "base/AutoreleasePool.h"
#include "base/Ref.h"

#include <algorithm>

namespace cocos2d {

AutoreleasePool::AutoreleasePool() { _managedObjects.reserve(150); }

AutoreleasePool::~AutoreleasePool() { clear(); }

// Takes no retain and skips no duplicates: an object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _managedObjects.push_back(object); }

void AutoreleasePool::clear()
{
    while (!_managedObjects.empty()) {
        std::vector<Ref*> releasings;
        // Emptying the member first lets a destructor run by release() call addObject without
        // invalidating the loop below; the outer loop then takes the new entries.
        releasings.swap(_managedObjects);
        for (Ref* obj : releasings) {
            obj->release();
        }
    }
}

bool AutoreleasePool::contains(Ref* object) const
{
    return std::find(_managedObjects.begin(), _managedObjects.end(), object) != _managedObjects.end();
}

namespace {
PoolManager* s_poolManager = nullptr;
}

PoolManager* PoolManager::getInstance()
{
    if (!s_poolManager) {
        s_poolManager = new PoolManager();
    }
    return s_poolManager;
}

void PoolManager::destroyInstance()
{
    delete s_poolManager;
    s_poolManager = nullptr;
}

PoolManager::PoolManager() : _defaultPool(new AutoreleasePool()) { _releasePoolStack.push_back(_defaultPool); }

PoolManager::~PoolManager()
{
    while (!_releasePoolStack.empty()) {
        AutoreleasePool* pool = _releasePoolStack.back();
        _releasePoolStack.pop_back();
        delete pool;
    }
}

AutoreleasePool* PoolManager::getCurrentPool() const { return _releasePoolStack.back(); }

void PoolManager::push(AutoreleasePool* pool) { _releasePoolStack.push_back(pool); }

void PoolManager::pop()
{
    // The bottom pool stays, so getCurrentPool() still has an element to return; a popped pool is
    // not deleted here.
    if (_releasePoolStack.size() > 1) {
        _releasePoolStack.pop_back();
    }
}

} // namespace cocos2d
