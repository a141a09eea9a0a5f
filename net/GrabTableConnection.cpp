/*
 * Forwards the tables' needs to the socket server and the shared senders.
 */
#include "net/GrabTableConnection.h"

#include "net/CCSocketServer.h"
#include "net/GameConnection.h"

void GrabTableConnection::connect(cocos2d::INetDelegate* delegate)
{
    // Set before connecting, since a connect that fails at once reports to the current delegate.
    cocos2d::CCSocketServer::getInstance()->setDelegate(delegate);
    connectGameServer();
}

void GrabTableConnection::release(cocos2d::INetDelegate* delegate)
{
    // Without a server there is nothing to release.
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        server->clearDelegate(delegate);
    }
}

void GrabTableConnection::sendNoticeRequest()
{
    ::sendNoticeRequest();
}

void GrabTableConnection::sendLeaveRequests()
{
    sendLeaveTable();
    sendLeaveRoom();
}
