#pragma once
// A one-line (or wrapped, with a text area) text entry.
//
// Focus: clicking the field attaches it to the input method; a click
// anywhere outside it (on another widget too) detaches it, as do
// didNotSelectSelf(), detachWithIME(), hiding, disabling or removing it.
// attachWithIME() takes the focus from code (the Tab key of a form). At most
// one field is attached; attaching another detaches this one.
//
// Typing: text from SDL text input and Backspace reach the attached field
// through the IMEDispatcher. Events go to the listener as they happen:
// ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT (after text was added; never
// for input that the maximum length refuses entirely) and DELETE_BACKWARD
// (after a character was removed; never on an empty field). Control
// characters in typed text are dropped. The maximum length counts UTF-8
// characters; text beyond it is cut at a character boundary.
//
// Display: the text, or the mask character once per character in password
// mode ("*" by default), or the placeholder in its colour when empty. There is
// no caret (a screen that wants one draws its own).
#include <functional>
#include <string>

#include "2d/Label.h"
#include "event/IMEDelegate.h"
#include "ui/UIWidget.h"

namespace cocos2d {

class EventListenerTouchOneByOne;

namespace ui {

enum TextFiledEventType {
    TEXTFIELD_EVENT_ATTACH_WITH_IME,
    TEXTFIELD_EVENT_DETACH_WITH_IME,
    TEXTFIELD_EVENT_INSERT_TEXT,
    TEXTFIELD_EVENT_DELETE_BACKWARD,
};
typedef void (Ref::*SEL_TextFieldEvent)(Ref*, TextFiledEventType);
#define textfieldeventselector(_SELECTOR) (cocos2d::ui::SEL_TextFieldEvent)(&_SELECTOR)

class TextField : public Widget, public IMEDelegate {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    typedef std::function<void(Ref*, TextField::EventType)> ccTextFieldCallback;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);

    bool init() override;

    // --- text ---
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters, not bytes.
    int getStringLength() const;
    void setText(const std::string& text) { setString(text); }
    const std::string& getStringValue() const { return _text; }

    void setPlaceHolder(const std::string& value);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setPlaceHolderColor(const Color3B& color);
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeHolderColor; }
    void setTextColor(const Color4B& textColor);
    const Color4B& getTextColor() const { return _textColor; }

    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }

    void setMaxLengthEnabled(bool enable);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void setPasswordEnabled(bool enable);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // The first character of the text becomes the mask.
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return _passwordStyleText.c_str(); }

    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    // There is no caret; kept so that calls compile.
    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }

    // --- touch area ---
    // When enabled, the field takes clicks in a box of this size centred on
    // it instead of its own box.
    void setTouchAreaEnabled(bool enable) { _useTouchArea = enable; }
    bool isTouchAreaEnabled() const { return _useTouchArea; }
    void setTouchSize(const Size& size) { _touchSize = size; }
    const Size& getTouchSize() const { return _touchSize; }
    bool hitTest(const Vec2& pt) const override;

    // --- focus ---
    using IMEDelegate::attachWithIME;
    using IMEDelegate::detachWithIME;
    void didNotSelectSelf();
    // True while the field has the keyboard focus.
    bool getAttachWithIME() const { return isAttachedWithIME(); }

    void addEventListener(const ccTextFieldCallback& callback);
    void addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector);

    bool onTouchBegan(Touch* touch, Event* unusedEvent) override;
    void setEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    void onExit() override;

    // What the field shows now (text, mask or placeholder).
    const std::string& getDisplayedText() const;
    Size getAutoRenderSize();
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    Label* getTextRenderer() const { return _textFieldRenderer; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    std::string getDescription() const override { return "TextField"; }

protected:
    TextField();
    ~TextField() override;

    // IMEDelegate
    bool canAttachWithIME() override;
    void didAttachWithIME() override;
    bool canDetachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const char* text, size_t len) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return _text; }

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void updateDisplay();
    void fireEvent(EventType type);
    void setOutsideListenerActive(bool active);

    Label* _textFieldRenderer;
    std::string _text;
    std::string _placeHolder;
    Color4B _placeHolderColor;
    Color4B _textColor;
    std::string _fontName;
    int _fontSize;
    bool _maxLengthEnabled;
    int _maxLength;
    bool _passwordEnabled;
    std::string _passwordStyleText;
    bool _cursorEnabled;
    bool _useTouchArea;
    Size _touchSize;
    Size _textAreaSize;

    ccTextFieldCallback _eventCallback;
    Ref* _textFieldEventListener;
    SEL_TextFieldEvent _textFieldEventSelector;
    // While attached: sees every touch first and detaches on one outside.
    EventListenerTouchOneByOne* _outsideListener;
};

} // namespace ui
} // namespace cocos2d
