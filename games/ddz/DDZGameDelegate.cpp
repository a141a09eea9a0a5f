/*
 * Turns the landlord server's messages into table records and scene calls, and the player's
 * choices into requests. onMessage picks a handler by command; a handler that changes records
 * checks its fields first, stores them next and calls the scene last, so the scene finds fresh
 * values. Seats are turned so that view seat 0 is the own player, which needs the own seat from a
 * snapshot before other seats can be read. The hint state builds up over repeated requests and is
 * cleared by an accepted play, and the turn, game over and leaving flags hold back passes and
 * messages that do not fit.
 */
#include "games/ddz/DDZGameDelegate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace DDZField;

namespace DDZ {

namespace {

typedef std::vector<unsigned char> Cards;

bool readFlag(const char* text) { return readFieldInt(text) != 0; }

// The longest countdown the table shows: its clock has two digits.
const float kMaxCountdownSeconds = 99.0f;

// A countdown from the server, held within 0 to kMaxCountdownSeconds so the
// clocks that count it down always hold a time they can show.
float readCountdown(int command, const char* text)
{
    return readHeldSeconds("landlord", command, text, kMaxCountdownSeconds);
}

// The largest multiple or score the table shows; it turns each into a whole
// number, so anything larger than an int could hold is held here.
const float kMaxShownNumber = 1e9f;
// A commission rate is shown as a whole percent.
const float kMaxCommissionRate = 1.0f;

// A number the table shows as a whole number, held within +-limit.
float readShown(int command, const char* what, const char* text, float limit = kMaxShownNumber)
{
    float value = readFieldFloat(text);
    // A multiple of 2e9 is held at 1e9, and a commission rate of 1.5 at 1.
    float held = std::min(std::max(value, -limit), limit);
    if (held != value) {
        cocos2d::log("landlord: command %d: %s %g is out of range; held at %g", command, what,
            static_cast<double>(value), static_cast<double>(held));
    }
    return held;
}

// Clamps instead of wrapping: -3 becomes 0 and 300 becomes 255, where a plain cast would give 253
// and 44.
unsigned char toByte(int value) { return static_cast<unsigned char>(std::min(255, std::max(0, value))); }

// A server card number (0 to 54) as a card byte; false, logged, for any other number.
bool readCard(int command, const char* text, unsigned char& card)
{
    int number = readFieldInt(text);
    if (!DDZServerNumberToCard(number, &card)) {
        cocos2d::log("landlord: command %d: card number %d is out of range; ignored", command, number);
        return false;
    }
    return true;
}

// A ','-list of card numbers; false, logged, when it holds more than
// maxItems items or a number outside 0 to 54.
bool readCardList(int command, const char* text, size_t maxItems, Cards& out)
{
    FieldPieces items = splitFieldText(text, ',');
    if (items.size() > maxItems) {
        cocos2d::log(
            "landlord: command %d: card list of %zu items (at most %zu); ignored", command, items.size(), maxItems);
        return false;
    }
    // Drops what the caller put in as a default, such as the snapshot's unknown bottom cards, so
    // only the items read remain.
    out.clear();
    for (const std::string& item : items) {
        unsigned char card = 0;
        // One bad number fails the whole list. The output may then hold the items before it, so
        // callers discard it on false.
        if (!readCard(command, item.c_str(), card)) {
            return false;
        }
        out.push_back(card);
    }
    return true;
}

// A hand or play count from the server: 0 to max.
bool checkCount(int command, const char* what, int count, int max)
{
    if (count < 0 || count > max) {
        cocos2d::log("landlord: command %d: %s %d is out of range 0 to %d; ignored", command, what, count, max);
        return false;
    }
    return true;
}

// The type or extra byte of a play as the server named it; 0xFF (none) for
// a number that does not fit a byte.
unsigned char readPlayByte(const char* text)
{
    int value = readFieldInt(text);
    // 12 stays 12, while -1 and 300 both become 0xFF instead of being cut down to some other type.
    return value >= 0 && value <= 255 ? static_cast<unsigned char>(value) : 0xFF;
}

// A play's value names a rank (up to the red joker's 17); anything outside
// a byte is no value, logged, and never reaches the sound names' arithmetic.
int readPlayValue(int command, const char* text)
{
    const int value = readFieldInt(text);
    return checkCount(command, "play value", value, 255) ? value : -1;
}

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

} // namespace

// Maps a refusal code from the server to a text key. A code outside 1 to 5 gets the general key,
// so the result is never null.
const char* playRefusalKey(int code)
{
    switch (code) {
    case 1: return "ddz_play_refused_turn";
    case 2: return "ddz_play_refused_cards";
    case 3: return "ddz_play_refused_pattern";
    case 4: return "ddz_play_refused_small";
    case 5: return "ddz_play_refused_lead";
    default: return "ddz_play_refused";
    }
}

DDZGameDelegate::DDZGameDelegate(IDDZSceneCallback* scene)
    : _scene(scene)
    , _room(new DDZRoomInfo())
    , _lastPlay(new DDZLastPlay())
    , _hintCount(0)
    , _hintFound(false)
    , _sortMode(0)
    , _turnSeat(-1)
    , _gameOver(false)
    , _handRunning(false)
    , _leaving(false)
{
    // The delegate owns the room, the last play and these player records until its destructor
    // deletes them; the scene is only borrowed.
    for (int i = 0; i < DDZ_SEAT_COUNT; ++i) {
        _players[i] = new DDZPlayerInfo();
    }
    std::memset(_hands, 0, sizeof(_hands));
    std::memset(_handCounts, 0, sizeof(_handCounts));
    std::memset(_hintCards, 0, sizeof(_hintCards));
    // Has to come after the allocations, because it resets the room, the players and the last play
    // through their pointers.
    resetGame();
}

DDZGameDelegate::~DDZGameDelegate()
{
    delete _room;
    delete _lastPlay;
    for (int i = 0; i < DDZ_SEAT_COUNT; ++i) {
        delete _players[i];
    }
}

void DDZGameDelegate::resetGame()
{
    _gameOver = false;
    _handRunning = false;
    _leaving = false;
    _room->reset();
    for (int i = 0; i < DDZ_SEAT_COUNT; ++i) {
        _players[i]->reset();
    }
    std::memset(_hands, 0, sizeof(_hands));
    std::memset(_handCounts, 0, sizeof(_handCounts));
    clearHint();
    *_lastPlay = DDZLastPlay();
    _sortMode = 0;
    // The mode is held twice, in _sortMode and in _logic; sortHand changes both together as well,
    // so they must not be set apart.
    _logic.setSortMode(0);
    // A turn of the last game must not let the player act in the next one.
    _turnSeat = -1;
}

// Forgets the last offered hint. A count of 0 makes the next showHint search against the play on
// the table again, and _hintFound false lets it pass for the player if nothing is found.
void DDZGameDelegate::clearHint()
{
    std::memset(_hintCards, 0, sizeof(_hintCards));
    _hintCount = 0;
    _hintFound = false;
}

// True once a valid own seat is stored. The conversion of server seats rests on it, so handlers
// that index by view seat check it, directly or through readSeat.
bool DDZGameDelegate::ownSeatKnown() const
{
    int own = _room->getOwnSeat();
    return own >= 0 && own < DDZ_SEAT_COUNT;
}

int DDZGameDelegate::getViewSeat(int serverSeat) const
{
    if (!ownSeatKnown() || serverSeat < 0 || serverSeat >= DDZ_SEAT_COUNT) {
        return -1;
    }
    // With three seats and own seat 2, server seats 2, 0 and 1 give 0, -2 and -1, and adding 3 to
    // the negative ones makes view seats 0, 1 and 2. The order around the table is kept.
    int view = serverSeat - _room->getOwnSeat();
    return view < 0 ? view + DDZ_SEAT_COUNT : view;
}

// Reads a server seat from a message and returns its view seat, or -1 with a log line that tells
// an unknown own seat from a bad number. Handlers test for -1 before they use the result as an
// index.
int DDZGameDelegate::readSeat(int command, const char* text) const
{
    int seat = readFieldInt(text);
    if (!ownSeatKnown()) {
        cocos2d::log("landlord: command %d names seat %d before the own seat is known; ignored", command, seat);
        return -1;
    }
    int view = getViewSeat(seat);
    if (view < 0) {
        cocos2d::log("landlord: command %d: seat %d is out of range; ignored", command, seat);
    }
    return view;
}

DDZPlayerInfo* DDZGameDelegate::getPlayerInfo(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < DDZ_SEAT_COUNT ? _players[viewSeat] : nullptr;
}

const unsigned char* DDZGameDelegate::getHand(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < DDZ_SEAT_COUNT ? _hands[viewSeat] : nullptr;
}

int DDZGameDelegate::getHandCount(int viewSeat) const
{
    return viewSeat >= 0 && viewSeat < DDZ_SEAT_COUNT ? _handCounts[viewSeat] : 0;
}

std::vector<unsigned char> DDZGameDelegate::getHandCards(int viewSeat) const
{
    const unsigned char* hand = getHand(viewSeat);
    // getHand has already checked the seat, so a hand that is not null also makes the _handCounts
    // index below valid.
    if (!hand) {
        return {};
    }
    return std::vector<unsigned char>(hand, hand + _handCounts[viewSeat]);
}

int DDZGameDelegate::pointsForAmount(float amount) const
{
    float base = _room->getBaseScore();
    // Written as a negated comparison so that a NaN base ends here along with zero and negative
    // ones, before the division.
    if (!(base > 0.0f)) {
        return 0;
    }
    // An amount of 30 at a base score of 10 is 3 points. sendCall does the reverse when it
    // multiplies points by the base.
    return truncateToInt(static_cast<double>(amount) / static_cast<double>(base));
}

int DDZGameDelegate::getCallPoints() const { return pointsForAmount(static_cast<float>(_room->getCallScore())); }

double DDZGameDelegate::getShownMultiple() const
{
    // The settlement's stake of a farmer is the base times the call's points
    // times the server's multiple (bombs, rockets, springs), doubled for the
    // farmer's double and again for the landlord's; the landlord plays
    // against both farmers and stakes the sum of theirs. A game without a
    // call yet counts as 1 point, a multiple not above 1 as 1.
    const double points = std::max(1, getCallPoints());
    const double common = points * std::max(1.0, static_cast<double>(_room->getMultiple()));
    const int landlord = _room->getLandlordSeat();
    if (landlord < 0 || landlord > 2) {
        // Until a landlord is known there are no sides to settle between, so doubles already
        // stored do not count yet.
        return common;
    }
    auto doubling = [this](int seat) { return _players[seat]->getDoubled() ? 2.0 : 1.0; };
    // With a 2 point call and a multiple of 4, common is 8. An own landlord who doubled against
    // one farmer who doubled and one who did not shows 8 x 2 x (2 + 1) = 48.
    if (landlord == 0) {
        return common * doubling(0) * (doubling(1) + doubling(2));
    }
    // For a farmer only the own double and the landlord's matter, not the other farmer's: a common
    // value of 8 with both doubled shows 32.
    return common * doubling(0) * doubling(landlord);
}

// Works out the own player's final multiple from the settlement rows, given as parallel lists in
// which seat 0 is the own player. It needs no delegate state, only the lists and the total.
double DDZGameDelegate::settledOwnMultiple(double totalMultiple, const std::vector<int>& seats,
    const std::vector<bool>& landlords, const std::vector<bool>& doubled)
{
    // The shortest list sets the number of rows, so no index runs past any of the three. The same
    // number doubles as the mark for a row not found, since no real index can equal it.
    const size_t rows = std::min({seats.size(), landlords.size(), doubled.size()});
    size_t own = rows;
    size_t lord = rows;
    for (size_t i = 0; i < rows; ++i) {
        if (seats[i] == 0 && own == rows) {
            own = i;
        }
        if (landlords[i] && lord == rows) {
            lord = i;
        }
    }
    // Without both an own row and a landlord row the sides are unknown, so the total goes back
    // without any doubling.
    if (own == rows || lord == rows) {
        return totalMultiple;
    }
    auto doubling = [&doubled](size_t row) { return doubled[row] ? 2.0 : 1.0; };
    if (own != lord) {
        return totalMultiple * doubling(own) * doubling(lord);
    }
    double farmers = 0.0;
    for (size_t i = 0; i < rows; ++i) {
        if (i != lord) {
            farmers += doubling(i);
        }
    }
    // The landlord plays each farmer separately: a total of 6, no landlord double and one of two
    // farmers doubled gives 6 x 1 x (2 + 1) = 18.
    return totalMultiple * doubling(lord) * farmers;
}

// --- Connection events ------------------------------------------------------

void DDZGameDelegate::onConnectTimeout()
{
    if (_scene) {
        _scene->showLeaveMessage(textOf("Connect_Timeout"));
    }
}

void DDZGameDelegate::onDisconnected()
{
    // After a settlement, or once the player is leaving, a closed connection is expected and must
    // not bring up the leave message.
    if (_gameOver || _leaving) {
        return;
    }
    if (_scene) {
        _scene->showLeaveMessage(textOf("Disconnect"));
    }
}

void DDZGameDelegate::onConnectError(int /*error*/)
{
    if (_scene) {
        _scene->showLeaveMessage(textOf("Connect_Error"));
    }
}

void DDZGameDelegate::disconnectForLeave()
{
    // Set before disconnecting, so that onDisconnected stays silent even if it is called while
    // disconnect is still running.
    _leaving = true;
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

// --- Received messages --------------------------------------------------------

void DDZGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    // A command not listed here is dropped without a log line. The stage notice and the two
    // message commands change no records and go straight to the scene.
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomAnswer(m); break;
    case DDZ_CMD_RESET: onReset(); break;
    case DDZ_CMD_SNAPSHOT: onSnapshot(m); break;
    case DDZ_CMD_GAME_START: onGameStartMessage(m); break;
    case DDZ_CMD_DEAL: onDealMessage(m); break;
    case DDZ_CMD_STAGE:
        if (_scene) {
            _scene->onStageNotice();
        }
        break;
    case DDZ_CMD_CALL: onCallMessage(m); break;
    case DDZ_CMD_CALLED: onCalledMessage(m); break;
    case DDZ_CMD_DOUBLE: onDoubleMessage(m); break;
    case DDZ_CMD_DOUBLED: onDoubledMessage(m); break;
    case DDZ_CMD_LANDLORD: onLandlordMessage(m); break;
    case DDZ_CMD_HOSTING_STATE: onHostingStateMessage(m); break;
    case DDZ_CMD_HOST_BUTTONS: onHostButtonsMessage(m); break;
    case DDZ_CMD_PLAY: onTurnMessage(m); break;
    case DDZ_CMD_PLAYED: onPlayedMessage(m); break;
    case DDZ_CMD_GAME_OVER: onGameOverMessage(m); break;
    case DDZ_CMD_REVEAL: onRevealMessage(m); break;
    case DDZ_CMD_OWN_HAND: onOwnHandMessage(m); break;
    case DDZ_CMD_SETTLE: onSettleMessage(m); break;
    case CMD_NOTICE: onNoticeMessage(m); break;
    case DDZ_CMD_OFFLINE: onOnlineMessage(m, false); break;
    case DDZ_CMD_ONLINE: onOnlineMessage(m, true); break;
    case CMD_MESSAGE:
        if (_scene) {
            _scene->showMessage(m->getField(GameField::MessageBox::TEXT));
        }
        break;
    case CMD_MESSAGE_LEAVE:
        if (_scene) {
            _scene->showLeaveMessage(m->getField(GameField::MessageBox::TEXT));
        }
        break;
    default: break;
    }
}

void DDZGameDelegate::onEnterRoomAnswer(CCMessage* m)
{
    // Comes first, because it would otherwise wipe the player and room values stored below.
    resetGame();
    DDZPlayerInfo* own = _players[0];
    own->setUserId(readFieldInt(m->getField(GameField::EnterAnswer::USER_ID)));
    own->setIdText(m->getField(GameField::EnterAnswer::ACCOUNT));
    own->setGold(readFieldReal(m->getField(GameField::EnterAnswer::GOLD)));
    _room->setRoomName(m->getField(GameField::EnterAnswer::ROOM_NAME));
    _room->setCommissionRate(readShown(
        CMD_ENTER_ROOM, "commission rate", m->getField(GameField::EnterAnswer::COMMISSION_RATE), kMaxCommissionRate));
    _room->setBaseScore(readFieldFloat(m->getField(GameField::EnterAnswer::BASE_SCORE)));
    _room->setEnterValue(static_cast<float>(readFieldInt(m->getField(GameField::EnterAnswer::ENTER_VALUE))));
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void DDZGameDelegate::onReset()
{
    resetGame();
    if (_scene) {
        _scene->onTableReset();
    }
}

void DDZGameDelegate::onSnapshot(CCMessage* m)
{
    const int cmd = DDZ_CMD_SNAPSHOT;
    // The own seat is checked before anything else, since the landlord and each seat record are
    // turned into view seats by it.
    int ownSeat = readFieldInt(m->getField(Snapshot::OWN_SEAT));
    if (ownSeat < 0 || ownSeat >= DDZ_SEAT_COUNT) {
        cocos2d::log("landlord: command %d: own seat %d is out of range; ignored", cmd, ownSeat);
        return;
    }
    // The rest is read against the new own seat, but nothing changes unless
    // the whole table state is sound.
    int landlordServer = readFieldInt(m->getField(Snapshot::LANDLORD_SEAT));
    // -1 is valid and means that no landlord is chosen yet; it is stored as -1 without going
    // through getViewSeat.
    if (landlordServer != -1 && (landlordServer < 0 || landlordServer >= DDZ_SEAT_COUNT)) {
        cocos2d::log("landlord: command %d: landlord seat %d is out of range; ignored", cmd, landlordServer);
        return;
    }
    // An empty field means the bottom cards are still hidden, so the list starts out as unknown
    // cards and is replaced only when the server names them.
    Cards bottom(DDZ_BOTTOM_CARD_COUNT, DDZ_CARD_UNKNOWN);
    if (m->getField(Snapshot::BOTTOM_CARDS)[0] != '\0') {
        if (!readCardList(cmd, m->getField(Snapshot::BOTTOM_CARDS), DDZ_BOTTOM_CARD_COUNT, bottom)) {
            return;
        }
        // readCardList limits only the maximum. A shorter list would overwrite just part of the
        // room's bottom cards and leave old ones behind it.
        if (bottom.size() != static_cast<size_t>(DDZ_BOTTOM_CARD_COUNT)) {
            cocos2d::log("landlord: command %d: %zu bottom cards; ignored", cmd, bottom.size());
            return;
        }
    }

    // Must precede the getViewSeat calls below, which read the own seat back from the room.
    _room->setOwnSeat(ownSeat);
    _room->setSnapshotTitle(m->getField(Snapshot::TITLE));
    _room->setSnapshotName(m->getField(Snapshot::TABLE_NAME));
    _players[0]->setGold(readFieldReal(m->getField(Snapshot::GOLD)));
    const int state = readFieldInt(m->getField(Snapshot::STATE));
    _room->setGameState(state);
    // The hand counts as running from the calling through the playing state, so a player who joins
    // in the middle gets the same flag as one who saw the game start.
    _handRunning = state == DDZ_STATE_CALLING || state == DDZ_STATE_DOUBLING || state == DDZ_STATE_PLAYING;
    _room->setLandlordSeat(landlordServer == -1 ? -1 : getViewSeat(landlordServer));
    _room->setCallScore(truncateToInt(readFieldReal(m->getField(Snapshot::CALL_SCORE))));
    _room->setMultiple(readShown(DDZ_CMD_SNAPSHOT, "multiple", m->getField(Snapshot::MULTIPLE)));
    _room->setBaseScore(readFieldFloat(m->getField(Snapshot::BASE_SCORE)));
    std::copy(bottom.begin(), bottom.end(), _room->bottomCards);
    _room->setSnapshotValue(readFieldInt(m->getField(Snapshot::GAME_NUMBER)));
    _room->setSnapshotNumber(readFieldInt(m->getField(Snapshot::TABLE_NUMBER)));

    FieldPieces records = splitFieldText(m->getField(Snapshot::SEATS), ';');
    for (size_t i = 0; i < records.size(); ++i) {
        // A record's position in the list is its server seat, so an extra record has no seat to go
        // to.
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: seat record %zu is out of range; ignored", cmd, i);
            continue;
        }
        FieldPieces f = splitFieldText(records[i], '#');
        Cards table;
        // From here on a bad record costs only itself: the room values above are already stored
        // and the other seats are still read.
        if (!readCardList(cmd, fieldPieceAt(f, SnapshotSeat::TABLE_CARDS), DDZ_MAX_PLAY_CARDS, table)) {
            continue;
        }
        int handCount = readFieldInt(fieldPieceAt(f, SnapshotSeat::HAND_COUNT));
        if (!checkCount(cmd, "hand count", handCount, DDZ_MAX_HAND_CARDS)) {
            continue;
        }
        // Cannot be -1: the own seat was stored above and i is below the seat count.
        int view = getViewSeat(static_cast<int>(i));
        DDZPlayerInfo* p = _players[view];
        p->setNickName(fieldPieceAt(f, SnapshotSeat::NICK_NAME));
        p->setIdText(fieldPieceAt(f, SnapshotSeat::ID_TEXT));
        p->setHosting(readFlag(fieldPieceAt(f, SnapshotSeat::HOSTING)));
        p->setHostButton(readFlag(fieldPieceAt(f, SnapshotSeat::HOST_BUTTON)));
        int first = readFieldInt(splitFieldText(fieldPieceAt(f, SnapshotSeat::TABLE_CARDS), ',')[0].c_str());
        if (first > 0) {
            p->tableCardCount = static_cast<int>(table.size());
            std::copy(table.begin(), table.end(), p->tableCards);
        }
        p->setCardNumber(first);
        p->setSnapshotFloat(readFieldFloat(fieldPieceAt(f, SnapshotSeat::GOLD)));
        p->setDoubled(readFlag(fieldPieceAt(f, SnapshotSeat::DOUBLED)));
        p->setDealValue(readFieldInt(fieldPieceAt(f, SnapshotSeat::DEAL_VALUE)));
        // Only the number of cards is stored; the bytes in _hands are not touched by a snapshot.
        _handCounts[view] = handCount;
        p->setSnapshotInt(readFieldInt(fieldPieceAt(f, SnapshotSeat::USER_ID)));
        p->setAddress(fieldPieceAt(f, SnapshotSeat::ADDRESS));
    }
    if (_scene) {
        _scene->onTableSnapshot();
    }
}

void DDZGameDelegate::onGameStartMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_GAME_START;
    // Without an own seat getViewSeat returns -1, which would index _players out of bounds in the
    // loop below.
    if (!ownSeatKnown()) {
        cocos2d::log("landlord: command %d before the own seat is known; ignored", cmd);
        return;
    }
    // A new game: a connection lost from here on is shown again.
    _gameOver = false;
    _handRunning = true;
    _room->setStartValue(readFieldInt(m->getField(GameStart::GAME_NUMBER)));
    FieldPieces items = splitFieldText(m->getField(GameStart::USER_IDS), ',');
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: seat item %zu is out of range; ignored", cmd, i);
            continue;
        }
        // Items come in server seat order: with three seats and own seat 1, item 0 belongs to view
        // seat 2.
        _players[getViewSeat(static_cast<int>(i))]->setStartSeatValue(readFieldInt(items[i].c_str()));
    }
    if (_scene) {
        _scene->onGameStart();
    }
}

void DDZGameDelegate::onDealMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_DEAL;
    unsigned char firstCard = 0;
    if (!readCard(cmd, m->getField(Deal::FIRST_CARD), firstCard)) {
        return;
    }
    // Both the card and the seat are read before anything is stored, so a refused deal leaves the
    // records as they were. A valid seat also proves the own seat known, which the getViewSeat
    // call in the loop relies on.
    int firstSeat = readSeat(cmd, m->getField(Deal::FIRST_SEAT));
    if (firstSeat < 0) {
        return;
    }
    _gameOver = false;
    _room->setFirstCard(firstCard);
    _room->setFirstCardSeat(static_cast<unsigned char>(firstSeat));
    FieldPieces records = splitFieldText(m->getField(Deal::SEATS), ';');
    for (size_t i = 0; i < records.size(); ++i) {
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: seat record %zu is out of range; ignored", cmd, i);
            continue;
        }
        FieldPieces f = splitFieldText(records[i], '#');
        int handCount = readFieldInt(fieldPieceAt(f, DealSeat::HAND_COUNT));
        // A record with a bad count is skipped whole, so its deal value is not stored either.
        if (!checkCount(cmd, "hand count", handCount, DDZ_MAX_HAND_CARDS)) {
            continue;
        }
        int view = getViewSeat(static_cast<int>(i));
        _players[view]->setDealValue(readFieldInt(fieldPieceAt(f, DealSeat::DEAL_VALUE)));
        _handCounts[view] = handCount;
    }
    if (_scene) {
        _scene->onDeal();
    }
}

void DDZGameDelegate::onCallMessage(CCMessage* m)
{
    int seat = readSeat(DDZ_CMD_CALL, m->getField(CallPrompt::SEAT));
    if (seat < 0) {
        return;
    }
    float seconds = readCountdown(DDZ_CMD_CALL, m->getField(CallPrompt::SECONDS));
    // Stored as an amount, not as points; getCallPoints divides it by the base score when points
    // are needed.
    _room->setCallScore(truncateToInt(readFieldReal(m->getField(CallPrompt::CALL_SCORE))));
    _room->setCallPromptValue(readFieldFloat(m->getField(CallPrompt::CALL_POINTS)));
    if (_scene) {
        _scene->onCallPrompt(static_cast<unsigned char>(seat), seconds);
    }
}

void DDZGameDelegate::onCalledMessage(CCMessage* m)
{
    int seat = readSeat(DDZ_CMD_CALLED, m->getField(Called::SEAT));
    if (seat < 0) {
        return;
    }
    const float amount = readFieldFloat(m->getField(Called::AMOUNT));
    // The call that stands is the highest so far: a later pass (0) does not
    // lower it, so the table shows what the settlement will count.
    const int called = truncateToInt(static_cast<double>(amount));
    // With 20 standing, a call of 30 raises it to 30 and a pass leaves it at 20. The scene gets
    // the seat's own amount either way, so it can show the pass.
    if (called > _room->getCallScore()) {
        _room->setCallScore(called);
    }
    if (_scene) {
        _scene->onCalled(static_cast<unsigned char>(seat), amount);
    }
}

void DDZGameDelegate::onDoubleMessage(CCMessage* m)
{
    int seat = readSeat(DDZ_CMD_DOUBLE, m->getField(DoublePrompt::SEAT));
    if (seat < 0) {
        return;
    }
    if (_scene) {
        _scene->onDoublePrompt(
            static_cast<unsigned char>(seat), readCountdown(DDZ_CMD_DOUBLE, m->getField(DoublePrompt::SECONDS)));
    }
}

void DDZGameDelegate::onDoubledMessage(CCMessage* m)
{
    int seat = readSeat(DDZ_CMD_DOUBLED, m->getField(Doubled::SEAT));
    if (seat < 0) {
        return;
    }
    bool doubled = readFlag(m->getField(Doubled::DOUBLED));
    // getShownMultiple reads this flag, so it has to be stored before the scene is told.
    _players[seat]->setDoubled(doubled);
    if (_scene) {
        _scene->onDoubled(static_cast<unsigned char>(seat), doubled);
    }
}

void DDZGameDelegate::onLandlordMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_LANDLORD;
    FieldPieces f = splitFieldText(m->getField(Landlord::RECORD), '#');
    int seat = readSeat(cmd, fieldPieceAt(f, LandlordRecord::SEAT));
    if (seat < 0) {
        return;
    }
    Cards bottom;
    if (!readCardList(cmd, fieldPieceAt(f, LandlordRecord::BOTTOM_CARDS), DDZ_BOTTOM_CARD_COUNT, bottom)) {
        return;
    }
    // The list may hold fewer cards than the limit, but the loops below read exactly
    // DDZ_BOTTOM_CARD_COUNT of them.
    if (bottom.size() != static_cast<size_t>(DDZ_BOTTOM_CARD_COUNT)) {
        cocos2d::log("landlord: command %d: %zu bottom cards; ignored", cmd, bottom.size());
        return;
    }
    // Checked before the landlord is stored, so that a hand without room for the cards changes
    // nothing and the writes below stay inside the array.
    if (_handCounts[seat] + DDZ_BOTTOM_CARD_COUNT > DDZ_MAX_HAND_CARDS) {
        cocos2d::log("landlord: command %d: the landlord's hand of %d cards cannot take the bottom cards; ignored", cmd,
            _handCounts[seat]);
        return;
    }
    _room->setLandlordSeat(seat);
    std::copy(bottom.begin(), bottom.end(), _room->bottomCards);
    unsigned char* hand = _hands[seat];
    for (int i = 0; i < DDZ_BOTTOM_CARD_COUNT; ++i) {
        // Only the own hand takes the real cards; another seat's hand gets unknown cards as
        // placeholders. With 17 cards held, the three new ones go to indexes 17 to 19 and the
        // count becomes 20.
        hand[_handCounts[seat] + i] = seat == 0 ? bottom[i] : DDZ_CARD_UNKNOWN;
    }
    _handCounts[seat] += DDZ_BOTTOM_CARD_COUNT;
    // The new cards were appended at the end, so the hand is sorted again before the scene reads
    // it.
    _logic.sortCards(hand, _handCounts[seat], false);
    if (_scene) {
        _scene->onLandlordChosen();
    }
}

void DDZGameDelegate::onHostingStateMessage(CCMessage* m)
{
    int seat = readSeat(DDZ_CMD_HOSTING_STATE, m->getField(HostingState::SEAT));
    if (seat < 0) {
        return;
    }
    _players[seat]->setHosting(readFlag(m->getField(HostingState::HOSTING)));
    _players[seat]->setHostButton(readFlag(m->getField(HostingState::HOST_BUTTON)));
    if (_scene) {
        _scene->onHostingChanged(static_cast<unsigned char>(seat));
    }
}

void DDZGameDelegate::onHostButtonsMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_HOST_BUTTONS;
    // The loop indexes _players by getViewSeat, which gives -1 while the own seat is unknown.
    if (!ownSeatKnown()) {
        cocos2d::log("landlord: command %d before the own seat is known; ignored", cmd);
        return;
    }
    FieldPieces items = splitFieldText(m->getField(HostButtons::FLAGS), ',');
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: seat item %zu is out of range; ignored", cmd, i);
            continue;
        }
        _players[getViewSeat(static_cast<int>(i))]->setHostButton(readFlag(items[i].c_str()));
    }
    if (_scene) {
        _scene->onHostButtonsChanged();
    }
}

void DDZGameDelegate::onTurnMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_PLAY;
    int turnSeat = readSeat(cmd, m->getField(Turn::SEAT));
    if (turnSeat < 0) {
        return;
    }
    int lastSeat = readSeat(cmd, m->getField(Turn::LAST_SEAT));
    if (lastSeat < 0) {
        return;
    }
    // Filled as a local copy and stored only after the last check, so a refused message leaves the
    // former play and turn in place.
    DDZLastPlay play;
    play.seat = lastSeat;
    // If the last play came from the seat now to act, it has nothing to beat: the card fields are
    // not read and the play keeps its default values.
    if (lastSeat != turnSeat) {
        Cards cards;
        if (!readCardList(cmd, m->getField(Turn::CARDS), DDZ_MAX_PLAY_CARDS, cards)) {
            return;
        }
        int count = readFieldInt(m->getField(Turn::COUNT));
        // The count may not exceed the cards actually sent, because the first count entries of
        // play.cards are later taken as the play.
        if (!checkCount(cmd, "play count", count, static_cast<int>(cards.size()))) {
            return;
        }
        std::copy(cards.begin(), cards.end(), play.cards);
        play.type = readPlayByte(m->getField(Turn::TYPE));
        play.count = count;
        play.value = readPlayValue(DDZ_CMD_PLAY, m->getField(Turn::VALUE));
        play.extra = readPlayByte(m->getField(Turn::EXTRA));
    }
    *_lastPlay = play;
    // showHint passes for the player only while this is 0, the own view seat.
    _turnSeat = turnSeat;
    if (_scene) {
        _scene->onTurn(turnSeat, readCountdown(DDZ_CMD_PLAY, m->getField(Turn::SECONDS)));
    }
}

void DDZGameDelegate::onPlayedMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_PLAYED;
    if (!readFlag(m->getField(Played::RESULT))) {
        // Refused: the play to beat stays what it was, so the player can try
        // again against it (and the hint keeps its place).
        if (_scene) {
            _scene->onPlayRejected(readFieldInt(m->getField(Played::REFUSAL)));
        }
        return;
    }
    int seat = readSeat(cmd, m->getField(Played::SEAT));
    if (seat < 0) {
        return;
    }
    FieldPieces items = splitFieldText(m->getField(Played::CARDS), ',');
    // This limit also guards play.cards[i] in the loop below, which writes straight into the
    // array.
    if (items.size() > static_cast<size_t>(DDZ_MAX_PLAY_CARDS)) {
        cocos2d::log(
            "landlord: command %d: play of %zu items (at most %d); ignored", cmd, items.size(), DDZ_MAX_PLAY_CARDS);
        return;
    }
    DDZLastPlay play;
    play.seat = seat;
    for (size_t i = 0; i < items.size(); ++i) {
        // The server marks a pass with the item -1, which readCard would reject as a card number.
        // Its slot in play.cards is left as it was.
        if (readFieldInt(items[i].c_str()) == -1) {
            play.pass = true;
            continue;
        }
        // Returning here is harmless to the records, as nothing has been written outside the local
        // play yet.
        if (!readCard(cmd, items[i].c_str(), play.cards[i])) {
            return;
        }
    }
    int count = readFieldInt(m->getField(Played::COUNT));
    if (!checkCount(cmd, "play count", count, static_cast<int>(items.size()))) {
        return;
    }
    int handCount = readFieldInt(m->getField(Played::HAND_COUNT));
    if (!checkCount(cmd, "hand count", handCount, DDZ_MAX_HAND_CARDS)) {
        return;
    }
    play.type = readPlayByte(m->getField(Played::TYPE));
    play.count = count;
    play.value = readPlayValue(cmd, m->getField(Played::VALUE));
    play.extra = readPlayByte(m->getField(Played::EXTRA));

    *_lastPlay = play;
    _players[seat]->setHostButton(readFlag(m->getField(Played::HOST_BUTTON)));
    _room->setMultiple(readShown(DDZ_CMD_PLAYED, "multiple", m->getField(Played::MULTIPLE)));
    // A pass has a count of 0 and takes nothing from the hand.
    if (count > 0) {
        DDZGameLogic::removeCards(play.cards, count, _hands[seat], _handCounts[seat]);
    }
    // The server's count has the last word over the one left by removing the cards.
    _handCounts[seat] = handCount;
    // The offered hint answered the previous play, and its cards may have just left the hand.
    clearHint();
    if (_scene) {
        // Only the first count cards are handed on, so a pass with count 0 reaches the scene as an
        // empty list.
        _scene->onPlayed(seat, Cards(play.cards, play.cards + count));
    }
}

void DDZGameDelegate::onGameOverMessage(CCMessage* m)
{
    FieldPieces f = splitFieldText(m->getField(GameOver::RECORD), '#');
    int winner = readSeat(DDZ_CMD_GAME_OVER, fieldPieceAt(f, GameOverRecord::WINNER));
    if (winner < 0) {
        return;
    }
    bool spring = readFlag(fieldPieceAt(f, GameOverRecord::SPRING));
    bool antiSpring = readFlag(fieldPieceAt(f, GameOverRecord::ANTI_SPRING));
    // _gameOver is not set here but by the settlement, so a connection lost between the two
    // messages is still reported.
    _handRunning = false;
    _room->setMultiple(readShown(DDZ_CMD_GAME_OVER, "multiple", fieldPieceAt(f, GameOverRecord::MULTIPLE)));
    if (_scene) {
        _scene->onGameOver(static_cast<unsigned char>(winner), spring, antiSpring);
    }
}

void DDZGameDelegate::onRevealMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_REVEAL;
    if (!ownSeatKnown()) {
        cocos2d::log("landlord: command %d before the own seat is known; ignored", cmd);
        return;
    }
    FieldPieces records = splitFieldText(m->getField(Reveal::SEATS), ';');
    for (size_t i = 0; i < records.size(); ++i) {
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: record %zu is out of range; ignored", cmd, i);
            continue;
        }
        FieldPieces f = splitFieldText(records[i], '#');
        // Unlike the snapshot and deal records, these name their seat, so their order does not
        // matter and the index only limits how many are read.
        int seat = readSeat(cmd, fieldPieceAt(f, RevealSeat::SEAT));
        if (seat < 0) {
            continue;
        }
        int handCount = readFieldInt(fieldPieceAt(f, RevealSeat::HAND_COUNT));
        Cards cards;
        // Count and cards are both checked before the gold and the hand are touched, so a bad
        // record leaves that seat unchanged.
        if (!checkCount(cmd, "hand count", handCount, DDZ_MAX_HAND_CARDS)
            || !readCardList(cmd, fieldPieceAt(f, RevealSeat::CARDS), DDZ_MAX_HAND_CARDS, cards)) {
            continue;
        }
        _players[seat]->setGold(readFieldReal(fieldPieceAt(f, RevealSeat::GOLD)));
        // Clears the whole array first, so no byte of a longer former hand remains behind the new
        // cards.
        std::memset(_hands[seat], 0, sizeof(_hands[seat]));
        std::copy(cards.begin(), cards.end(), _hands[seat]);
        _handCounts[seat] = handCount;
    }
    if (_scene) {
        _scene->onHandsRevealed();
    }
}

void DDZGameDelegate::onOwnHandMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_OWN_HAND;
    int handCount = readFieldInt(m->getField(OwnHand::HAND_COUNT));
    Cards cards;
    // No own seat is needed here: the message is about the own player, who is view seat 0 whatever
    // the server seat.
    if (!checkCount(cmd, "hand count", handCount, DDZ_MAX_HAND_CARDS)
        || !readCardList(cmd, m->getField(OwnHand::CARDS), DDZ_MAX_HAND_CARDS, cards)) {
        return;
    }
    _players[0]->setDealValue(readFieldInt(m->getField(OwnHand::DEAL_VALUE)));
    std::memset(_hands[0], 0, sizeof(_hands[0]));
    std::copy(cards.begin(), cards.end(), _hands[0]);
    _handCounts[0] = handCount;
    if (_scene) {
        _scene->onOwnHand();
    }
}

void DDZGameDelegate::onSettleMessage(CCMessage* m)
{
    const int cmd = DDZ_CMD_SETTLE;
    _handRunning = false;
    // A result of 0 has no rows to show: the delegate reports ready for the next game at once, and
    // the scene is not called.
    if (readFieldInt(m->getField(Settle::RESULT)) == 0) {
        _gameOver = true;
        sendReady();
        return;
    }
    if (!ownSeatKnown()) {
        cocos2d::log("landlord: command %d before the own seat is known; ignored", cmd);
        return;
    }
    // From now on onDisconnected shows nothing, until a game start, a deal or a reset clears the
    // flag.
    _gameOver = true;
    FieldPieces t = splitFieldText(m->getField(Settle::TOTALS), '#');
    DDZSettleTotals totals;
    totals.base = readShown(DDZ_CMD_SETTLE, "base", fieldPieceAt(t, SettleTotals::BASE));
    totals.callPoints = readShown(DDZ_CMD_SETTLE, "call points", fieldPieceAt(t, SettleTotals::CALL_POINTS));
    totals.bombs = toByte(readFieldInt(fieldPieceAt(t, SettleTotals::BOMBS)));
    totals.rockets = toByte(readFieldInt(fieldPieceAt(t, SettleTotals::ROCKETS)));
    totals.spring = toByte(readFieldInt(fieldPieceAt(t, SettleTotals::SPRING)));
    totals.antiSpring = toByte(readFieldInt(fieldPieceAt(t, SettleTotals::ANTI_SPRING)));
    totals.totalMultiple = readShown(DDZ_CMD_SETTLE, "total multiple", fieldPieceAt(t, SettleTotals::TOTAL_MULTIPLE));

    std::vector<bool> landlords, wins, doubled;
    std::vector<int> numbers;
    // Cleared for each settlement and filled in step with the lists below. A skipped row leaves no
    // gap, so an index into those lists is not a seat; _settlementSeats gives the view seat of the
    // same entry.
    _settlementSeats.clear();
    std::vector<float> coins;
    FieldPieces rows = splitFieldText(m->getField(Settle::ROWS), ';');
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i >= static_cast<size_t>(DDZ_SEAT_COUNT)) {
            cocos2d::log("landlord: command %d: row %zu is out of range; ignored", cmd, i);
            continue;
        }
        FieldPieces f = splitFieldText(rows[i], '#');
        int seat = readSeat(cmd, fieldPieceAt(f, SettleRow::SEAT));
        if (seat < 0) {
            continue;
        }
        float coin = readFieldFloat(fieldPieceAt(f, SettleRow::COIN));
        // A result of exactly 0 coins counts as a win.
        bool win = coin >= 0.0f;
        numbers.push_back(readFieldInt(fieldPieceAt(f, SettleRow::USER_ID)));
        _settlementSeats.push_back(seat);
        landlords.push_back(readFlag(fieldPieceAt(f, SettleRow::LANDLORD)));
        doubled.push_back(readFlag(fieldPieceAt(f, SettleRow::DOUBLED)));
        coins.push_back(coin);
        wins.push_back(win);
        if (seat == 0) {
            _room->setOwnWin(win);
        }
    }
    if (_scene) {
        // The totals live on this function's stack, so the scene must copy what it wants to keep
        // after the call.
        _scene->onSettlement(landlords, numbers, wins, doubled, coins, &totals);
    }
}

void DDZGameDelegate::onNoticeMessage(CCMessage* m)
{
    FieldPieces f = splitFieldText(m->getField(GameField::Notice::RECORD), '#');
    if (_scene) {
        _scene->showNotice(fieldPieceAt(f, GameField::NoticeRecord::TEXT),
            readFieldInt(fieldPieceAt(f, GameField::NoticeRecord::PASSES)));
    }
}

void DDZGameDelegate::onOnlineMessage(CCMessage* m, bool online)
{
    int seat = readSeat(online ? DDZ_CMD_ONLINE : DDZ_CMD_OFFLINE, m->getField(Presence::SEAT));
    if (seat < 0 || !_scene) {
        return;
    }
    if (online) {
        _scene->onPlayerOnline(static_cast<unsigned char>(seat));
    } else {
        _scene->onPlayerOffline(static_cast<unsigned char>(seat));
    }
}

// --- Requests -----------------------------------------------------------------

void DDZGameDelegate::sendCall(int points)
{
    // 0 is a pass and is sent like any other call, as an amount of 0.
    if (points < 0 || points > 3) {
        cocos2d::log("landlord: a call of %d points is not sent (0 to 3)", points);
        return;
    }
    Fields f(Request::FIELD_COUNT);
    // The server expects an amount, not points: 2 points at a base score of 10 are sent as 20.
    f[Request::VALUE] = formatMoney(static_cast<double>(_room->getBaseScore()) * points);
    sendRequest(DDZ_CMD_CALL, f);
}

void DDZGameDelegate::sendDouble(bool doubled)
{
    Fields f(Request::FIELD_COUNT);
    f[Request::VALUE] = doubled ? "1" : "0";
    sendRequest(DDZ_CMD_DOUBLE, f);
}

void DDZGameDelegate::sendHosting(bool hosting)
{
    Fields f(Request::FIELD_COUNT);
    f[Request::VALUE] = hosting ? "1" : "0";
    sendRequest(DDZ_CMD_HOSTING, f);
}

void DDZGameDelegate::sendPlay(const std::vector<unsigned char>& cards)
{
    std::string field;
    // Only the first entry is tested for the pass mark, and whatever follows it is ignored.
    if (!cards.empty() && cards[0] == DDZ_CARD_PASS) {
        field = "-1";
    } else {
        if (cards.empty() || cards.size() > static_cast<size_t>(DDZ_MAX_PLAY_CARDS)) {
            cocos2d::log("landlord: a play of %zu cards is not sent", cards.size());
            return;
        }
        // The caller's list is const and keeps its order; only this copy is sorted for sending.
        Cards sorted(cards);
        for (unsigned char card : sorted) {
            // Catches placeholder bytes, such as those of a hand not yet known, before they are
            // turned into server numbers.
            if (!DDZIsCard(card)) {
                cocos2d::log("landlord: a play holding the byte 0x%02X is not sent", card);
                return;
            }
        }
        // Highest weight first; weights are unique within a pack.
        std::sort(sorted.begin(), sorted.end(), [](unsigned char a, unsigned char b) {
            return DDZGameLogic::getSortWeight(a) > DDZGameLogic::getSortWeight(b);
        });
        for (unsigned char card : sorted) {
            if (!field.empty()) {
                field += ',';
            }
            field += std::to_string(DDZCardToServerNumber(card));
        }
    }
    Fields f(Request::FIELD_COUNT);
    f[Request::VALUE] = field;
    sendRequest(DDZ_CMD_PLAY, f);
}

void DDZGameDelegate::sendLeaveGame() { ::sendLeaveRoom(); }

// The leading :: picks the free function. Without it the name would find this member again and the
// call would never end.
void DDZGameDelegate::sendLeaveTable() { ::sendLeaveTable(); }

void DDZGameDelegate::sendNoticeRequest() { ::sendNoticeRequest(); }

void DDZGameDelegate::sendReady() { ::sendReady(); }

void DDZGameDelegate::sendHeartbeat() { ::sendHeartbeat(); }

// --- Player actions -------------------------------------------------------------

void DDZGameDelegate::showHint()
{
    const bool leading = isLeading();
    unsigned char found[DDZ_MAX_CARD_COUNT];
    int foundCount = 0;
    // No hint is on offer, so the search starts from the play on the table.
    if (_hintCount == 0) {
        DDZGameLogic::searchCards(
            _hands[0], _handCounts[0], _lastPlay->cards, _lastPlay->count, found, foundCount, leading);
        if (foundCount > 0) {
            _hintFound = true;
        }
    } else {
        // The next answer above the one offered before.
        DDZGameLogic::searchCards(_hands[0], _handCounts[0], _hintCards, _hintCount, found, foundCount, leading);
    }
    std::memset(_hintCards, 0, sizeof(_hintCards));
    std::copy(found, found + foundCount, _hintCards);
    // Becomes the play to beat on the next request, so repeated requests climb through the
    // answers. When none is left the count falls to 0 and the request after that starts again from
    // the table's play.
    _hintCount = foundCount;

    if (foundCount > 0) {
        if (_scene) {
            _scene->selectCards(0, Cards(found, found + foundCount));
        }
        return;
    }
    // Nothing answers the play on the table: pass for the player. Never when
    // leading (a lead cannot be passed) nor out of turn.
    if (!_hintFound && !leading && _turnSeat == 0) {
        sendPlay(Cards(1, DDZ_CARD_PASS));
    }
}

bool DDZGameDelegate::canPlaySelection(const std::vector<unsigned char>& cards) const
{
    // An empty selection cannot be played, and a pass does not go through here; the limit is the
    // same one sendPlay applies.
    if (cards.empty() || cards.size() > static_cast<size_t>(DDZ_MAX_PLAY_CARDS)) {
        return false;
    }
    for (unsigned char card : cards) {
        if (!DDZIsCard(card)) {
            return false;
        }
    }
    // Uses the same last play and leading state as showHint, so a hint and a selection made by
    // hand are judged against the same cards.
    return DDZGameLogic::compareCard(
        cards.data(), static_cast<int>(cards.size()), _lastPlay->cards, _lastPlay->count, isLeading());
}

void DDZGameDelegate::assistSelection(unsigned char seat, const std::vector<unsigned char>& cards)
{
    if (seat >= DDZ_SEAT_COUNT) {
        cocos2d::log("landlord: selection assist for seat %d; ignored", seat);
        return;
    }
    if (!_scene) {
        return;
    }
    const bool leading = isLeading();
    // Caps the count at the size of out, the buffer that receives the result.
    const int count = static_cast<int>(std::min(cards.size(), static_cast<size_t>(DDZ_MAX_CARD_COUNT)));
    unsigned char out[DDZ_MAX_CARD_COUNT];
    int outCount = 0;
    // When leading with five or more cards selected, the selection is narrowed to a straight if
    // one of at least 5 cards comes out of it.
    if (count >= 5 && leading) {
        DDZGameLogic::assistStraight(cards.data(), count, out, outCount);
        if (outCount >= 5) {
            _scene->selectCards(seat, Cards(out, out + outCount));
            return;
        }
    } else if (count == 1) {
        // A single selected card is filled up from the hand to a possible answer to the play on
        // the table.
        DDZGameLogic::assistFollow(
            _hands[seat], _handCounts[seat], cards[0], _lastPlay->cards, _lastPlay->count, out, outCount);
        // The proposal is used only if it really beats the play on the table; otherwise the single
        // card stays selected.
        if (outCount > 0 && DDZGameLogic::compareCard(out, outCount, _lastPlay->cards, _lastPlay->count, leading)) {
            _scene->selectCards(seat, Cards(out, out + outCount));
            return;
        }
    }
    // Reached when no assist applies or none succeeds: the scene gets the selection back as the
    // player made it.
    _scene->selectCards(seat, cards);
}

void DDZGameDelegate::sortHand(unsigned char seat, int mode)
{
    if (seat >= DDZ_SEAT_COUNT || mode < 0 || mode > 1) {
        cocos2d::log("landlord: sorting seat %d in mode %d; ignored", seat, mode);
        return;
    }
    _sortMode = mode;
    _logic.setSortMode(static_cast<unsigned char>(mode));
    // Only the given seat's hand is sorted now, but the mode stays in _logic, so the sort after
    // the landlord's bottom cards arrive uses it too.
    _logic.sortCards(_hands[seat], _handCounts[seat], false);
    if (_scene) {
        _scene->showHand(seat, getHandCards(seat));
    }
}

} // namespace DDZ
