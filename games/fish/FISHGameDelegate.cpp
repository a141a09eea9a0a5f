/*
 * Receives the fishing table's messages, stores what they say in the player and room records and
 * passes the rest to the scene through the callback. onMessage picks a handler by command; the
 * handler reads its fields by index and checks amounts and limits before it uses them. The entry
 * message fills the records silently, while the room message makes the scene start play. The one
 * request built here reports a hit by the player's own bullet.
 */
#include "games/fish/FISHGameDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "games/fish/FISHRules.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;
using namespace FishField;

namespace {

std::string textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}

// An amount of coins as whole cents; false (and one log line naming what it
// was) for one past anything the back end books.
bool readCents(const char* text, const char* what, int64_t* cents)
{
    if (coinsToCents(readFieldReal(text), cents)) {
        return true;
    }
    cocos2d::log("fishing: %s \"%s\" is past any balance; not taken", what, text);
    return false;
}

} // namespace

// Both records exist from here on, so the scene can read a price, a top level and an interval
// before a message has set them.
FISHGameDelegate::FISHGameDelegate(IFISHUISceneCallback* callback)
    : _callback(callback)
    , _player(new FISHPlayerInfo())
    , _room(new FISHRoomInfo())
{
}

FISHGameDelegate::~FISHGameDelegate() = default;

// --- Connection events --------------------------------------------------------

void FISHGameDelegate::showMessage(const std::string& text, bool leave)
{
    // The scene clears the callback in its destructor while the delegate may live a little longer;
    // an event in that gap is dropped.
    if (_callback) {
        _callback->showMessage(text, leave);
    }
}

void FISHGameDelegate::onConnectTimeout() { showMessage(textOf("Connect_Timeout"), true); }

void FISHGameDelegate::onDisconnected() { showMessage(textOf("Disconnect"), true); }

void FISHGameDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

// --- Requests -------------------------------------------------------------------

void FISHGameDelegate::sendHitReport(int fishKind, int fishId, int level, double unitPrice)
{
    Fields f(HitRequest::FIELD_COUNT);
    f[HitRequest::FISH_ID] = toString<int>(fishId);
    f[HitRequest::KIND] = toString<int>(fishKind);
    f[HitRequest::LEVEL] = toString<int>(level);
    // A price below a cent written with two decimals would read "0.00".
    f[HitRequest::UNIT_PRICE] = fishUnitPriceText(unitPrice);
    sendRequest(FISH_CMD_HIT, f);
}

// --- Received messages ------------------------------------------------------------

void FISHGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onPlayerInfoMessage(m); break;
    case FISH_CMD_ROOM_INFO: onRoomInfoMessage(m); break;
    case FISH_CMD_HIT: onHitMessage(m); break;
    case FISH_CMD_DEDUCT: onDeductMessage(m); break;
    case CMD_NOTICE: onNoticeMessage(m); break;
    // Both box commands read the same field; the command alone decides whether the box leaves the
    // game.
    case CMD_MESSAGE: showMessage(m->getField(GameField::MessageBox::TEXT), false); break;
    case CMD_MESSAGE_LEAVE: showMessage(m->getField(GameField::MessageBox::TEXT), true); break;
    default:
        // The heartbeat's echo and every other id: nothing.
        break;
    }
}

void FISHGameDelegate::onPlayerInfoMessage(CCMessage* m)
{
    // No callback: the labels are refreshed when the room message comes.
    int64_t coins = 0;
    // A refused amount leaves the stored balance as it was; name, room name and rate are taken all
    // the same.
    if (readCents(m->getField(EnterAnswer::COINS), "the balance", &coins)) {
        _player->setCoinCents(coins);
    }
    _player->setName(m->getField(EnterAnswer::NAME));
    _room->setRoomName(m->getField(EnterAnswer::ROOM_NAME));
    _room->setRate(readFieldFloat(m->getField(EnterAnswer::RATE)));
}

void FISHGameDelegate::onRoomInfoMessage(CCMessage* m)
{
    _room->setRoomValue(readFieldInt(m->getField(RoomInfo::ROOM_VALUE)));
    _room->setRoomName(m->getField(RoomInfo::ROOM_NAME));

    // The scene shows coins / unitPrice and charges level x unitPrice: a
    // price of 0 would divide by zero and make shots free.
    const double price = readFieldReal(m->getField(RoomInfo::UNIT_PRICE));
    // A NaN fails the first comparison and so takes the log branch, as zero and negative prices
    // do.
    if (price > 0.0 && price < kMoneyExactLimit) {
        _room->setUnitPrice(price);
    } else {
        cocos2d::log("fishing: unit price \"%s\" is no price of a shot; %g kept", m->getField(RoomInfo::UNIT_PRICE),
            _room->getUnitPrice());
    }

    int maxLevel = readFieldInt(m->getField(RoomInfo::MAX_LEVEL));
    if (maxLevel >= 1) {
        _room->setMaxLevel(maxLevel);
    } else {
        cocos2d::log(
            "fishing: max level \"%s\" is below 1; %d kept", m->getField(RoomInfo::MAX_LEVEL), _room->getMaxLevel());
    }

    // The message may end before this field; then the stored interval stays and nothing is logged.
    // Zero is accepted and makes the scene's fire timer tick every frame.
    if (m->fieldCount > RoomInfo::FIRE_INTERVAL) {
        float interval = readFieldFloat(m->getField(RoomInfo::FIRE_INTERVAL));
        if (interval >= 0.0f) {
            _room->setFireInterval(interval);
        } else {
            cocos2d::log("fishing: fire interval \"%s\" is negative; %g kept", m->getField(RoomInfo::FIRE_INTERVAL),
                static_cast<double>(_room->getFireInterval()));
        }
    }
    // Called last, because the scene reads the price, the top level and the interval back from the
    // record at once.
    if (_callback) {
        _callback->onRoomReady();
    }
}

void FISHGameDelegate::onHitMessage(CCMessage* m)
{
    if (readFieldInt(m->getField(Hit::VALID)) == 0) {
        return;
    }
    const int fishId = readFieldInt(m->getField(Hit::FISH_ID));
    int64_t a = 0;
    int64_t b = 0;
    // Cost and bonus stand or fall together: when one is refused both become 0, so half an answer
    // is not used.
    if (!readCents(m->getField(Hit::COST), "a hit's cost", &a) || !readCents(m->getField(Hit::BONUS), "a catch", &b)) {
        a = 0;
        b = 0;
    }
    (void)readFieldReal(m->getField(Hit::COINS));
    // Without a positive B nothing is credited, whatever A says.
    const int64_t total = b > 0 ? a + b : 0;
    // Called with a total of 0 too, so that the scene can release the fish. A cost of 50 cents
    // with a bonus of 200 gives 250; with a bonus of 0 it gives 0.
    if (_callback) {
        _callback->onHitResult(fishId, a, total);
    }
}

void FISHGameDelegate::onDeductMessage(CCMessage* m)
{
    (void)readFieldReal(m->getField(Deduct::UNUSED_0));
    int64_t cents = 0;
    if (readCents(m->getField(Deduct::AMOUNT), "a deduction", &cents) && _callback) {
        _callback->onDeduct(cents);
    }
}

void FISHGameDelegate::onNoticeMessage(CCMessage* m)
{
    CCMessage parts;
    // The notice packs its text and pass count into one field, so that field is split at '#' like
    // a small message of its own.
    parts.parse(-1, m->getField(GameField::Notice::RECORD), '#');
    std::string text = parts.getField(GameField::NoticeRecord::TEXT);
    int passes = readFieldInt(parts.getField(GameField::NoticeRecord::PASSES));
    if (_callback) {
        _callback->onNotice(text, passes);
    }
}
