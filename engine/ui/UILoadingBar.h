#pragma once
// A bar image shown from one end up to a percentage of its width (LEFT: grows
// from the left edge, RIGHT: from the right edge). Images resolve as a
// Button's do.
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0);
    static LoadingBar* create(const std::string& textureName, TextureResType texType, float percentage = 0);

    bool init() override;

    void setDirection(Direction direction)
    {
        _direction = direction;
        updateClip();
    }
    Direction getDirection() const { return _direction; }
    void loadTexture(const std::string& texture, TextureResType texType = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _textureFile; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar();
    ~LoadingBar() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void updateClip();

    Sprite* _barRenderer;
    // Shows the filled part of the bar.
    Node* _barClip;
    std::string _textureFile;
    TextureResType _renderBarTexType;
    Size _barRendererTextureSize;
    Direction _direction;
    float _percent;
    bool _scale9Enabled;
    bool _prevIgnoreSize;
    Rect _capInsets;
};

} // namespace ui
} // namespace cocos2d
