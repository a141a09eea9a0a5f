/*
 * Shows the help pages from a layout file as a modal layer. onEnter installs the listener that
 * holds back touches, onExit removes it, and a release on the exit button takes the layer off its
 * parent.
 */
#include "games/shuihu/ShuihuHelpLayer.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"
#include "ui/CocosGUI.h"
#include "widgets/ModalTouch.h"

using namespace cocos2d;

ShuihuHelpLayer* ShuihuHelpLayer::create()
{
    auto* layer = new ShuihuHelpLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

ShuihuHelpLayer::~ShuihuHelpLayer()
{
    // Drops shuihu_help_01.png to shuihu_help_06.png from the texture cache, which would otherwise
    // keep the pages in memory after the help is closed.
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        snprintf(name, sizeof(name), "shuihu_help_%02d.png", i);
        Director::getInstance()->getTextureCache()->removeTextureForKey(name);
    }
}

bool ShuihuHelpLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    Node* root = CSLoader::createNode(kLayoutFile);
    if (!root) {
        return true;
    }
    addChild(root);
    if (auto* exit = LayoutLookup::find<ui::Button>(root, "Button_exit")) {
        // ENDED means the finger was lifted on the button; sliding off first gives CANCELED and
        // leaves the help open.
        exit->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED) {
                removeFromParentAndCleanup(true);
            }
        });
    }
    return true;
}

void ShuihuHelpLayer::onEnter()
{
    Layer::onEnter();
    // The test prevents a second listener; onExit clears the pointer, so entering again installs a
    // new one.
    if (!_touchListener) {
        _touchListener = addModalTouchListener(this);
    }
}

void ShuihuHelpLayer::onExit()
{
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    Layer::onExit();
}
