#pragma once
#include <vector>

#include "2d/Node.h"
#include "event/EventKeyboard.h"

namespace cocos2d {

// A full-screen node; positioned by its corner whatever its anchor.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Handlers a layer may bind to its own listeners (CC_CALLBACK_2(Layer::onTouchBegan, this)
    // and so on). A layer registers nothing by itself.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    Layer();
    ~Layer() override = default;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    LayerColor();
    ~LayerColor() override = default;

    BlendFunc _blendFunc;
};

} // namespace cocos2d
