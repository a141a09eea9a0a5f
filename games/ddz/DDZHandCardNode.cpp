/*
 * Shows one seat's hand as a row of card sprites and, on a selectable board, turns drags into
 * raised cards and a mouse click into a request to play. Cards come one per timer tick after
 * startDeal, or singly through addCard, which leaves the placing to a later layoutCards. The state
 * of a card lives on its sprite: the name says raised or lowered, and tag 1 says that a drag has
 * marked it. When a drag ends, the marks either flip cards in an existing selection or are left
 * for the _selectionDone callback to read. Playing and sorting are handed on through _play and the
 * delegate.
 */
#include "games/ddz/DDZHandCardNode.h"

#include <algorithm>
#include <cstdio>

#include "cocos2d.h"
#include "games/ddz/DDZGameDelegate.h"
#include "games/ddz/DDZPokerCard.h"
#include "ui/CocosGUI.h"
#include "widgets/UIWaiting.h"

USING_NS_CC;

namespace DDZ {

namespace {
// These names are the record of a card's state. They change when a move starts, not when it ends,
// so getRaisedCards is right even while cards are still sliding.
const char* const kRaised = "up";
const char* const kLowered = "down";
const char* const kCountFont = "Fnt/MicrosoftYaHeiGB.ttf";

// The common modal boxes by their tags: the message box takes 50000 and
// counts down for each further box on the same parent; the confirm box 999,
// the notice board 45000, the busy overlay 8765.
const int kWarningTagTop = 50000;
// The message boxes are taken to use 256 tags, 50000 down to 49745; 49744 no longer counts as a
// box.
const int kWarningTagSpan = 256;
const int kDialogTag = 999;
const int kNoticeBoardTag = 45000;

bool isModalTag(int tag)
{
    return tag == kDialogTag || tag == kNoticeBoardTag || tag == UIWaiting::kTag
        || (tag <= kWarningTagTop && tag > kWarningTagTop - kWarningTagSpan);
}
} // namespace

DDZHandCardNode::DDZHandCardNode()
    : _selectable(true)
    , _seat(0xFF)
    , _kind(KIND_OWN)
    , _countText(nullptr)
    , _delegate(nullptr)
    , _touchListener(nullptr)
    , _mouseListener(nullptr)
{
}

DDZHandCardNode::~DDZHandCardNode() = default;

// Returns an autoreleased board, so the caller must add it to a parent to keep it. Null comes back
// when memory or init fails.
DDZHandCardNode* DDZHandCardNode::create(DDZGameDelegate* delegate, bool selectable, unsigned char seat, int kind)
{
    auto* board = new (std::nothrow) DDZHandCardNode();
    if (board && board->init(delegate, selectable, seat, kind)) {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool DDZHandCardNode::init(DDZGameDelegate* delegate, bool selectable, unsigned char seat, int kind)
{
    if (!Layer::init()) {
        return false;
    }
    if (kind < KIND_OWN || kind > KIND_LEFT) {
        log("DDZHandCardNode: unknown board kind %d, using the own board's", kind);
        kind = KIND_OWN;
    }
    _delegate = delegate;
    _selectable = selectable;
    _seat = seat;
    _kind = kind;

    // The anchor decides which way the row grows as cards are added: KIND_RIGHT keeps its left
    // edge in place, KIND_LEFT its right edge, and the own board stays centred.
    Vec2 anchor = kind == KIND_RIGHT ? Vec2(0, 0) : (kind == KIND_LEFT ? Vec2(1, 0) : Vec2(0.5f, 0));
    // A Layer ignores its anchor when positioned unless told otherwise; without this line the
    // anchor below would not shift the row.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(anchor);
    setContentSize(Size::ZERO);

    if (selectable) {
        _touchListener = EventListenerTouchOneByOne::create();
        // A touch that onTouchBegan accepts goes no further; one it refuses still reaches whatever
        // lies below.
        _touchListener->setSwallowTouches(true);
        _touchListener->onTouchBegan = CC_CALLBACK_2(DDZHandCardNode::onTouchBegan, this);
        _touchListener->onTouchMoved = CC_CALLBACK_2(DDZHandCardNode::onTouchMoved, this);
        _touchListener->onTouchEnded = CC_CALLBACK_2(DDZHandCardNode::onTouchEnded, this);
        _touchListener->onTouchCancelled = CC_CALLBACK_2(DDZHandCardNode::onTouchCancelled, this);
        // Bound to this node, both listeners are dropped by the dispatcher when the node is
        // destroyed, so the destructor has nothing to remove.
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);

        _mouseListener = EventListenerMouse::create();
        _mouseListener->onMouseUp = CC_CALLBACK_1(DDZHandCardNode::onMouseUp, this);
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_mouseListener, this);
    }

    // The own board has no count text, so every later use of _countText tests it for null first.
    if (kind != KIND_OWN) {
        _countText = ui::Text::create("", kCountFont, COUNT_FONT_SIZE);
        _countText->setTextColor(Color4B(200, 200, 0, 255));
        _countText->setAnchorPoint(anchor);
        addChild(_countText);
    }

    clearCards();
    if (_countText) {
        _countText->setVisible(false);
    }
    return true;
}

// --- The cards ------------------------------------------------------------------

void DDZHandCardNode::clearCards()
{
    // The timer must stop before _pending is emptied: a tick that finds it empty takes the deal
    // for finished and asks for a sort.
    stopDeal();
    _pending.clear();
    for (DDZPokerCard* card : _cards) {
        card->removeFromParent();
    }
    _cards.clear();
    updateCountText();
}

// Appends the card without giving it a column; layoutCards has to follow. A byte for which no
// sprite can be made is skipped and not counted.
void DDZHandCardNode::addCard(unsigned char card)
{
    DDZPokerCard* sprite = DDZPokerCard::create(card);
    if (!sprite) {
        return;
    }
    sprite->setScale(_kind == KIND_OWN ? OWN_SCALE : OTHER_SCALE);
    sprite->setPositionY(0);
    // Name and tag must start like this: raise ignores a card not named as lowered, and mark
    // ignores one whose tag is not 0.
    sprite->setName(kLowered);
    sprite->setTag(0);
    addChild(sprite);
    _cards.push_back(sprite);
    updateCountText();
}

// Takes out the first sprite with this byte; one that is not in the hand changes nothing. The gap
// stays open until layoutCards runs, which removeCardList does once after its last card.
void DDZHandCardNode::removeCard(unsigned char card)
{
    for (auto it = _cards.begin(); it != _cards.end(); ++it) {
        if ((*it)->getCard() == card) {
            (*it)->removeFromParent();
            // The erase makes the iterator invalid, so the loop has to end here.
            _cards.erase(it);
            break;
        }
    }
    updateCountText();
}

void DDZHandCardNode::removeCardList(const std::vector<unsigned char>& cards)
{
    if (cards.empty()) {
        return;
    }
    for (unsigned char card : cards) {
        removeCard(card);
    }
    layoutCards();
}

void DDZHandCardNode::layoutCards()
{
    if (_cards.empty()) {
        return;
    }
    DDZPokerCard* first = _cards.front();
    float w = first->getContentSize().width * first->getScaleX();
    float h = first->getContentSize().height * first->getScaleY();
    float n = static_cast<float>(_cards.size());
    float spacing = OTHER_SPACING;
    if (_kind == KIND_OWN) {
        // Few cards stand at the widest spacing; as n grows the quotient falls below it and the
        // cards close up. n is at least 1 because an empty row has already returned.
        spacing = std::min((w + OWN_SPREAD) / n, OWN_SPACING_MAX);
    }
    // The last card shows its full width and the others one spacing each, so a single card gives
    // exactly w. The anchor and touchesBoard both work from this size.
    setContentSize(Size((n - 1) * spacing + w, h));

    for (size_t i = 0; i < _cards.size(); ++i) {
        DDZPokerCard* card = _cards[i];
        float x = static_cast<float>(i) * spacing;
        float y = card->getPositionY();
        if (card->getNumberOfRunningActions() > 0) {
            // A raise or lower under way would pull the card back to its old
            // column: finish it here, in the new one.
            card->stopAllActions();
            // The name already holds where the stopped move was heading, so the card is put
            // straight at that height.
            y = card->getName() == kRaised ? RAISED_Y : 0.0f;
        }
        card->setAnchorPoint(Vec2::ZERO);
        card->setPosition(x, y);
        // Later cards lie on top of earlier ones; cardAt depends on this when it searches from the
        // end.
        card->setLocalZOrder(static_cast<int>(i) + 1);
    }

    // The other seats' boards keep no selection: each layout puts their raised cards down after
    // the delay.
    if (_kind != KIND_OWN) {
        lowerAll();
    }
    if (_countText) {
        // With the text's own anchor this places the count outside the row: past the right end on
        // KIND_RIGHT, before the left end on KIND_LEFT.
        _countText->setPosition(_kind == KIND_RIGHT ? Vec2(getContentSize().width, 0) : Vec2::ZERO);
    }
}

void DDZHandCardNode::getRaisedCards(std::vector<unsigned char>& out) const
{
    out.clear();
    for (DDZPokerCard* card : _cards) {
        if (card->getName() == kRaised) {
            out.push_back(card->getCard());
        }
    }
}

void DDZHandCardNode::getMarkedCards(std::vector<unsigned char>& out) const
{
    out.clear();
    for (DDZPokerCard* card : _cards) {
        if (card->getTag() == 1) {
            out.push_back(card->getCard());
        }
    }
}

std::vector<unsigned char> DDZHandCardNode::getRaisedCards() const
{
    std::vector<unsigned char> out;
    getRaisedCards(out);
    return out;
}

std::vector<unsigned char> DDZHandCardNode::getMarkedCards() const
{
    std::vector<unsigned char> out;
    getMarkedCards(out);
    return out;
}

// Replaces the whole selection: cards whose byte is listed go up, the rest go down at once, and
// all marks are dropped. An empty list lowers everything.
void DDZHandCardNode::selectCards(const std::vector<unsigned char>& cards)
{
    for (DDZPokerCard* card : _cards) {
        if (std::find(cards.begin(), cards.end(), card->getCard()) != cards.end()) {
            raise(card);
        } else {
            lower(card, 0.0f);
        }
        unmark(card);
        card->setTag(0);
    }
}

void DDZHandCardNode::lowerAll()
{
    float delay = _kind == KIND_OWN ? OWN_LOWER_DELAY : OTHER_LOWER_DELAY;
    for (DDZPokerCard* card : _cards) {
        lower(card, delay);
        unmark(card);
        card->setTag(0);
    }
}

// Orders from high to low. A low nibble of 1, the '2', counts as 14 and so stands before the ace's
// 13; equal ranks go by the high nibble, 0x31 before 0x21. Equal bytes give false both ways, as
// the sort requires.
bool DDZHandCardNode::compareCards(DDZPokerCard* a, DDZPokerCard* b)
{
    auto key = [](unsigned char c) {
        int rank = c & 0x0F;
        return rank == 1 ? 14 : rank;
    };
    int ka = key(a->getCard()), kb = key(b->getCard());
    if (ka != kb) {
        return ka > kb;
    }
    return (a->getCard() >> 4) > (b->getCard() >> 4);
}

// Does nothing for a card that is already up, so a repeated call does not restart its move.
// Stopping the actions also cancels a lowering that is still waiting out its delay.
void DDZHandCardNode::raise(DDZPokerCard* card)
{
    if (card->getName() != kLowered) {
        return;
    }
    card->setName(kRaised);
    card->stopAllActions();
    card->runAction(MoveTo::create(MOVE_TIME, Vec2(card->getPositionX(), RAISED_Y)));
}

void DDZHandCardNode::lower(DDZPokerCard* card, float delay)
{
    if (card->getName() != kRaised) {
        return;
    }
    card->setName(kLowered);
    card->stopAllActions();
    auto* move = MoveTo::create(MOVE_TIME, Vec2(card->getPositionX(), 0));
    // During the delay the card still stands up on the table, but it already has the lowered name
    // and is not among the raised cards.
    if (delay > 0) {
        card->runAction(Sequence::create(DelayTime::create(delay), move, nullptr));
    } else {
        card->runAction(move);
    }
}

// --- Dealing -----------------------------------------------------------------------

void DDZHandCardNode::startDeal(const std::vector<unsigned char>& cards)
{
    // Ends a deal still running and empties _pending, so it must come before the new cards are
    // stored.
    clearCards();
    if (cards.empty()) {
        return;
    }
    _pending = cards;
    layoutCards();
    // One card per tick, the first after one interval. With 17 cards the 18th tick finds none left
    // and finishes the deal; an empty hand starts no timer and so asks for no sort.
    schedule(CC_SCHEDULE_SELECTOR(DDZHandCardNode::dealTick), DEAL_INTERVAL);
}

void DDZHandCardNode::dealTick(float dt)
{
    (void)dt;
    if (_pending.empty()) {
        // Stopped before the sort is requested, since the sort lays this board out again and a
        // further tick would request it once more.
        stopDeal();
        if (_delegate) {
            // Sorting re-lays this board through the scene's showHand.
            _delegate->sortHand(_seat, 0);
        }
        return;
    }
    addCard(_pending.front());
    // Sorted after each card, so the row is in order throughout the deal and the new card slips
    // into its place.
    std::stable_sort(_cards.begin(), _cards.end(), compareCards);
    layoutCards();
    _pending.erase(_pending.begin());
}

void DDZHandCardNode::stopDeal() { unschedule(CC_SCHEDULE_SELECTOR(DDZHandCardNode::dealTick)); }

// The timer itself is the flag: this stays true for one tick after the last card has been added,
// until the sort is due.
bool DDZHandCardNode::isDealing() const { return isScheduled(CC_SCHEDULE_SELECTOR(DDZHandCardNode::dealTick)); }

void DDZHandCardNode::updateCountText()
{
    if (!_countText) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(_cards.size()));
    _countText->setString(text);
    _countText->setVisible(!_cards.empty());
}

// --- Touch selection ------------------------------------------------------------------

DDZPokerCard* DDZHandCardNode::cardAt(const Vec2& point) const
{
    // Later cards lie on top, so the first hit from the end is the one seen.
    for (auto it = _cards.rbegin(); it != _cards.rend(); ++it) {
        // Bounding boxes are in this board's coordinates, so the point must have gone through
        // convertToNodeSpace first.
        if ((*it)->getBoundingBox().containsPoint(point)) {
            return *it;
        }
    }
    return nullptr;
}

bool DDZHandCardNode::touchesBoard(const Vec2& point) const
{
    // The row's rectangle, and the raised cards standing above it.
    Rect row(0, 0, getContentSize().width, getContentSize().height);
    return row.containsPoint(point) || cardAt(point) != nullptr;
}

void DDZHandCardNode::mark(DDZPokerCard* card)
{
    // The tag test keeps a finger moving about on one card from adding the mark again and again.
    if (card->getTag() == 0) {
        card->setTag(1);
        card->addMark();
    }
}

void DDZHandCardNode::unmark(DDZPokerCard* card)
{
    if (card->getTag() == 1) {
        card->setTag(0);
    }
    card->removeMark();
}

void DDZHandCardNode::markAt(const Vec2& point, bool marking)
{
    DDZPokerCard* card = cardAt(point);
    if (!card) {
        return;
    }
    if (marking) {
        mark(card);
    } else {
        unmark(card);
    }
}

bool DDZHandCardNode::onTouchBegan(Touch* touch, Event* event)
{
    (void)event;
    Vec2 point = convertToNodeSpace(touch->getLocation());
    // Marks can be left from the last drag, because onTouchEnded keeps the tags when it calls
    // _selectionDone.
    for (DDZPokerCard* card : _cards) {
        unmark(card);
        card->setTag(0);
    }
    if (!touchesBoard(point)) {
        // A touch beside the hand puts the selection down; it marks nothing.
        lowerAll();
        // Refusing the touch means that no move, end or cancel follows for it.
        return false;
    }
    _startPoint = point;
    _lastPoint = point;
    _currentPoint = point;
    markAt(point, true);
    return true;
}

void DDZHandCardNode::onTouchMoved(Touch* touch, Event* event)
{
    (void)event;
    _currentPoint = convertToNodeSpace(touch->getLocation());
    // Moving away from the start marks the card under the finger, moving back unmarks it. From
    // start 100, going from 160 to 200 marks; going from 200 to 150 unmarks the card at 150.
    bool away = (_currentPoint.x > _lastPoint.x && _lastPoint.x >= _startPoint.x)
        || (_currentPoint.x < _lastPoint.x && _lastPoint.x <= _startPoint.x);
    markAt(_currentPoint, away);
    _lastPoint = _currentPoint;
}

void DDZHandCardNode::onTouchEnded(Touch* touch, Event* event)
{
    (void)event;
    _currentPoint = convertToNodeSpace(touch->getLocation());
    // Equal x counts as away here, unlike in onTouchMoved. A plain tap, with all three points at
    // one x, therefore marks its card.
    bool away = (_currentPoint.x >= _lastPoint.x && _lastPoint.x >= _startPoint.x)
        || (_currentPoint.x <= _lastPoint.x && _lastPoint.x <= _startPoint.x);
    markAt(_currentPoint, away);
    _lastPoint = _currentPoint;
    for (DDZPokerCard* card : _cards) {
        // This takes off the visible mark alone. The tags stay at 1, because the flip below and
        // getMarkedCards still need them.
        card->removeMark();
    }

    // With cards already raised, the drag edits that selection: each marked card changes between
    // up and down, and _selectionDone is not called.
    if (!getRaisedCards().empty()) {
        for (DDZPokerCard* card : _cards) {
            if (card->getTag() != 1) {
                continue;
            }
            if (card->getName() == kRaised) {
                lower(card, 0.0f);
            } else {
                raise(card);
            }
            card->setTag(0);
        }
        return;
    }
    if (_selectionDone) {
        // Keep this board alive through the call: the scene may rebuild the table.
        retain();
        _selectionDone(this);
        release();
    }
}

// A cancelled drag loses its marks, but cards raised before it stay up.
void DDZHandCardNode::onTouchCancelled(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
    for (DDZPokerCard* card : _cards) {
        unmark(card);
        card->setTag(0);
    }
}

// --- The right click -------------------------------------------------------------------

void DDZHandCardNode::onMouseUp(EventMouse* event)
{
    int button = event->getMouseButton();
    // The left button already arrives as a touch. Any other button asks for a play, wherever the
    // pointer is, as the position is not tested.
    if (button == EventMouse::BUTTON_LEFT || button == EventMouse::BUTTON_UNSET) {
        return;
    }
    requestPlay();
}

// True means that _play was called, not that the cards were played. The board is retained because
// the callback may take it off the table.
bool DDZHandCardNode::requestPlay()
{
    if (isModalOpen()) {
        log("DDZHandCardNode: a box is open; the right click plays nothing");
        return false;
    }
    if (!_play) {
        return false;
    }
    retain();
    _play();
    release();
    return true;
}

bool DDZHandCardNode::isModalOpen() const
{
    // When _modalCheck is set, its answer is final and the node tree is not searched.
    if (_modalCheck) {
        return _modalCheck();
    }
    Node* root = getScene();
    // A board outside any scene is searched from the topmost parent it has.
    if (!root) {
        root = const_cast<DDZHandCardNode*>(this);
        while (root->getParent()) {
            root = root->getParent();
        }
    }
    return hasModalBox(root);
}

// Searches the tree depth first and stops at the first box. An invisible node hides all its
// children, so a box below one does not count. The tag alone decides, so no other visible node may
// use one of these numbers.
bool DDZHandCardNode::hasModalBox(Node* root)
{
    if (!root || !root->isVisible()) {
        return false;
    }
    if (isModalTag(root->getTag())) {
        return true;
    }
    for (Node* child : root->getChildren()) {
        if (hasModalBox(child)) {
            return true;
        }
    }
    return false;
}

} // namespace DDZ
