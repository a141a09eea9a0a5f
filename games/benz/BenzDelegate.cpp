#include "games/benz/BenzDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace Benz {

BenzDelegate::BenzDelegate(IBenzSceneCallback* scene)
    : _scene(scene)
{
}

BenzDelegate::~BenzDelegate() = default;

void BenzDelegate::leaveWith(const char* key)
{
    TextTable* table = TextTable::getInstance();
    const std::string text = table ? table->getString(key) : std::string();
    if (_scene) {
        _scene->showMessageAndLeave(text);
    }
}

void BenzDelegate::onConnectTimeout()
{
    leaveWith("Connect_Timeout");
}

void BenzDelegate::onDisconnected()
{
    leaveWith("Disconnect");
}

void BenzDelegate::onConnectError(int /*error*/)
{
    leaveWith("Connect_Error");
}

std::string BenzDelegate::betList()
{
    return formatWheelBetList(_data.areaTotals, BENZ_AREA_COUNT);
}

void BenzDelegate::sendBets()
{
    const std::string list = betList();
    CCMessage message;
    message.command = CMD_WHEEL_BETS;
    message.addParam(list.c_str());
    message.build();
    sendMessage(&message);
}

void BenzDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    switch (m->command) {
    case CMD_ENTER_ROOM: onEnterRoomReply(m); break;
    case CMD_ROOM_SETTINGS: onRoomSettings(m); break;
    case CMD_WHEEL_RESULT: onResult(m); break;
    case CMD_WHEEL_NOTICE: break; // the notice is not shown in this game
    case CMD_WHEEL_MESSAGE:
        if (_scene) {
            _scene->showMessage(m->getField(0));
        }
        break;
    case CMD_WHEEL_MESSAGE_LEAVE:
        if (_scene) {
            _scene->showMessageAndLeave(m->getField(0));
        }
        break;
    default: break;
    }
}

void BenzDelegate::onEnterRoomReply(CCMessage* m)
{
    _data.setEnterRoomField0(m->getField(0));
    _data.setGold(readFieldReal(m->getField(1)));
    _data.setPlayerId(m->getField(2));
    _data.setRoomName(m->getField(4));
    _data.setCommissionRate(narrowToFloat(readFieldReal(m->getField(5))));
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void BenzDelegate::onRoomSettings(CCMessage* m)
{
    _data.setSettingsField0(m->getField(0));
    _data.setRoomName(m->getField(1));
    _data.setSettingsField2(readFieldFloat(m->getField(2)));
    _data.setSettingsField3(readFieldFloat(m->getField(3)));
    readWheelChipList(m->getField(4), _data.chipValues);
    _data.setTotalBetLimit(readFieldFloat(m->getField(5)));
    _data.setAreaBetLimit(readFieldFloat(m->getField(6)));
    _data.setHistoryLength(readFieldInt(m->getField(7)));
    _data.setResultDelay(readWheelResultDelay(m->getField(8)));
    if (_scene) {
        _scene->onRoomSettings();
    }
}

void BenzDelegate::onResult(CCMessage* m)
{
    if (readFieldInt(m->getField(0)) == 0) {
        return;
    }
    const int type = readFieldInt(m->getField(1));
    if (type < BENZ_SMALL_1 || type > BENZ_BIG_4) {
        // The car has no place to stop for it and no logo shows it.
        cocos2d::log("benz: result type %d is out of 1 to %d; the result is ignored", type, BENZ_BIG_4);
        return;
    }
    _data.setResultType(type);
    _data.setRoundBet(readFieldFloat(m->getField(2)));
    _data.setRoundWin(readFieldFloat(m->getField(3)));
    _data.setTotalScore(_data.getTotalScore() + _data.getRoundWin());
    _data.setGold(readFieldReal(m->getField(4)));
    if (_scene) {
        _scene->onRoundResult();
    }
}

} // namespace Benz
