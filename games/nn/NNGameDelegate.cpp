#include "games/nn/NNGameDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace {

const GrabTableRules kRules = {"niuniu", NN_CARD_TYPE_COUNT - 1, &sendHeartbeat, &sendReady};

void sendWithField(int command, const char* field)
{
    CCMessage message;
    message.command = command;
    if (field) {
        message.addParam(field);
    }
    message.build();
    sendMessage(&message);
}

} // namespace

NNGameDelegate::NNGameDelegate(INNUISceneCallback* callback)
    : _round(kRules, callback)
{
}

NNGameDelegate::~NNGameDelegate() = default;

void NNGameDelegate::onMessage(CCMessage* m)
{
    if (!m) {
        return;
    }
    FieldPieces fields;
    for (unsigned int i = 0; i < m->fieldCount && i < cocos2d::MAX_MESSAGE_FIELDS; ++i) {
        fields.push_back(m->getField(i));
    }
    _round.onMessage(m->command, fields);
}

void NNGameDelegate::onConnectTimeout()
{
    _round.onConnectTimeout();
}

void NNGameDelegate::onDisconnected()
{
    _round.onDisconnected();
}

void NNGameDelegate::onConnectError(int /*error*/)
{
    _round.onConnectError();
}

void NNGameDelegate::disconnectForLeave()
{
    _round.setLeaving(true);
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

void NNGameDelegate::sendGrabBanker(bool grab)
{
    sendWithField(NN_CMD_GRAB, grab ? "1" : "0");
}

void NNGameDelegate::sendBet(float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("niuniu: a bet of %f is not sent", static_cast<double>(amount));
        return;
    }
    // The largest float takes 39 digits before the point.
    char text[64];
    snprintf(text, sizeof(text), "%0.2f", static_cast<double>(amount));
    sendWithField(NN_CMD_BET, text);
}

void NNGameDelegate::sendOpenCards()
{
    sendWithField(NN_CMD_OPEN, nullptr);
}
