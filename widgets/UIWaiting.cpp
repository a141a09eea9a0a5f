#include "widgets/UIWaiting.h"

#include "cocostudio/CocoStudio.h"
#include "widgets/ModalTouch.h"

USING_NS_CC;

namespace {
const Color4B kDimColor(30, 30, 30, 100);
const float kSpinStepSeconds = 0.15f;
const float kSpinStepDegrees = 90.0f;
// A dot appears at each of these seconds of a one-second cycle.
const float kDotTimes[3] = {0.25f, 0.5f, 0.75f};
const float kDotCycle = 1.0f;

void setShown(Node* node, bool shown)
{
    if (node) {
        node->setVisible(shown);
    }
}
} // namespace

UIWaiting* UIWaiting::create()
{
    auto* ret = new (std::nothrow) UIWaiting();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

UIWaiting::UIWaiting()
    : _touchListener(nullptr)
    , _keyListener(nullptr)
    , _root(nullptr)
    , _spinner(nullptr)
    , _panel(nullptr)
    , _textNode(nullptr)
    , _dots{nullptr, nullptr, nullptr}
    , _elapsed(0.0f)
    , _showing(false)
{
}

UIWaiting::~UIWaiting() { unschedule(CC_SCHEDULE_SELECTOR(UIWaiting::updateDots)); }

bool UIWaiting::init()
{
    if (!Node::init()) {
        return false;
    }
    // The layout, and with it its sheet, is built only when the overlay
    // shows: a reply within the delay (the usual case, and the login's notice
    // before the first frame) never pays for decoding a picture it would not
    // draw. Until then the overlay is an empty node whose listeners block.
    runAction(Sequence::create(DelayTime::create(kShowDelay), CallFunc::create([this]() { showStep(); }), nullptr));
    return true;
}

void UIWaiting::showStep()
{
    _root = CSLoader::createNode(kLayoutFile);
    if (_root) {
        addChild(_root);
        _spinner = LayoutLookup::child<Sprite>(_root, "Sprite_cs");
        _panel = LayoutLookup::child<ui::Layout>(_root, "Panel");
        _textNode = LayoutLookup::child<Node>(_root, "Node_text");
    } else {
        log("UIWaiting: %s does not load; the overlay only dims the screen", kLayoutFile);
    }
    if (_textNode) {
        static const char* const kDotNames[3] = {"Sprite_dot1", "Sprite_dot2", "Sprite_dot3"};
        for (int i = 0; i < 3; ++i) {
            _dots[i] = LayoutLookup::child<Sprite>(_textNode, kDotNames[i]);
        }
    }
    // Added after the layout, so the dimming lies over it too.
    addChild(LayerColor::create(kDimColor), 0);
    if (_spinner) {
        _spinner->runAction(RepeatForever::create(RotateBy::create(kSpinStepSeconds, kSpinStepDegrees)));
    }
    for (auto* dot : _dots) {
        setShown(dot, false);
    }
    _elapsed = 0.0f;
    _showing = true;
    schedule(CC_SCHEDULE_SELECTOR(UIWaiting::updateDots));
}

void UIWaiting::updateDots(float dt)
{
    _elapsed += dt;
    for (int i = 0; i < 3; ++i) {
        if (_elapsed > kDotTimes[i]) {
            setShown(_dots[i], true);
        }
    }
    if (_elapsed > kDotCycle) {
        for (auto* dot : _dots) {
            setShown(dot, false);
        }
        _elapsed = 0.0f;
    }
}

void UIWaiting::onEnter()
{
    Layer::onEnter();
    if (!_touchListener) {
        _touchListener = addModalTouchListener(this);
    }
    if (!_keyListener) {
        // Drawn above the screens, so served before their key listeners.
        _keyListener = EventListenerKeyboard::create();
        _keyListener->onKeyPressed = [](EventKeyboard::KeyCode, Event* event) { event->stopPropagation(); };
        _keyListener->onKeyReleased = [](EventKeyboard::KeyCode, Event* event) { event->stopPropagation(); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_keyListener, this);
    }
}

void UIWaiting::onExit()
{
    if (_touchListener) {
        _eventDispatcher->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    if (_keyListener) {
        _eventDispatcher->removeEventListener(_keyListener);
        _keyListener = nullptr;
    }
    Layer::onExit();
}
