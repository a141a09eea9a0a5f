#include "games/shared/GrabTableDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "common/Money.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

FieldPieces grabTableFields(cocos2d::CCMessage* message)
{
    FieldPieces fields;
    for (unsigned int i = 0; i < message->fieldCount && i < cocos2d::MAX_MESSAGE_FIELDS; ++i) {
        fields.push_back(message->getField(i));
    }
    return fields;
}

void sendGrabTableRequest(int command, const char* field)
{
    cocos2d::CCMessage message;
    message.command = command;
    if (field) {
        message.addParam(field);
    }
    message.build();
    sendMessage(&message);
}

void sendGrabTableBet(const char* game, float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("%s: a bet of %f is not sent", game, static_cast<double>(amount));
        return;
    }
    sendGrabTableRequest(NN_CMD_BET, formatMoneyFixed(amount).c_str());
}

void disconnectGrabTable()
{
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}
