/*
 * Deletes an object through its virtual destructor once the count that starts at one returns to
 * zero, so counted objects must come from new.
 */
#include "base/Ref.h"
#include "base/AutoreleasePool.h"

namespace cocos2d {

Ref::Ref() : _referenceCount(1) {}

Ref::~Ref() = default;

void Ref::retain() { ++_referenceCount; }

void Ref::release()
{
    if (_referenceCount == 0) {
        log("Ref::release on an object with no references");
        return;
    }
    --_referenceCount;
    if (_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    PoolManager::getInstance()->getCurrentPool()->addObject(this);
    return this;
}

} // namespace cocos2d
