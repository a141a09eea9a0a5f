/*
 * Provides a container widget that draws an optional background, lines its child widgets up in a
 * column or row, and can clip them to its own rectangle. The colour is drawn by a helper node that
 * reads its settings from the layout at draw time, and the image is a sprite made when first
 * needed. Changes to the children, size or layout type only set _doLayoutDirty, and the next visit
 * of a visible layout does the positioning. Clipping also happens in visit, with a stencil of the
 * content size around the drawing of the children.
 */
#include "ui/UILayout.h"

#include <cmath>

#include "2d/Sprite.h"
#include "renderer/Renderer.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {

// The lower value puts the colour under the image.
const int kBackGroundColorZ = -2;
const int kBackGroundImageZ = -1;

// Draws its layout's background colour, below the background image.
class BackGroundColorNode : public Node {
public:
    static BackGroundColorNode* create(Layout* owner)
    {
        auto* node = new (std::nothrow) BackGroundColorNode();
        if (node && node->init()) {
            // A plain back pointer; the node is a protected child of the layout it points to.
            node->_owner = owner;
            node->autorelease();
            return node;
        }
        delete node;
        return nullptr;
    }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    Layout* _owner = nullptr;
};

// Tints each channel by multiplying and dividing by 255, rounding down: 200 with a tint of 128
// gives 100, and a tint of 255 changes nothing. The opacity goes only into alpha.
Color4B mix(const Color3B& c, const Color3B& tint, GLubyte opacity)
{
    return Color4B(static_cast<GLubyte>(c.r * tint.r / 255), static_cast<GLubyte>(c.g * tint.g / 255),
        static_cast<GLubyte>(c.b * tint.b / 255), opacity);
}

Color3B lerp(const Color3B& a, const Color3B& b, float f)
{
    // Converting y to float first keeps the difference signed when y is below x. From 0 to 255 at
    // f = 0.5 gives 127.5, rounded to 128; f has to stay within 0 to 1 for the result to fit a
    // byte.
    auto ch
        = [f](GLubyte x, GLubyte y) { return static_cast<GLubyte>(std::lround(x + (static_cast<float>(y) - x) * f)); };
    return Color3B(ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b));
}

void BackGroundColorNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    (void)flags;
    // Skipped while a stencil is being collected, so a background adds nothing to a clipping
    // shape.
    if (!renderer || !_owner || renderer->isCollectingStencil()) {
        return;
    }
    const Size& size = _owner->getContentSize();
    if (size.width <= 0.0f || size.height <= 0.0f) {
        return;
    }
    const Color3B& tint = _owner->getDisplayedColor();
    // The colour's own opacity and the inherited one are multiplied: 128 and 128 give 64.
    auto opacity = static_cast<GLubyte>(_owner->getBackGroundColorOpacity() * _owner->getDisplayedOpacity() / 255);
    if (opacity == 0 || _owner->getBackGroundColorType() == Layout::BackGroundColorType::NONE) {
        return;
    }
    if (_owner->getBackGroundColorType() == Layout::BackGroundColorType::SOLID) {
        renderer->drawSolidRect(
            transform, Rect(0, 0, size.width, size.height), mix(_owner->getBackGroundColor(), tint, opacity));
        return;
    }
    // Gradient: each corner takes the colour of its place along the vector.
    Vec2 v = _owner->getBackGroundColorVector();
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector has no direction and cannot be normalised, so it falls back to straight down.
    if (len <= 0.0f) {
        v = Vec2(0.0f, -1.0f);
        len = 1.0f;
    }
    v = Vec2(v.x / len, v.y / len);
    // Half the length the unit square covers along v, which makes f run exactly from 0 to 1 over
    // the corners. For v = (0, -1) reach is 0.5: the bottom corners get f = 1 and the end colour,
    // the top corners f = 0 and the start colour. On the diagonal from (0, 0) to (1, 1), the two
    // corners off it get 0.5.
    const float reach = 0.5f * (std::fabs(v.x) + std::fabs(v.y));
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    RenderVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        float qx = corners[i][0] - 0.5f;
        float qy = corners[i][1] - 0.5f;
        float f = reach > 0.0f ? (qx * v.x + qy * v.y + reach) / (2.0f * reach) : 0.0f;
        Color3B c = lerp(_owner->getBackGroundStartColor(), _owner->getBackGroundEndColor(), f);
        vertices[i]
            = RenderVertex{corners[i][0] * size.width, corners[i][1] * size.height, mix(c, tint, opacity), 0, 0};
    }
    // Two triangles that share the edge between corners 1 and 2.
    const unsigned short indices[6] = {0, 1, 2, 1, 3, 2};
    // There is no texture, only vertex colours. The blend is the non-premultiplied one because mix
    // does not scale the channels by the opacity.
    renderer->drawTriangles(nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, transform, vertices, 4, indices, 6);
}

} // namespace

Layout::Layout()
    : _colorType(BackGroundColorType::NONE)
    , _cColor(Color3B::WHITE)
    , _gStartColor(Color3B::WHITE)
    , _gEndColor(Color3B::WHITE)
    , _alongVector(0.0f, -1.0f)
    , _cOpacity(255)
    , _backGroundImage(nullptr)
    , _bgImageTexType(TextureResType::LOCAL)
    , _backGroundScale9Enabled(false)
    , _clippingEnabled(false)
    , _clippingType(ClippingType::STENCIL)
    , _layoutType(Type::ABSOLUTE)
    , _doLayoutDirty(true)
{
}

Layout::~Layout() = default;

Layout* Layout::create()
{
    auto* layout = new (std::nothrow) Layout();
    if (layout && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    // A layout has no texture to take its size from, so its size is the one it is given.
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    addProtectedChild(BackGroundColorNode::create(this), kBackGroundColorZ);
    return true;
}

// --- background ---

void Layout::setBackGroundColorType(BackGroundColorType type) { _colorType = type; }

void Layout::setBackGroundColor(const Color3B& color) { _cColor = color; }

// Sets only the gradient's colours. The solid colour is stored separately, and the type decides
// which of them is drawn.
void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _gStartColor = startColor;
    _gEndColor = endColor;
}

void Layout::setBackGroundColorOpacity(GLubyte opacity) { _cOpacity = opacity; }

void Layout::setBackGroundColorVector(const Vec2& vector) { _alongVector = vector; }

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty()) {
        removeBackGroundImage();
        return;
    }
    // An existing sprite is reused, so a colour or opacity set on it is not reset here. After
    // removeBackGroundImage a new sprite is made.
    if (!_backGroundImage) {
        _backGroundImage = Sprite::create();
        addProtectedChild(_backGroundImage, kBackGroundImageZ);
    }
    _backGroundImageFileName = fileName;
    _bgImageTexType = texType;
    detail::loadSpriteImage(_backGroundImage, fileName, texType, "Layout");
    // The unscaled size is kept, as fitBackGroundImage needs it each time the layout is resized.
    _backGroundImageTextureSize = _backGroundImage->getContentSize();
    fitBackGroundImage();
}

void Layout::removeBackGroundImage()
{
    if (_backGroundImage) {
        removeProtectedChild(_backGroundImage);
        // Cleared so that the setters and fitBackGroundImage see that there is no image.
        _backGroundImage = nullptr;
    }
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    _backGroundScale9Enabled = enabled;
    fitBackGroundImage();
}

// Goes straight to the sprite and is not remembered, so it has no effect before an image is set.
// The same holds for the opacity below.
void Layout::setBackGroundImageColor(const Color3B& color)
{
    if (_backGroundImage) {
        _backGroundImage->setColor(color);
    }
}

void Layout::setBackGroundImageOpacity(GLubyte opacity)
{
    if (_backGroundImage) {
        _backGroundImage->setOpacity(opacity);
    }
}

void Layout::fitBackGroundImage()
{
    if (!_backGroundImage) {
        return;
    }
    _backGroundImage->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    // With scale-9 on the image fills the layout; otherwise it stays at its own size in the
    // centre, whatever the layout's size.
    if (_backGroundScale9Enabled) {
        detail::stretchTo(_backGroundImage, _backGroundImageTextureSize, _contentSize);
    } else {
        _backGroundImage->setScale(1.0f);
    }
}

void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    fitBackGroundImage();
    // Children are placed from the top edge, so a new height moves them.
    _doLayoutDirty = true;
}

// --- children and layout ---

void Layout::addChild(Node* child)
{
    // A null child is not dereferenced for its z order and tag; it is passed on with 0 and
    // INVALID_TAG.
    addChild(child, child ? child->getLocalZOrder() : 0, child ? child->getTag() : INVALID_TAG);
}

void Layout::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void Layout::addChild(Node* child, int localZOrder, int tag)
{
    Widget::addChild(child, localZOrder, tag);
    // Only marked here, so adding many children in a row costs one layout pass at the next visit.
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    Widget::removeAllChildren();
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

void Layout::setLayoutType(Type type)
{
    _layoutType = type;
    _doLayoutDirty = true;
}

// Runs at once whether or not anything is marked, for callers that need the positions before the
// next visit.
void Layout::forceDoLayout() { doLayout(); }

void Layout::doLayout()
{
    // Cleared before the type is checked, so a layout that is neither vertical nor horizontal does
    // not come back here on every visit.
    _doLayoutDirty = false;
    if (_layoutType != Type::VERTICAL && _layoutType != Type::HORIZONTAL) {
        return;
    }
    // Children are lined up in their sorted order, so a lower z order comes nearer the top or the
    // left.
    sortAllChildren();
    float top = _contentSize.height;
    float left = 0.0f;
    for (Node* child : _children) {
        // Plain nodes keep their position and take up no room.
        if (!dynamic_cast<Widget*>(child)) {
            continue;
        }
        // The absolute value lets a child mirrored with a negative scale take up its full size.
        const Size size(child->getContentSize().width * std::fabs(child->getScaleX()),
            child->getContentSize().height * std::fabs(child->getScaleY()));
        const Vec2& ap = child->getAnchorPoint();
        if (_layoutType == Type::VERTICAL) {
            // In a layout 100 high, a 40 by 20 child with its anchor in the middle goes to (20,
            // 90). The top then drops to 80, and a second such child goes to (20, 70).
            child->setPosition(ap.x * size.width, top - (1.0f - ap.y) * size.height);
            top -= size.height;
        } else {
            child->setPosition(left + ap.x * size.width, _contentSize.height - (1.0f - ap.y) * size.height);
            left += size.width;
        }
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    // Returns before the layout step, so a hidden layout stays marked and is laid out once it is
    // shown.
    if (!_visible) {
        return;
    }
    if (_doLayoutDirty) {
        doLayout();
    }
    // No clip of its own is started without a renderer or while another stencil is being
    // collected; the children are then visited in the ordinary way.
    if (!_clippingEnabled || !renderer || renderer->isCollectingStencil()) {
        ProtectedNode::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Has to come before the stencil is drawn, since it brings _modelViewTransform up to date for
    // this visit.
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->beginStencil();
    renderer->drawSolidRect(_modelViewTransform, Rect(0, 0, _contentSize.width, _contentSize.height), Color4B::WHITE);
    Renderer::ClipResult result = renderer->endStencil(false, 1.0f);
    if (result == Renderer::ClipResult::NOTHING_VISIBLE) {
        // Walked without drawing, so that the children's transforms follow.
        visitContent(nullptr, flags);
        return;
    }
    visitContent(renderer, flags);
    // Only a CLIPPED result is paired with endClip.
    if (result == Renderer::ClipResult::CLIPPED) {
        renderer->endClip();
    }
}

// --- clone ---

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Layout*>(widget);
    if (!model) {
        return;
    }
    // Set before the image so that loading it already fits it in the right mode.
    setBackGroundImageScale9Enabled(model->_backGroundScale9Enabled);
    if (!model->_backGroundImageFileName.empty()) {
        setBackGroundImage(model->_backGroundImageFileName, model->_bgImageTexType);
        if (model->_backGroundImage) {
            // These come after the image, because both setters need the sprite to exist.
            setBackGroundImageColor(model->_backGroundImage->getColor());
            setBackGroundImageOpacity(model->_backGroundImage->getOpacity());
        }
    }
    setBackGroundImageCapInsets(model->_backGroundImageCapInsets);
    setBackGroundColorType(model->_colorType);
    // The solid and the gradient colours are both copied whatever the type, so the clone can
    // change type later and look like its model.
    setBackGroundColor(model->_cColor);
    setBackGroundColor(model->_gStartColor, model->_gEndColor);
    setBackGroundColorOpacity(model->_cOpacity);
    setBackGroundColorVector(model->_alongVector);
    setLayoutType(model->_layoutType);
    setClippingEnabled(model->_clippingEnabled);
    setClippingType(model->_clippingType);
}

} // namespace ui
} // namespace cocos2d
