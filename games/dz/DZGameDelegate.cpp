#include "games/dz/DZGameDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/Money.h"
#include "common/FieldText.h"
#include "games/shared/PokerResultList.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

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

DZGameDelegate::DZGameDelegate(IDZUISceneCallback* scene)
    : PokerTableDelegate("hold'em")
    , _scene(scene)
{
    reset();
}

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

void DZGameDelegate::showMessage(const std::string& text, bool leave)
{
    if (_scene) {
        _scene->showMessage(text, leave);
    }
}

// --- Received messages --------------------------------------------------------------

void DZGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case DZ_CMD_RESET: reset(); break;
    case DZ_CMD_TABLE_INFO: onTableInfoMessage(m); break;
    case DZ_CMD_SEAT_STATUS: onSeatStatusMessage(m); break;
    case DZ_CMD_HAND_START: onHandStartMessage(m); break;
    case DZ_CMD_FLOP: onBoardCardMessage(m, DZ_STAGE_FLOP); break;
    case DZ_CMD_TURN_CARD: onBoardCardMessage(m, DZ_STAGE_TURN); break;
    case DZ_CMD_RIVER_CARD: onBoardCardMessage(m, DZ_STAGE_RIVER); break;
    case DZ_CMD_BET: onTurnMessage(m); break;
    case DZ_CMD_ACTION: onActionMessage(m); break;
    case DZ_CMD_GOLD: onGoldMessage(m); break;
    case DZ_CMD_HOLE_CARDS: onHoleCardsMessage(m); break;
    case DZ_CMD_SHOWDOWN: onShowdownMessage(m); break;
    case DZ_CMD_WIN: onWinMessage(m); break;
    case DZ_CMD_RESULT: onResultMessage(m); break;
    case DZ_CMD_OWN_CARDS: onOwnCardsMessage(m); break;
    case DZ_CMD_NOTICE: onNoticeMessage(m); break;
    case DZ_CMD_OFFLINE: onOnlineMessage(m, false); break;
    case DZ_CMD_ONLINE: onOnlineMessage(m, true); break;
    case CMD_HEARTBEAT: _room.setHeartbeatValue(readFieldInt(m->getField(0))); break;
    case DZ_CMD_MESSAGE: showMessage(m->getField(0), false); break;
    case DZ_CMD_MESSAGE_LEAVE: showMessage(m->getField(0), true); break;
    default: break;
    }
}

void DZGameDelegate::onEnterRoomReply(CCMessage* m)
{
    reset();
    _room.setMyGold(readFieldFloat(m->getField(0)));
    _room.setSelfIdText(m->getField(1));
    _room.setRoomName(m->getField(3));
    _room.setRakeRate(readFieldFloat(m->getField(4)));
    if (_scene) {
        _scene->onRoomInfo();
    }
}

void DZGameDelegate::onTableInfoMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_TABLE_INFO;
    // The heartbeat goes out on every table message, whatever it holds; the
    // scene keeps it going from here.
    sendHeartbeat();

    int mySeat = 0;
    if (!readSeat(cmd, m->getField(2), mySeat)) {
        return;
    }
    _seats[mySeat].setSelf(true);
    _room.setMySeat(mySeat);

    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(7)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(8)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(9)));
    if (_room.getBigBlindSeat() >= 0) {
        _handRunning = true;
    }
    _room.setBaseBet(readFieldFloat(m->getField(5)));

    // One item is what an empty field gives: the board stays as it was.
    FieldPieces board = splitFieldText(m->getField(10), ',');
    if (board.size() >= 2) {
        if (board.size() > static_cast<size_t>(DZ_BOARD_CARD_COUNT)) {
            cocos2d::log("hold'em: command %d: %zu community cards (at most %d); the rest ignored", cmd,
                         board.size(), DZ_BOARD_CARD_COUNT);
        }
        for (int i = 0; i < DZ_BOARD_CARD_COUNT && i < static_cast<int>(board.size()); ++i) {
            int card = 0;
            if (readCard(cmd, board[i].c_str(), card)) {
                _room.setBoardCard(i, card);
            }
        }
    }

    FieldPieces records = splitFieldText(m->getField(12), ';');
    if (records.size() > static_cast<size_t>(DZ_SEAT_COUNT)) {
        cocos2d::log("hold'em: command %d: %zu seat records (at most %d); the rest ignored", cmd, records.size(),
                     DZ_SEAT_COUNT);
    }
    int count = 0;
    bool counting = true;
    float pot = 0.0f;
    for (int i = 0; i < DZ_SEAT_COUNT; ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        seat.setUserId(fieldPieceAt(f, 0));
        seat.setNickName(fieldPieceAt(f, 1));
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, 2)));
        seat.setState(readFieldInt(fieldPieceAt(f, 3)));
        seat.setSeatField4(readFieldFloat(fieldPieceAt(f, 4)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, 5)));
        pot = addAmount(pot, seat.getRoundBet());
        seat.setGold(addAmount(seat.getSeatAmount(), readFieldReal(fieldPieceAt(f, 6))));
        seat.setAddress(fieldPieceAt(f, 7));
        // The players sit from seat 0 on: the first record without a user
        // ends the count, later ones are kept but not counted.
        if (readFieldInt(fieldPieceAt(f, 0)) == 0) {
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

void DZGameDelegate::onSeatStatusMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_SEAT_STATUS;
    int count = readFieldInt(m->getField(0));
    if (count < 0 || count > DZ_SEAT_COUNT) {
        cocos2d::log("hold'em: command %d: player count %d is out of range 0 to %d; ignored", cmd, count,
                     DZ_SEAT_COUNT);
        return;
    }
    _room.setPlayerCount(count);
    FieldPieces items = splitFieldText(m->getField(1), ',');
    for (int i = 0; i < count; ++i) {
        _seats[i].setSeatStatus(readFieldInt(fieldPieceAt(items, i)));
    }
}

void DZGameDelegate::onHandStartMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_HAND_START;
    _room.setDealerSeat(readRoleSeat(cmd, "dealer", m->getField(0)));
    _room.setSmallBlindSeat(readRoleSeat(cmd, "small-blind", m->getField(1)));
    _room.setBigBlindSeat(readRoleSeat(cmd, "big-blind", m->getField(2)));

    FieldPieces records = splitFieldText(m->getField(3), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        DZPlayerInfo& seat = _seats[i];
        seat.setState(readFieldInt(fieldPieceAt(f, 0)));
        seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, 1)));
        seat.setRoundBet(readFieldFloat(fieldPieceAt(f, 2)));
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
    FieldPieces items = stage == DZ_STAGE_FLOP ? splitFieldText(m->getField(0), ',')
                                               : FieldPieces{std::string(m->getField(0))};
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
    int seat = 0;
    if (!readSeat(DZ_CMD_BET, m->getField(1), seat)) {
        return;
    }
    _room.setTurnTime(readFieldFloat(m->getField(0)));
    _room.setTurnSeat(seat);
    _room.setCallAmount(readFieldFloat(m->getField(2)));
    _room.setTurnField3(readFieldFloat(m->getField(3)));
    _room.setMaxBet(readFieldFloat(m->getField(4)));
    _room.setTurnFlag(readFieldInt(m->getField(5)) != 0);
    if (_scene) {
        _scene->onTurn();
    }
}

void DZGameDelegate::onActionMessage(CCMessage* m)
{
    int s = 0;
    if (!readSeat(DZ_CMD_ACTION, m->getField(1), s)) {
        return;
    }
    int code = readFieldInt(m->getField(0));
    _room.setActionCode(code);
    _room.setActionSeat(s);
    _room.setActionAmount(readFieldFloat(m->getField(2)));
    _room.setActionField3(readFieldFloat(m->getField(3)));
    _room.setActionField4(readFieldFloat(m->getField(4)));
    _room.setActionRoundBet(readFieldFloat(m->getField(5)));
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
    if (!readSeat(DZ_CMD_GOLD, m->getField(0), seat)) {
        return;
    }
    _seats[seat].setGold(addAmount(_seats[seat].getGold(), readFieldReal(m->getField(2))));
    if (_scene) {
        _scene->onGoldChanged(seat);
    }
}

void DZGameDelegate::onHoleCardsMessage(CCMessage* m)
{
    FieldPieces records = splitFieldText(m->getField(0), ';');
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        readHoleCards(DZ_CMD_HOLE_CARDS, fieldPieceAt(records, i), _seats[i].holeCards);
    }
    if (_scene) {
        _scene->onHoleCards();
    }
}

void DZGameDelegate::onShowdownMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_SHOWDOWN;
    int type = readFieldInt(m->getField(2));
    if (type < 0 || type >= DZ_CARD_TYPE_COUNT) {
        cocos2d::log("hold'em: command %d: hand type %d is out of range; none shown", cmd, type);
        type = DZ_CARD_TYPE_NONE;
    }
    _room.setCardType(type);
    FieldPieces board = splitFieldText(m->getField(4), ',');
    for (int i = 0; i < DZ_BOARD_CARD_COUNT; ++i) {
        _room.winningBoard[i] = readFieldInt(fieldPieceAt(board, i)) > 0;
    }

    FieldPieces records = splitFieldText(m->getField(5), ';');
    for (int k = 0; k < _room.getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        FieldPieces cards = splitFieldText(fieldPieceAt(f, 1), ',');
        // A record without both hole cards ends the list.
        if (readFieldInt(fieldPieceAt(cards, 0)) == 0 || readFieldInt(fieldPieceAt(cards, 1)) == 0) {
            break;
        }
        int s = 0;
        if (!readSeat(cmd, fieldPieceAt(f, 0), s)) {
            continue;
        }
        DZPlayerInfo& seat = _seats[s];
        readHoleCards(cmd, fieldPieceAt(f, 1), seat.holeCards);
        FieldPieces flags = splitFieldText(fieldPieceAt(f, 2), ',');
        for (int i = 0; i < DZ_HOLE_CARD_COUNT; ++i) {
            seat.holeCardFlags[i] = readFieldInt(fieldPieceAt(flags, i)) > 0;
        }
        seat.setShowdownField3(readFieldInt(fieldPieceAt(f, 3)));
        seat.setSelf(readFieldInt(fieldPieceAt(f, 4)) > 0);
        seat.setWin(readFieldFloat(fieldPieceAt(f, 5)));
        seat.setGold(addAmount(seat.getGold(), seat.getWin()));
    }
    if (_scene) {
        _scene->onShowdown();
    }
}

void DZGameDelegate::onWinMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_WIN;
    int s = 0;
    if (!readSeat(cmd, m->getField(0), s)) {
        return;
    }
    DZPlayerInfo& seat = _seats[s];
    seat.setWin(readFieldFloat(m->getField(2)));
    seat.setGold(addAmount(seat.getGold(), seat.getWin()));
    _room.setPot(readFieldFloat(m->getField(4)));
    readHoleCards(cmd, m->getField(5), seat.holeCards);
    if (_scene) {
        _scene->onPlayerWin(s);
    }
}

void DZGameDelegate::onResultMessage(CCMessage* m)
{
    const int cmd = DZ_CMD_RESULT;
    _resultShown = true;
    // The sign is this hand's: a hand without an own win or loss plays no
    // result sound, whatever the last hand played.
    _room.setResultSign(0);
    PokerResultList rows;
    FieldPieces records = splitFieldText(m->getField(0), ';');
    for (int k = 0; k < _room.getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        int userId = readFieldInt(fieldPieceAt(f, 1));
        if (userId == 0) {
            break;
        }
        int seat = 0;
        if (!readSeat(cmd, fieldPieceAt(f, 0), seat)) {
            continue;
        }
        float win = readFieldFloat(fieldPieceAt(f, 2));
        bool own = seat == _room.getMySeat();
        if (own) {
            if (win > 0.0f) {
                _room.setResultSign(1);
            } else if (win < 0.0f) {
                _room.setResultSign(-1);
            }
        }
        rows.add(seat, userId, win, own);
    }
    rows.sortByWin();
    if (_scene) {
        _scene->onResult(rows.seats, rows.userIds, rows.wins);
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
    if (!readHoleCards(cmd, m->getField(0), _seats[mySeat].holeCards)) {
        return;
    }
    if (_handRunning && _scene) {
        _scene->onOwnHoleCards();
    }
}

void DZGameDelegate::onNoticeMessage(CCMessage* m)
{
    FieldPieces f = splitFieldText(m->getField(0), '#');
    if (_scene) {
        _scene->onNotice(fieldPieceAt(f, 0), readFieldInt(fieldPieceAt(f, 1)));
    }
}

void DZGameDelegate::onOnlineMessage(CCMessage* m, bool online)
{
    int seat = 0;
    if (!readSeat(online ? DZ_CMD_ONLINE : DZ_CMD_OFFLINE, m->getField(0), seat) || !_scene) {
        return;
    }
    if (online) {
        _scene->onPlayerOnline(seat);
    } else {
        _scene->onPlayerOffline(seat);
    }
}

// --- Requests -----------------------------------------------------------------------

void DZGameDelegate::sendBet(float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("hold'em: a bet that is not a number is not sent");
        return;
    }
    CCMessage message;
    message.command = DZ_CMD_BET;
    message.addParam(formatMoneyFixed(amount).c_str());
    message.build();
    sendMessage(&message);
}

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
