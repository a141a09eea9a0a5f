#pragma once
// A push button: normal, pressed and disabled images, a centred title, and a
// zoom while pressed.
//
// Images: with TextureResType::LOCAL a name is a file found through the
// search paths; with PLIST it is a frame of the sprite-frame cache. A name
// that is not found the way it was asked for but exists the other way is
// used that way (with one log line); a name found neither way shows the
// engine's placeholder box (logged once). An empty name leaves that state
// without an image: pressed falls back to the normal image zoomed, disabled
// to the normal image darkened.
//
// Size: the button's size is its normal image's, unless a layout set it
// (ignoreContentAdaptWithSize(false), then setContentSize) or scale-9 is on;
// then every image is stretched to the button's size (scale-9 is drawn as a
// plain stretch).
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Label;
class Sprite;

namespace ui {

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
        const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);

    bool init() override;
    virtual bool init(const std::string& normalImage, const std::string& selectedImage = "",
        const std::string& disableImage = "", TextureResType texType = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled = "",
        TextureResType texType = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& selected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::LOCAL);
    // The names last loaded (empty when none) and how they were loaded.
    const std::string& getNormalFile() const { return _normalFileName; }
    const std::string& getPressedFile() const { return _clickedFileName; }
    const std::string& getDisabledFile() const { return _disabledFileName; }
    TextureResType getNormalTexType() const { return _normalTexType; }
    TextureResType getPressedTexType() const { return _pressedTexType; }
    TextureResType getDisabledTexType() const { return _disabledTexType; }

    // Accepted; the images are stretched as a whole.
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsNormalRenderer(const Rect& capInsets) { _capInsetsNormal = capInsets; }
    void setCapInsetsPressedRenderer(const Rect& capInsets) { _capInsetsPressed = capInsets; }
    void setCapInsetsDisabledRenderer(const Rect& capInsets) { _capInsetsDisabled = capInsets; }
    const Rect& getCapInsetsNormalRenderer() const { return _capInsetsNormal; }
    const Rect& getCapInsetsPressedRenderer() const { return _capInsetsPressed; }
    const Rect& getCapInsetsDisabledRenderer() const { return _capInsetsDisabled; }

    // Zoom of the whole button while pressed (by the zoom scale, 0.1 by
    // default). Without a pressed image the normal image zooms anyway.
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // --- title ---
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    // A font file ("Fnt/MicrosoftYaHeiGB.ttf") or a system font name.
    void setTitleFontName(const std::string& fontName);
    std::string getTitleFontName() const;
    void setTitleAlignment(TextHAlignment hAlignment);
    void setTitleAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setTitleLabel(Label* label);
    // The title's label (made on first use; null never).
    Label* getTitleLabel();
    Label* getTitleRenderer() { return getTitleLabel(); }

    Sprite* getRendererNormal() const { return _buttonNormalRenderer; }
    Sprite* getRendererClicked() const { return _buttonClickedRenderer; }
    Sprite* getRendererDisabled() const { return _buttonDisableRenderer; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    // The natural size of the normal image.
    Size getNormalTextureSize() const { return _normalTextureSize; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setFlippedX(bool flippedX) override;
    void setFlippedY(bool flippedY) override;

    std::string getDescription() const override { return "Button"; }

protected:
    Button();
    ~Button() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void createTitleRendererIfNeeded();
    void updateTitleLocation();
    // Scales one image to the content size (or 1 when ignoring the size).
    void fitRenderer(Sprite* renderer, const Size& textureSize, float zoom);
    void setRendererZoom(float zoom);

    Sprite* _buttonNormalRenderer;
    Sprite* _buttonClickedRenderer;
    Sprite* _buttonDisableRenderer;
    Label* _titleRenderer;

    std::string _normalFileName;
    std::string _clickedFileName;
    std::string _disabledFileName;
    TextureResType _normalTexType;
    TextureResType _pressedTexType;
    TextureResType _disabledTexType;
    bool _normalTextureLoaded;
    bool _pressedTextureLoaded;
    bool _disabledTextureLoaded;
    Size _normalTextureSize;
    Size _pressedTextureSize;
    Size _disabledTextureSize;

    bool _scale9Enabled;
    bool _prevIgnoreSize;
    Rect _capInsetsNormal;
    Rect _capInsetsPressed;
    Rect _capInsetsDisabled;
    bool _pressedActionEnabled;
    float _zoomScale;
    float _currentZoom;
};

} // namespace ui
} // namespace cocos2d
