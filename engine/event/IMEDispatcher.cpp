/*
 * Tracks the live text-input delegates and sends typed text, Backspace and control keys to the
 * attached one, dropping them when there is none. Delegates add themselves in their constructor
 * and remove themselves in their destructor. Attaching and detaching first ask permission, then
 * change _attached, and only then notify the delegate, so a callback sees the new state. The
 * view's keyboard is opened and closed along with these changes. All of this state sits in one
 * shared instance and has no locks.
 */
#include "event/IMEDispatcher.h"

#include <algorithm>

#include "base/Director.h"
#include "base/Log.h"
#include "event/IMEDelegate.h"
#include "platform/GLView.h"

namespace cocos2d {

namespace {
// Returned by reference from both getContentText functions, so it has to outlive the calls.
const std::string kEmpty;
}

// --- IMEDelegate ---

IMEDelegate::IMEDelegate() { IMEDispatcher::sharedDispatcher()->addDelegate(this); }

IMEDelegate::~IMEDelegate() { IMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::sharedDispatcher()->getAttachedDelegate() == this; }

const std::string& IMEDelegate::getContentText() { return kEmpty; }

// --- IMEDispatcher ---

IMEDispatcher* IMEDispatcher::sharedDispatcher()
{
    // Never destroyed: delegates may outlive static destruction order.
    static IMEDispatcher* instance = new IMEDispatcher();
    return instance;
}

bool IMEDispatcher::isRegistered(IMEDelegate* delegate) const
{
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

void IMEDispatcher::addDelegate(IMEDelegate* delegate)
{
    if (delegate && !isRegistered(delegate)) {
        _delegates.push_back(delegate);
    }
}

void IMEDispatcher::removeDelegate(IMEDelegate* delegate)
{
    auto it = std::find(_delegates.begin(), _delegates.end(), delegate);
    if (it == _delegates.end()) {
        return;
    }
    _delegates.erase(it);
    // When this runs from ~IMEDelegate the derived part is already gone, and a virtual call would
    // reach only the empty base version.
    if (_attached == delegate) {
        // A destroyed field cannot be told; it simply stops receiving text.
        _attached = nullptr;
        setKeyboardOpen(false);
    }
}

void IMEDispatcher::setKeyboardOpen(bool open)
{
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        view->setIMEKeyboardState(open);
    }
}

bool IMEDispatcher::attachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || !isRegistered(delegate)) {
        return false;
    }
    // Attaching again is a success with no callbacks.
    if (_attached == delegate) {
        return true;
    }
    if (_attached) {
        // Both sides must agree before anything changes; a refusal by either leaves the old field
        // attached.
        if (!_attached->canDetachWithIME() || !delegate->canAttachWithIME()) {
            return false;
        }
        IMEDelegate* old = _attached;
        // Cleared first, so isAttachedWithIME() is already false inside the old field's callback.
        _attached = nullptr;
        old->didDetachWithIME();
    } else if (!delegate->canAttachWithIME()) {
        return false;
    }
    // didDetachWithIME of the old field may have destroyed the new one.
    if (!isRegistered(delegate)) {
        // The handover has no taker left, while the keyboard is still open from the old field.
        setKeyboardOpen(false);
        return false;
    }
    _attached = delegate;
    setKeyboardOpen(true);
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detachDelegateWithIME(IMEDelegate* delegate)
{
    if (!delegate || _attached != delegate) {
        return false;
    }
    // A delegate that keeps the base version, which answers false, can lose the focus only by
    // being destroyed.
    if (!delegate->canDetachWithIME()) {
        return false;
    }
    _attached = nullptr;
    setKeyboardOpen(false);
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::dispatchInsertText(const char* text, size_t len)
{
    if (!_attached || !text || len == 0) {
        return;
    }
    _attached->insertText(text, len);
}

void IMEDispatcher::dispatchDeleteBackward()
{
    if (_attached) {
        _attached->deleteBackward();
    }
}

void IMEDispatcher::dispatchControlKey(EventKeyboard::KeyCode keyCode)
{
    if (_attached) {
        _attached->controlKey(keyCode);
    }
}

const std::string& IMEDispatcher::getContentText() { return _attached ? _attached->getContentText() : kEmpty; }

} // namespace cocos2d
