#include "games/shared/PokerTableDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/PokerProtocol.h"

PokerTableDelegate::PokerTableDelegate(const char* logName)
    : _handRunning(false)
    , _resultShown(false)
    , _logName(logName)
    , _leaving(false)
    , _droppedAfterResult(false)
{
}

PokerTableDelegate::~PokerTableDelegate() = default;

void PokerTableDelegate::onConnectTimeout() { showMessage(textOf("Connect_Timeout"), true); }

void PokerTableDelegate::onDisconnected()
{
    if (_leaving) {
        return;
    }
    if (_resultShown) {
        cocos2d::log("%s: the connection closed after the result; continue joins again", _logName);
        _droppedAfterResult = true;
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

void PokerTableDelegate::noteRejoin()
{
    if (_droppedAfterResult) {
        _droppedAfterResult = false;
        showMessage(textOf("Rejoined_Table"), false);
    }
}

void PokerTableDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

void PokerTableDelegate::disconnectForLeave()
{
    _leaving = true;
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

bool PokerTableDelegate::readSeat(int command, const char* text, int& seat) const
{
    seat = readFieldInt(text);
    if (!isPokerSeat(seat)) {
        cocos2d::log("%s: command %d: seat %d is out of range; ignored", _logName, command, seat);
        return false;
    }
    return true;
}

bool PokerTableDelegate::readCard(int command, const char* text, int& card) const
{
    card = readFieldInt(text);
    if (!isPokerCard(card)) {
        cocos2d::log("%s: command %d: card number %d is out of range; ignored", _logName, command, card);
        return false;
    }
    return true;
}

float PokerTableDelegate::addAmount(float a, double b) { return narrowToFloat(static_cast<double>(a) + b); }

std::string PokerTableDelegate::textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

void PokerTableDelegate::showMessage(const std::string& text, bool leave)
{
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->showMessage(text, leave);
    }
}

void PokerTableDelegate::readNotice(const char* field)
{
    FieldPieces f = splitFieldText(field, '#');
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onNotice(fieldPieceAt(f, GameField::NoticeRecord::TEXT),
            readFieldInt(fieldPieceAt(f, GameField::NoticeRecord::PASSES)));
    }
}

void PokerTableDelegate::readOnline(int command, const char* field, bool online)
{
    int seat = 0;
    IPokerUISceneCallback* scene = pokerScene();
    if (!readSeat(command, field, seat) || !scene) {
        return;
    }
    if (online) {
        scene->onPlayerOnline(seat);
    } else {
        scene->onPlayerOffline(seat);
    }
}

void PokerTableDelegate::sendPokerBet(const char* logName, int command, float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("%s: a bet that is not a number is not sent", logName);
        return;
    }
    cocos2d::CCMessage message;
    message.command = command;
    message.addParam(formatMoneyFixed(amount).c_str());
    message.build();
    sendMessage(&message);
}

bool PokerTableDelegate::readSharedMessage(cocos2d::CCMessage* m)
{
    using namespace PokerField;
    switch (m->command) {
    case CMD_NOTICE: readNotice(m->getField(GameField::Notice::RECORD)); return true;
    case POKER_CMD_OFFLINE: readOnline(POKER_CMD_OFFLINE, m->getField(Presence::SEAT), false); return true;
    case POKER_CMD_ONLINE: readOnline(POKER_CMD_ONLINE, m->getField(Presence::SEAT), true); return true;
    case CMD_HEARTBEAT:
        pokerRoom().setHeartbeatValue(readFieldInt(m->getField(GameField::Heartbeat::VALUE)));
        return true;
    case CMD_MESSAGE: showMessage(m->getField(GameField::MessageBox::TEXT), false); return true;
    case CMD_MESSAGE_LEAVE: showMessage(m->getField(GameField::MessageBox::TEXT), true); return true;
    default: return false;
    }
}

void PokerTableDelegate::readSeatStatus(cocos2d::CCMessage* m)
{
    using namespace PokerField;
    const int cmd = POKER_CMD_SEAT_STATUS;
    int count = readFieldInt(m->getField(SeatStatus::COUNT));
    if (count < 0 || count > POKER_SEAT_COUNT) {
        cocos2d::log(
            "%s: command %d: player count %d is out of range 0 to %d; ignored", _logName, cmd, count, POKER_SEAT_COUNT);
        return;
    }
    pokerRoom().setPlayerCount(count);
    FieldPieces items = splitFieldText(m->getField(SeatStatus::STATUSES), ',');
    for (int i = 0; i < count; ++i) {
        pokerSeat(i).setSeatStatus(readFieldInt(fieldPieceAt(items, i)));
    }
}

bool PokerTableDelegate::readTurn(cocos2d::CCMessage* m, const TurnFields& fields)
{
    int seat = 0;
    if (!readSeat(POKER_CMD_BET, m->getField(fields.seat), seat)) {
        return false;
    }
    PokerRoomInfo& room = pokerRoom();
    room.setTurnTime(readFieldFloat(m->getField(fields.seconds)));
    room.setTurnSeat(seat);
    room.setCallAmount(readFieldFloat(m->getField(fields.callAmount)));
    room.setTurnField3(readFieldFloat(m->getField(fields.minRaise)));
    room.setTurnFlag(readFieldInt(m->getField(fields.canRaise)) != 0);
    return true;
}

bool PokerTableDelegate::readAction(cocos2d::CCMessage* m, int& seat, int& code)
{
    using namespace PokerField;
    if (!readSeat(POKER_CMD_ACTION, m->getField(Action::SEAT), seat)) {
        return false;
    }
    code = readFieldInt(m->getField(Action::CODE));
    pokerRoom().setActionCode(code);
    pokerRoom().setActionSeat(seat);
    return true;
}

PokerResultList PokerTableDelegate::readResultRows(cocos2d::CCMessage* m, int command)
{
    using namespace PokerField;
    _resultShown = true;
    PokerResultList rows;
    const int mySeat = pokerRoom().getMySeat();
    FieldPieces records = splitFieldText(m->getField(Result::ROWS), ';');
    for (int k = 0; k < pokerRoom().getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        int userId = readFieldInt(fieldPieceAt(f, ResultRow::USER_ID));
        if (userId == 0) {
            break;
        }
        int seat = 0;
        if (!readSeat(command, fieldPieceAt(f, ResultRow::SEAT), seat)) {
            continue;
        }
        float win = readFieldFloat(fieldPieceAt(f, ResultRow::NET));
        onResultRow(seat, win);
        rows.add(seat, userId, win, seat == mySeat);
    }
    rows.sortByWin();
    return rows;
}
