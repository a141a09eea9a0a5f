#pragma once
// A textured quad: a whole image, a rectangle of it, or a sprite-sheet frame
// (rotated frames and trimmed frames included), flipped, coloured and faded.
//
// A missing image or frame never gives a null sprite: the sprite shows a
// placeholder box with the missing name (the name is logged once).
#include <string>

#include "2d/Node.h"
#include "renderer/Renderer.h"

namespace cocos2d {

class Label;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // A file name, or "#name" for a frame of the sprite-frame cache.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName);

    // Shows the whole image of the file (a missing file shows the placeholder).
    virtual void setTexture(const std::string& filename);
    // Changes the texture only; the texture rectangle stays.
    virtual void setTexture(Texture2D* texture);
    virtual Texture2D* getTexture() const { return _texture; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    virtual void setVertexRect(const Rect& rect) { _rect = rect; }

    virtual void setSpriteFrame(const std::string& spriteFrameName);
    virtual void setSpriteFrame(SpriteFrame* newFrame);
    virtual SpriteFrame* getSpriteFrame() const;
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    // Older names of the same calls.
    void setDisplayFrame(SpriteFrame* newFrame) { setSpriteFrame(newFrame); }
    SpriteFrame* getDisplayFrame() const { return getSpriteFrame(); }
    SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    // Shows frame frameIndex of an animation of the animation cache; an
    // unknown animation or index is logged and changes nothing.
    void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex);

    void setFlippedX(bool flippedX);
    void setFlippedY(bool flippedY);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setFlipX(bool flipX) { setFlippedX(flipX); }
    void setFlipY(bool flipY) { setFlippedY(flipY); }
    bool isFlipX() const { return _flippedX; }
    bool isFlipY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    // The quad in node space (colours are filled in when drawn).
    const RenderQuad& getQuad() const { return _quad; }

    // True while the sprite stands in for a missing image or frame.
    bool isPlaceholder() const { return _placeholder; }
    // The missing name the placeholder shows.
    const std::string& getPlaceholderName() const { return _placeholderName; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Sprite();
    ~Sprite() override;

    void setTextureCoords(const Rect& rect);
    void updateQuadVertices();
    // Turns the sprite into the placeholder box of a missing name.
    void showPlaceholder(const std::string& name);
    void clearPlaceholder();
    void drawPlaceholder(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    Texture2D* _texture;
    SpriteFrame* _spriteFrame;
    Rect _rect;
    bool _rectRotated;
    Vec2 _offsetPosition;
    Vec2 _unflippedOffsetPositionFromCenter;
    bool _flippedX;
    bool _flippedY;
    BlendFunc _blendFunc;
    RenderQuad _quad;

    bool _placeholder;
    std::string _placeholderName;
    Label* _placeholderLabel;
};

} // namespace cocos2d
