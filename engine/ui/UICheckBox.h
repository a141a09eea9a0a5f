/*
 * Declares the check box as a Widget whose protected overrides plug into the base class's drawing,
 * press and clone steps. Each of the five images has a sprite, a loaded flag and a stored file
 * name, which have to change together and do so in the loaders. Two kinds of listener can be
 * registered side by side, and both hear of the same toggle. Instances come from the create
 * functions, as the constructor is protected.
 */
#pragma once
// A two-state box: a background (normal, pressed, disabled) and a cross shown
// while selected. A release inside toggles it and reports SELECTED or
// UNSELECTED (after the touch callback's ENDED); setSelected reports nothing.
// Images resolve as a Button's do.
#include <functional>
#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class Sprite;

namespace ui {

enum CheckBoxEventType {
    CHECKBOX_STATE_EVENT_SELECTED,
    CHECKBOX_STATE_EVENT_UNSELECTED,
};
// Called on the registered target, with the check box as the first argument.
typedef void (Ref::*SEL_SelectedStateEvent)(Ref*, CheckBoxEventType);
// The cast lets a method of a class derived from Ref be passed as a method of Ref. It also
// silences a mismatch in the parameters, so the handler must really take a Ref* and a
// CheckBoxEventType.
#define checkboxselectedeventselector(_SELECTOR) (cocos2d::ui::SEL_SelectedStateEvent)(&_SELECTOR)

class CheckBox : public Widget {
public:
    // For the std::function listener; fireSelectionEvent maps the same flag to CheckBoxEventType
    // for the other one.
    enum class EventType { SELECTED, UNSELECTED };
    typedef std::function<void(Ref*, CheckBox::EventType)> ccCheckBoxCallback;

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
        const std::string& cross, const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
        TextureResType texType = TextureResType::LOCAL);
    static CheckBox* create(
        const std::string& backGround, const std::string& cross, TextureResType texType = TextureResType::LOCAL);

    bool init() override;
    virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
        const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
        TextureResType texType = TextureResType::LOCAL);

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
        const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
        TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& backGround, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(
        const std::string& backGroundSelected, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& crossTextureName, TextureResType texType = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(
        const std::string& backGroundDisabled, TextureResType texType = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(
        const std::string& frontCrossDisabled, TextureResType texType = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return _isSelected; }
    void setSelectedState(bool selected) { setSelected(selected); }
    bool getSelectedState() const { return _isSelected; }

    void addEventListener(const ccCheckBoxCallback& callback);
    void addEventListenerCheckBox(Ref* target, SEL_SelectedStateEvent selector);

    // The value is added to 1, so 0.1 enlarges a pressed box to 1.1 and -0.1 shrinks it to 0.9. It
    // is only stored here and shows at the next adaptRenderers.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // The box keeps control of these sprites: visibility, position and scale set from outside are
    // overwritten at its next refresh, as is the colour of the normal background and cross.
    Sprite* getRendererBackground() const { return _backGroundBoxRenderer; }
    Sprite* getRendererBackgroundSelected() const { return _backGroundSelectedBoxRenderer; }
    Sprite* getRendererFrontCross() const { return _frontCrossRenderer; }
    Sprite* getRendererBackgroundDisabled() const { return _backGroundBoxDisabledRenderer; }
    Sprite* getRendererFrontCrossDisabled() const { return _frontCrossDisabledRenderer; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox();
    ~CheckBox() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void releaseUpEvent() override;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // Shared by the five loaders; loaded is the flag that belongs to the given renderer and is
    // written in place.
    void loadInto(Sprite* renderer, const std::string& name, TextureResType texType, bool& loaded);
    void updateVisibility();
    void fireSelectionEvent(bool selected);

    // Plain pointers, null until initRenderer has run. The protected child list is what keeps the
    // sprites alive.
    Sprite* _backGroundBoxRenderer;
    Sprite* _backGroundSelectedBoxRenderer;
    Sprite* _frontCrossRenderer;
    Sprite* _backGroundBoxDisabledRenderer;
    Sprite* _frontCrossDisabledRenderer;
    // True when the last name given for that image was not empty; updateVisibility and
    // adaptRenderers choose their fallbacks from these.
    bool _backGroundLoaded;
    bool _backGroundSelectedLoaded;
    bool _frontCrossLoaded;
    bool _backGroundDisabledLoaded;
    bool _frontCrossDisabledLoaded;
    // Kept so that a clone can load the same images again.
    std::string _backGroundFileName;
    std::string _backGroundSelectedFileName;
    std::string _frontCrossFileName;
    std::string _backGroundDisabledFileName;
    std::string _frontCrossDisabledFileName;
    TextureResType _texType;

    bool _isSelected;
    float _zoomScale;
    ccCheckBoxCallback _checkBoxEventCallback;
    // Not retained; used only when the selector is set too.
    Ref* _checkBoxEventListener;
    SEL_SelectedStateEvent _checkBoxEventSelector;
};

} // namespace ui
} // namespace cocos2d
