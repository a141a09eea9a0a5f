/*
 * Detaches a dying delegate from the socket server, if there is one, and answers a completed
 * connect with the enter-room request.
 */
#include "net/INetDelegate.h"

#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

namespace cocos2d {

INetDelegate::~INetDelegate()
{
    if (CCSocketServer* server = CCSocketServer::getExistingInstance()) {
        server->clearDelegate(this);
    }
}

void INetDelegate::onConnected() { sendEnterRoom(); }

} // namespace cocos2d
