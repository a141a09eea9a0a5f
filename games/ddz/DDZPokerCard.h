#pragma once
// One landlord card on the table: a sprite that remembers its card byte
// (DDZCardDefs.h) and shows the matching image file, "ddzcard/0x%02X.png"
// (0x00 is the card back). The hand boards mark a card under a running touch
// with a child image tagged MARK_TAG.

#include <string>

#include "2d/Sprite.h"

namespace DDZ {

class DDZPokerCard : public cocos2d::Sprite {
public:
    // The tag of the selection mark child.
    static const int MARK_TAG = 100;

    // Null for a byte without a card image and when the image cannot be loaded.
    static DDZPokerCard* create(unsigned char card);

    // Sprite::initWithFile with the card's image; stores the byte on success.
    virtual bool initWithCard(unsigned char card);

    unsigned char getCard() const { return _card; }
    // Shows another card on this sprite (image and byte). A byte without a
    // card image is logged and changes nothing; returns whether it changed.
    bool setCard(unsigned char card);

    // "ddzcard/0x%02X.png" of the byte, upper-case hex.
    static std::string cardImageName(unsigned char card);
    // True for the back (0x00), the 52 cards and the two jokers.
    static bool hasCardImage(unsigned char card);

    // Adds the mark image "ddzcard/card_mark.png" (anchor (0, 0) at (0, 0),
    // z-order 1, tag MARK_TAG) unless the card has one.
    void addMark();
    // Removes the mark image when there is one.
    void removeMark();
    bool hasMark() const;

protected:
    DDZPokerCard();
    ~DDZPokerCard() override = default;

private:
    unsigned char _card;
};

} // namespace DDZ
