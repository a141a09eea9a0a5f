#pragma once
// One seat's hand on the landlord table: a row of overlapping cards.
//
// Board 0 is the player's own hand: full size, cards selected by touching or
// dragging over them (selected cards stand raised), and a right click plays
// the raised cards. Boards 1 and 2 show the other seats' hands small, as card
// backs, with the number of cards beside them. A board deals its cards one
// at a time, keeps them in card order, and tells the scene when a drag
// selection ends so that the delegate can refine the selection.
//
// Per card the board uses the node's name ("up" raised, "down" lowered), its
// tag (1 while the running touch marks it, else 0) and the card's mark image
// (DDZPokerCard::MARK_TAG).
//
// Wiring by the scene:
//   auto* board = DDZHandCardNode::create(delegate, seat == 0, seat, seat);
//   board->setSelectionDoneCallback([this](DDZHandCardNode* b) { onSelectionDone(b); });
//   board->setPlayCallback([this] { playSelectedCards(); });     // own board: right click
//   board->setModalCheck([this] { return hasOpenBox(); });       // optional, see isModalOpen
//   board->startDeal(delegate->getHandCards(seat));              // onDeal

#include <functional>
#include <vector>

#include "2d/Layer.h"

namespace cocos2d {
class EventListenerMouse;
class EventListenerTouchOneByOne;
class EventMouse;
namespace ui {
class Text;
}
} // namespace cocos2d

namespace DDZ {

class DDZGameDelegate;
class DDZPokerCard;

class DDZHandCardNode : public cocos2d::Layer {
public:
    // 0 own board (anchor (0.5, 0), no count text); 1 grows to the right
    // (anchor (0, 0), count at the right end); 2 grows to the left (anchor
    // (1, 0), count at the left end).
    enum Kind { KIND_OWN = 0, KIND_RIGHT = 1, KIND_LEFT = 2 };

    static constexpr float OWN_SCALE = 1.0f;
    static constexpr float OTHER_SCALE = 0.4f;
    static constexpr float RAISED_Y = 30.0f;
    static constexpr float MOVE_TIME = 0.2f;
    static constexpr float OTHER_SPACING = 13.0f;
    // Own board: spacing (card width + OWN_SPREAD) / cards, at most OWN_SPACING_MAX.
    static constexpr float OWN_SPREAD = 760.0f;
    static constexpr float OWN_SPACING_MAX = 40.0f;
    static constexpr float DEAL_INTERVAL = 0.2f;
    static constexpr float OWN_LOWER_DELAY = 0.01f;
    static constexpr float OTHER_LOWER_DELAY = 2.0f;
    static constexpr int COUNT_FONT_SIZE = 20;

    typedef std::function<void(DDZHandCardNode*)> SelectionDoneCallback;
    typedef std::function<void()> PlayCallback;
    typedef std::function<bool()> ModalCheck;

    // create + init; null when init fails. kind outside 0 to 2 counts as 0.
    static DDZHandCardNode* create(DDZGameDelegate* delegate, bool selectable, unsigned char seat, int kind);

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchCancelled(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // Keeps the values; a selectable board registers its touch listener
    // (swallowing) and its mouse listener (right click); boards of kind 1
    // and 2 get the count text.
    virtual bool init(DDZGameDelegate* delegate, bool selectable, unsigned char seat, int kind);
    using cocos2d::Layer::init;

    // --- The cards -----------------------------------------------------------
    // Stops the deal, forgets the pending cards, removes every card.
    void clearCards();
    // Appends a card at the end of the row (no layout); nothing for a byte
    // without a card image.
    void addCard(unsigned char card);
    // Removes the first card showing the byte (no layout).
    void removeCard(unsigned char card);
    // removeCard for each byte, then layoutCards; an empty list does nothing.
    void removeCardList(const std::vector<unsigned char>& cards);
    // Positions the row and sets the content size (see the .cpp).
    void layoutCards();

    // The bytes of the raised cards / of the cards the running touch marked, in row order.
    void getRaisedCards(std::vector<unsigned char>& out) const;
    void getMarkedCards(std::vector<unsigned char>& out) const;
    std::vector<unsigned char> getRaisedCards() const;
    std::vector<unsigned char> getMarkedCards() const;

    // Raises exactly the cards whose bytes are listed and lowers the others
    // at once; clears every mark.
    void selectCards(const std::vector<unsigned char>& cards);
    // Lowers every raised card after a short delay (0.01 s own board, 2 s
    // others); clears every mark.
    void lowerAll();

    // Row order: higher rank first ('2' above 'A'), then higher suit; jokers first.
    static bool compareCards(DDZPokerCard* a, DDZPokerCard* b);

    // --- Dealing ---------------------------------------------------------------
    // clearCards, the cards become the pending cards, layoutCards, and
    // dealTick every DEAL_INTERVAL. An empty list deals nothing.
    void startDeal(const std::vector<unsigned char>& cards);
    // One deal step: adds the first pending card in row order; with none
    // left, stops and asks the delegate to sort this seat's hand (mode 0).
    void dealTick(float dt);
    void stopDeal();
    bool isDealing() const;
    const std::vector<unsigned char>& getPendingCards() const { return _pending; }

    // --- Reading -----------------------------------------------------------------
    const std::vector<DDZPokerCard*>& getCards() const { return _cards; }
    int getCardCount() const { return static_cast<int>(_cards.size()); }
    bool isSelectable() const { return _selectable; }
    unsigned char getSeat() const { return _seat; }
    int getKind() const { return _kind; }
    // Null on the own board.
    cocos2d::ui::Text* getCountText() const { return _countText; }
    DDZGameDelegate* getDelegate() const { return _delegate; }
    void setDelegate(DDZGameDelegate* delegate) { _delegate = delegate; }
    // The card whose visible part lies under the point (board space), topmost first; null if none.
    DDZPokerCard* cardAt(const cocos2d::Vec2& point) const;

    // --- The scene's hooks ---------------------------------------------------------
    // Called when a touch selection ends with no card raised; the scene
    // passes getSeat() and getMarkedCards() to the delegate's assistSelection.
    void setSelectionDoneCallback(const SelectionDoneCallback& callback) { _selectionDone = callback; }
    // Called when a mouse button other than the left one is released over the
    // window (own board only), unless a modal box is open.
    void setPlayCallback(const PlayCallback& callback) { _play = callback; }
    // Replaces the default modal test (hasModalBox over the board's scene).
    void setModalCheck(const ModalCheck& check) { _modalCheck = check; }

    // True while a modal box covers the table: the scene's check when set,
    // otherwise hasModalBox of the scene the board is in.
    bool isModalOpen() const;
    // True when a visible node under root (root included) is one of the
    // common modal boxes, found by its tag: a message box (50000 counting
    // down), the confirm box (999), the notice board (45000) or the busy
    // overlay (8765).
    static bool hasModalBox(cocos2d::Node* root);
    // The right-click play: the play callback unless a modal box is open
    // (logged then). Returns whether the callback ran.
    bool requestPlay();

protected:
    DDZHandCardNode();
    ~DDZHandCardNode() override;

private:
    void onMouseUp(cocos2d::EventMouse* event);
    void updateCountText();
    void raise(DDZPokerCard* card);
    void lower(DDZPokerCard* card, float delay);
    void mark(DDZPokerCard* card);
    void unmark(DDZPokerCard* card);
    void markAt(const cocos2d::Vec2& point, bool marking);
    bool touchesBoard(const cocos2d::Vec2& point) const;

    std::vector<unsigned char> _pending;
    std::vector<DDZPokerCard*> _cards;
    bool _selectable;
    unsigned char _seat;
    SelectionDoneCallback _selectionDone;
    PlayCallback _play;
    ModalCheck _modalCheck;
    cocos2d::Vec2 _startPoint;
    cocos2d::Vec2 _lastPoint;
    cocos2d::Vec2 _currentPoint;
    int _kind;
    cocos2d::ui::Text* _countText;
    DDZGameDelegate* _delegate;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
    cocos2d::EventListenerMouse* _mouseListener;
};

// The name the table's design gives the same board.
typedef DDZHandCardNode DDZCardListBoard;

} // namespace DDZ
