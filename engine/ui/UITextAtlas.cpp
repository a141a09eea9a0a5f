/*
 * Shows a string with glyphs cut from a character map image, through a LabelAtlas held by the
 * widget. The map and the cell size are fixed when that label is made, so setProperty replaces the
 * label, while setString only changes the text of the current one. Both then report the label's
 * size to the widget. The string is kept here as well as in the label.
 */
#include "ui/UITextAtlas.h"

#include "2d/LabelAtlas.h"
#include "ui/UIWidgetUtil.h"

namespace cocos2d {
namespace ui {

namespace {
const int kAtlasLabelZ = -1;
} // namespace

TextAtlas::TextAtlas() : _labelAtlasRenderer(nullptr), _itemWidth(0), _itemHeight(0) {}

TextAtlas::~TextAtlas() = default;

TextAtlas* TextAtlas::create()
{
    auto* text = new (std::nothrow) TextAtlas();
    if (text && text->init()) {
        text->autorelease();
        return text;
    }
    delete text;
    return nullptr;
}

TextAtlas* TextAtlas::create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
    int itemHeight, const std::string& startCharMap)
{
    TextAtlas* text = create();
    if (text) {
        text->setProperty(stringValue, charMapFile, itemWidth, itemHeight, startCharMap);
    }
    return text;
}

bool TextAtlas::init() { return Widget::init(); }

void TextAtlas::initRenderer()
{
    // An empty label holds the place until setProperty supplies a map, so the other methods have a
    // renderer to work with.
    _labelAtlasRenderer = LabelAtlas::create();
    _labelAtlasRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_labelAtlasRenderer, kAtlasLabelZ);
}

void TextAtlas::setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
    int itemHeight, const std::string& startCharMap)
{
    _stringValue = stringValue;
    _charMapFileName = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    // Only the first byte is used, as the code of the map's first character: "0" gives 48, and an
    // empty string gives 0. The unsigned cast below keeps bytes above 127 from turning negative.
    _startCharMap = startCharMap;
    // A fresh renderer: the char map and cell size only come in at creation.
    LabelAtlas* renderer = LabelAtlas::create(stringValue, charMapFile, itemWidth, itemHeight,
        startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]));
    // If no label could be made, the previous one stays in place, though the stored fields already
    // have the new values.
    if (!renderer) {
        return;
    }
    // The old label is detached before the pointer is overwritten; otherwise it would go on being
    // drawn under the new one.
    if (_labelAtlasRenderer) {
        removeProtectedChild(_labelAtlasRenderer);
    }
    _labelAtlasRenderer = renderer;
    _labelAtlasRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_labelAtlasRenderer, kAtlasLabelZ);
    updateContentSizeWithTextureSize(_labelAtlasRenderer->getContentSize());
}

void TextAtlas::setString(const std::string& value)
{
    // Both copies must match before the work is skipped. After a setProperty that made no label,
    // _stringValue may equal the value while the label still shows older text.
    if (value == _stringValue && _labelAtlasRenderer->getString() == value) {
        return;
    }
    _stringValue = value;
    _labelAtlasRenderer->setString(value);
    updateContentSizeWithTextureSize(_labelAtlasRenderer->getContentSize());
}

const std::string& TextAtlas::getString() const { return _stringValue; }

ssize_t TextAtlas::getStringLength() const { return detail::utf8Length(_stringValue); }

Node* TextAtlas::getVirtualRenderer() { return _labelAtlasRenderer; }

Size TextAtlas::getVirtualRendererSize() const
{
    return _labelAtlasRenderer ? _labelAtlasRenderer->getContentSize() : Size::ZERO;
}

void TextAtlas::ignoreContentAdaptWithSize(bool ignore) { Widget::ignoreContentAdaptWithSize(ignore); }

void TextAtlas::onSizeChanged() { Widget::onSizeChanged(); }

void TextAtlas::adaptRenderers()
{
    if (!_labelAtlasRenderer) {
        return;
    }
    // Digits keep their cell size in a box of any size (stretched digits
    // would change width with every value).
    _labelAtlasRenderer->setPosition(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
}

Widget* TextAtlas::createCloneInstance() { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<TextAtlas*>(widget);
    if (!model) {
        return;
    }
    // One call passes on the whole state, builds the clone's label and sizes it, so no separate
    // setString is needed.
    setProperty(
        model->_stringValue, model->_charMapFileName, model->_itemWidth, model->_itemHeight, model->_startCharMap);
}

} // namespace ui
} // namespace cocos2d
