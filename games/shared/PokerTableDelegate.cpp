/*
 * Turns the frames of a poker table into changes of the room and seat records, then into calls on
 * the scene. onMessage offers each frame to the game's own reader first and then picks a handler
 * for the commands both games have. The table handlers check and store the fields before they call
 * the scene, so the scene finds finished records. The records belong to the derived game and are
 * reached through pokerRoom and pokerSeat. Two flags decide what a lost connection shows: _leaving
 * silences it, and _resultShown turns it into a note for the next room reply.
 */
#include "games/shared/PokerTableDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "games/shared/PokerPressLog.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/PokerProtocol.h"

// Only the pointer to logName is kept, so the text must outlive the delegate; a string literal
// does.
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
    // Tested before the result flag, so that leaving after a result does not count as a drop and
    // raises no rejoin message later.
    if (_leaving) {
        return;
    }
    if (_resultShown) {
        cocos2d::log("%s: the connection closed after the result; continue joins again", _logName);
        // reset() leaves this flag alone. It has to survive the reset in onEnterRoomReply, because
        // noteRejoin reads it at the end of that same handler.
        _droppedAfterResult = true;
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

void PokerTableDelegate::noteRejoin()
{
    if (_droppedAfterResult) {
        // Cleared before the message goes out, so one drop gives one message and later room
        // replies stay quiet.
        _droppedAfterResult = false;
        showMessage(textOf("Rejoined_Table"), false);
    }
}

void PokerTableDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

void PokerTableDelegate::disconnectForLeave()
{
    // Set before the disconnect, so that onDisconnected finds it however soon the closing is
    // reported.
    _leaving = true;
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

// The number read goes into seat even when it is refused, so a caller must not use seat after
// false.
bool PokerTableDelegate::readSeat(int command, const char* text, int& seat) const
{
    seat = readFieldInt(text);
    if (!isPokerSeat(seat)) {
        cocos2d::log("%s: command %d: seat %d is out of range; ignored", _logName, command, seat);
        return false;
    }
    return true;
}

// Like readSeat, this leaves the refused number in card when it returns false.
bool PokerTableDelegate::readCard(int command, const char* text, int& card) const
{
    card = readFieldInt(text);
    if (!isPokerCard(card)) {
        cocos2d::log("%s: command %d: card number %d is out of range; ignored", _logName, command, card);
        return false;
    }
    return true;
}

// The sum is made in double, but the result is a float again, so the extra precision serves one
// addition only: 16777216 plus 1 cannot come back as 16777217, which no float holds.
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
    // The seat is read first, so a bad one is logged even when there is no scene.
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
    // Infinities are refused here as well as NaN.
    if (!std::isfinite(amount)) {
        cocos2d::log("%s: a bet that is not a number is not sent", logName);
        return;
    }
    Fields f(PokerField::Bet::FIELD_COUNT);
    f[PokerField::Bet::AMOUNT] = formatMoneyFixed(amount);
    sendRequest(command, f);
    pokerPressLog("%s bet sent %s", logName, f[PokerField::Bet::AMOUNT].c_str());
}

// True means that the command is known, not that its content was accepted: an online message with
// a bad seat still returns true.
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
    // Checked before it is stored, because the count bounds the loop below, which indexes
    // pokerSeat, and the row loop of readResultRows. A count of 5 is the largest allowed and
    // reaches seat 4.
    if (count < 0 || count > POKER_SEAT_COUNT) {
        cocos2d::log(
            "%s: command %d: player count %d is out of range 0 to %d; ignored", _logName, cmd, count, POKER_SEAT_COUNT);
        return;
    }
    pokerRoom().setPlayerCount(count);
    FieldPieces items = splitFieldText(m->getField(SeatStatus::STATUSES), ',');
    // Seats from count upwards keep the status they had: with a count of 3 only seats 0, 1 and 2
    // are written.
    for (int i = 0; i < count; ++i) {
        pokerSeat(i).setSeatStatus(readFieldInt(fieldPieceAt(items, i)));
    }
}

bool PokerTableDelegate::readTurn(cocos2d::CCMessage* m, const TurnFields& fields)
{
    int seat = 0;
    // The seat is checked before anything is stored, so a refused turn leaves the whole previous
    // turn in the room rather than a mix of two.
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

// After false, code is untouched and seat holds the refused number.
bool PokerTableDelegate::readAction(cocos2d::CCMessage* m, int& seat, int& code)
{
    using namespace PokerField;
    if (!readSeat(POKER_CMD_ACTION, m->getField(PokerField::Action::SEAT), seat)) {
        return false;
    }
    code = readFieldInt(m->getField(PokerField::Action::CODE));
    pokerRoom().setActionCode(code);
    pokerRoom().setActionSeat(seat);
    return true;
}

PokerResultList PokerTableDelegate::readResultRows(cocos2d::CCMessage* m, int command)
{
    using namespace PokerField;
    // Set before the rows are read, so a result without a usable row also counts as shown.
    _resultShown = true;
    PokerResultList rows;
    const int mySeat = pokerRoom().getMySeat();
    FieldPieces records = splitFieldText(m->getField(Result::ROWS), ';');
    // The player count is the upper limit; records beyond it are not read.
    for (int k = 0; k < pokerRoom().getPlayerCount(); ++k) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, k), '#');
        int userId = readFieldInt(fieldPieceAt(f, ResultRow::USER_ID));
        // A user id of 0 ends the list, while a bad seat below skips just its own row. With user
        // ids 7, 0, 9 only the first row is read; with a bad seat in the first row the second is
        // still tried.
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

// Clears the state of a hand, not that of the connection: _leaving and _droppedAfterResult keep
// their values.
void PokerTableDelegate::reset()
{
    _handRunning = false;
    _resultShown = false;
    resetRecords();
}

void PokerTableDelegate::onMessage(cocos2d::CCMessage* m)
{
    // The game comes first and can take over a command listed below by returning true for it.
    if (!m || readGameMessage(m)) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case POKER_CMD_RESET: reset(); break;
    case POKER_CMD_TABLE_INFO: onTableInfoMessage(m); break;
    case POKER_CMD_SEAT_STATUS: readSeatStatus(m); break;
    case POKER_CMD_HAND_START: onHandStartMessage(m); break;
    case POKER_CMD_BET: onTurnMessage(m); break;
    case POKER_CMD_ACTION: onActionMessage(m); break;
    case POKER_CMD_GOLD: onGoldMessage(m); break;
    case POKER_CMD_SHOWDOWN: onShowdownMessage(m); break;
    case POKER_CMD_WIN: onWinMessage(m); break;
    // The return value is dropped: a command nobody knows is ignored without a log line.
    default: readSharedMessage(m); break;
    }
}

void PokerTableDelegate::onEnterRoomReply(cocos2d::CCMessage* m)
{
    // The reset must come before readEnterReply, or it would wipe what the reply has just stored.
    reset();
    readEnterReply(m);
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onRoomInfo();
    }
    noteRejoin();
}

void PokerTableDelegate::onTableInfoMessage(cocos2d::CCMessage* m)
{
    // The heartbeat goes out on every table message, whatever it holds; the
    // scene keeps it going from here.
    sendHeartbeat();
    // A refused message leaves _resultShown as it was, so a connection lost after a result stays
    // quiet.
    if (!readTableInfo(m)) {
        return;
    }
    // A new table: a connection lost from here on is shown again.
    _resultShown = false;
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onTableInfo();
        onTableShown();
    }
}

void PokerTableDelegate::onHandStartMessage(cocos2d::CCMessage* m)
{
    // A hand start cannot be refused, unlike the table info, so the result flag falls with every
    // one.
    readHandStart(m);
    // A new hand: a connection lost from here on is shown again.
    _resultShown = false;
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onHandStart();
    }
}

void PokerTableDelegate::onTurnMessage(cocos2d::CCMessage* m)
{
    if (!readTurnMessage(m)) {
        return;
    }
    pokerPressLog("%s turn seat %d own %d", _logName, pokerRoom().getTurnSeat(), pokerRoom().getMySeat());
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onTurn();
    }
}

void PokerTableDelegate::onActionMessage(cocos2d::CCMessage* m)
{
    int seat = 0;
    int code = 0;
    if (!readAction(m, seat, code)) {
        return;
    }
    // The game's records change before the scene is told. onPlayerAction carries no arguments; the
    // seat and code are in the room record, where readAction put them.
    applyAction(m, seat, code);
    pokerPressLog("%s action seat %d code %d", _logName, seat, code);
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onPlayerAction();
    }
}

void PokerTableDelegate::onGoldMessage(cocos2d::CCMessage* m)
{
    int seat = 0;
    if (!readSeat(POKER_CMD_GOLD, m->getField(PokerField::Gold::SEAT), seat)) {
        return;
    }
    // Only the sum depends on this test; the scene is told of the seat either way. For a tracked
    // seat with gold 100, an amount of 25.5 makes it 125.5.
    if (tracksGoldOf(seat)) {
        PokerPlayerInfo& p = pokerSeat(seat);
        p.setGold(addAmount(p.getGold(), readFieldReal(m->getField(PokerField::Gold::AMOUNT))));
    }
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onGoldChanged(seat);
    }
}

void PokerTableDelegate::onShowdownMessage(cocos2d::CCMessage* m)
{
    readShowdown(m);
    pokerPressLog("%s showdown", _logName);
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onShowdown();
    }
}

void PokerTableDelegate::onWinMessage(cocos2d::CCMessage* m)
{
    int seat = 0;
    // The base does not check this seat itself; the hook must deliver a valid one or return false.
    if (!readWin(m, seat)) {
        return;
    }
    pokerPressLog("%s win seat %d", _logName, seat);
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onPlayerWin(seat);
    }
}

void PokerTableDelegate::readResult(cocos2d::CCMessage* m)
{
    // onMessage has no case for the result, so the game has to call this from its own reader. The
    // frame's own command number goes into the log lines, which lets games with different result
    // commands share the method.
    PokerResultList rows = readResultRows(m, m->command);
    pokerPressLog("%s result", _logName);
    if (IPokerUISceneCallback* scene = pokerScene()) {
        scene->onResult(rows.seats, rows.userIds, rows.wins);
    }
}

// With a typeCount of 10, types 0 to 9 pass and 10 gives none. The caller chooses none, so it can
// be a value outside the valid types.
int PokerTableDelegate::readHandType(int command, const char* text, int typeCount, int none) const
{
    int type = readFieldInt(text);
    if (type < 0 || type >= typeCount) {
        cocos2d::log("%s: command %d: hand type %d is out of range; none shown", _logName, command, type);
        return none;
    }
    return type;
}

bool PokerTableDelegate::readOwnSeat(int command, const char* text, int& seat)
{
    if (!readSeat(command, text, seat)) {
        return false;
    }
    // Reached only with a valid seat; a refused one changes neither the seat record nor the room.
    pokerSeat(seat).setSelf(true);
    pokerRoom().setMySeat(seat);
    return true;
}

FieldPieces PokerTableDelegate::tableSeatRecords(int command, const char* text) const
{
    FieldPieces records = splitFieldText(text, ';');
    if (records.size() > static_cast<size_t>(POKER_SEAT_COUNT)) {
        cocos2d::log("%s: command %d: %zu seat records (at most %d); the rest ignored", _logName, command,
            records.size(), POKER_SEAT_COUNT);
    }
    // The whole list is returned, surplus records included, so the caller must stop at
    // POKER_SEAT_COUNT itself before it indexes pokerSeat.
    return records;
}

// The positions come from fields because each game lays out its record differently. Only these
// five values are written; the seat's gold and win, for example, stay as they are.
void PokerTableDelegate::readSeatRecord(const FieldPieces& f, const SeatFields& fields, PokerPlayerInfo& seat)
{
    seat.setUserId(fieldPieceAt(f, fields.userId));
    seat.setNickName(fieldPieceAt(f, fields.nickName));
    seat.setSeatAmount(readFieldFloat(fieldPieceAt(f, fields.seatAmount)));
    seat.setState(readFieldInt(fieldPieceAt(f, fields.state)));
    seat.setAddress(fieldPieceAt(f, fields.address));
}

// The win is replaced but the gold is added to, so calling this twice for one result would count
// the win twice. Gold 200 with a win of -50 becomes 150.
void PokerTableDelegate::addWin(PokerPlayerInfo& seat, float win)
{
    seat.setWin(win);
    seat.setGold(addAmount(seat.getGold(), win));
}

bool PokerTableDelegate::ownSeatKnown(int command)
{
    // Any stored number outside the valid seats counts as not known yet. Readers that index
    // pokerSeat with the own seat need this check first.
    if (isPokerSeat(pokerRoom().getMySeat())) {
        return true;
    }
    cocos2d::log("%s: command %d before the own seat is known; ignored", _logName, command);
    return false;
}

bool PokerTableDelegate::isReadableSeat(int seat) const
{
    if (isPokerSeat(seat)) {
        return true;
    }
    cocos2d::log("%s: no seat %d to read", _logName, seat);
    return false;
}
