/*
 * Turns the server messages of a banker-grab table into room and seat records and scene callbacks,
 * and sends the player's choices back. A message is split into fields, its command picks a
 * handler, and the handler reads the text, where ';' parts records, '#' the fields of a record and
 * ',' the items of a list. Handlers that change records do so before they call the scene, and the
 * records are kept up even when there is no callback. Flags for a finished round and for leaving
 * decide whether a lost connection is reported.
 */
#include "games/shared/GrabTableDelegate.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using namespace GrabField;

namespace {

const char* at(const FieldPieces& pieces, size_t index) { return fieldPieceAt(pieces, index); }

// Any number other than 0 counts as set.
bool readFlag(const char* text) { return readFieldInt(text) != 0; }

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

// The longest countdown a seat's ring counts: a time beyond it (or a
// negative one, or no number) is held within 0 to this.
const float kMaxCountdownSeconds = 99.0f;

// The command is passed along only to name the message; the limit applies to every countdown of
// this table.
float readCountdown(int command, const char* text)
{
    return readHeldSeconds("grab table", command, text, kMaxCountdownSeconds);
}

// Adds a signed change: a bet comes in as a negative amount, a settlement with its own sign. The
// sum is formed in double before it is narrowed to the float the record holds.
void addGold(GrabTablePlayerInfo& p, float amount)
{
    p.setGold(narrowToFloat(static_cast<double>(p.getGold()) + static_cast<double>(amount)));
}

} // namespace

// One row of the result table.
struct GrabTableDelegate::ResultRow {
    int seat;
    std::string userId;
    bool banker;
    float bet;
    float win;
    // True only for a win above 0, so a result of exactly 0 does not count as won.
    bool winFlag;
    int type;
};

// The message must not be null; onMessage checks that first. The loop is bound by the message's
// own count and by the field limit, so a count that is too large cannot read past the last field.
FieldPieces grabTableFields(cocos2d::CCMessage* message)
{
    FieldPieces fields;
    for (unsigned int i = 0; i < message->fieldCount && i < cocos2d::MAX_MESSAGE_FIELDS; ++i) {
        fields.push_back(message->getField(i));
    }
    return fields;
}

void sendGrabTableRequest(int command, const std::string& value)
{
    Fields f(Request::FIELD_COUNT);
    f[Request::VALUE] = value;
    sendRequest(command, f);
}

// The game name is used only in the log. An infinite or undefined amount is dropped here, before
// it can be formatted into the request.
void sendGrabTableBet(const char* game, float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("%s: a bet of %f is not sent", game, static_cast<double>(amount));
        return;
    }
    sendGrabTableRequest(GRAB_CMD_BET, formatMoneyFixed(amount));
}

void disconnectGrabTable()
{
    // Without an existing socket server there is nothing to close, and the call does nothing.
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

// --- The delegate -----------------------------------------------------------------

GrabTableDelegate::GrabTableDelegate(const char* game, int maxCardType, IGrabTableUISceneCallback* callback)
    : _game(game)
    , _maxCardType(maxCardType)
    , _callback(callback)
    , _restoring(false)
    , _roundOver(false)
    , _leaving(false)
    , _droppedAfterResult(false)
{
}

GrabTableDelegate::~GrabTableDelegate() = default;

void GrabTableDelegate::onMessage(cocos2d::CCMessage* message)
{
    if (message) {
        readMessage(message->command, grabTableFields(message));
    }
}

void GrabTableDelegate::onConnectTimeout() { showMessage(textOf("Connect_Timeout"), true); }

void GrabTableDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

void GrabTableDelegate::disconnectForLeave()
{
    // Set before the connection is closed, so that onDisconnected already finds it and shows no
    // message for a leave the player asked for.
    _leaving = true;
    disconnectGrabTable();
}

void GrabTableDelegate::sendGrabBanker(bool grab) { sendGrabTableRequest(GRAB_CMD_GRAB, grab ? "1" : "0"); }

void GrabTableDelegate::sendBetAmount(float amount) const { sendGrabTableBet(_game, amount); }

void GrabTableDelegate::sendOpenCards() { sendRequest(GRAB_CMD_OPEN); }

// Only tells and logs whether the seat is valid; on false the caller has to supply the empty seat
// itself.
bool GrabTableDelegate::isReadableSeat(int seat) const
{
    if (!isSeat(seat)) {
        cocos2d::log("%s: no seat %d; an empty seat is read", _game, seat);
        return false;
    }
    return true;
}

void GrabTableDelegate::showMessage(const std::string& text, bool leave)
{
    if (_callback) {
        _callback->showMessage(text, leave);
    }
}

// The enter-room reply and the reset command: both flags cleared, rake
// 0.1, no banker, every bet value 1.0, the five seat records reset.
void GrabTableDelegate::resetRound()
{
    _restoring = false;
    _roundOver = false;
    roomRecord().setRakeRate(0.1f);
    roomRecord().setBankerSeat(-1);
    for (float& value : roomRecord().betValues) {
        value = 1.0f;
    }
    for (int seat = 0; seat < GRAB_TABLE_SEATS; ++seat) {
        seatRecord(seat).reset();
    }
}

// Silent after a result that closed the round (the continue button
// connects again) and while the player leaves.
void GrabTableDelegate::onDisconnected()
{
    if (_leaving) {
        return;
    }
    if (_roundOver) {
        // Continue joins again; the room reply then tells the player.
        cocos2d::log("%s: the connection closed after the result", _game);
        // Remembered until the next enter-room reply, which shows the rejoin text once and clears
        // it.
        _droppedAfterResult = true;
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

// One received message: its command and its fields.
void GrabTableDelegate::readMessage(int command, const FieldPieces& f)
{
    switch (command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(f); break;
    case GRAB_CMD_RESET: resetRound(); break;
    case GRAB_CMD_TABLE_INFO: onTableInfo(f); break;
    case GRAB_CMD_SEAT_STATUS: onSeatStatus(f); break;
    case GRAB_CMD_GRAB: onGrabTurn(f); break;
    case GRAB_CMD_GRAB_RESULT: onGrabResult(f); break;
    case GRAB_CMD_BET_PHASE: onBetPhase(f); break;
    // A bad seat arrives in onSeatBet as -1 and is dropped there, so it needs no check here.
    case GRAB_CMD_BET: onSeatBet(readSeat(command, at(f, Bet::SEAT)), at(f, Bet::AMOUNT)); break;
    case GRAB_CMD_BETS: onBets(f); break;
    case GRAB_CMD_DEAL:
        if (_callback) {
            _callback->onDeal();
        }
        break;
    case GRAB_CMD_OPEN_PHASE:
        if (_callback) {
            _callback->onOpenPhase(readCountdown(command, at(f, OpenPhase::SECONDS)));
        }
        break;
    case GRAB_CMD_OPEN: onOpen(f); break;
    case GRAB_CMD_SHOW_HANDS: onShowHands(f); break;
    case GRAB_CMD_SETTLE: onSettle(f); break;
    case GRAB_CMD_OWN_CARDS: onOwnCards(f); break;
    case GRAB_CMD_RESULT: onResult(f); break;
    case CMD_NOTICE: onNotice(f); break;
    case GRAB_CMD_OFFLINE:
    case GRAB_CMD_ONLINE: onOnline(command, f); break;
    case CMD_HEARTBEAT: roomRecord().setHeartbeatValue(readFieldInt(at(f, GameField::Heartbeat::VALUE))); break;
    case CMD_MESSAGE: showMessage(at(f, GameField::MessageBox::TEXT), false); break;
    case CMD_MESSAGE_LEAVE: showMessage(at(f, GameField::MessageBox::TEXT), true); break;
    default: break;
    }
}

// The seat a field names; -1, logged, when it is not 0 to 4.
int GrabTableDelegate::readSeat(int command, const char* text) const
{
    const int seat = readFieldInt(text);
    if (!isSeat(seat)) {
        cocos2d::log("%s: command %d: seat %d is out of range; ignored", _game, command, seat);
        return -1;
    }
    return seat;
}

// Unlike readSeat, this takes -1 as a valid value meaning no banker, and does not log it. Other
// values outside the seats are logged and also become -1, so callers need to handle only -1 and
// real seats.
int GrabTableDelegate::readBankerSeat(int command, const char* text) const
{
    const int seat = readFieldInt(text);
    if (seat != -1 && !isSeat(seat)) {
        cocos2d::log("%s: command %d: banker seat %d is out of range; no banker", _game, command, seat);
        return -1;
    }
    return seat;
}

// The highest type is set for each game through the constructor. Type 0 and the maximum itself are
// both accepted; anything outside becomes the unknown type, so a raw number from the server never
// reaches the records.
int GrabTableDelegate::readCardType(int command, const char* text) const
{
    const int type = readFieldInt(text);
    if (type < 0 || type > _maxCardType) {
        cocos2d::log("%s: command %d: hand type %d is unknown", _game, command, type);
        return GRAB_TABLE_CARD_TYPE_UNKNOWN;
    }
    return type;
}

// A ','-list of card values into the seat's cards: with keepMissing the
// cards past the end of the list keep their values, otherwise they read
// as 0. Items past the seat's cards are not read.
void GrabTableDelegate::readCards(int command, const char* text, GrabTablePlayerInfo& p, bool keepMissing) const
{
    // For a seat of five cards and the list "12,30,7", cards 0 to 2 are set either way. Cards 3
    // and 4 keep their old values with keepMissing and become 0 without it.
    FieldPieces items = splitFieldText(text, ',');
    for (int k = 0; k < p.cardCount(); ++k) {
        if (keepMissing && static_cast<size_t>(k) >= items.size()) {
            break;
        }
        int card = readFieldInt(at(items, k));
        if (card < 0 || card > GRAB_TABLE_MAX_CARD) {
            cocos2d::log("%s: command %d: card %d is out of range; shown face down", _game, command, card);
            card = 0;
        }
        p.setCard(k, card);
    }
}

// The records of a ';'-list that a message may hold: empty ones are
// skipped (an empty record would read as seat 0 with nothing in it) and
// no more than `limit` are read.
std::vector<FieldPieces> GrabTableDelegate::readRecords(int command, const char* text, size_t limit) const
{
    FieldPieces records = splitFieldText(text, ';');
    // The list is cut before empty records are skipped, so empty ones count towards the limit.
    // With a limit of 5, a list of six records whose second is empty gives four.
    if (records.size() > limit) {
        cocos2d::log("%s: command %d: %zu records, only %zu are read", _game, command, records.size(), limit);
        records.resize(limit);
    }
    std::vector<FieldPieces> out;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].empty()) {
            // A single empty record is just an empty list and is passed over without a log line.
            // An empty one among others is logged.
            if (i > 0 || records.size() > 1) {
                cocos2d::log("%s: command %d: record %zu is empty; skipped", _game, command, i);
            }
            continue;
        }
        out.push_back(splitFieldText(records[i], '#'));
    }
    return out;
}

// Used as a loop bound and a record limit. onTableInfo and onSeatStatus store only counts from 0
// to the number of seats, which keeps those loops inside the seat records; a negative count would
// turn into a huge one in this cast.
size_t GrabTableDelegate::playerCount() const { return static_cast<size_t>(getRoomInfo().getPlayerCount()); }

void GrabTableDelegate::onEnterRoomReply(const FieldPieces& f)
{
    // Must come first: it sets the default rake and clears the seats, and the values of the reply
    // are then written over the defaults.
    resetRound();
    roomRecord().setMyUserId(at(f, EnterAnswer::ACCOUNT));
    roomRecord().setMyGold(readFieldFloat(at(f, EnterAnswer::GOLD)));
    roomRecord().setRoomName(at(f, EnterAnswer::ROOM_NAME));
    roomRecord().setRakeRate(readFieldFloat(at(f, EnterAnswer::RAKE_RATE)));
    roomRecord().setBaseBet(readFieldFloat(at(f, EnterAnswer::BASE_BET)));
    if (_callback) {
        _callback->onRoomInfo();
    }
    // Shown after onRoomInfo, so the scene has the new room before the message appears.
    if (_droppedAfterResult) {
        _droppedAfterResult = false;
        showMessage(textOf("Rejoined_Table"), false);
    }
}

void GrabTableDelegate::onTableInfo(const FieldPieces& f)
{
    // The heartbeat answers the table's arrival, whatever it holds.
    sendHeartbeat();
    const int own = readSeat(GRAB_CMD_TABLE_INFO, at(f, TableInfo::OWN_SEAT));
    if (own < 0) {
        // Without the own seat nothing of the table can be placed.
        return;
    }
    // A table info starts (or restores) a round: the last round's result
    // no longer makes a lost connection silent.
    _roundOver = false;
    for (int i = 0; i < GRAB_TABLE_SEATS; ++i) {
        // Only one seat is the own one, even if it moved since the last round.
        seatRecord(i).setSelf(i == own);
    }
    roomRecord().setMySeat(own);
    const float gold = readFieldFloat(at(f, TableInfo::GOLD));
    roomRecord().setMyGold(gold);
    // The own gold is held twice, in the room record and in the own seat. Bets and settlements
    // later change the seat's copy.
    seatRecord(own).setGold(gold);
    if (readFieldInt(at(f, TableInfo::STATE)) > GRAB_TABLE_RUNNING_ABOVE) {
        // Stays set after this message; resetRound clears it.
        _restoring = true;
    }
    roomRecord().setBankerSeat(readBankerSeat(GRAB_CMD_TABLE_INFO, at(f, TableInfo::BANKER_SEAT)));

    // Record i is seat i; a missing record reads as an empty seat.
    FieldPieces records = splitFieldText(at(f, TableInfo::SEATS), ';');
    int count = 0;
    for (int i = 0; i < GRAB_TABLE_SEATS; ++i) {
        FieldPieces r = splitFieldText(at(records, i), '#');
        GrabTablePlayerInfo& p = seatRecord(i);
        p.setUserId(at(r, TableSeat::USER_ID));
        p.setNickName(at(r, TableSeat::NICK_NAME));
        p.setState(readFieldInt(at(r, TableSeat::STATE)));
        p.setOpened(readFlag(at(r, TableSeat::OPENED)));
        // Cards the server leaves out keep the values already held, as the table info may list
        // fewer than the seat has.
        readCards(GRAB_CMD_TABLE_INFO, at(r, TableSeat::CARDS), p, true);
        p.setCardType(readCardType(GRAB_CMD_TABLE_INFO, at(r, TableSeat::CARD_TYPE)));
        p.setHandExtra(readFieldInt(at(r, TableSeat::MULTIPLE)));
        // The table's bet is a whole number.
        p.setRoundBet(static_cast<float>(readFieldInt(at(r, TableSeat::ROUND_BET))));
        p.setAddress(at(r, TableSeat::ADDRESS));
        // A seat counts as taken with state 1 or with a nickname, so a named player in another
        // state is still counted.
        if (p.getState() == 1 || !p.getNickName().empty()) {
            ++count;
        }
    }
    roomRecord().setPlayerCount(count);
    if (_callback) {
        // The order matters: the scene gets the plain table first and the call to restore a
        // running round after it.
        _callback->onTableInfo();
        if (_restoring) {
            _callback->onRestore();
        }
    }
}

void GrabTableDelegate::onSeatStatus(const FieldPieces& f)
{
    const int count = readFieldInt(at(f, SeatStatus::COUNT));
    // A count out of range drops the whole message, since it bounds the writes to the seat records
    // below. Seats from the count upwards keep their status.
    if (count < 0 || count > GRAB_TABLE_SEATS) {
        cocos2d::log("%s: command %d: player count %d is out of range; ignored", _game, GRAB_CMD_SEAT_STATUS, count);
        return;
    }
    roomRecord().setPlayerCount(count);
    FieldPieces items = splitFieldText(at(f, SeatStatus::STATUSES), ',');
    for (int i = 0; i < count; ++i) {
        seatRecord(i).setSeatStatus(readFieldInt(at(items, i)));
    }
    if (_callback) {
        _callback->onSeatStatus();
    }
}

// Changes no record; the turn is only passed to the scene. A countdown of 12.7 is passed on as 12.
void GrabTableDelegate::onGrabTurn(const FieldPieces& f)
{
    const int seat = readSeat(GRAB_CMD_GRAB, at(f, GrabTurn::SEAT));
    if (seat < 0 || !_callback) {
        return;
    }
    // The turn's seconds come as a whole number.
    _callback->onGrabTurn(std::trunc(readCountdown(GRAB_CMD_GRAB, at(f, GrabTurn::SECONDS))), seat);
}

void GrabTableDelegate::onGrabResult(const FieldPieces& f)
{
    const int seat = readSeat(GRAB_CMD_GRAB_RESULT, at(f, GrabResult::SEAT));
    if (seat < 0) {
        return;
    }
    const bool grabbed = readFlag(at(f, GrabResult::GRABBED));
    // Every decision names its seat the banker, grabbed or not: the
    // protocol reports the banker this way. The scene moves the banker
    // mark only on a grab.
    roomRecord().setBankerSeat(seat);
    if (_callback) {
        _callback->onGrabResult(seat, grabbed);
    }
}

void GrabTableDelegate::onBetPhase(const FieldPieces& f)
{
    const float seconds = readCountdown(GRAB_CMD_BET_PHASE, at(f, BetPhase::SECONDS));
    FieldPieces items = splitFieldText(at(f, BetPhase::VALUES), ',');
    // Every slot is written, so none of the 1.0 defaults from resetRound stay behind when the list
    // is short.
    for (int i = 0; i < GRAB_TABLE_BET_VALUES; ++i) {
        roomRecord().betValues[i] = readFieldFloat(at(items, i));
    }
    for (size_t i = 0; i < playerCount(); ++i) {
        // A seat whose round bet is above 0 has already bet, which also covers bets that
        // onTableInfo brought back after a reconnect.
        seatRecord(i).setStillToBet(!(seatRecord(i).getRoundBet() > 0.0f));
    }
    if (isSeat(roomRecord().getBankerSeat())) {
        // Comes after the loop, which may have marked the banker too: the banker places no bet.
        seatRecord(roomRecord().getBankerSeat()).setStillToBet(false);
    }
    if (_callback) {
        _callback->onBetPhase(seconds);
    }
}

// Serves both the single bet and the list of bets. The seat may be -1 from readSeat, and the call
// then does nothing.
void GrabTableDelegate::onSeatBet(int seat, const char* betText)
{
    if (seat < 0) {
        return;
    }
    const float bet = readFieldFloat(betText);
    seatRecord(seat).setRoundBet(bet);
    if (seat == roomRecord().getMySeat()) {
        // Only the own seat's gold is followed. With 100 gold, a bet of 20 leaves 80, and a
        // settlement of 40 then makes it 120.
        addGold(seatRecord(seat), -bet);
    }
    if (_callback) {
        _callback->onSeatBet(seat);
    }
}

void GrabTableDelegate::onBets(const FieldPieces& f)
{
    for (const FieldPieces& r : readRecords(GRAB_CMD_BETS, at(f, Bets::RECORDS), GRAB_TABLE_SEATS)) {
        onSeatBet(readSeat(GRAB_CMD_BETS, at(r, Bet::SEAT)), at(r, Bet::AMOUNT));
    }
}

void GrabTableDelegate::onOpen(const FieldPieces& f)
{
    FieldPieces r = splitFieldText(at(f, Open::RECORD), '#');
    const int seat = readSeat(GRAB_CMD_OPEN, at(r, OpenRecord::SEAT));
    if (seat < 0) {
        return;
    }
    GrabTablePlayerInfo& p = seatRecord(seat);
    // An opened hand replaces the old one completely: cards missing from the list become 0.
    readCards(GRAB_CMD_OPEN, at(r, OpenRecord::CARDS), p, false);
    p.setCardType(readCardType(GRAB_CMD_OPEN, at(r, OpenRecord::CARD_TYPE)));
    p.setHandExtra(readFieldInt(at(r, OpenRecord::MULTIPLE)));
    p.setOpened(false);
    if (_callback) {
        _callback->onShowHand(seat);
    }
}

void GrabTableDelegate::onShowHands(const FieldPieces& f)
{
    for (const FieldPieces& r : readRecords(GRAB_CMD_SHOW_HANDS, at(f, ShowHands::RECORDS), GRAB_TABLE_SEATS)) {
        const int seat = readSeat(GRAB_CMD_SHOW_HANDS, at(r, ShowHandsRecord::SEAT));
        if (seat < 0) {
            continue;
        }
        GrabTablePlayerInfo& p = seatRecord(seat);
        p.setOpened(readFlag(at(r, ShowHandsRecord::OPENED)));
        readCards(GRAB_CMD_SHOW_HANDS, at(r, ShowHandsRecord::CARDS), p, false);
        p.setCardType(readCardType(GRAB_CMD_SHOW_HANDS, at(r, ShowHandsRecord::CARD_TYPE)));
        p.setHandExtra(readFieldInt(at(r, ShowHandsRecord::MULTIPLE)));
        // Called once for each seat, as soon as its record is complete. Seats later in the list
        // still hold their old cards at that moment.
        if (_callback) {
            _callback->onShowHand(seat);
        }
    }
}

void GrabTableDelegate::onSettle(const FieldPieces& f)
{
    // Reads at most one record for each counted player. The scene is called once, after all the
    // records are in, so it can show the whole settlement together.
    for (const FieldPieces& r : readRecords(GRAB_CMD_SETTLE, at(f, Settle::RECORDS), playerCount())) {
        const int seat = readSeat(GRAB_CMD_SETTLE, at(r, SettleRecord::SEAT));
        if (seat < 0) {
            continue;
        }
        GrabTablePlayerInfo& p = seatRecord(seat);
        p.setWinAmount(readFieldFloat(at(r, SettleRecord::WIN)));
        if (seat == roomRecord().getMySeat()) {
            // The win is a change to the gold, not a new total, and is added on top of what
            // earlier bets left.
            addGold(p, p.getWinAmount());
        }
        readCards(GRAB_CMD_SETTLE, at(r, SettleRecord::CARDS), p, false);
        p.setCardType(readCardType(GRAB_CMD_SETTLE, at(r, SettleRecord::CARD_TYPE)));
        p.setHandExtra(readFieldInt(at(r, SettleRecord::MULTIPLE)));
    }
    if (_callback) {
        _callback->onSettle();
    }
}

void GrabTableDelegate::onOwnCards(const FieldPieces& f)
{
    // The message names no seat. It relies on the one stored by an earlier table info, and without
    // that the cards cannot be placed.
    const int own = roomRecord().getMySeat();
    if (!isSeat(own)) {
        cocos2d::log("%s: command %d: own seat %d is not known; ignored", _game, GRAB_CMD_OWN_CARDS, own);
        return;
    }
    FieldPieces r = splitFieldText(at(f, OwnCards::RECORD), '#');
    GrabTablePlayerInfo& p = seatRecord(own);
    p.setState(readFieldInt(at(r, OwnCardsRecord::STATE)));
    p.setOpened(readFlag(at(r, OwnCardsRecord::OPENED)));
    // Cards not in the list keep their values, so a message with only part of the hand does not
    // wipe the rest.
    readCards(GRAB_CMD_OWN_CARDS, at(r, OwnCardsRecord::CARDS), p, true);
    p.setCardType(readCardType(GRAB_CMD_OWN_CARDS, at(r, OwnCardsRecord::CARD_TYPE)));
    p.setHandExtra(readFieldInt(at(r, OwnCardsRecord::MULTIPLE)));
    if (_callback) {
        _callback->onMyCards();
    }
}

void GrabTableDelegate::onResult(const FieldPieces& f)
{
    if (readFieldInt(at(f, Result::SHOWN)) == 0) {
        // No result: straight on to the next round.
        sendReady();
        if (_callback) {
            _callback->onContinue();
        }
        return;
    }
    // Set only when a result is shown. On the path above, the round goes on and a lost connection
    // is still reported.
    _roundOver = true;
    const std::string myUserId = roomRecord().getMyUserId();
    FieldPieces records = splitFieldText(at(f, Result::ROWS), ';');
    std::vector<ResultRow> rows;
    for (size_t i = 0; i < playerCount() && i < records.size(); ++i) {
        FieldPieces r = splitFieldText(records[i], '#');
        ResultRow row;
        row.userId = at(r, ResultRecord::USER_ID);
        if (row.userId.empty()) {
            // Checked before the seat is read, so blank rows at the end cause no log lines. A row
            // with a bad seat, in contrast, is skipped and reading goes on.
            break; // the list ends at the first row without a user
        }
        row.seat = readSeat(GRAB_CMD_RESULT, at(r, ResultRecord::SEAT));
        if (row.seat < 0) {
            continue;
        }
        row.banker = readFlag(at(r, ResultRecord::BANKER));
        row.bet = readFieldFloat(at(r, ResultRecord::BET));
        row.win = readFieldFloat(at(r, ResultRecord::WIN));
        row.winFlag = row.win > 0.0f;
        row.type = readCardType(GRAB_CMD_RESULT, at(r, ResultRecord::CARD_TYPE));
        seatRecord(row.seat).setWinner(row.winFlag);
        if (row.userId == myUserId) {
            // Puts the own row in front wherever it stood in the list; the sort below starts at
            // index 1 and leaves it there.
            rows.insert(rows.begin(), row);
        } else {
            rows.push_back(row);
        }
    }
    // Row 0 (the own row when there is one) stays first; the others go by
    // win, largest first, by exchange: equal wins never swap.
    const size_t n = rows.size();
    // With an own win of -5 and others of 10, 30 and 20, the order becomes -5, 30, 20, 10. The
    // test is i + 1 < n because n - 1 would wrap round to a huge number for an empty list.
    for (size_t i = 1; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (rows[j].win > rows[i].win) {
                std::swap(rows[i], rows[j]);
            }
        }
    }
    // The callback takes separate lists. They are filled in one pass, so the same index means the
    // same row in each of them.
    std::vector<int> seats;
    std::vector<std::string> userIds;
    std::vector<bool> bankers;
    std::vector<float> bets;
    std::vector<float> wins;
    std::vector<bool> winFlags;
    std::vector<int> types;
    for (const ResultRow& row : rows) {
        seats.push_back(row.seat);
        userIds.push_back(row.userId);
        bankers.push_back(row.banker);
        bets.push_back(row.bet);
        wins.push_back(row.win);
        winFlags.push_back(row.winFlag);
        types.push_back(row.type);
    }
    if (_callback) {
        _callback->onResult(seats, userIds, bankers, bets, wins, winFlags, types);
    }
}

void GrabTableDelegate::onNotice(const FieldPieces& f)
{
    FieldPieces r = splitFieldText(at(f, GameField::Notice::RECORD), '#');
    if (_callback) {
        _callback->onNotice(at(r, GameField::NoticeRecord::TEXT), readFieldInt(at(r, GameField::NoticeRecord::PASSES)));
    }
}

// Serves both presence commands; the command alone decides which callback runs, and no seat record
// changes.
void GrabTableDelegate::onOnline(int command, const FieldPieces& f)
{
    const int seat = readSeat(command, at(f, Presence::SEAT));
    if (seat < 0 || !_callback) {
        return;
    }
    if (command == GRAB_CMD_ONLINE) {
        _callback->onPlayerOnline(seat);
    } else {
        _callback->onPlayerOffline(seat);
    }
}
