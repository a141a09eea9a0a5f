#include "games/shared/PokerTableDelegate.h"

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/TextTable.h"
#include "protocol/PokerProtocol.h"
#include "net/CCSocketServer.h"

PokerTableDelegate::PokerTableDelegate(const char* logName)
    : _handRunning(false)
    , _resultShown(false)
    , _logName(logName)
    , _leaving(false)
{
}

PokerTableDelegate::~PokerTableDelegate() = default;

void PokerTableDelegate::onConnectTimeout()
{
    showMessage(textOf("Connect_Timeout"), true);
}

void PokerTableDelegate::onDisconnected()
{
    if (_resultShown || _leaving) {
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

void PokerTableDelegate::onConnectError(int /*error*/)
{
    showMessage(textOf("Connect_Error"), true);
}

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

float PokerTableDelegate::addAmount(float a, double b)
{
    return narrowToFloat(static_cast<double>(a) + b);
}

std::string PokerTableDelegate::textOf(const char* key)
{
    TextTable* table = TextTable::getInstance();
    return table ? table->getString(key) : std::string();
}
