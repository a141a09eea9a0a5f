/*
 * Turns the server's messages into the table's records and tells the scene when they are ready.
 * onMessage picks a handler by command; the handler reads the fields, checks each seat before
 * using it as an index, writes _players and _room, and calls the scene last, so the scene finds
 * finished records. Requests go the other way and change no bet or gold: those follow when the
 * server answers. Four flags carry state from one message to the next: _restore, _roundOver,
 * _leaving and _droppedAfterResult decide whether a running hand is restored and what the player
 * is told about a closed connection.
 */
#include "games/jh/JHGameDelegate.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace JHField;

namespace {

std::string textOf(const char* key)
{
    // Without a text table the message is empty, and the box is still asked for.
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

float readFloat(const char* text) { return readFieldFloat(text); }

int readInt(const char* text) { return readFieldInt(text); }

// Any number other than 0 counts as true.
bool readFlag(const char* text) { return readFieldInt(text) != 0; }

// One row of the result (message 60).
struct ResultRow {
    int seat;
    int userId;
    bool flag;
    // Sorts the rows after the first and is also stored as the seat's result.
    float win;
};

} // namespace

// The callback may be null: the records are then still kept up to date and the calls to the scene
// are left out.
JHGameDelegate::JHGameDelegate(IJHUISceneCallback* callback)
    : _callback(callback)
    , _restore(false)
    , _roundOver(false)
    , _leaving(false)
    , _droppedAfterResult(false)
{
}

JHGameDelegate::~JHGameDelegate() = default;

// Returns a reference in every case. A seat out of range gets one shared empty record that lives
// as long as the program, so the caller needs no check, but cannot tell it from a free seat by the
// reference alone.
const JHPlayerInfo& JHGameDelegate::getPlayerInfo(int seat) const
{
    if (seat < 0 || seat >= JH_SEAT_COUNT) {
        static const JHPlayerInfo empty;
        cocos2d::log("zha jin hua: no seat %d; an empty seat is read", seat);
        return empty;
    }
    return _players[seat];
}

// --- Connection events ----------------------------------------------------------

void JHGameDelegate::showMessage(const std::string& text, bool leave)
{
    if (_callback) {
        _callback->showMessage(text, leave);
    }
}

void JHGameDelegate::onConnectTimeout() { showMessage(textOf("Connect_Timeout"), true); }

// Leaving is tested before the finished round: a player who leaves from the result box must not be
// marked as dropped, or a later entry would greet them as rejoined.
void JHGameDelegate::onDisconnected()
{
    // After a result the player leaves or continues from the result box, and
    // continuing connects again; on the player's own leaving there is no one
    // to tell.
    if (_leaving) {
        return;
    }
    if (_roundOver) {
        cocos2d::log("zha jin hua: the connection closed after the result; continue joins again");
        // Kept until the next enter-room reply, which shows the rejoin text and clears it.
        _droppedAfterResult = true;
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

void JHGameDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

void JHGameDelegate::disconnectForLeave()
{
    // Set before the disconnect, so that a close reported during that call already finds it and
    // stays silent.
    _leaving = true;
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

// --- Requests -------------------------------------------------------------------------

void JHGameDelegate::sendCompare(int seat)
{
    // The seat is checked before sending, by the same range that readSeat applies to seats
    // received.
    if (seat < 0 || seat >= JH_SEAT_COUNT) {
        cocos2d::log("zha jin hua: a compare with seat %d is not sent", seat);
        return;
    }
    Fields f(Request::FIELD_COUNT);
    f[Request::VALUE] = std::to_string(seat);
    sendRequest(JH_CMD_COMPARE, f);
}

void JHGameDelegate::sendLook() { sendRequest(JH_CMD_LOOK); }

void JHGameDelegate::sendBet(float amount)
{
    // Keeps NaN and infinity from being written into the request as text.
    if (!std::isfinite(amount)) {
        cocos2d::log("zha jin hua: a bet of %f is not sent", static_cast<double>(amount));
        return;
    }
    Fields f(Request::FIELD_COUNT);
    // The amount travels as money text made by formatMoneyFixed, not as a raw float.
    f[Request::VALUE] = formatMoneyFixed(amount);
    sendRequest(JH_CMD_BET, f);
}

// Clears what belongs to one hand: the banker, the stakes, the pot and each seat's record.
// _droppedAfterResult must survive, because onEnterRoomReply calls this first and reads that flag
// afterwards. The own seat and the player count also stay as they are.
void JHGameDelegate::resetRound()
{
    _restore = false;
    _roundOver = false;
    _room.setBankerSeat(-1);
    _room.setStake(0.0f);
    _room.setStakeLimit(0.0f);
    _room.setPot(0.0f);
    for (JHPlayerInfo& player : _players) {
        player.reset();
    }
}

// --- Reading ------------------------------------------------------------------------------

int JHGameDelegate::readSeat(int command, const char* text) const
{
    int seat = readInt(text);
    // Every seat from the server passes through here before it indexes _players. The -1 tells the
    // handler to drop the message or, in a list, that one record.
    if (seat < 0 || seat >= JH_SEAT_COUNT) {
        cocos2d::log("zha jin hua: command %d: seat %d is out of range; ignored", command, seat);
        return -1;
    }
    return seat;
}

// Differs from readSeat in that -1 is a proper value, a table without a banker, and passes without
// a log line. A bad seat also becomes -1, so the rest of the message is still used.
int JHGameDelegate::readBankerSeat(int command, const char* text) const
{
    int seat = readInt(text);
    if (seat < -1 || seat >= JH_SEAT_COUNT) {
        cocos2d::log("zha jin hua: command %d: banker seat %d is out of range; no banker", command, seat);
        return -1;
    }
    return seat;
}

// Reads a comma-separated list: the cards first and, with withType, the hand type in the place
// after the last card. Each card is checked on its own, so one bad code turns only that card face
// down (0) and leaves the others as sent.
void JHGameDelegate::readCards(int command, const std::string& text, JHPlayerInfo& player, bool withType) const
{
    FieldPieces items = splitFieldText(text, ',');
    for (int k = 0; k < JH_HAND_CARDS; ++k) {
        int card = readInt(fieldPieceAt(items, k));
        if (!isJHCardCode(card)) {
            cocos2d::log("zha jin hua: command %d: card %d is out of range; shown face down", command, card);
            card = 0;
        }
        player.cards[k] = card;
    }
    if (!withType) {
        return;
    }
    int type = readInt(fieldPieceAt(items, JH_HAND_CARDS));
    // The stored type is replaced only by a known one. The "none" value leaves it alone without a
    // log line, an unknown value with one.
    if (isJHCardType(type)) {
        player.setCardType(type);
    } else if (type != JH_CARD_TYPE_NONE) {
        cocos2d::log("zha jin hua: command %d: hand type %d is unknown; the type is kept", command, type);
    }
}

// Adds in double and narrows once at the end, so the sum is rounded a single time. Bets are passed
// as negative amounts: gold 100 with -2 gives 98.
void JHGameDelegate::addGold(JHPlayerInfo& player, float amount)
{
    player.setGold(narrowToFloat(static_cast<double>(player.getGold()) + static_cast<double>(amount)));
}

// --- Received messages ----------------------------------------------------------------------

void JHGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    // The records are cleared without a call to the scene.
    case JH_CMD_RESET: resetRound(); break;
    case JH_CMD_TABLE_INFO: onTableInfoMessage(m); break;
    case JH_CMD_SEAT_STATUS: onSeatStatusMessage(m); break;
    case JH_CMD_ANTE: onAnteMessage(m); break;
    case JH_CMD_COMPARE_RESULT: onCompareResultMessage(m); break;
    case JH_CMD_LOOKED: onLookedMessage(m); break;
    // The same command number serves both ways: sendBet sends it as a bet, and received it
    // announces whose turn it is.
    case JH_CMD_BET: onTurnMessage(m); break;
    case JH_CMD_ACTION: onActionMessage(m); break;
    case JH_CMD_REVEAL: onRevealMessage(m); break;
    case JH_CMD_OWN_CARDS: onOwnCardsMessage(m); break;
    case JH_CMD_RESULT: onResultMessage(m); break;
    case CMD_NOTICE: onNoticeMessage(m); break;
    case JH_CMD_OFFLINE: onOnlineMessage(m, false); break;
    case JH_CMD_ONLINE: onOnlineMessage(m, true); break;
    // Only stored; the scene is not told.
    case CMD_HEARTBEAT: _room.setHeartbeatValue(readInt(m->getField(GameField::Heartbeat::VALUE))); break;
    case CMD_MESSAGE: showMessage(m->getField(GameField::MessageBox::TEXT), false); break;
    case CMD_MESSAGE_LEAVE: showMessage(m->getField(GameField::MessageBox::TEXT), true); break;
    // Unknown commands are passed over without a log line.
    default: break;
    }
}

// Starts a table from nothing: the last hand is cleared before the room's fields are read, so no
// stake, pot or card of the old table is left when the scene hears onRoomInfo.
void JHGameDelegate::onEnterRoomReply(CCMessage* m)
{
    resetRound();
    _room.setMyUserId(m->getField(JHField::EnterAnswer::ACCOUNT));
    // Goes into the room record alone, because the own seat is not known until the table info
    // arrives.
    _room.setMyGold(readFloat(m->getField(JHField::EnterAnswer::GOLD)));
    _room.setRoomName(m->getField(JHField::EnterAnswer::ROOM_NAME));
    _room.setRakeRate(readFloat(m->getField(JHField::EnterAnswer::RAKE_RATE)));
    _room.setBaseBet(readFloat(m->getField(JHField::EnterAnswer::BASE_BET)));
    _room.setUpperLimit(readFloat(m->getField(JHField::EnterAnswer::UPPER_LIMIT)));
    _room.setTopStake(readFloat(m->getField(JHField::EnterAnswer::TOP_STAKE)));
    if (_callback) {
        _callback->onRoomInfo();
    }
    // Comes after onRoomInfo, so the room is set up before the text appears. Clearing the flag
    // first makes the text show once for each drop.
    if (_droppedAfterResult) {
        _droppedAfterResult = false;
        showMessage(textOf("Rejoined_Table"), false);
    }
}

void JHGameDelegate::onTableInfoMessage(CCMessage* m)
{
    // The heartbeat answers the table's arrival, whatever it holds.
    sendHeartbeat();
    // Read before anything is written, so a bad own seat leaves the records as they were.
    const int own = readSeat(JH_CMD_TABLE_INFO, m->getField(TableInfo::OWN_SEAT));
    if (own < 0) {
        // Without the own seat nothing of the table can be placed.
        return;
    }
    // A table info starts (or restores) a hand: the last hand's result no
    // longer makes a lost connection silent.
    _roundOver = false;
    _room.setMySeat(own);
    for (int i = 0; i < JH_SEAT_COUNT; ++i) {
        // Only one seat is the own one, even if it moved since the last hand.
        _players[i].setSelf(i == own);
    }
    const float gold = readFloat(m->getField(TableInfo::GOLD));
    _room.setMyGold(gold);
    // Must come before the loop over the seats, which adds the own seat amount on top of this
    // value.
    _players[own].setGold(gold);
    // A state above the limit means that a hand is already under way. The flag set here stays
    // until resetRound clears it.
    if (readInt(m->getField(TableInfo::STATE)) > JH_TABLE_RUNNING_ABOVE) {
        _restore = true;
    }
    _room.setBankerSeat(readBankerSeat(JH_CMD_TABLE_INFO, m->getField(TableInfo::BANKER_SEAT)));
    _room.setStake(readFloat(m->getField(TableInfo::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(TableInfo::STAKE_LIMIT)));
    _room.setPot(readFloat(m->getField(TableInfo::POT)));

    // Record i is seat i; a missing record reads as an empty seat.
    FieldPieces records = splitFieldText(m->getField(TableInfo::SEATS), ';');
    int count = 0;
    // Goes over all seats, not just the records sent, so a player who has left is overwritten by
    // an empty record.
    for (int i = 0; i < JH_SEAT_COUNT; ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        JHPlayerInfo& p = _players[i];
        p.setUserId(fieldPieceAt(f, TableSeat::USER_ID));
        p.setNickName(fieldPieceAt(f, TableSeat::NICK_NAME));
        p.setSeatAmount(readFloat(fieldPieceAt(f, TableSeat::SEAT_AMOUNT)));
        // The own gold ends as the gold field plus the amount at the seat: 100 and 5 make 105. The
        // room's copy keeps the plain 100.
        if (p.isSelf()) {
            addGold(p, p.getSeatAmount());
        }
        p.setState(readInt(fieldPieceAt(f, TableSeat::STATE)));
        readCards(JH_CMD_TABLE_INFO, fieldPieceAt(f, TableSeat::CARDS), p, true);
        p.setRoundBet(readFloat(fieldPieceAt(f, TableSeat::ROUND_BET)));
        p.setTotalBet(readFloat(fieldPieceAt(f, TableSeat::TOTAL_BET)));
        p.setLooked(readFlag(fieldPieceAt(f, TableSeat::LOOKED)));
        p.setAddress(fieldPieceAt(f, TableSeat::ADDRESS));
        // Any one of the three signs makes the seat count, and it counts once however many of them
        // hold.
        if (p.getState() == JH_STATE_PLAYING || p.getOccupancy() > 0 || !p.getNickName().empty()) {
            ++count;
        }
    }
    // Later messages use this count as a limit: the ante, the reveal and the result read no more
    // records than this.
    _room.setPlayerCount(count);
    if (_callback) {
        _callback->onTableInfo();
        // The restore builds on a table already drawn, so it follows onTableInfo.
        if (_restore) {
            _callback->onRestore();
        }
    }
}

void JHGameDelegate::onSeatStatusMessage(CCMessage* m)
{
    const int count = readInt(m->getField(SeatStatus::COUNT));
    // The count limits a loop that indexes _players, so it must not exceed the number of seats; 0
    // is allowed and marks nobody.
    if (count < 0 || count > JH_SEAT_COUNT) {
        cocos2d::log("zha jin hua: command %d: player count %d is out of range; ignored", JH_CMD_SEAT_STATUS, count);
        return;
    }
    _room.setPlayerCount(count);
    FieldPieces items = splitFieldText(m->getField(SeatStatus::STATUSES), ',');
    for (int i = 0; i < count; ++i) {
        // Status i belongs to seat i. Seats from the count upwards keep what they had.
        _players[i].setSeatStatus(readInt(fieldPieceAt(items, i)));
        _players[i].setSeated(true);
    }
    if (_callback) {
        _callback->onSeatStatus();
    }
}

void JHGameDelegate::onAnteMessage(CCMessage* m)
{
    _room.setBankerSeat(readBankerSeat(JH_CMD_ANTE, m->getField(Ante::BANKER_SEAT)));
    _room.setStake(readFloat(m->getField(Ante::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(Ante::STAKE_LIMIT)));
    _room.setPot(readFloat(m->getField(Ante::POT)));
    // Only the records present count: a missing one would otherwise read as
    // seat 0 with nothing and wipe that seat's ante.
    FieldPieces records = splitFieldText(m->getField(Ante::SEATS), ';');
    // The lower of the two counts: three records at a table of five give three steps, five records
    // at a table of three also three.
    const size_t n = std::min(records.size(), static_cast<size_t>(_room.getPlayerCount()));
    for (size_t i = 0; i < n; ++i) {
        if (records[i].empty()) {
            cocos2d::log("zha jin hua: command %d: ante record %zu is empty; skipped", JH_CMD_ANTE, i);
            continue;
        }
        FieldPieces f = splitFieldText(records[i], '#');
        // Each ante record names its seat, unlike the table info, where the place in the list is
        // the seat. One bad record is skipped and the next is still read.
        const int s = readSeat(JH_CMD_ANTE, fieldPieceAt(f, AnteSeat::SEAT));
        if (s < 0) {
            continue;
        }
        JHPlayerInfo& p = _players[s];
        p.setState(readInt(fieldPieceAt(f, AnteSeat::STATE)));
        p.setSeatAmount(readFloat(fieldPieceAt(f, AnteSeat::SEAT_AMOUNT)));
        const float bet = readFloat(fieldPieceAt(f, AnteSeat::BET));
        // The ante is the first bet of the hand, so it sets both the round's and the hand's bet
        // instead of adding to them, and it is taken from the seat's gold: 100 with a bet of 2
        // leaves 98.
        p.setRoundBet(bet);
        p.setTotalBet(bet);
        addGold(p, -bet);
    }
    if (_callback) {
        _callback->onAnteAndDeal();
    }
}

// The challenger pays for the compare, so the bet fields go to that seat; the target's record
// changes only when the target loses.
void JHGameDelegate::onCompareResultMessage(CCMessage* m)
{
    // Both seats are read before anything is stored, so a message with one bad seat changes
    // nothing.
    const int ch = readSeat(JH_CMD_COMPARE_RESULT, m->getField(CompareResult::CHALLENGER));
    const int target = readSeat(JH_CMD_COMPARE_RESULT, m->getField(CompareResult::TARGET));
    if (ch < 0 || target < 0) {
        // The show needs both hands; half a compare would mark the wrong loser.
        return;
    }
    _room.setChallengerSeat(ch);
    _room.setTargetSeat(target);
    const bool targetLoses = readFlag(m->getField(CompareResult::TARGET_LOSES));
    _room.setTargetLoser(targetLoses);
    JHPlayerInfo& p = _players[ch];
    p.setLastBet(readFloat(m->getField(CompareResult::LAST_BET)));
    // Uses the bet stored on the line before, so the two must stay in this order.
    addGold(p, -p.getLastBet());
    p.setRoundBet(readFloat(m->getField(CompareResult::ROUND_BET)));
    p.setSeatAmount(readFloat(m->getField(CompareResult::SEAT_AMOUNT)));
    p.setTotalBet(readFloat(m->getField(CompareResult::TOTAL_BET)));
    _room.setStake(readFloat(m->getField(CompareResult::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(CompareResult::STAKE_LIMIT)));
    _room.setPot(readFloat(m->getField(CompareResult::POT)));
    // Exactly one of the two goes out: the target when the flag is set, otherwise the challenger.
    _players[targetLoses ? target : ch].setState(JH_STATE_OUT);
    if (_callback) {
        _callback->onCompare();
    }
}

// Updates who has looked along with the stakes the message brings. No gold moves here.
void JHGameDelegate::onLookedMessage(CCMessage* m)
{
    const int s = readSeat(JH_CMD_LOOKED, m->getField(Looked::SEAT));
    if (s < 0) {
        return;
    }
    _room.setLookedSeat(s);
    _room.setStake(readFloat(m->getField(Looked::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(Looked::STAKE_LIMIT)));
    const bool looked = readFlag(m->getField(Looked::LOOKED));
    _players[s].setLooked(looked);
    // Looking is possible once a hand, so the permission is the opposite of the flag; the next
    // turn message for the seat sets it from a field of its own.
    _players[s].setLookAllowed(!looked);
    _players[s].setCompareAllowed(readFlag(m->getField(Looked::COMPARE_ALLOWED)));
    if (_callback) {
        _callback->onLooked();
    }
}

// Sets what the seat whose turn it is may do: compare, look, and up to which stake. It moves no
// gold, although it shares its command number with the bet; the payment arrives with the action
// message.
void JHGameDelegate::onTurnMessage(CCMessage* m)
{
    const int s = readSeat(JH_CMD_BET, m->getField(Turn::SEAT));
    if (s < 0) {
        return;
    }
    _room.setTurnTime(readFloat(m->getField(Turn::SECONDS)));
    _room.setTurnSeat(s);
    _room.setStake(readFloat(m->getField(Turn::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(Turn::STAKE_LIMIT)));
    JHPlayerInfo& p = _players[s];
    p.setSeatAmount(readFloat(m->getField(Turn::SEAT_AMOUNT)));
    p.setCompareAllowed(readFlag(m->getField(Turn::COMPARE_ALLOWED)));
    p.setLooked(readFlag(m->getField(Turn::LOOKED)));
    p.setLookAllowed(readFlag(m->getField(Turn::LOOK_ALLOWED)));
    if (_callback) {
        _callback->onTurn();
    }
}

void JHGameDelegate::onActionMessage(CCMessage* m)
{
    const int s = readSeat(JH_CMD_ACTION, m->getField(Action::SEAT));
    if (s < 0) {
        return;
    }
    const int code = readInt(m->getField(Action::CODE));
    _room.setActionCode(code);
    _room.setActionSeat(s);
    JHPlayerInfo& p = _players[s];
    // Giving up changes the seat's state, and the bet fields are read as for any other action.
    if (code == JH_ACTION_GIVE_UP) {
        p.setState(JH_STATE_OUT);
    }
    p.setLastBet(readFloat(m->getField(Action::LAST_BET)));
    p.setRoundBet(readFloat(m->getField(Action::ROUND_BET)));
    // The last bet is a step, taken from the gold once per message, while the round bet, total bet
    // and pot arrive as full values and replace the old ones: gold 50 with a last bet of 10 leaves
    // 40.
    addGold(p, -p.getLastBet());
    p.setSeatAmount(readFloat(m->getField(Action::SEAT_AMOUNT)));
    p.setTotalBet(readFloat(m->getField(Action::TOTAL_BET)));
    _room.setStake(readFloat(m->getField(Action::STAKE)));
    _room.setStakeLimit(readFloat(m->getField(Action::STAKE_LIMIT)));
    _room.setPot(readFloat(m->getField(Action::POT)));
    if (_callback) {
        _callback->onPlayerAction();
    }
}

void JHGameDelegate::onRevealMessage(CCMessage* m)
{
    FieldPieces records = splitFieldText(m->getField(Reveal::SEATS), ';');
    // Limited by the player count as with the ante, so missing records leave their seats
    // untouched.
    const size_t n = std::min(records.size(), static_cast<size_t>(_room.getPlayerCount()));
    for (size_t i = 0; i < n; ++i) {
        if (records[i].empty()) {
            cocos2d::log("zha jin hua: command %d: hand record %zu is empty; skipped", JH_CMD_REVEAL, i);
            continue;
        }
        FieldPieces f = splitFieldText(records[i], '#');
        const int s = readSeat(JH_CMD_REVEAL, fieldPieceAt(f, RevealSeat::SEAT));
        if (s < 0) {
            continue;
        }
        JHPlayerInfo& p = _players[s];
        p.setWinAmount(readFloat(fieldPieceAt(f, RevealSeat::WIN)));
        readCards(JH_CMD_REVEAL, fieldPieceAt(f, RevealSeat::CARDS), p, true);
        // Only the own seat's win is added to its gold. The others just keep the win amount for
        // the scene to show.
        if (s == _room.getMySeat()) {
            addGold(p, p.getWinAmount());
        }
    }
    if (_callback) {
        _callback->onRevealAll();
    }
}

void JHGameDelegate::onOwnCardsMessage(CCMessage* m)
{
    // The message carries no seat, so a table info must have set the own one before. Without it
    // there is no record to write the cards to.
    const int own = _room.getMySeat();
    if (own < 0 || own >= JH_SEAT_COUNT) {
        cocos2d::log("zha jin hua: command %d: own seat %d is not known; ignored", JH_CMD_OWN_CARDS, own);
        return;
    }
    JHPlayerInfo& p = _players[own];
    FieldPieces f = splitFieldText(m->getField(OwnCards::RECORD), '#');
    // Read without a type, so a type already stored for the hand stays.
    readCards(JH_CMD_OWN_CARDS, fieldPieceAt(f, OwnCardsRecord::CARDS), p, false);
    p.setState(readInt(fieldPieceAt(f, OwnCardsRecord::STATE)));
    if (_callback) {
        _callback->onMyCards();
    }
}

void JHGameDelegate::onResultMessage(CCMessage* m)
{
    // Set before the rows are read, so even a result without usable rows makes a following close
    // silent. The next table info or reset clears it.
    _roundOver = true;
    FieldPieces records = splitFieldText(m->getField(Result::ROWS), ';');
    const int mySeat = _room.getMySeat();
    std::vector<ResultRow> rows;
    for (int i = 0; i < _room.getPlayerCount(); ++i) {
        FieldPieces f = splitFieldText(fieldPieceAt(records, i), '#');
        ResultRow row;
        row.userId = readInt(fieldPieceAt(f, ResultRecord::USER_ID));
        if (row.userId == 0) {
            break; // the list ends at the first row without a user
        }
        row.seat = readSeat(JH_CMD_RESULT, fieldPieceAt(f, ResultRecord::SEAT));
        if (row.seat < 0) {
            // A bad seat drops this row alone, while a missing user ends the list.
            continue;
        }
        row.flag = readFlag(fieldPieceAt(f, ResultRecord::WON));
        row.win = readFloat(fieldPieceAt(f, ResultRecord::NET));
        if (row.seat == mySeat) {
            // Puts the own row in front wherever it stands in the message; the sort below starts
            // at row 1 and so leaves it there.
            rows.insert(rows.begin(), row);
        } else {
            rows.push_back(row);
        }
        _players[row.seat].setResultWin(row.win);
    }
    // Row 0 (the own row when there is one) stays first; the others go by
    // win, highest first, by exchange: equal wins never swap.
    const size_t n = rows.size();
    // Written as i + 1 < n because n - 1 would wrap to a huge number for an empty list. Wins of -5
    // (own), 3, 8, 3 become -5, 8, 3, 3.
    for (size_t i = 1; i + 1 < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (rows[j].win > rows[i].win) {
                std::swap(rows[i], rows[j]);
            }
        }
    }
    std::vector<int> seats;
    std::vector<int> userIds;
    std::vector<bool> flags;
    std::vector<float> wins;
    // One pass fills all four lists, so the same index means the same row in each.
    for (const ResultRow& row : rows) {
        seats.push_back(row.seat);
        userIds.push_back(row.userId);
        flags.push_back(row.flag);
        wins.push_back(row.win);
    }
    if (_callback) {
        // Called even when no row was usable; the lists are then empty.
        _callback->onResult(seats, userIds, flags, wins);
    }
}

// The notice is passed straight to the scene, and no record keeps it.
void JHGameDelegate::onNoticeMessage(CCMessage* m)
{
    FieldPieces f = splitFieldText(m->getField(GameField::Notice::RECORD), '#');
    if (_callback) {
        _callback->onNotice(
            fieldPieceAt(f, GameField::NoticeRecord::TEXT), readInt(fieldPieceAt(f, GameField::NoticeRecord::PASSES)));
    }
}

// Serves both presence commands. The change goes to the scene alone: the seat's record is left as
// it is, so a player who drops keeps cards and bets.
void JHGameDelegate::onOnlineMessage(CCMessage* m, bool online)
{
    // The command is taken from the message, so the log names the right one of the two.
    const int s = readSeat(m->command, m->getField(Presence::SEAT));
    if (s < 0 || !_callback) {
        return;
    }
    if (online) {
        _callback->onPlayerOnline(s);
    } else {
        _callback->onPlayerOffline(s);
    }
}
