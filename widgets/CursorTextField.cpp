/*
 * Draws a blinking bar after the text of a ui::TextField that it holds but does not add as a
 * child. The field's events drive it: gaining focus shows the bar, each edit places it again, and
 * losing focus hides it. The place comes from measuring the field's string with the font name and
 * size given at creation, so these must match the field's own for the bar to meet the text.
 */
#include "widgets/CursorTextField.h"

#include <algorithm>
#include <cmath>
#include <vector>

USING_NS_CC;

namespace {

// Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): two Chinese characters of
// three bytes each give 2, not 6.
int utf8Characters(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

float labelWidth(const std::string& text, const std::string& font, int size)
{
    if (text.empty()) {
        return 0.0f;
    }
    // The label is autoreleased and never added to a node; it exists only to be measured.
    Label* label = Label::createWithTTF(text, font, static_cast<float>(size));
    return label ? label->getContentSize().width : 0.0f;
}

} // namespace

CursorTextField* CursorTextField::create(ui::TextField* textField, const std::string& fontName, int fontSize)
{
    auto* ret = new (std::nothrow) CursorTextField();
    if (ret && ret->initWithTextField(textField, fontName, fontSize)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

CursorTextField::CursorTextField()
    : _passwordMode(false)
    , _textField(nullptr)
    , _fontSize(0)
    , _cursor(nullptr)
    , _blink(nullptr)
    , _focused(false)
{
}

CursorTextField::~CursorTextField()
{
    if (_textField) {
        // The field may outlive this node: it must not call back into it.
        _textField->addEventListener(nullptr);
        _textField->release();
    }
    // Balances the retain in initWithTextField(); the macro accepts null, which _blink still is
    // when init failed early.
    CC_SAFE_RELEASE(_blink);
}

bool CursorTextField::initWithTextField(ui::TextField* textField, const std::string& fontName, int fontSize)
{
    if (!Node::init()) {
        return false;
    }
    if (!textField) {
        log("CursorTextField: no text field");
        return false;
    }
    // Stored only after the null check and retained at once, so when a later step fails and
    // create() deletes the object, the destructor releases exactly what was taken.
    _textField = textField;
    _textField->retain();
    _fontName = fontName;
    _fontSize = std::max(1, fontSize);

    // A white bar as high as the font.
    std::vector<unsigned char> white(static_cast<size_t>(3 * _fontSize) * 3, 255);
    // The buffer holds 3 pixels a row at 3 bytes each: 180 bytes for font size 20.
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture
        || !texture->initWithData(white.data(), static_cast<ssize_t>(white.size()), Texture2D::PixelFormat::RGB888, 3,
            _fontSize, Size(3.0f, static_cast<float>(_fontSize)))) {
        CC_SAFE_RELEASE(texture);
        return false;
    }
    _cursor = Sprite::createWithTexture(texture);
    // The sprite holds its own reference by now, so the one from new is given up, whether or not
    // the sprite was made.
    texture->release();
    if (!_cursor) {
        return false;
    }
    _cursor->setContentSize(Size(kCursorWidth, kCursorHeight));
    _cursor->setPositionY(textField->getPositionY() - 2.0f);
    _cursor->setVisible(false);
    addChild(_cursor);

    _blink = RepeatForever::create(
        Sequence::create(FadeOut::create(kBlinkSeconds), FadeIn::create(kBlinkSeconds), nullptr));
    _blink->retain();
    _cursor->runAction(_blink);

    // The callback holds a bare this, which is why the destructor clears the listener.
    _textField->addEventListener(CC_CALLBACK_2(CursorTextField::onTextFieldEvent, this));
    return true;
}

int CursorTextField::cursorX() const
{
    if (!_textField) {
        return 0;
    }
    const float fieldWidth = _textField->getContentSize().width;
    // The field's left edge (its anchor is its centre in the layouts).
    const float left = _textField->getPositionX() - fieldWidth * _textField->getAnchorPoint().x;
    const std::string& text = _textField->getString();
    if (_passwordMode) {
        // The field's mask character ("*" unless the layout says otherwise).
        const char* mask = _textField->getPasswordStyleText();
        const std::string star = (mask && *mask) ? std::string(mask) : std::string("*");
        // Six characters under a mask 8 wide put the bar 48 past the left edge.
        return static_cast<int>(utf8Characters(text) * labelWidth(star, _fontName, _fontSize) + left);
    }
    // Text wider than the field is capped at its width. With left 200 and width 200, text 50 wide
    // gives 255 and text 260 wide gives 405.
    const float width = std::min(labelWidth(text, _fontName, _fontSize), fieldWidth);
    return static_cast<int>(left + width + 5.0f);
}

void CursorTextField::showCursor()
{
    Vec2 at(static_cast<float>(cursorX()), _textField->getPositionY() - 2.0f);
    // From the field's parent space into this node's.
    if (Node* fieldParent = _textField->getParent()) {
        at = convertToNodeSpace(fieldParent->convertToWorldSpace(at));
    }
    // Rounds x to the nearest whole unit, so 10.6 becomes 11.
    _cursor->setPosition(Vec2(std::floor(at.x + 0.5f), at.y));
    _cursor->setVisible(true);
}

void CursorTextField::onTextFieldEvent(Ref*, ui::TextField::EventType type)
{
    switch (type) {
    case ui::TextField::EventType::ATTACH_WITH_IME:
        _focused = true;
        showCursor();
        break;
    case ui::TextField::EventType::DETACH_WITH_IME:
        _focused = false;
        _cursor->setVisible(false);
        break;
    case ui::TextField::EventType::INSERT_TEXT:
    // Inserting and deleting need no separate handling, since the position is worked out afresh
    // from the whole string.
    case ui::TextField::EventType::DELETE_BACKWARD: showCursor(); break;
    }
}
