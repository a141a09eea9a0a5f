/*
 * Shows the hosting overlay from its layout and turns a finished tap on its button into a request
 * to stop hosting. The delegate is set from outside after creation, so a tap before that is only
 * logged.
 */
#include "games/ddz/DDZAutoNode.h"

#include "cocos2d.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/ddz/DDZGameDelegate.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace DDZ {

namespace {
const char* const kAutoLayout = "DDZAutoNode.csb";
const char* const kClickSound = "dizhu/click.mp3";
} // namespace

DDZAutoNode::DDZAutoNode() : _root(nullptr), _panel(nullptr), _button(nullptr), _delegate(nullptr) {}

DDZAutoNode* DDZAutoNode::create()
{
    auto* node = new (std::nothrow) DDZAutoNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool DDZAutoNode::init()
{
    // Node's init leaves the content size alone, where Layer's would set it to the window size.
    if (!Node::init()) {
        return false;
    }
    _root = CSLoader::createNode(kAutoLayout);
    addChild(_root);
    _panel = LayoutLookup::child<ui::Layout>(_root, "Panel_layoutbg");
    // A layout without the panel leaves both pointers null and init still succeeds, so users of
    // the getters must check them.
    _button = _panel ? LayoutLookup::child<ui::Button>(_panel, "Button_auto") : nullptr;
    if (_button) {
        _button->addTouchEventListener(CC_CALLBACK_2(DDZAutoNode::onButtonTouched, this));
    }
    return true;
}

void DDZAutoNode::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    (void)sender;
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    AudioManager::getInstance()->playEffect(kClickSound);
    if (_delegate) {
        _delegate->sendHosting(false);
    } else {
        log("DDZAutoNode: no delegate; hosting stays on");
    }
}

} // namespace DDZ
