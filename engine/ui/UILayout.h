#pragma once
// A panel: an optional background (solid or gradient colour, and/or an
// image centred on the panel at its own size, stretched to the panel with
// scale-9 on), optional clipping of everything inside to the panel's box, and
// a layout type. ABSOLUTE leaves children where they are put;
// VERTICAL stacks them from the top down and HORIZONTAL from the left, each
// child against the previous one. Panels take no touches unless
// setTouchEnabled(true) (then they swallow touches on their box).
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    bool init() override;

    // --- background ---
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _cColor; }
    // Gradient from start (at the start of the vector) to end.
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _gStartColor; }
    const Color3B& getBackGroundEndColor() const { return _gEndColor; }
    void setBackGroundColorOpacity(GLubyte opacity);
    GLubyte getBackGroundColorOpacity() const { return _cOpacity; }
    // Direction of the gradient; (0, -1), top to bottom, by default.
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return _alongVector; }

    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _backGroundImageFileName; }
    void removeBackGroundImage();
    // Accepted; the image is stretched as a whole either way.
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const Rect& capInsets) { _backGroundImageCapInsets = capInsets; }
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(GLubyte opacity);

    // --- clipping ---
    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    // Both types clip to the box.
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    // --- layout ---
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    void requestDoLayout() { _doLayoutDirty = true; }
    void forceDoLayout();
    virtual void doLayout();

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

    std::string getDescription() const override { return "Layout"; }

protected:
    Layout();
    ~Layout() override;

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void fitBackGroundImage();

    BackGroundColorType _colorType;
    Color3B _cColor;
    Color3B _gStartColor;
    Color3B _gEndColor;
    Vec2 _alongVector;
    GLubyte _cOpacity;

    Sprite* _backGroundImage;
    std::string _backGroundImageFileName;
    TextureResType _bgImageTexType;
    bool _backGroundScale9Enabled;
    Rect _backGroundImageCapInsets;
    Size _backGroundImageTextureSize;

    bool _clippingEnabled;
    ClippingType _clippingType;
    Type _layoutType;
    bool _doLayoutDirty;
};

} // namespace ui
} // namespace cocos2d
