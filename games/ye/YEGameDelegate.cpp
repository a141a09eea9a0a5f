#include "games/ye/YEGameDelegate.h"

#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "net/CCMessage.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

using cocos2d::CCMessage;

namespace {

const GrabTableRules kRules = {"san gong", YE_CARD_TYPE_COUNT - 1, &sendHeartbeat, &sendReady};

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

YEGameDelegate::YEGameDelegate(IYEUISceneCallback* callback)
    : _round(kRules, callback)
{
}

YEGameDelegate::~YEGameDelegate() = default;

void YEGameDelegate::onMessage(CCMessage* m)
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

void YEGameDelegate::onConnectTimeout()
{
    _round.onConnectTimeout();
}

void YEGameDelegate::onDisconnected()
{
    _round.onDisconnected();
}

void YEGameDelegate::onConnectError(int /*error*/)
{
    _round.onConnectError();
}

void YEGameDelegate::disconnectForLeave()
{
    _round.setLeaving(true);
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->disconnect();
    }
}

void YEGameDelegate::sendGrabBanker(bool grab)
{
    sendWithField(NN_CMD_GRAB, grab ? "1" : "0");
}

void YEGameDelegate::sendBet(float amount)
{
    if (!std::isfinite(amount)) {
        cocos2d::log("san gong: a bet of %f is not sent", static_cast<double>(amount));
        return;
    }
    // The largest float takes 39 digits before the point.
    char text[64];
    snprintf(text, sizeof(text), "%0.2f", static_cast<double>(amount));
    sendWithField(NN_CMD_BET, text);
}

void YEGameDelegate::sendOpenCards()
{
    sendWithField(NN_CMD_OPEN, nullptr);
}
