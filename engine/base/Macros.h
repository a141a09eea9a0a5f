/*
 * Expands into plain C++ at the place of use, so names such as free, UINT_MAX, cocos2d::log and
 * the SEL_ types must be declared by the including code; only the standard function and new
 * headers come from here. The memory macros act on a pointer variable, the synthesize macros write
 * members into a class body, and the callback macros turn a member function into a callable or a
 * selector. Arguments are pasted as text, so one that appears several times in an expansion may
 * also be evaluated several times.
 */
#pragma once
// Engine-wide macros: namespaces, safe deletes, the two-phase create helper,
// selector casts and callback binders that the game code uses.
#include <functional>
#include <new>

// Opens a brace that NS_CC_END must close in the same file; neither takes a semicolon.
#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d
#define CC_DLL

// The argument must be an assignable pointer, because it is set to null afterwards. No null check
// is needed: deleting null does nothing, which also makes a second use on the same variable
// harmless. The do-while shape turns the two statements into one, so the macro works under an
// unbraced if.
#define CC_SAFE_DELETE(p)                                                                                              \
    do {                                                                                                               \
        delete (p);                                                                                                    \
        (p) = nullptr;                                                                                                 \
    } while (0)
// For memory from new[] only; mixing it with the single-object form above is undefined behaviour.
#define CC_SAFE_DELETE_ARRAY(p)                                                                                        \
    do {                                                                                                               \
        delete[](p);                                                                                                   \
        (p) = nullptr;                                                                                                 \
    } while (0)
// For memory from malloc and its relatives. No destructor runs, so objects made with new do not
// belong here.
#define CC_SAFE_FREE(p)                                                                                                \
    do {                                                                                                               \
        if (p) {                                                                                                       \
            free(p);                                                                                                   \
            (p) = nullptr;                                                                                             \
        }                                                                                                              \
    } while (0)
// Gives up one reference but leaves the pointer value as it was. The caller must overwrite it or
// stop using it, as Director::setOpenGLView does by assigning the new view right after the
// release.
#define CC_SAFE_RELEASE(p)                                                                                             \
    do {                                                                                                               \
        if (p) {                                                                                                       \
            (p)->release();                                                                                            \
        }                                                                                                              \
    } while (0)
// For members that live on after the release. The pointer is cleared only once release has
// returned, so code run by that release still sees the old value.
#define CC_SAFE_RELEASE_NULL(p)                                                                                        \
    do {                                                                                                               \
        if (p) {                                                                                                       \
            (p)->release();                                                                                            \
            (p) = nullptr;                                                                                             \
        }                                                                                                              \
    } while (0)
// When swapping one held object for another, retain the new one before releasing the old: the old
// object may own the last other reference to the new one.
#define CC_SAFE_RETAIN(p)                                                                                              \
    do {                                                                                                               \
        if (p) {                                                                                                       \
            (p)->retain();                                                                                             \
        }                                                                                                              \
    } while (0)
// Left without the usual do-while wrapper, because break would then leave only that wrapper and
// not the caller's loop or switch.
#define CC_BREAK_IF(cond)                                                                                              \
    if (cond)                                                                                                          \
    break
// The cast to void counts as a use, which silences the unused-parameter warning without any effect
// at run time.
#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)

// The factor is pi / 180, so 180 degrees gives about 3.14159. The factor is a float, but a double
// angle keeps the arithmetic in double.
#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__)*0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__)*57.29577951f)
// Matches Director::getContentScaleFactor, which also returns 1, so points and pixels convert
// without change.
#define CC_CONTENT_SCALE_FACTOR() 1.0f
// One below the largest unsigned value: 4294967294 where unsigned int has 32 bits. Store it in an
// unsigned int, as a signed one cannot hold it.
#define CC_REPEAT_FOREVER (UINT_MAX - 1)

// Assertions never abort the program: they log and carry on.
#define CCASSERT(cond, msg)                                                                                            \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            cocos2d::log("Assert failed: %s", msg);                                                                    \
        }                                                                                                              \
    } while (0)
// The condition's own source text becomes the message. It is passed as an argument to %s, so a
// percent sign in a condition such as n % 2 == 0 is printed and not read as a format.
#define CC_ASSERT(cond) CCASSERT(cond, #cond)
#define CCLOG(...) cocos2d::log(__VA_ARGS__)
// Errors and warnings take the same route as CCLOG and carry no level mark, so the message itself
// has to tell how serious it is.
#define CCLOGERROR(...) cocos2d::log(__VA_ARGS__)
#define CCLOGWARN(...) cocos2d::log(__VA_ARGS__)
// Discards its arguments unevaluated, so a call inside them never runs; keep side effects out of
// it.
#define CCLOGINFO(...)                                                                                                 \
    do {                                                                                                               \
    } while (0)

// static T* create() { allocate, init, autorelease }
#define CREATE_FUNC(__TYPE__)                                                                                          \
    static __TYPE__* create()                                                                                          \
    {                                                                                                                  \
        __TYPE__* pRet = new (std::nothrow) __TYPE__();                                                                \
        if (pRet && pRet->init()) {                                                                                    \
            pRet->autorelease();                                                                                       \
            return pRet;                                                                                               \
        }                                                                                                              \
        delete pRet;                                                                                                   \
        return nullptr;                                                                                                \
    }

// With int, _hp and Hp this declares a protected _hp plus virtual getHp and setHp. The setter is a
// plain assignment: a Ref pointer stored through it is neither retained nor released. The class
// body continues as public after the macro, so later private members need their own label.
#define CC_SYNTHESIZE(varType, varName, funName)                                                                       \
protected:                                                                                                             \
    varType varName;                                                                                                   \
                                                                                                                       \
public:                                                                                                                \
    virtual varType get##funName(void) const { return varName; }                                                       \
    virtual void set##funName(varType var) { varName = var; }

// Leaves out the setter only; the variable is protected, so the class and its subclasses can still
// assign it. Access stays public afterwards here too.
#define CC_SYNTHESIZE_READONLY(varType, varName, funName)                                                              \
protected:                                                                                                             \
    varType varName;                                                                                                   \
                                                                                                                       \
public:                                                                                                                \
    virtual varType get##funName(void) const { return varName; }

// The digit tells how many call arguments are passed on; extra macro arguments are bound now and
// follow them. A target given as a pointer is stored as that bare pointer without a retain, so it
// must outlive the callback.
#define CC_CALLBACK_0(__selector__, __target__, ...) std::bind(&__selector__, __target__, ##__VA_ARGS__)
// With an extra argument 7, calling the result with x runs the member function as f(x, 7).
#define CC_CALLBACK_1(__selector__, __target__, ...)                                                                   \
    std::bind(&__selector__, __target__, std::placeholders::_1, ##__VA_ARGS__)
#define CC_CALLBACK_2(__selector__, __target__, ...)                                                                   \
    std::bind(&__selector__, __target__, std::placeholders::_1, std::placeholders::_2, ##__VA_ARGS__)
#define CC_CALLBACK_3(__selector__, __target__, ...)                                                                   \
    std::bind(                                                                                                         \
        &__selector__, __target__, std::placeholders::_1, std::placeholders::_2, std::placeholders::_3, ##__VA_ARGS__)

// The cast turns a member of a derived class into the base-class pointer type that callers store,
// picks the right overload and rejects a wrong signature at compile time. It cannot check the
// object: the target paired with the selector must really be of the class that declares the
// member.
#define CC_SCHEDULE_SELECTOR(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define schedule_selector(_SELECTOR) static_cast<cocos2d::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<cocos2d::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<cocos2d::SEL_MenuHandler>(&_SELECTOR)
