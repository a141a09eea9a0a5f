/*
 * Turns showhand messages into changes of the room record and the five seat records, then tells
 * the scene. Commands shared with the other poker table arrive through the overrides called by
 * PokerTableDelegate, and showhand's own ones through readGameMessage. Most card lists pass
 * through storeCards, which checks them before a seat is touched. Records are written before the
 * scene is called, because the scene's callbacks read them back instead of receiving the values.
 * The player count and own seat in _room steer many of the loops, so they must be set before the
 * hand messages come.
 */
#include "games/sh/SHGameDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace PokerField;
using namespace SHField;

namespace {

// Records that name their own seat: a missing or empty one (a list shorter
// than the player count, a trailing ';') would read as seat 0 with no cards
// and overwrite that seat, so it is left out.
bool isMissingRecord(int command, const std::string& record, int index)
{
    if (!record.empty()) {
        return false;
    }
    cocos2d::log("showhand: command %d: record %d is missing; ignored", command, index);
    return true;
}

// A blank seat for reads of a seat that does not exist.
const SHPlayerInfo& blankSeat()
{
    // The getters return references, so the blank seat has to outlive the call; one static object
    // serves all such reads.
    static const SHPlayerInfo blank;
    return blank;
}

} // namespace

// The reset stands in the constructor's body because _seats and _room must already exist when it
// clears them.
SHGameDelegate::SHGameDelegate(ISHUISceneCallback* scene) : PokerTableDelegate("showhand"), _scene(scene) { reset(); }

void SHGameDelegate::resetRecords()
{
    _room.reset();
    for (SHPlayerInfo& seat : _seats) {
        seat.reset();
    }
}

const SHPlayerInfo& SHGameDelegate::getPlayerInfo(int seat) const
{
    return isReadableSeat(seat) ? _seats[seat] : blankSeat();
}

const SHPlayerInfo& SHGameDelegate::getOwnPlayerInfo() const
{
    // Before the table info the own seat is normally unknown, so this tests with isPokerSeat
    // instead of the logging check used by getPlayerInfo.
    int seat = _room.getMySeat();
    return isPokerSeat(seat) ? _seats[seat] : blankSeat();
}

// The whole list is parsed into a local array first, so one bad number leaves the seat's cards and
// count untouched. With keepHoleCard the list "0,12,25" writes 12 and 25 to cards[1] and cards[2],
// leaves cards[0] alone and still sets the count to 3. Cards beyond the new count keep their old
// values, so readers must stop at the count. The seat is used as an index without a check here;
// callers pass one already verified.
bool SHGameDelegate::storeCards(int command, int seat, const std::string& text, bool keepHoleCard)
{
    FieldPieces items = splitFieldText(text, ',');
    if (items.size() > static_cast<size_t>(SH_MAX_CARDS)) {
        cocos2d::log("showhand: command %d: %zu cards for seat %d (at most %d); the rest ignored", command,
            items.size(), seat, SH_MAX_CARDS);
        items.resize(SH_MAX_CARDS);
    }
    int cards[SH_MAX_CARDS] = {0, 0, 0, 0, 0};
    for (size_t j = 0; j < items.size(); ++j) {
        if (!readCard(command, items[j].c_str(), cards[j])) {
            return false;
        }
    }
    SHPlayerInfo& p = _seats[seat];
    for (size_t j = keepHoleCard ? 1 : 0; j < items.size(); ++j) {
        p.cards[j] = cards[j];
    }
    p.setCardCount(static_cast<int>(items.size()));
    return true;
}

// A seat with three cards has newest index 2. The index only rises here and goes back to 1 in
// readHandStart; the raise panel takes the value 4 to mean that the fifth card is out.
void SHGameDelegate::raiseTopCardIndex(int seat)
{
    int newest = _seats[seat].getCardCount() - 1;
    if (newest > _room.getTopCardIndex()) {
        _room.setTopCardIndex(newest);
    }
}

// --- Received messages --------------------------------------------------------------

bool SHGameDelegate::readGameMessage(CCMessage* m)
{
    // Returning true marks the command as handled even when its content was ignored; false is left
    // for commands that showhand does not know.
    switch (m->command) {
    case SH_CMD_CARD3:
    case SH_CMD_CARD4:
    case SH_CMD_CARD5: onNextCardMessage(m); return true;
    case SH_CMD_SWAP_PHASE:
        if (_scene) {
            // The swap phase changes no record, so its length goes straight to the scene.
            _scene->onSwapPhase(readFieldFloat(m->getField(SwapPhase::SECONDS)));
        }
        return true;
    case SH_CMD_SWAP: onSwapMessage(m); return true;
    case SH_CMD_OTHER_CARDS: onOtherCardsMessage(m); return true;
    case SH_CMD_OWN_CARDS: onOwnCardsMessage(m); return true;
    case SH_CMD_RESULT:
        // This hand's wins only: a seat without a row (the own one included)
        // has won nothing, so no sound of an earlier hand plays.
        for (SHPlayerInfo& seat : _seats) {
            seat.setResultWin(0.0f);
        }
        readResult(m);
        return true;
    default: return false;
    }
}

void SHGameDelegate::readEnterReply(CCMessage* m)
{
    // The SHField prefix pins the showhand field layout, as the names of PokerField are in view
    // too.
    _room.setSelfIdText(m->getField(SHField::EnterAnswer::ID_TEXT));
    _room.setMyGold(readFieldFloat(m->getField(SHField::EnterAnswer::GOLD)));
    _room.setRoomName(m->getField(SHField::EnterAnswer::ROOM_NAME));
    _room.setRakeRate(readHeldRate("showhand", m->command, m->getField(SHField::EnterAnswer::RAKE_RATE)));
    _room.setBaseBet(readFieldFloat(m->getField(SHField::EnterAnswer::BASE_BET)));
    _room.setTableLimit(readFieldFloat(m->getField(SHField::EnterAnswer::TABLE_LIMIT)));
}

bool SHGameDelegate::readTableInfo(CCMessage* m)
{
    const int cmd = POKER_CMD_TABLE_INFO;
    int mySeat = 0;
    // The own seat is read first because it indexes _seats just below; when it cannot be read
    // nothing else of the message is stored.
    if (!readOwnSeat(cmd, m->getField(TableInfo::OWN_SEAT), mySeat)) {
        return false;
    }
    float gold = readFieldFloat(m->getField(TableInfo::GOLD));
    _room.setMyGold(gold);
    // This has to precede the loop, which adds the own seat amount on top: gold 100 and a seat
    // amount of 20 end as 120.
    _seats[mySeat].setGold(gold);
    if (readFieldInt(m->getField(TableInfo::STATE)) > SH_HAND_RUNNING_ABOVE) {
        _handRunning = true;
    }

    FieldPieces records = tableSeatRecords(cmd, m->getField(TableInfo::SEATS));
    int count = 0;
    float pot = 0.0f;
    // All five seats are walked, not just the player count, because that count is worked out here.
    for (int i = 0; i < SH_SEAT_COUNT; ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        SHPlayerInfo& seat = _seats[i];
        readSeatRecord(f,
            {TableSeat::USER_ID, TableSeat::NICK_NAME, TableSeat::SEAT_AMOUNT, TableSeat::STATE, TableSeat::ADDRESS},
            seat);
        if (storeCards(cmd, i, fieldPieceAt(f, TableSeat::CARDS), false)) {
            raiseTopCardIndex(i);
        }
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, TableSeat::ROUND_BET)));
        seat.setTotalBet(readFieldFloat(fieldPieceAt(f, TableSeat::TOTAL_BET)));
        pot = addAmount(pot, seat.getTotalBet());
        if (seat.isSelf()) {
            seat.setGold(addAmount(seat.getGold(), seat.getSeatAmount()));
        }
        // Only seats with a total bet above 0 count as players: totals of 5, 10, 5, 0 and 0 give a
        // count of 3 and a pot of 20. Later messages walk seats 0 to count - 1.
        if (seat.getTotalBet() > 0.0f) {
            ++count;
        }
    }
    _room.setPot(pot);
    _room.setPlayerCount(count);
    return true;
}

void SHGameDelegate::onTableShown()
{
    if (_handRunning) {
        _scene->onRestoreHand();
    }
}

void SHGameDelegate::readHandStart(CCMessage* m)
{
    const int cmd = POKER_CMD_HAND_START;
    // Two cards per player means that the newest index is 1. This also lets the raise buttons act
    // again after a hand that reached index 4.
    _room.setTopCardIndex(1);
    FieldPieces records = splitFieldText(m->getField(HandStart::SEATS), ';');
    float pot = 0.0f;
    // The player count is not read in this method; it has to be in the room record already.
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        SHPlayerInfo& seat = _seats[i];
        seat.setState(readFieldInt(fieldPieceAt(f, HandStartSeat::STATE)));
        // The own cards come with message 51.
        if (i != _room.getMySeat()) {
            FieldPieces items = splitFieldText(fieldPieceAt(f, HandStartSeat::CARDS), ',');
            int first = 0;
            int second = 0;
            // Both numbers must be valid before either is stored, so a seat never ends up with one
            // new and one old card.
            if (readCard(cmd, fieldPieceAt(items, 0), first) && readCard(cmd, fieldPieceAt(items, 1), second)) {
                seat.cards[0] = first;
                seat.cards[1] = second;
            }
        }
        seat.setCardCount(2);
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, HandStartSeat::STACK)));
        seat.setTotalBet(readFieldFloat(fieldPieceAt(f, HandStartSeat::TOTAL_BET)));
        // The opening pot is the sum of what the seats have put in so far: four seats with a total
        // of 5 give 20.
        pot = addAmount(pot, seat.getTotalBet());
        // The opening bet leaves the gold at once, so gold 100 with a total bet of 5 becomes 95.
        seat.setGold(addAmount(seat.getGold(), -static_cast<double>(seat.getTotalBet())));
    }
    _room.setPot(pot);
}

void SHGameDelegate::onNextCardMessage(CCMessage* m)
{
    const int cmd = m->command;
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        // A new card opens a new betting round, so the round bets start from 0 while the totals
        // and the pot stand.
        _seats[i].setRoundBet(0.0f);
    }
    int first = readFieldInt(m->getField(NextCard::OPENING_SEAT));
    // The value -1 names no opening seat, and seat 0 takes its place without a log line.
    if (first == -1) {
        first = 0;
    } else if (!isPokerSeat(first)) {
        // The scene counts seats from here; a seat beyond the table would
        // send it round a loop that ends only after billions of steps.
        cocos2d::log("showhand: command %d: first seat %d is out of range; seat 0 taken", cmd, first);
        first = 0;
    }
    _room.setFirstSeat(first);

    FieldPieces records = splitFieldText(m->getField(NextCard::SEATS), ';');
    // These records carry their own seat number, so their order and count need not match the
    // seats; a faulty one is skipped without losing the others.
    for (size_t k = 0; k < records.size(); ++k) {
        if (isMissingRecord(cmd, records[k], static_cast<int>(k))) {
            continue;
        }
        FieldPieces f = splitFieldText(records[k], '#');
        int seat = 0;
        if (!readSeat(cmd, fieldPieceAt(f, SeatCards::SEAT), seat)) {
            continue;
        }
        // For the own seat item 0 is not stored, or this message would replace the hole card
        // already known. The top index rises only after the list was accepted.
        if (storeCards(cmd, seat, fieldPieceAt(f, SeatCards::CARDS), seat == _room.getMySeat())) {
            raiseTopCardIndex(seat);
        }
    }
    if (_scene) {
        _scene->onNextCard();
    }
}

bool SHGameDelegate::readTurnMessage(CCMessage* m)
{
    // The shared reader must accept the turn first; on failure the previous bet limit and
    // show-hand amount stay.
    if (!readTurn(m, {Turn::SECONDS, Turn::SEAT, Turn::CALL_AMOUNT, Turn::MIN_RAISE, Turn::CAN_RAISE})) {
        return false;
    }
    _room.setBetLimit(readFieldFloat(m->getField(Turn::BET_LIMIT)));
    _room.setShowHandAmount(readFieldFloat(m->getField(Turn::SHOW_HAND)));
    return true;
}

// Books one player's action. With a round bet of 5, a pot of 30 and an amount of 10, the round bet
// becomes 15 and the pot 40, while the total is taken from the message and not added up. A fold
// changes neither round bet nor pot.
void SHGameDelegate::applyAction(CCMessage* m, int s, int code)
{
    SHPlayerInfo& seat = _seats[s];
    float amount = readFieldFloat(m->getField(Action::AMOUNT));
    if (code == POKER_ACTION_FOLD) {
        // A fold moves no chips: its amount field is the seat's total.
        seat.setTotalBet(amount);
        _room.setActionTotal(amount);
        _room.setActionAmount(0.0f);
        seat.setState(SH_STATE_FOLDED);
    } else {
        float total = readFieldFloat(m->getField(Action::TOTAL_BET));
        seat.setRoundBet(addAmount(seat.getRoundBet(), amount));
        _room.setActionAmount(amount);
        _room.setActionField3(readFieldFloat(m->getField(Action::STACK)));
        _room.setActionField4(readFieldFloat(m->getField(Action::CURRENT_BET)));
        seat.setTotalBet(total);
        _room.setActionTotal(total);
        _room.setPot(addAmount(_room.getPot(), amount));
    }
    // Only the own gold moves with actions.
    if (s == _room.getMySeat()) {
        // The stored action amount is used, not the local one: a fold set it to 0, so the total in
        // its amount field is not charged to the gold.
        seat.setGold(addAmount(seat.getGold(), -static_cast<double>(_room.getActionAmount())));
    }
}

void SHGameDelegate::readShowdown(CCMessage* m)
{
    const int cmd = POKER_CMD_SHOWDOWN;
    _room.setBestCardType(readHandType(cmd, m->getField(Showdown::TYPE), SH_CARD_TYPE_COUNT, SH_CARD_TYPE_NONE));
    FieldPieces records = splitFieldText(m->getField(Showdown::SEATS), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        if (isMissingRecord(cmd, fieldPieceAt(records, i), i)) {
            continue;
        }
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        int s = 0;
        if (!readSeat(cmd, fieldPieceAt(f, ShowdownSeat::SEAT), s)) {
            continue;
        }
        SHPlayerInfo& seat = _seats[s];
        // The result is not tested: with an unreadable card list the seat keeps its old cards, but
        // its win and the other fields are still taken.
        storeCards(cmd, s, fieldPieceAt(f, ShowdownSeat::CARDS), false);
        seat.setShowdownField2(readFieldInt(fieldPieceAt(f, ShowdownSeat::TYPE)));
        seat.setShowdownField3(readFieldInt(fieldPieceAt(f, ShowdownSeat::WON)));
        seat.setWin(readFieldFloat(fieldPieceAt(f, ShowdownSeat::WIN)));
        if (s == _room.getMySeat()) {
            // The own gold takes the win here, before the scene reads it for the gold text.
            seat.setGold(addAmount(seat.getGold(), seat.getWin()));
        }
    }
}

// The winner's seat is required and gives false when it does not fit. Bad card records after it
// are only skipped, so the win itself still counts.
bool SHGameDelegate::readWin(CCMessage* m, int& winner)
{
    const int cmd = POKER_CMD_WIN;
    if (!readSeat(cmd, m->getField(Win::SEAT), winner)) {
        return false;
    }
    addWin(_seats[winner], readFieldFloat(m->getField(Win::WIN)));
    FieldPieces records = splitFieldText(m->getField(Win::SEATS), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        if (isMissingRecord(cmd, fieldPieceAt(records, i), i)) {
            continue;
        }
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        int s = 0;
        if (readSeat(cmd, fieldPieceAt(f, SeatCards::SEAT), s)) {
            storeCards(cmd, s, fieldPieceAt(f, SeatCards::CARDS), false);
        }
    }
    return true;
}

void SHGameDelegate::onSwapMessage(CCMessage* m)
{
    const int cmd = SH_CMD_SWAP;
    int seat = 0;
    if (!readSeat(cmd, m->getField(Swap::SEAT), seat)) {
        return;
    }
    int swapped = readFieldInt(m->getField(Swap::SWAPPED));
    // The own list in this message is not stored; the own cards come through onOwnCardsMessage.
    if (seat != _room.getMySeat()) {
        storeCards(cmd, seat, m->getField(Swap::CARDS), false);
    }
    if (_scene) {
        _scene->onCardSwapped(seat, swapped);
    }
}

void SHGameDelegate::onOtherCardsMessage(CCMessage* m)
{
    FieldPieces records = splitFieldText(m->getField(OtherCards::SEATS), ';');
    // These records have no seat number: record i belongs to seat i, unlike those of the next
    // card, the showdown and the win.
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        if (i != _room.getMySeat()) {
            storeCards(SH_CMD_OTHER_CARDS, i, fieldPieceAt(records, i), false);
        }
    }
    if (_scene) {
        _scene->onOtherCards();
    }
}

void SHGameDelegate::onOwnCardsMessage(CCMessage* m)
{
    const int cmd = SH_CMD_OWN_CARDS;
    // The own seat indexes _seats in storeCards, so the message is dropped until that seat is
    // known.
    if (!ownSeatKnown(cmd)) {
        return;
    }
    // A list that was refused changed nothing, so the scene is not called to redraw.
    if (!storeCards(cmd, _room.getMySeat(), m->getField(OwnCards::CARDS), false)) {
        return;
    }
    if (_scene) {
        _scene->onOwnCards();
    }
}

// The seat is used as an index unchecked, so the caller must pass 0 to 4.
void SHGameDelegate::onResultRow(int seat, float win) { _seats[seat].setResultWin(win); }

// --- Requests -----------------------------------------------------------------------

void SHGameDelegate::sendBet(float amount) { sendPokerBet("showhand", POKER_CMD_BET, amount); }

void SHGameDelegate::sendSwapCard(bool swap)
{
    Fields f(SwapAnswer::FIELD_COUNT);
    f[SwapAnswer::SWAP] = swap ? "1" : "0";
    sendRequest(SH_CMD_SWAP, f);
}
