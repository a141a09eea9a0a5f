/*
 * Creates and updates card sprites that are keyed by a byte. create() turns down a byte without an
 * image before it allocates anything, and initWithCard() then loads the picture and records the
 * byte. setCard() changes picture and byte together, so getCard() keeps matching what is shown.
 * The mark has no flag of its own: the child under MARK_TAG is the whole state.
 */
#include "games/ddz/DDZPokerCard.h"

#include <cstdio>

#include "cocos2d.h"
#include "rules/DDZCardDefs.h"

namespace DDZ {

namespace {
const char* const kMarkImage = "ddzcard/card_mark.png";
}

DDZPokerCard::DDZPokerCard() : _card(DDZ_CARD_UNKNOWN) {}

DDZPokerCard* DDZPokerCard::create(unsigned char card)
{
    if (!hasCardImage(card)) {
        cocos2d::log("DDZPokerCard: no card image for byte 0x%02X", card);
        return nullptr;
    }
    auto* sprite = new (std::nothrow) DDZPokerCard();
    if (sprite && sprite->initWithCard(card)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Checks the byte again because this method is public and can be reached without create(). _card
// is written only after the image call succeeds.
bool DDZPokerCard::initWithCard(unsigned char card)
{
    // A missing image file still gives a card: the engine draws its
    // placeholder box with the name, so the hand stays playable.
    if (!hasCardImage(card) || !cocos2d::Sprite::initWithFile(cardImageName(card))) {
        return false;
    }
    _card = card;
    return true;
}

bool DDZPokerCard::setCard(unsigned char card)
{
    if (!hasCardImage(card)) {
        cocos2d::log("DDZPokerCard: no card image for byte 0x%02X", card);
        return false;
    }
    setTexture(cardImageName(card));
    _card = card;
    return true;
}

std::string DDZPokerCard::cardImageName(unsigned char card)
{
    // The length is fixed at 16 characters plus the terminator, since a byte takes two hex digits:
    // 0x0A gives "ddzcard/0x0A.png".
    char name[32];
    std::snprintf(name, sizeof(name), "ddzcard/0x%02X.png", card);
    return name;
}

bool DDZPokerCard::hasCardImage(unsigned char card) { return card == DDZ_CARD_UNKNOWN || DDZIsCard(card); }

void DDZPokerCard::addMark()
{
    // Makes repeated calls harmless: a second mark under the same tag would survive one
    // removeMark().
    if (getChildByTag(MARK_TAG)) {
        return;
    }
    auto* mark = cocos2d::Sprite::create(kMarkImage);
    if (!mark) {
        return;
    }
    mark->setAnchorPoint(cocos2d::Vec2::ZERO);
    mark->setPosition(cocos2d::Vec2::ZERO);
    addChild(mark, 1, MARK_TAG);
}

void DDZPokerCard::removeMark() { removeChildByTag(MARK_TAG); }

bool DDZPokerCard::hasMark() const { return getChildByTag(MARK_TAG) != nullptr; }

} // namespace DDZ
