/*
 * Runs a one-line text through a clipped strip, frame by frame. init builds the background first,
 * because its size sets both the clipping shape and the start of each pass. show resets the run
 * and schedules scroll, which moves the exact position _scrollX, counts the passes and unschedules
 * itself after the last one. placeText turns that position into the one drawn.
 */
#include "widgets/UINotice.h"

#include <algorithm>
#include <cmath>

USING_NS_CC;

UINotice* UINotice::create()
{
    auto* ret = new (std::nothrow) UINotice();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

UINotice::UINotice() : _text(nullptr), _passesLeft(0), _scrollX(0.0f) {}

UINotice::~UINotice()
{
    if (_text) {
        _text->setVisible(false);
    }
    unschedule(CC_SCHEDULE_SELECTOR(UINotice::scroll));
}

bool UINotice::init()
{
    if (!Node::init()) {
        return false;
    }
    auto* frames = SpriteFrameCache::getInstance();
    if (!frames->findSpriteFrame(kBackgroundFrame) && FileUtils::getInstance()->isFileExist(kSheet)) {
        frames->addSpriteFramesWithFile(kSheet);
    }
    // A missing frame is logged and shows the placeholder; the marquee still runs.
    if (Sprite* background = Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        background->setAnchorPoint(Vec2::ZERO);
        addChild(background);
        _backgroundSize = background->getContentSize();
    }
    const float w = _backgroundSize.width;
    const float h = _backgroundSize.height;

    _text = ui::Text::create("", kFont, kFontSize);
    _text->setAnchorPoint(Vec2::ZERO);
    _text->setPosition(Vec2::ZERO);
    _text->setVisible(false);

    auto* stencil = DrawNode::create(2.0f);
    // The corners are in the clip's own space, which itself starts at 25. With a background 600
    // wide, text shows from 50 to 575 of the strip.
    const Vec2 strip[4] = {Vec2(25, 0), Vec2(w - 50, 0), Vec2(w - 50, h), Vec2(25, h)};
    stencil->drawPolygon(strip, 4, Color4F::WHITE, 0, Color4F::WHITE);
    auto* clip = ClippingNode::create(stencil);
    clip->setAnchorPoint(Vec2::ZERO);
    clip->setPosition(Vec2(25, 0));
    clip->addChild(_text);
    addChild(clip);
    return true;
}

void UINotice::show(const std::string& text, int passes)
{
    // The old run is stopped before the count is looked at, so a call with zero or negative passes
    // also ends a notice that is still scrolling.
    _text->setVisible(false);
    unschedule(CC_SCHEDULE_SELECTOR(UINotice::scroll));
    _passesLeft = passes;
    if (passes <= 0) {
        return;
    }
    std::string oneLine = text;
    oneLine.erase(std::remove(oneLine.begin(), oneLine.end(), '\n'), oneLine.end());
    _text->setString(oneLine);
    _scrollX = _backgroundSize.width + kGap;
    placeText();
    _text->setVisible(true);
    schedule(CC_SCHEDULE_SELECTOR(UINotice::scroll));
}

bool UINotice::isScrolling() const { return _text && _text->isVisible() && _passesLeft > 0; }

void UINotice::scroll(float)
{
    // With a strip of 600 and a text of 200, a pass starts at 700 and ends once the position is
    // below -300, that is at -301 after 1001 steps. The next call puts the text back at the right
    // and counts the pass.
    if (_scrollX < -(_text->getContentSize().width + kGap)) {
        _scrollX = _backgroundSize.width + kGap;
        placeText();
        if (--_passesLeft <= 0) {
            _text->setVisible(false);
            unschedule(CC_SCHEDULE_SELECTOR(UINotice::scroll));
        }
        return;
    }
    _scrollX -= kSpeed;
    placeText();
}

void UINotice::placeText()
{
    float x = _scrollX;
    const GLView* view = Director::getInstance()->getOpenGLView();
    const Node* clip = _text->getParent();
    if (view && clip) {
        const AffineTransform toWorld = clip->getNodeToWorldAffineTransform();
        const float pixelsPerPoint = view->getScaleX() * toWorld.a;
        const Vec2 onWindow = view->convertDesignPointToFrame(
            PointApplyAffineTransform(Vec2(_scrollX, _text->getPositionY()), toWorld));
        // The rounding distance is in window pixels and is divided back into points: at 0.5 pixels
        // a point, 100.3 rounds to 100 and gives -0.6 points. It goes into x alone. Stored in
        // _scrollX, it could undo each step: at 0.4 pixels a point, a step from pixel 100 to 99.6
        // would round back to 100 forever.
        const float offset = (std::round(onWindow.x) - onWindow.x) / pixelsPerPoint;
        // A strip squeezed to nothing (or turned on its side) has no pixels
        // to keep to.
        if (pixelsPerPoint > 0.0f && std::isfinite(offset)) {
            x += offset;
        }
    }
    _text->setPositionX(x);
}
