#include "games/dz/DZGameDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "games/shared/PokerResultList.h"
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
    static const DZPlayerInfo blank;
    return blank;
}

} // namespace

// Items 0 and 1 of a ','-list as two hole cards; false, logged, when either
// is no card number.
bool DZGameDelegate::readHoleCards(int command, const std::string& text, int (&cards)[DZ_HOLE_CARD_COUNT]) const
{
    FieldPieces items = splitFieldText(text, ',');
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

DZGameDelegate::DZGameDelegate(IDZUISceneCallback* scene) : PokerTableDelegate("hold'em"), _scene(scene) { reset(); }

DZGameDelegate::~DZGameDelegate() = default;

void DZGameDelegate::reset()
{
    _handRunning = false;
    _resultShown = false;
    _room.reset();
    for (DZPlayerInfo& seat : _seats) {
        seat.reset();
    }
}

const DZPlayerInfo& DZGameDelegate::getPlayerInfo(int seat) const
{
    if (!isPokerSeat(seat)) {
        cocos2d::log("hold'em: no seat %d to read", seat);
        return blankSeat();
    }
    return _seats[seat];
}

const DZPlayerInfo& DZGameDelegate::getOwnPlayerInfo() const
{
    int seat = _room.getMySeat();
    return isPokerSeat(seat) ? _seats[seat] : blankSeat();
}

int DZGameDelegate::readRoleSeat(int command, const char* what, const char* text) const
{
    int seat = readFieldInt(text);
    if (seat != -1 && !isPokerSeat(seat)) {
        cocos2d::log("hold'em: command %d: %s seat %d is out of range; read as none", command, what, seat);
        return -1;
    }
    return seat;
}

// --- Connection events ----------------------------------------------------------

// --- Received messages --------------------------------------------------------------

void DZGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case POKER_CMD_RESET: reset(); break;
    case POKER_CMD_TABLE_INFO: onTableInfoMessage(m); break;
    case POKER_CMD_SEAT_STATUS: readSeatStatus(m); break;
    case POKER_CMD_HAND_START: onHandStartMessage(m); break;
    case DZ_CMD_FLOP: onBoardCardMessage(m, DZ_STAGE_FLOP); break;
    case DZ_CMD_TURN_CARD: onBoardCardMessage(m, DZ_STAGE_TURN); break;
    case DZ_CMD_RIVER_CARD: onBoardCardMessage(m, DZ_STAGE_RIVER); break;
    case POKER_CMD_BET: onTurnMessage(m); break;
    case POKER_CMD_ACTION: onActionMessage(m); break;
    case POKER_CMD_GOLD: onGoldMessage(m); break;
    case DZ_CMD_HOLE_CARDS: onHoleCardsMessage(m); break;
    case POKER_CMD_SHOWDOWN: onShowdownMessage(m); break;
    case POKER_CMD_WIN: onWinMessage(m); break;
    case DZ_CMD_RESULT: onResultMessage(m); break;
    case DZ_CMD_OWN_CARDS: onOwnCardsMessage(m); break;
    default: readSharedMessage(m); break;
    }
}

void DZGameDelegate::onEnterRoomReply(CCMessage* m)
{
    reset();
    _room.setMyGold(readFieldFloat(m->getField(DZField::EnterAnswer::GOLD)));
    _room.setSelfIdText(m->getField(DZField::EnterAnswer::ID_TEXT));
    _room.setRoomName(m->getField(DZField::EnterAnswer::ROOM_NAME));
    _room.setRakeRate(readFieldFloat(m->getField(DZField::EnterAnswer::RAKE_RATE)));
    if (_scene) {
        _scene->onRoomInfo();
    }
    noteRejoin();
}

void DZGameDelegate::onTableInfoMessage(CCMessage* m)
{
    const int cmd = POKER_CMD_TABLE_INFO;
    // The heartbeat goes out on every table message, whatever it holds; the
    // scene keeps it going from here.
    sendHeartbeat();

    int mySeat = 0;
    if (!readSeat(cmd, m->getField(TableInfo::OWN_SEAT), mySeat)) {
        return;
    }
    _seats[mySeat].setSelf(true);
    _room.setMySeat(mySeat);

    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(TableInfo::DEALER)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(TableInfo::SMALL_BLIND)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(TableInfo::BIG_BLIND)));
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
            if (readCard(cmd, board[i].c_str(), card)) {
                _room.setBoardCard(i, card);
            }
        }
    }

    FieldPieces records = splitFieldText(m->getField(TableInfo::SEATS), ';');
    if (records.size() > static_cast<size_t>(DZ_SEAT_COUNT)) {
        cocos2d::log(
            "hold'em: command %d: %zu seat records (at most %d); the rest ignored", cmd, records.size(), DZ_SEAT_COUNT);
    }
    int count = 0;
    bool counting = true;
    float pot = 0.0f;
    for (int i = 0; i < DZ_SEAT_COUNT; ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        seat.setUserId(fieldPieceAt(f, TableSeat::USER_ID));
        seat.setNickName(fieldPieceAt(f, TableSeat::NICK_NAME));
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, TableSeat::SEAT_AMOUNT)));
        seat.setState(readFieldInt(fieldPieceAt(f, TableSeat::STATE)));
        seat.setSeatField4(readFieldFloat(fieldPieceAt(f, TableSeat::UNUSED_4)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, TableSeat::ROUND_BET)));
        pot = addAmount(pot, seat.getRoundBet());
        seat.setGold(addAmount(seat.getSeatAmount(), readFieldReal(fieldPieceAt(f, TableSeat::GOLD_EXTRA))));
        seat.setAddress(fieldPieceAt(f, TableSeat::ADDRESS));
        // The players sit from seat 0 on: the first record without a user
        // ends the count, later ones are kept but not counted.
        if (readFieldInt(fieldPieceAt(f, TableSeat::USER_ID)) == 0) {
            counting = false;
        } else if (counting) {
            ++count;
        }
    }
    _room.setPlayerCount(count);
    _room.setPot(pot);
    // A new table: a connection lost from here on is shown again.
    _resultShown = false;
    if (_scene) {
        _scene->onTableInfo();
    }
}

void DZGameDelegate::onHandStartMessage(CCMessage* m)
{
    const int cmd = POKER_CMD_HAND_START;
    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(HandStart::DEALER)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(HandStart::SMALL_BLIND)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(HandStart::BIG_BLIND)));

    FieldPieces records = splitFieldText(m->getField(HandStart::SEATS), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        seat.setState(readFieldInt(fieldPieceAt(f, HandStartSeat::STATE)));
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, HandStartSeat::STACK)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, HandStartSeat::ROUND_BET)));
        seat.setGold(addAmount(seat.getGold(), -static_cast<double>(seat.getRoundBet())));
    }
    // The two blinds: one base bet and two.
    _room.setPot(addAmount(_room.getPot(), 3.0 * _room.getBaseBet()));
    // A new hand: a connection lost from here on is shown again.
    _resultShown = false;
    if (_scene) {
        _scene->onHandStart();
    }
}

void DZGameDelegate::onBoardCardMessage(CCMessage* m, int stage)
{
    const int cmd = DZ_CMD_FLOP + stage;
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
    for (int i = 0; i < count; ++i) {
        _room.setBoardCard(first + i, cards[i]);
    }
    if (_scene) {
        _scene->onBoardCards(stage);
    }
}

void DZGameDelegate::onTurnMessage(CCMessage* m)
{
    if (!readTurn(m, {Turn::SECONDS, Turn::SEAT, Turn::CALL_AMOUNT, Turn::MIN_RAISE, Turn::CAN_RAISE})) {
        return;
    }
    _room.setMaxBet(readFieldFloat(m->getField(Turn::MAX_BET)));
    if (_scene) {
        _scene->onTurn();
    }
}

void DZGameDelegate::onActionMessage(CCMessage* m)
{
    int s = 0;
    int code = 0;
    if (!readAction(m, s, code)) {
        return;
    }
    _room.setActionAmount(readFieldFloat(m->getField(Action::AMOUNT)));
    _room.setActionField3(readFieldFloat(m->getField(Action::STACK)));
    _room.setActionField4(readFieldFloat(m->getField(Action::CURRENT_BET)));
    _room.setActionRoundBet(readFieldFloat(m->getField(Action::TOTAL_BET)));
    if (code == POKER_ACTION_FOLD) {
        // A fold moves no chips, whatever its amount field says.
        _room.setActionAmount(0.0f);
        _seats[s].setState(DZ_STATE_FOLDED);
    }
    _room.setPot(addAmount(_room.getPot(), _room.getActionAmount()));
    _seats[s].setGold(addAmount(_seats[s].getGold(), -static_cast<double>(_room.getActionAmount())));
    if (_scene) {
        _scene->onPlayerAction();
    }
}

void DZGameDelegate::onGoldMessage(CCMessage* m)
{
    int seat = 0;
    if (!readSeat(POKER_CMD_GOLD, m->getField(Gold::SEAT), seat)) {
        return;
    }
    _seats[seat].setGold(addAmount(_seats[seat].getGold(), readFieldReal(m->getField(Gold::AMOUNT))));
    if (_scene) {
        _scene->onGoldChanged(seat);
    }
}

void DZGameDelegate::onHoleCardsMessage(CCMessage* m)
{
    FieldPieces records = splitFieldText(m->getField(HoleCards::SEATS), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        readHoleCards(DZ_CMD_HOLE_CARDS, fieldPieceAt(records, i), _seats[i].holeCards);
    }
    if (_scene) {
        _scene->onHoleCards();
    }
}

void DZGameDelegate::onShowdownMessage(CCMessage* m)
{
    const int cmd = POKER_CMD_SHOWDOWN;
    int type = readFieldInt(m->getField(Showdown::TYPE));
    if (type < 0 || type >= DZ_CARD_TYPE_COUNT) {
        cocos2d::log("hold'em: command %d: hand type %d is out of range; none shown", cmd, type);
        type = DZ_CARD_TYPE_NONE;
    }
    _room.setCardType(type);
    FieldPieces board = splitFieldText(m->getField(Showdown::BOARD_FLAGS), ',');
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        _room.winningBoard[i] = readFieldInt(fieldPieceAt(board, i)) > 0;
    }

    FieldPieces records = splitFieldText(m->getField(Showdown::SEATS), ';');
    for (int k = 0; k < _room.getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        FieldPieces cards = splitFieldText(fieldPieceAt(f, ShowdownSeat::CARDS), ',');
        // A record without both hole cards ends the list.
        if (readFieldInt(fieldPieceAt(cards, 0)) == 0 || readFieldInt(fieldPieceAt(cards, 1)) == 0) {
            break;
        }
        int s = 0;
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
        seat.setWin(readFieldFloat(fieldPieceAt(f, ShowdownSeat::WIN)));
        seat.setGold(addAmount(seat.getGold(), seat.getWin()));
    }
    if (_scene) {
        _scene->onShowdown();
    }
}

void DZGameDelegate::onWinMessage(CCMessage* m)
{
    const int cmd = POKER_CMD_WIN;
    int s = 0;
    if (!readSeat(cmd, m->getField(Win::SEAT), s)) {
        return;
    }
    DZPlayerInfo& seat = _seats[s];
    seat.setWin(readFieldFloat(m->getField(Win::WIN)));
    seat.setGold(addAmount(seat.getGold(), seat.getWin()));
    _room.setPot(readFieldFloat(m->getField(Win::POT)));
    readHoleCards(cmd, m->getField(Win::CARDS), seat.holeCards);
    if (_scene) {
        _scene->onPlayerWin(s);
    }
}

void DZGameDelegate::onResultMessage(CCMessage* m)
{
    // The sign is this hand's: a hand without an own win or loss plays no
    // result sound, whatever the last hand played.
    _room.setResultSign(0);
    PokerResultList rows = readResultRows(m, DZ_CMD_RESULT);
    if (_scene) {
        _scene->onResult(rows.seats, rows.userIds, rows.wins);
    }
}

void DZGameDelegate::onResultRow(int seat, float win)
{
    if (seat != _room.getMySeat()) {
        return;
    }
    if (win > 0.0f) {
        _room.setResultSign(1);
    } else if (win < 0.0f) {
        _room.setResultSign(-1);
    }
}

void DZGameDelegate::onOwnCardsMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_OWN_CARDS;
    int mySeat = _room.getMySeat();
    if (!isPokerSeat(mySeat)) {
        cocos2d::log("hold'em: command %d before the own seat is known; ignored", cmd);
        return;
    }
    if (!readHoleCards(cmd, m->getField(OwnCards::CARDS), _seats[mySeat].holeCards)) {
        return;
    }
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
    CCMessage message;
    message.command = DZ_CMD_CONTINUE;
    message.build();
    sendMessage(&message);
}

void DZGameDelegate::sendLeave()
{
    CCMessage message;
    message.command = DZ_CMD_LEAVE;
    message.build();
    sendMessage(&message);
}
