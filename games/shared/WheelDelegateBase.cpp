#include "games/shared/WheelDelegateBase.h"

#include <algorithm>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

WheelDelegateBase::WheelDelegateBase(const char* logName, int firstType, int lastType)
    : _logName(logName)
    , _firstType(firstType)
    , _lastType(lastType)
{
}

WheelDelegateBase::~WheelDelegateBase() = default;

void WheelDelegateBase::leaveWith(const char* key)
{
    TextTable* table = TextTable::getInstance();
    showText(table ? table->getString(key) : std::string(), true);
}

void WheelDelegateBase::onConnectTimeout() { leaveWith("Connect_Timeout"); }

void WheelDelegateBase::onDisconnected() { leaveWith("Disconnect"); }

void WheelDelegateBase::onConnectError(int /*error*/) { leaveWith("Connect_Error"); }

std::string WheelDelegateBase::betList() { return formatWheelBetList(areaTotals(), areaCount()); }

void WheelDelegateBase::sendBets()
{
    const std::string list = betList();
    CCMessage message;
    message.command = CMD_WHEEL_BETS;
    message.addParam(list.c_str());
    message.build();
    sendMessage(&message);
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
    case CMD_WHEEL_NOTICE: break; // the notice is not shown in these games
    case CMD_WHEEL_MESSAGE: showText(m->getField(0), false); break;
    case CMD_WHEEL_MESSAGE_LEAVE: showText(m->getField(0), true); break;
    default: break;
    }
}

void WheelDelegateBase::readEnterRoom(CCMessage* m)
{
    EnterRoom reply;
    reply.field0 = m->getField(0);
    reply.gold = readFieldReal(m->getField(1));
    reply.playerId = m->getField(2);
    reply.roomName = m->getField(4);
    // The house's share of a win: a rate outside 0 to 1 is no rate the
    // room can take, and the tables show it as a whole percentage.
    const double rate = readFieldReal(m->getField(5));
    const double held = std::min(std::max(rate, 0.0), 1.0);
    reply.commissionRate = narrowToFloat(held);
    if (held != rate) {
        cocos2d::log("wheel table: commission rate '%.32s' is outside 0 to 1; held at %g", m->getField(5),
            static_cast<double>(reply.commissionRate));
    }
    storeEnterRoom(reply);
}

void WheelDelegateBase::readRoomSettings(CCMessage* m)
{
    RoomSettings settings;
    settings.field0 = m->getField(0);
    settings.roomName = m->getField(1);
    settings.field2 = readFieldFloat(m->getField(2));
    settings.field3 = readFieldFloat(m->getField(3));
    readWheelChipList(m->getField(4), settings.chips);
    settings.totalBetLimit = readFieldFloat(m->getField(5));
    settings.areaBetLimit = readFieldFloat(m->getField(6));
    settings.historyLength = readFieldInt(m->getField(7));
    settings.resultDelay = readWheelResultDelay(m->getField(8));
    storeRoomSettings(settings);
}

void WheelDelegateBase::readResult(CCMessage* m)
{
    if (readFieldInt(m->getField(0)) == 0) {
        return;
    }
    RoundResult result;
    result.type = readFieldInt(m->getField(1));
    if (result.type < _firstType || result.type > _lastType) {
        // No place on the wheel, picture or history icon belongs to it.
        cocos2d::log("%s: result type %d is out of %d to %d; the result is ignored", _logName, result.type, _firstType,
            _lastType);
        return;
    }
    result.bet = readFieldFloat(m->getField(2));
    result.win = readFieldReal(m->getField(3));
    result.winAsFloat = readFieldFloat(m->getField(3));
    result.gold = readFieldReal(m->getField(4));
    storeRoundResult(result);
}
