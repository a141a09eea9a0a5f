#include "games/shared/PokerTableDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/FieldText.h"
#include "common/Money.h"
#include "common/TextTable.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "protocol/PokerProtocol.h"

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
    if (_leaving) {
        return;
    }
    if (_resultShown) {
        cocos2d::log("%s: the connection closed after the result; continue joins again", _logName);
        _droppedAfterResult = true;
        return;
    }
    showMessage(textOf("Disconnect"), true);
}

void PokerTableDelegate::noteRejoin()
{
    if (_droppedAfterResult) {
        _droppedAfterResult = false;
        showMessage(textOf("Rejoined_Table"), false);
    }
}

void PokerTableDelegate::onConnectError(int /*error*/) { showMessage(textOf("Connect_Error"), true); }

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
    if (!std::isfinite(amount)) {
        cocos2d::log("%s: a bet that is not a number is not sent", logName);
        return;
    }
    cocos2d::CCMessage message;
    message.command = command;
    message.addParam(formatMoneyFixed(amount).c_str());
    message.build();
    sendMessage(&message);
}
