/*
 * Lays out a row of overlapping small cards for one seat. Each showCards call removes the old
 * sprites, creates new ones and computes the content size and positions from the first card's
 * scaled size. The anchor point chosen in init then decides to which side the row grows as that
 * size changes.
 */
#include "games/ddz/DDZCardOutList.h"

#include "cocos2d.h"
#include "games/ddz/DDZPokerCard.h"

USING_NS_CC;

namespace DDZ {

DDZCardOutList::DDZCardOutList() : _kind(0) {}

DDZCardOutList* DDZCardOutList::create(int kind)
{
    auto* row = new (std::nothrow) DDZCardOutList();
    if (row && row->init(kind)) {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool DDZCardOutList::init(int kind)
{
    if (!Layer::init()) {
        return false;
    }
    if (kind < 0 || kind > 2) {
        log("DDZCardOutList: unknown row kind %d, using the own row's", kind);
        kind = 0;
    }
    _kind = kind;
    // A cocos2d-x layer ignores its anchor point when positioned; without this the anchor set
    // below would not shift the row.
    setIgnoreAnchorPointForPosition(false);
    setContentSize(Size::ZERO);
    // The own row grows from its centre, seat 1's to the right of its
    // marker, seat 2's to the left.
    setAnchorPoint(kind == 1 ? Vec2(0, 0) : (kind == 2 ? Vec2(1, 0) : Vec2(0.5f, 0)));
    return true;
}

void DDZCardOutList::showCards(const std::vector<unsigned char>& cards)
{
    clear();
    for (size_t i = 0; i < cards.size(); ++i) {
        DDZPokerCard* card = DDZPokerCard::create(cards[i]);
        if (!card) {
            continue;
        }
        card->setScale(CARD_SCALE);
        // Counting the cards made so far, not the input index, keeps the order free of gaps and
        // draws each card over the one before it.
        int order = static_cast<int>(_cards.size());
        addChild(card, order, order);
        _cards.push_back(card);
    }
    if (!_cards.empty()) {
        layoutCards();
    }
}

void DDZCardOutList::clear()
{
    removeAllChildren();
    _cards.clear();
}

void DDZCardOutList::layoutCards()
{
    DDZPokerCard* first = _cards.front();
    float w = first->getContentSize().width * first->getScaleX();
    float h = first->getContentSize().height * first->getScaleY();
    int n = static_cast<int>(_cards.size());
    float width = (n - 1) * STEP_X + w;
    // A side row of 15 cards stays as wide as 12, w + 275, while an own row of 15 is w + 350.
    if (_kind != 0 && n > CARDS_PER_LINE) {
        width = w + STEP_X * (CARDS_PER_LINE - 1);
    }
    setContentSize(Size(width, h));

    for (int i = 0; i < n; ++i) {
        DDZPokerCard* card = _cards[i];
        card->setAnchorPoint(Vec2(0.5f, 0));
        if (_kind == 0) {
            card->setPosition(i * STEP_X + w / 2, 0);
        } else {
            // Card 13 of a side row falls in column 1 of the second line, at x = 25 + w / 2 and y
            // = -70. Further lines hang below the content box, whose height stays one card.
            card->setPosition((i % CARDS_PER_LINE) * STEP_X + w / 2, -(i / CARDS_PER_LINE) * LINE_STEP_Y);
        }
    }
}

} // namespace DDZ
