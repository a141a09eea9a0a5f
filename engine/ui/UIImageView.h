#pragma once
// An image from a file or a sprite frame (names resolve as a Button's do).
// Its size is the image's, unless a layout gave it one (then, as with
// scale-9 on, the image is stretched to it).
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);

    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType texType = TextureResType::LOCAL);

    void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _textureFile; }
    TextureResType getRenderTexType() const { return _imageTexType; }
    // A rectangle of the image, in its pixels.
    void setTextureRect(const Rect& rect);

    // Accepted; the image is stretched as a whole.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setFlippedX(bool flippedX) override;
    void setFlippedY(bool flippedY) override;

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView();
    ~ImageView() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Sprite* _imageRenderer;
    std::string _textureFile;
    TextureResType _imageTexType;
    Size _imageTextureSize;
    bool _scale9Enabled;
    bool _prevIgnoreSize;
    Rect _capInsets;
};

} // namespace ui
} // namespace cocos2d
