/*
 * Builds the betting areas from the layout and links them to the game layer. Creation finds each
 * area's nodes by number and stores them in vectors indexed by area, which the label, frame,
 * button and highlight methods then share. Presses travel from a button's tag through
 * onAreaTouched() to the handler; mouse moves go through onMouseMove() to updateHighlights(). The
 * mouse listener is attached only while the layer is on stage. Missing buttons, labels and frames
 * leave null entries, which the methods skip.
 */
#include "games/animal/AnimalTouchLayer.h"
#include "common/Money.h"

#include <cstdio>

#include "cocostudio/CocoStudio.h"
#include "cocostudio/LayoutLookup.h"

USING_NS_CC;

namespace Animal {

namespace {

const char* const kTouchLayout = "AnimalTouchNode.csb";

std::string numberedArea(const char* format, int area)
{
    char name[64];
    // The formats pad to two digits: area 3 with "Button_item%02d" gives "Button_item03".
    snprintf(name, sizeof(name), format, area);
    return name;
}

bool validArea(int area) { return area >= 1 && area <= ANIMAL_AREA_COUNT; }

} // namespace

AnimalTouchLayer::AnimalTouchLayer()
    : _root(nullptr)
    , _buttons(nullptr)
    , _texts(nullptr)
    , _frames(nullptr)
    , _masks(nullptr)
    , _areaButtons(ANIMAL_AREA_COUNT + 1, nullptr)
    , _areaLabels(ANIMAL_AREA_COUNT + 1, nullptr)
    , _areaFrames(ANIMAL_AREA_COUNT + 1, nullptr)
    , _highlights(ANIMAL_AREA_COUNT + 1, nullptr)
    , _mouseListener(nullptr)
{
}

// Balances the retain() in onEnter(); the macro skips a null listener, the case for a layer that
// never entered a scene.
AnimalTouchLayer::~AnimalTouchLayer() { CC_SAFE_RELEASE(_mouseListener); }

AnimalTouchLayer* AnimalTouchLayer::create(const AreaHandler& onAreaPressed)
{
    auto* layer = new AnimalTouchLayer();
    if (layer->initWithHandler(onAreaPressed)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool AnimalTouchLayer::initWithHandler(const AreaHandler& onAreaPressed)
{
    if (!Layer::init()) {
        return false;
    }
    _onAreaPressed = onAreaPressed;
    loadLayout();
    return true;
}

void AnimalTouchLayer::loadLayout()
{
    _root = CSLoader::createNode(kTouchLayout);
    if (!_root) {
        log("animal: layout %s is missing; the betting areas are empty", kTouchLayout);
        // An empty node stands in, so addChild() and the lookups below still get a real parent.
        _root = Node::create();
    }
    addChild(_root);
    _buttons = LayoutLookup::child(_root, "Node_button");
    _texts = LayoutLookup::child(_root, "Node_text");
    _frames = LayoutLookup::child(_root, "Node_frame");
    _masks = LayoutLookup::child(_root, "Node_mask");
    for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
        if (_buttons) {
            ui::Button* button = LayoutLookup::child<ui::Button>(_buttons, numberedArea("Button_item%02d", area));
            if (button) {
                // The tag carries the area number to onAreaTouched(), the one handler for all the
                // buttons.
                button->setTag(area);
                button->addTouchEventListener(CC_CALLBACK_2(AnimalTouchLayer::onAreaTouched, this));
            }
            _areaButtons[area] = button;
        }
        if (_texts) {
            _areaLabels[area] = LayoutLookup::child<ui::TextAtlas>(_texts, numberedArea("AtlasLabel_text%02d", area));
        }
        if (_frames) {
            _areaFrames[area] = LayoutLookup::child<Sprite>(_frames, numberedArea("Sprite_frame%02d", area));
        }
        if (_masks) {
            Node* place = LayoutLookup::child(_masks, numberedArea("Sprite_animal%02d", area));
            Sprite* highlight = Sprite::create(AnimalAreaHighlightImages[area]);
            highlight->setVisible(false);
            if (place) {
                highlight->setPosition(place->getPosition());
            }
            _masks->addChild(highlight);
            _highlights[area] = highlight;
        }
    }
    // Has to come after the loop, since it writes to the labels and frames stored there.
    resetAreas();
}

void AnimalTouchLayer::onEnter()
{
    Layer::onEnter();
    if (!_mouseListener) {
        _mouseListener = EventListenerMouse::create();
        // The extra reference keeps the listener alive when onExit() takes it out of the
        // dispatcher, so the next onEnter() can add the same one again.
        _mouseListener->retain();
        _mouseListener->onMouseMove = CC_CALLBACK_1(AnimalTouchLayer::onMouseMove, this);
    }
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);
}

void AnimalTouchLayer::onExit()
{
    if (_mouseListener) {
        // onEnter() adds the listener on each entry, and the dispatcher does not accept one that
        // is still registered.
        _eventDispatcher->removeEventListener(_mouseListener);
    }
    Layer::onExit();
}

void AnimalTouchLayer::resetAreas()
{
    for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
        hideAreaFrame(area);
        setAreaLabel(area, 0.0f);
    }
    enableAreaButton(ANIMAL_BIRDS);
    enableAreaButton(ANIMAL_BEASTS);
}

void AnimalTouchLayer::setAreaLabel(int area, float value)
{
    ui::TextAtlas* label = getAreaLabel(area);
    if (!label) {
        return;
    }
    label->setString(formatMoney(value));
}

void AnimalTouchLayer::hideAreaFrame(int area)
{
    if (Sprite* frame = getAreaFrame(area)) {
        // A blink still running would show it again.
        frame->stopAllActions();
        frame->setVisible(false);
    }
}

void AnimalTouchLayer::blinkAreaFrame(int area)
{
    Sprite* frame = getAreaFrame(area);
    if (!frame) {
        return;
    }
    frame->setVisible(true);
    // Ends a blink already running, so a second call starts over instead of two sequences
    // switching the frame at once. The whole blink lasts 4 * 0.8 = 3.2 seconds.
    frame->stopAllActions();
    auto* once
        = Sequence::create(Show::create(), DelayTime::create(0.4f), Hide::create(), DelayTime::create(0.4f), nullptr);
    frame->runAction(Repeat::create(once, 4));
}

void AnimalTouchLayer::enableAreaButton(int area)
{
    if (ui::Button* button = getAreaButton(area)) {
        button->setEnabled(true);
    }
}

void AnimalTouchLayer::onAreaTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<ui::Button*>(sender);
    // The handler receives only numbers from 1 to ANIMAL_AREA_COUNT; another sender or tag is
    // dropped.
    if (!button || !validArea(button->getTag())) {
        return;
    }
    if (_onAreaPressed) {
        _onAreaPressed(button->getTag());
    }
}

int AnimalTouchLayer::areaAt(const Vec2& point) const
{
    // Areas are tried in rising order, so where two visible buttons overlap the lower number wins.
    for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
        const ui::Button* button = _areaButtons[area];
        if (button && button->isVisible() && button->hitTest(point)) {
            return area;
        }
    }
    return 0;
}

void AnimalTouchLayer::updateHighlights(const Vec2& cursor)
{
    for (int area = 1; area <= ANIMAL_AREA_COUNT; ++area) {
        Sprite* highlight = _highlights[area];
        if (!highlight || !highlight->getParent()) {
            continue;
        }
        // The highlights' boxes are in their parent's space; the cursor is a design point.
        const Vec2 point = highlight->getParent()->convertToNodeSpace(cursor);
        // Set for each highlight on each move, so the one the pointer leaves goes out in the same
        // pass that lights the next.
        highlight->setVisible(hitTestPixel(highlight, point));
    }
}

void AnimalTouchLayer::onMouseMove(EventMouse* event)
{
    if (event) {
        updateHighlights(event->getLocation());
    }
}

// The range check comes before the index because operator[] makes none; this also keeps callers
// off the unused entry 0.
ui::Button* AnimalTouchLayer::getAreaButton(int area) const { return validArea(area) ? _areaButtons[area] : nullptr; }

ui::TextAtlas* AnimalTouchLayer::getAreaLabel(int area) const { return validArea(area) ? _areaLabels[area] : nullptr; }

Sprite* AnimalTouchLayer::getAreaFrame(int area) const { return validArea(area) ? _areaFrames[area] : nullptr; }

Sprite* AnimalTouchLayer::getHighlight(int area) const { return validArea(area) ? _highlights[area] : nullptr; }

} // namespace Animal
