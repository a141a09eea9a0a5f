#include "games/animal/AnimalDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace Animal {

AnimalDelegate::AnimalDelegate(IAnimalSceneCallback* scene)
    : _scene(scene)
{
}

AnimalDelegate::~AnimalDelegate() = default;

void AnimalDelegate::leaveWith(const char* key)
{
    TextTable* table = TextTable::getInstance();
    const std::string text = table ? table->getString(key) : std::string();
    if (_scene) {
        _scene->showMessageAndLeave(text);
    }
}

void AnimalDelegate::onConnectTimeout()
{
    leaveWith("Connect_Timeout");
}

void AnimalDelegate::onDisconnected()
{
    leaveWith("Disconnect");
}

void AnimalDelegate::onConnectError(int /*error*/)
{
    leaveWith("Connect_Error");
}

std::string AnimalDelegate::betList()
{
    return formatWheelBetList(_data.areaTotals, ANIMAL_AREA_COUNT);
}

void AnimalDelegate::sendBets()
{
    const std::string list = betList();
    CCMessage message;
    message.command = CMD_WHEEL_BETS;
    message.addParam(list.c_str());
    message.build();
    sendMessage(&message);
}

void AnimalDelegate::onMessage(CCMessage* m)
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

void AnimalDelegate::onEnterRoomReply(CCMessage* m)
{
    _data.setEnterRoomField0(m->getField(0));
    const double gold = readFieldReal(m->getField(1));
    _data.setGold(gold);
    _data.setEnterRoomGold(gold);
    _data.setPlayerId(m->getField(2));
    _data.setRoomName(m->getField(4));
    _data.setCommissionRate(narrowToFloat(readFieldReal(m->getField(5))));
    if (_scene) {
        _scene->onEnterRoom();
    }
}

void AnimalDelegate::onRoomSettings(CCMessage* m)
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

void AnimalDelegate::onResult(CCMessage* m)
{
    if (readFieldInt(m->getField(0)) == 0) {
        return;
    }
    const int type = readFieldInt(m->getField(1));
    if (type < 0 || type >= ANIMAL_TYPE_TABLE_SIZE) {
        // No ring position, picture or history icon belongs to it.
        cocos2d::log("animal: result type %d is out of 0 to %d; the result is ignored", type,
                     ANIMAL_TYPE_TABLE_SIZE - 1);
        return;
    }
    _data.setResultType(type);
    _data.setRoundBet(static_cast<double>(readFieldFloat(m->getField(2))));
    _data.setRoundWin(readFieldReal(m->getField(3)));
    _data.setTotalScore(_data.getTotalScore() + _data.getRoundWin());
    _data.setGold(readFieldReal(m->getField(4)));
    if (_scene) {
        _scene->onRoundResult();
    }
}

} // namespace Animal
