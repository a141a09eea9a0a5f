/*
 * Declares a widget that holds an integer between 0 and a settable maximum and shows it as a ball
 * position. Images come in through the load methods, and the value changes either from code,
 * silently, or from touches, which call the listeners. A std::function callback and a target with
 * a selector can both be registered, one of each.
 */
#pragma once
// A horizontal slider: a bar, the progress part of the bar up to the ball,
// and a ball (normal, pressed, disabled images). Pressing the bar or dragging
// the ball sets the percentage (0..100) and reports ON_PERCENTAGE_CHANGED.
// Images resolve as a Button's do.
#include <functional>
#include <string>

#include "math/Geometry.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

enum SliderEventType {
    SLIDER_PERCENTCHANGED,
};
typedef void (Ref::*SEL_SlidPercentChangedEvent)(Ref*, SliderEventType);
// The C-style cast turns a member function of a class derived from Ref into the selector type
// without checking its parameters, so the handler must really take (Ref*, SliderEventType).
#define sliderpercentchangedselector(_SELECTOR) (cocos2d::ui::SEL_SlidPercentChangedEvent)(&_SELECTOR)

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED };
    typedef std::function<void(Ref*, EventType)> ccSliderCallback;

    static Slider* create();
    static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
        TextureResType resType = TextureResType::LOCAL);

    bool init() override;

    void loadBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    // The empty defaults also clear pressed and disabled images loaded earlier; the normal image
    // then serves in those states.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
        const std::string& disabled = "", TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& normal, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& pressed, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& disabled, TextureResType resType = TextureResType::LOCAL);

    // Clamped to 0..maxPercent; reports nothing.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // Values below 1 are raised to 1, and the current percentage is clamped to the new maximum.
    void setMaxPercent(int percent);
    int getMaxPercent() const { return _maxPercent; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }

    void addEventListener(const ccSliderCallback& callback);
    void addEventListenerSlider(Ref* target, SEL_SlidPercentChangedEvent selector);

    bool hitTest(const Vec2& pt) const override;
    bool onTouchBegan(Touch* touch, Event* unusedEvent) override;
    void onTouchMoved(Touch* touch, Event* unusedEvent) override;
    void onTouchEnded(Touch* touch, Event* unusedEvent) override;
    void onTouchCancelled(Touch* touch, Event* unusedEvent) override;

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    // Returns the normal ball sprite, not the _slidBallRenderer node that moves along the bar, so
    // the sprite's own position does not tell where the ball is.
    Sprite* getSlidBallRenderer() const { return _slidBallNormalRenderer; }
    std::string getDescription() const override { return "Slider"; }

protected:
    Slider();
    ~Slider() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    int percentAt(const Vec2& worldPoint) const;
    void setPercentFromTouch(const Vec2& worldPoint);
    void updateBallPosition();

    // Plain pointers: the node tree holds the references, so these stay valid only while the nodes
    // remain attached.
    Sprite* _barRenderer;
    Sprite* _progressBarRenderer;
    // Shows the progress bar up to the ball.
    Node* _progressClip;
    Sprite* _slidBallNormalRenderer;
    Sprite* _slidBallPressedRenderer;
    Sprite* _slidBallDisabledRenderer;
    // Parent of the three ball sprites; updateBallPosition moves this node.
    Node* _slidBallRenderer;
    std::string _textureFile;
    std::string _progressBarTextureFile;
    std::string _slidBallNormalTextureFile;
    std::string _slidBallPressedTextureFile;
    std::string _slidBallDisabledTextureFile;
    TextureResType _barTexType;
    TextureResType _progressBarTexType;
    // One type serves all three ball images. The last ball load sets it, and a clone loads its
    // images with it.
    TextureResType _ballTexType;
    // Unscaled image sizes, zero when no image is loaded. Stretching works from these.
    Size _barTextureSize;
    Size _progressBarTextureSize;
    bool _progressBarLoaded;
    bool _ballPressedLoaded;
    bool _ballDisabledLoaded;
    // Kept within 0.._maxPercent, with _maxPercent at least 1, by the two setters.
    int _percent;
    int _maxPercent;
    bool _scale9Enabled;
    Rect _capInsets;
    ccSliderCallback _eventCallback;
    Ref* _sliderEventListener;
    SEL_SlidPercentChangedEvent _sliderEventSelector;
};

} // namespace ui
} // namespace cocos2d
