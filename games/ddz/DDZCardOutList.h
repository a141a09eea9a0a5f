#pragma once
// The cards a landlord seat has just played (or, at the end, still held), in
// a row of small cards: the own row grows from its centre (kind 0), seat 1's
// to the right of its marker (kind 1), seat 2's to the left (kind 2); the
// other seats wrap after 12 cards per line.

#include <vector>

#include "2d/Layer.h"

namespace DDZ {

class DDZPokerCard;

class DDZCardOutList : public cocos2d::Layer {
public:
    static constexpr float CARD_SCALE = 0.6f;
    static constexpr float STEP_X = 25.0f;
    static constexpr float LINE_STEP_Y = 70.0f;
    static const int CARDS_PER_LINE = 12;

    // Null when initialisation fails; kind outside 0 to 2 counts as 0.
    static DDZCardOutList* create(int kind);
    virtual bool init(int kind);
    using cocos2d::Layer::init;

    // Replaces the row with these cards (a byte without a card image is
    // logged and left out); an empty list leaves an empty row that keeps its
    // previous content size.
    void showCards(const std::vector<unsigned char>& cards);
    // Removes all cards.
    void clear();

    const std::vector<DDZPokerCard*>& getCards() const { return _cards; }
    int getKind() const { return _kind; }

protected:
    DDZCardOutList();
    ~DDZCardOutList() override = default;

private:
    void layoutCards();

    std::vector<DDZPokerCard*> _cards;
    int _kind;
};

} // namespace DDZ
