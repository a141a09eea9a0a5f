/*
 * Turns the hold'em messages into changes of the room record and the seat records, then tells the
 * scene, and sends the hold'em requests. readGameMessage sorts out the commands only hold'em has,
 * while the other read methods fill in the parts of the shared poker commands that differ here.
 * Pot and gold are running figures: the table info sets them, and hand start and actions then add
 * and subtract. The player count from the table info bounds the later loops over seats, so that
 * message has to come before the hand's own.
 */
#include "games/dz/DZGameDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace DZField;
using namespace PokerField;

namespace {

// A blank seat for reads of a seat that does not exist.
const DZPlayerInfo& blankSeat()
{
    // One shared static object, because callers get a reference that must stay valid after the
    // call.
    static const DZPlayerInfo blank;
    return blank;
}

} // namespace

// Items 0 and 1 of a ','-list as two hole cards; false, logged, when either
// is no card number.
bool DZGameDelegate::readHoleCards(int command, const std::string& text, int (&cards)[DZ_HOLE_CARD_COUNT]) const
{
    FieldPieces items = splitFieldText(text, ',');
    // Both cards go into a local array first, so a refused second card leaves the caller's pair
    // untouched instead of half replaced.
    int read[DZ_HOLE_CARD_COUNT];
    for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
        if (!readCard(command, fieldPieceAt(items, i), read[i])) {
            return false;
        }
    }
    for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
        cards[i] = read[i];
    }
    return true;
}

// reset is called in this constructor's body, where the records are already built and a virtual
// call reaches this class's resetRecords. From the base constructor it could not.
DZGameDelegate::DZGameDelegate(IDZUISceneCallback* scene) : PokerTableDelegate("hold'em"), _scene(scene) { reset(); }

void DZGameDelegate::resetRecords()
{
    _room.reset();
    for (DZPlayerInfo& seat : _seats) {
        seat.reset();
    }
}

const DZPlayerInfo& DZGameDelegate::getPlayerInfo(int seat) const
{
    return isReadableSeat(seat) ? _seats[seat] : blankSeat();
}

const DZPlayerInfo& DZGameDelegate::getOwnPlayerInfo() const
{
    int seat = _room.getMySeat();
    // Tested with isPokerSeat and not isReadableSeat, as having no own seat yet is a normal state
    // here and not worth a log line.
    return isPokerSeat(seat) ? _seats[seat] : blankSeat();
}

int DZGameDelegate::readRoleSeat(int command, const char* what, const char* text) const
{
    int seat = readFieldInt(text);
    // Only -1 passes as "none" without a log line. A 5 is logged and also becomes -1, so callers
    // need no test beyond seat >= 0.
    if (seat != -1 && !isPokerSeat(seat)) {
        cocos2d::log("hold'em: command %d: %s seat %d is out of range; read as none", command, what, seat);
        return -1;
    }
    return seat;
}

// --- Received messages --------------------------------------------------------------

bool DZGameDelegate::readGameMessage(CCMessage* m)
{
    switch (m->command) {
    case DZ_CMD_FLOP: onBoardCardMessage(m, DZ_STAGE_FLOP); return true;
    case DZ_CMD_TURN_CARD: onBoardCardMessage(m, DZ_STAGE_TURN); return true;
    case DZ_CMD_RIVER_CARD: onBoardCardMessage(m, DZ_STAGE_RIVER); return true;
    case DZ_CMD_HOLE_CARDS: onHoleCardsMessage(m); return true;
    case DZ_CMD_RESULT:
        // The sign is this hand's: a hand without an own win or loss plays
        // no result sound, whatever the last hand played.
        _room.setResultSign(0);
        readResult(m);
        return true;
    case DZ_CMD_OWN_CARDS: onOwnCardsMessage(m); return true;
    default: return false;
    }
}

void DZGameDelegate::readEnterReply(CCMessage* m)
{
    _room.setMyGold(readFieldFloat(m->getField(DZField::EnterAnswer::GOLD)));
    _room.setSelfIdText(m->getField(DZField::EnterAnswer::ID_TEXT));
    _room.setRoomName(m->getField(DZField::EnterAnswer::ROOM_NAME));
    _room.setRakeRate(readHeldRate("hold'em", m->command, m->getField(DZField::EnterAnswer::RAKE_RATE)));
}

bool DZGameDelegate::readTableInfo(CCMessage* m)
{
    const int cmd = POKER_CMD_TABLE_INFO;
    int mySeat = 0;
    // Without a usable own seat the message is given up here, before roles, board or seats are
    // changed.
    if (!readOwnSeat(cmd, m->getField(TableInfo::OWN_SEAT), mySeat)) {
        return false;
    }
    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(TableInfo::DEALER)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(TableInfo::SMALL_BLIND)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(TableInfo::BIG_BLIND)));
    // A big blind seat is the sign that a hand is under way. Without one the flag keeps its value,
    // and onOwnCardsMessage depends on it before it calls the scene.
    if (_room.getBigBlindSeat() >= 0) {
        _handRunning = true;
    }
    _room.setBaseBet(readFieldFloat(m->getField(TableInfo::BASE_BET)));

    // One item is what an empty field gives: the board stays as it was.
    FieldPieces board = splitFieldText(m->getField(TableInfo::BOARD), ',');
    if (board.size() >= 2) {
        if (board.size() > static_cast<size_t>(DZ_BOARD_CARD_COUNT)) {
            cocos2d::log("hold'em: command %d: %zu community cards (at most %d); the rest ignored", cmd, board.size(),
                DZ_BOARD_CARD_COUNT);
        }
        for (int i = 0; i < DZ_BOARD_CARD_COUNT && i < static_cast<int>(board.size()); ++i) {
            int card = 0;
            // A refused card leaves only its own slot as it was: if item 1 of three is refused,
            // slots 0 and 2 are still stored.
            if (readCard(cmd, board[i].c_str(), card)) {
                _room.setBoardCard(i, card);
            }
        }
    }

    FieldPieces records = tableSeatRecords(cmd, m->getField(TableInfo::SEATS));
    int count = 0;
    bool counting = true;
    float pot = 0.0f;
    // Visits all the seats, not just as many as there are records, and record i belongs to seat i.
    for (int i = 0; i < DZ_SEAT_COUNT; ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        readSeatRecord(f,
            {TableSeat::USER_ID, TableSeat::NICK_NAME, TableSeat::SEAT_AMOUNT, TableSeat::STATE, TableSeat::ADDRESS},
            seat);
        seat.setSeatField4(readFieldFloat(fieldPieceAt(f, TableSeat::UNUSED_4)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, TableSeat::ROUND_BET)));
        // The pot is not read from a field but summed from the round bets: bets of 2, 4 and 0 give
        // a pot of 6.
        pot = addAmount(pot, seat.getRoundBet());
        // The gold is the amount at the seat plus the extra part: 100 and 20 give 120. Later
        // messages change this figure step by step.
        seat.setGold(addAmount(seat.getSeatAmount(), readFieldReal(fieldPieceAt(f, TableSeat::GOLD_EXTRA))));
        // The players sit from seat 0 on: the first record without a user
        // ends the count, later ones are kept but not counted.
        if (readFieldInt(fieldPieceAt(f, TableSeat::USER_ID)) == 0) {
            // Nothing in the loop sets this back to true. User ids 7, 8, 0, 9 therefore give a
            // count of 2, although the record with user 9 is stored as well.
            counting = false;
        } else if (counting) {
            ++count;
        }
    }
    _room.setPlayerCount(count);
    _room.setPot(pot);
    return true;
}

void DZGameDelegate::readHandStart(CCMessage* m)
{
    const int cmd = POKER_CMD_HAND_START;
    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(HandStart::DEALER)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(HandStart::SMALL_BLIND)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(HandStart::BIG_BLIND)));

    FieldPieces records = splitFieldText(m->getField(HandStart::SEATS), ';');
    // Goes by the player count of the last table info, so records beyond it are not read.
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        seat.setState(readFieldInt(fieldPieceAt(f, HandStartSeat::STATE)));
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, HandStartSeat::STACK)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, HandStartSeat::ROUND_BET)));
        // The gold is carried on from the value already held, less what the seat has put in: 100
        // with a round bet of 2 becomes 98. It is not set from the stack field, which goes to the
        // seat amount.
        seat.setGold(addAmount(seat.getGold(), -static_cast<double>(seat.getRoundBet())));
    }
    // The two blinds: one base bet and two.
    _room.setPot(addAmount(_room.getPot(), 3.0 * _room.getBaseBet()));
}

void DZGameDelegate::onBoardCardMessage(CCMessage* m, int stage)
{
    // Counts on the three board commands being numbered one after another in the order of their
    // stages, with the flop's stage as 0.
    const int cmd = DZ_CMD_FLOP + stage;
    // The flop fills slots 0 to 2. With the turn as stage 1 and the river as stage 2, stage + 2
    // gives slots 3 and 4.
    int first = stage == DZ_STAGE_FLOP ? 0 : stage + 2;
    int count = stage == DZ_STAGE_FLOP ? 3 : 1;
    // The flop is a ','-list of three; the turn and the river one card each.
    FieldPieces items = stage == DZ_STAGE_FLOP ? splitFieldText(m->getField(Board::CARDS), ',')
                                               : FieldPieces{std::string(m->getField(Board::CARDS))};
    int cards[3] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        // A stage with a card that is no card shows nothing: the scene would
        // turn over a card it does not know.
        if (!readCard(cmd, fieldPieceAt(items, i), cards[i])) {
            return;
        }
    }
    // Storing starts only after every card has been read, so a refused card cannot leave part of a
    // flop on the board.
    for (int i = 0; i < count; ++i) {
        _room.setBoardCard(first + i, cards[i]);
    }
    if (_scene) {
        _scene->onBoardCards(stage);
    }
}

bool DZGameDelegate::readTurnMessage(CCMessage* m)
{
    // The list tells the shared reader which field holds which value in hold'em's turn message.
    if (!readTurn(m, {Turn::SECONDS, Turn::SEAT, Turn::CALL_AMOUNT, Turn::MIN_RAISE, Turn::CAN_RAISE})) {
        return false;
    }
    // Stored only once the shared part has accepted the message, so a refused turn keeps the
    // former limit. The raise panel compares its amounts with this value.
    _room.setMaxBet(readFieldFloat(m->getField(Turn::MAX_BET)));
    return true;
}

// The seat number indexes the records unchecked here, so the caller must pass a valid one.
void DZGameDelegate::applyAction(CCMessage* m, int s, int code)
{
    _room.setActionAmount(readFieldFloat(m->getField(Action::AMOUNT)));
    _room.setActionField3(readFieldFloat(m->getField(Action::STACK)));
    _room.setActionField4(readFieldFloat(m->getField(Action::CURRENT_BET)));
    _room.setActionRoundBet(readFieldFloat(m->getField(Action::TOTAL_BET)));
    if (code == POKER_ACTION_FOLD) {
        // A fold moves no chips, whatever its amount field says.
        _room.setActionAmount(0.0f);
        _seats[s].setState(DZ_STATE_FOLDED);
    }
    // The same amount enters the pot and leaves the seat's gold: pot 30 and gold 100 become 40 and
    // 90 for an action of 10. The fold case must come before this, so that it moves 0.
    _room.setPot(addAmount(_room.getPot(), _room.getActionAmount()));
    _seats[s].setGold(addAmount(_seats[s].getGold(), -static_cast<double>(_room.getActionAmount())));
}

void DZGameDelegate::onHoleCardsMessage(CCMessage* m)
{
    FieldPieces records = splitFieldText(m->getField(HoleCards::SEATS), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        // The result is not needed: a refused record leaves that seat's cards as they were, and
        // the other seats are still read.
        readHoleCards(DZ_CMD_HOLE_CARDS, fieldPieceAt(records, i), _seats[i].holeCards);
    }
    if (_scene) {
        _scene->onHoleCards();
    }
}

void DZGameDelegate::readShowdown(CCMessage* m)
{
    const int cmd = POKER_CMD_SHOWDOWN;
    _room.setCardType(readHandType(cmd, m->getField(Showdown::TYPE), DZ_CARD_TYPE_COUNT, DZ_CARD_TYPE_NONE));
    FieldPieces board = splitFieldText(m->getField(Showdown::BOARD_FLAGS), ',');
    // Writes every flag, set or not, so none is left over from an earlier showdown.
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        _room.winningBoard[i] = readFieldInt(fieldPieceAt(board, i)) > 0;
    }

    FieldPieces records = splitFieldText(m->getField(Showdown::SEATS), ';');
    // k counts records, not seats. The seat is named inside each record and may differ from k.
    for (int k = 0; k < _room.getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        FieldPieces cards = splitFieldText(fieldPieceAt(f, ShowdownSeat::CARDS), ',');
        // A record without both hole cards ends the list.
        if (readFieldInt(fieldPieceAt(cards, 0)) == 0 || readFieldInt(fieldPieceAt(cards, 1)) == 0) {
            break;
        }
        int s = 0;
        // An unusable seat number drops this one record and the next is still read, unlike missing
        // cards, which end the loop.
        if (!readSeat(cmd, fieldPieceAt(f, ShowdownSeat::SEAT), s)) {
            continue;
        }
        DZPlayerInfo& seat = _seats[s];
        readHoleCards(cmd, fieldPieceAt(f, ShowdownSeat::CARDS), seat.holeCards);
        FieldPieces flags = splitFieldText(fieldPieceAt(f, ShowdownSeat::CARD_FLAGS), ',');
        for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
            seat.holeCardFlags[i] = readFieldInt(fieldPieceAt(flags, i)) > 0;
        }
        seat.setShowdownField3(readFieldInt(fieldPieceAt(f, ShowdownSeat::TYPE)));
        seat.setSelf(readFieldInt(fieldPieceAt(f, ShowdownSeat::OWN)) > 0);
        addWin(seat, readFieldFloat(fieldPieceAt(f, ShowdownSeat::WIN)));
    }
}

bool DZGameDelegate::readWin(CCMessage* m, int& s)
{
    const int cmd = POKER_CMD_WIN;
    if (!readSeat(cmd, m->getField(Win::SEAT), s)) {
        return false;
    }
    DZPlayerInfo& seat = _seats[s];
    addWin(seat, readFieldFloat(m->getField(Win::WIN)));
    // Here the server's own figure replaces the running pot, so it does not depend on the sums
    // made during the hand.
    _room.setPot(readFieldFloat(m->getField(Win::POT)));
    readHoleCards(cmd, m->getField(Win::CARDS), seat.holeCards);
    return true;
}

void DZGameDelegate::onResultRow(int seat, float win)
{
    if (seat != _room.getMySeat()) {
        return;
    }
    // A win of exactly 0 changes nothing, so the sign stays at the 0 that readGameMessage set
    // before the rows were read.
    if (win > 0.0f) {
        _room.setResultSign(1);
    } else if (win < 0.0f) {
        _room.setResultSign(-1);
    }
}

void DZGameDelegate::onOwnCardsMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_OWN_CARDS;
    // Must come first, because the own seat is used below as an index into the seat records.
    if (!ownSeatKnown(cmd)) {
        return;
    }
    if (!readHoleCards(cmd, m->getField(OwnCards::CARDS), _seats[_room.getMySeat()].holeCards)) {
        return;
    }
    // The cards are stored in either case. Only the call to the scene waits for a hand that the
    // table info found running.
    if (_handRunning && _scene) {
        _scene->onOwnHoleCards();
    }
}

// --- Requests -----------------------------------------------------------------------

void DZGameDelegate::sendBet(float amount) { sendPokerBet("hold'em", POKER_CMD_BET, amount); }

void DZGameDelegate::sendContinue()
{
    cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getInstance();
    if (server->getState() != cocos2d::SOCKET_CONNECTED) {
        server->connect();
        return;
    }
    sendRequest(DZ_CMD_CONTINUE);
}

void DZGameDelegate::sendLeave() { sendRequest(DZ_CMD_LEAVE); }
