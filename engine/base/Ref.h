#pragma once
#include "base/Log.h"
#include "base/Macros.h"

namespace cocos2d {

class Node;

// Reference-counted base of every engine object. A new object has one
// reference; autorelease hands that reference to the current pool, which
// drops it at the end of the frame.
class Ref {
public:
    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    virtual ~Ref();

protected:
    Ref();

    unsigned int _referenceCount;
};

class Clonable {
public:
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node*);
typedef void (Ref::*SEL_CallFuncND)(Node*, void*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);
typedef void (Ref::*SEL_SCHEDULE)(float);

} // namespace cocos2d
