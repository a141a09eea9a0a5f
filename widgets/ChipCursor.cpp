/*
 * Keeps a chip sprite and the window's system cursor in opposite states as the mouse moves. The
 * sprite starts hidden; follow() then swaps the two on each call, and drop() and onExit() bring
 * the system cursor back. A flag remembers whether this object hid it.
 */
#include "widgets/ChipCursor.h"

USING_NS_CC;

ChipCursor::ChipCursor() : _valueText(nullptr), _hidesSystemCursor(false) {}

ChipCursor* ChipCursor::create(const std::string& frame, const std::string& charMap, float textRaise)
{
    auto* cursor = new (std::nothrow) ChipCursor();
    if (cursor && cursor->init(frame, charMap, textRaise)) {
        cursor->autorelease();
        return cursor;
    }
    delete cursor;
    return nullptr;
}

bool ChipCursor::init(const std::string& frame, const std::string& charMap, float textRaise)
{
    if (!initWithSpriteFrameName(frame)) {
        // A missing frame still gives a cursor (drawn as the placeholder).
        if (!Sprite::init()) {
            return false;
        }
    }
    setScale(kScale);
    // The text is a child, so kScale shrinks it too: a 16 x 25 cell shows at 11.2 x 17.5.
    _valueText = ui::TextAtlas::create("", charMap, kCellWidth, kCellHeight, "-");
    if (_valueText) {
        const Size& size = getContentSize();
        _valueText->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f + textRaise));
        addChild(_valueText, 0, kTextTag);
    }
    setVisible(false);
    return true;
}

void ChipCursor::setChip(const std::string& frame, const std::string& valueText)
{
    setSpriteFrame(frame);
    if (_valueText) {
        _valueText->setString(valueText);
    }
}

void ChipCursor::drop()
{
    setVisible(false);
    showSystemCursor(true);
    _hidesSystemCursor = false;
}

void ChipCursor::follow(bool overTable, const Vec2& worldPoint)
{
    setVisible(overTable);
    showSystemCursor(!overTable);
    _hidesSystemCursor = overTable;
    if (overTable) {
        Node* parent = getParent();
        // setPosition() works in the parent's space, so the world point is converted first.
        setPosition(parent ? parent->convertToNodeSpace(worldPoint) : worldPoint);
    }
}

void ChipCursor::onExit()
{
    // The system cursor belongs to the whole window, so it is touched here only if this chip hid
    // it.
    if (_hidesSystemCursor) {
        showSystemCursor(true);
        _hidesSystemCursor = false;
    }
    Sprite::onExit();
}

void ChipCursor::showSystemCursor(bool shown)
{
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        view->setCursorVisible(shown);
    }
}
