/*
 * Turns the server's messages into changes of the game's record and calls on the scene. onMessage
 * picks a reader by command; each reader parses into a local struct, writes it through the
 * record's setters and only then calls the scene, which can therefore read the new values at once.
 * Connection failures and the two text messages bypass the record and go straight to a box. The
 * scene is tested for null before it is called, so the record is filled even without one.
 */
#include "games/shared/WheelDelegateBase.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

WheelDelegateBase::WheelDelegateBase(const char* logName, int firstType, int lastType, IWheelSceneCallback* scene)
    : _logName(logName)
    , _firstType(firstType)
    , _lastType(lastType)
    , _scene(scene)
{
}

WheelDelegateBase::~WheelDelegateBase() = default;

void WheelDelegateBase::leaveWith(const char* key)
{
    // Without a text table the box gets an empty text, but the scene is still told to leave.
    TextTable* table = TextTable::getInstance();
    showText(table ? table->getString(key) : std::string(), true);
}

void WheelDelegateBase::showText(const std::string& text, bool leave)
{
    if (!_scene) {
        return;
    }
    if (leave) {
        _scene->showMessageAndLeave(text);
    } else {
        _scene->showMessage(text);
    }
}

void WheelDelegateBase::storeEnterRoomExtras(const EnterRoom& /*reply*/) {}

double WheelDelegateBase::roundWin(const RoundResult& result) const { return result.win; }

void WheelDelegateBase::onConnectTimeout() { leaveWith("Connect_Timeout"); }

void WheelDelegateBase::onDisconnected() { leaveWith("Disconnect"); }

void WheelDelegateBase::onConnectError(int /*error*/) { leaveWith("Connect_Error"); }

std::string WheelDelegateBase::betList() { return formatWheelBetList(record().areaTotals, record().getAreaCount()); }

// Nothing here remembers which totals went out. takeBackUnsentBets compares against sent totals
// handed to it, so whoever calls this has to keep them.
void WheelDelegateBase::sendBets()
{
    Fields f(WheelField::Bets::FIELD_COUNT);
    f[WheelField::Bets::LIST] = betList();
    sendRequest(CMD_WHEEL_BETS, f);
}

void WheelDelegateBase::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: readEnterRoom(m); break;
    case CMD_ROOM_SETTINGS: readRoomSettings(m); break;
    case CMD_WHEEL_RESULT: readResult(m); break;
    case CMD_NOTICE: break; // the notice is not shown in these games
    case CMD_MESSAGE: showText(m->getField(0), false); break;
    case CMD_MESSAGE_LEAVE: showText(m->getField(0), true); break;
    default: break;
    }
}

void WheelDelegateBase::readEnterRoom(CCMessage* m)
{
    EnterRoom reply;
    reply.field0 = m->getField(WheelField::EnterAnswer::ACCOUNT);
    reply.gold = readFieldReal(m->getField(WheelField::EnterAnswer::GOLD));
    reply.playerId = m->getField(WheelField::EnterAnswer::PLAYER_ID);
    reply.roomName = m->getField(WheelField::EnterAnswer::ROOM_NAME);
    reply.commissionRate = readHeldRate("wheel table", m->command, m->getField(WheelField::EnterAnswer::FEE_RATE));
    WheelData& data = record();
    data.setEnterRoomField0(reply.field0);
    data.setGold(reply.gold);
    data.setPlayerId(reply.playerId);
    data.setRoomName(reply.roomName);
    data.setCommissionRate(reply.commissionRate);
    // Runs after the common setters, so a game can add to or replace what they stored, and before
    // the scene reads the record.
    storeEnterRoomExtras(reply);
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void WheelDelegateBase::readRoomSettings(CCMessage* m)
{
    RoomSettings settings;
    settings.field0 = m->getField(WheelField::RoomSettings::UNUSED_0);
    // The enter-room reply carries a room name too; both go to the same setter, so the message
    // read last decides.
    settings.roomName = m->getField(WheelField::RoomSettings::ROOM_NAME);
    settings.field2 = readFieldFloat(m->getField(WheelField::RoomSettings::ANTES));
    settings.field3 = readFieldFloat(m->getField(WheelField::RoomSettings::ENTRY_MINIMUM));
    readWheelChipList(m->getField(WheelField::RoomSettings::CHIPS), settings.chips);
    settings.totalBetLimit = readFieldFloat(m->getField(WheelField::RoomSettings::TOTAL_LIMIT));
    settings.areaBetLimit = readFieldFloat(m->getField(WheelField::RoomSettings::AREA_LIMIT));
    settings.historyLength = readFieldInt(m->getField(WheelField::RoomSettings::HISTORY_LENGTH));
    settings.resultDelay = readWheelResultDelay(m->getField(WheelField::RoomSettings::RESULT_DELAY));
    WheelData& data = record();
    data.setSettingsField0(settings.field0);
    data.setRoomName(settings.roomName);
    data.setSettingsField2(settings.field2);
    data.setSettingsField3(settings.field3);
    // All six values are overwritten even when the list was short: "1,5,10" leaves the last three
    // at 0 instead of at the chips of earlier settings.
    for (int i = 0; i < WHEEL_CHIP_COUNT; ++i) {
        data.chipValues[i] = settings.chips[i];
    }
    data.setTotalBetLimit(settings.totalBetLimit);
    data.setAreaBetLimit(settings.areaBetLimit);
    data.setHistoryLength(settings.historyLength);
    data.setResultDelay(settings.resultDelay);
    if (_scene) {
        _scene->onRoomSettings();
    }
}

void WheelDelegateBase::readResult(CCMessage* m)
{
    // Tested before anything else is read: a 0 means no draw, and then neither the record nor the
    // scene is touched.
    if (readFieldInt(m->getField(WheelField::Result::DRAWN)) == 0) {
        return;
    }
    RoundResult result;
    result.type = readFieldInt(m->getField(WheelField::Result::TYPE));
    // The whole message is dropped with the type, so the round bet, the win, the score and the
    // gold keep their previous values.
    if (result.type < _firstType || result.type > _lastType) {
        // No place on the wheel, picture or history icon belongs to it.
        cocos2d::log("%s: result type %d is out of %d to %d; the result is ignored", _logName, result.type, _firstType,
            _lastType);
        return;
    }
    result.bet = readFieldFloat(m->getField(WheelField::Result::STAKE));
    result.win = readFieldReal(m->getField(WheelField::Result::WIN));
    // The WIN field is read a second time as a float for a game whose roundWin wants that
    // precision; the default roundWin uses the real.
    result.winAsFloat = readFieldFloat(m->getField(WheelField::Result::WIN));
    result.gold = readFieldReal(m->getField(WheelField::Result::GOLD));
    storeRoundResult(result);
}

void WheelDelegateBase::storeRoundResult(const RoundResult& result)
{
    WheelData& data = record();
    data.setResultType(result.type);
    // The server's stake replaces the round bet that addBet summed up on the client.
    data.setRoundBet(static_cast<double>(result.bet));
    data.setRoundWin(roundWin(result));
    // Needs the round win stored just before, since it reads it back from the record. A score of
    // 50 and a win of -20 give 30. The score accumulates, so this must run once for each result.
    data.setTotalScore(data.getTotalScore() + data.getRoundWin());
    // Taken whole from the server, not worked out from bet and win.
    data.setGold(result.gold);
    if (_scene) {
        _scene->onRoundResult();
    }
}
