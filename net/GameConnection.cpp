/*
 * Turns the session's data into a connection and requests into bytes on it. A request starts in
 * sendRequest, which fills a message on the stack field by field, builds it and passes it to
 * sendMessage, which checks the text and gives it to the shared socket server. The senders without
 * fields use the same path with an empty list.
 */
#include "net/GameConnection.h"

#include <arpa/inet.h>

#include <cstring>

#include "base/Log.h"
#include "common/PlatformInfo.h"
#include "net/CCSocketServer.h"

using cocos2d::CCInetAddress;
using cocos2d::CCMessage;
using cocos2d::CCSocketServer;

bool connectGameServer()
{
    PlatformInfo* session = PlatformInfo::getInstance();
    std::string ip = session->getServerIp();
    in_addr parsed;
    if (inet_pton(AF_INET, ip.c_str(), &parsed) != 1) {
        cocos2d::log("game connection: server address \"%s\" is not a dotted IPv4 address", ip.c_str());
    }
    CCInetAddress address;
    address.setIp(ip.c_str());
    int port = session->getPort();
    // A session port of 0 falls back to the game type's default; with GAME_NONE it stays 0 and is
    // logged below.
    if (port == 0 && session->getGameType() != GAME_NONE) {
        port = PlatformInfo::getDefaultPort(session->getGameType());
    }
    if (port == 0) {
        cocos2d::log("game connection: no server port for game type %d", static_cast<int>(session->getGameType()));
    }
    address.setPort(port);

    CCSocketServer* server = CCSocketServer::getInstance();
    server->setTarget(address);
    return server->connect();
}

void sendMessage(CCMessage* message)
{
    CCSocketServer* server = CCSocketServer::getInstance();
    if (!message) {
        return;
    }
    size_t length = strnlen(message->text, sizeof(message->text));
    // Length 0 means no text was built. A length equal to the array's size means no NUL was found,
    // so length + 1 would read past its end.
    if (length == 0 || length == sizeof(message->text)) {
        cocos2d::log("game connection: message of command %d was not built; not sent", message->command);
        return;
    }
    // The text and its terminating NUL go out together.
    server->send(message->text, length + 1);
}

void sendRequest(int command, const Fields& fields)
{
    CCMessage message;
    message.command = command;
    for (const std::string& field : fields) {
        if (!message.addParam(field.c_str())) {
            cocos2d::log("game connection: request %d does not fit in a frame; not sent", command);
            return;
        }
    }
    message.build();
    sendMessage(&message);
}

void sendEnterRoom()
{
    using namespace GameField;
    PlatformInfo* session = PlatformInfo::getInstance();
    // Sized first so that the indexed writes are in range; fields go out in index order, not in
    // order of assignment.
    Fields f(EnterRoom::FIELD_COUNT);
    f[EnterRoom::ROOM_ID] = session->getRoomId();
    f[EnterRoom::ACCOUNT] = session->getAccount();
    f[EnterRoom::KEY] = session->getKey();
    sendRequest(CMD_ENTER_ROOM, f);
}

void sendHeartbeat() { sendRequest(CMD_HEARTBEAT); }

void sendLeaveRoom() { sendRequest(CMD_LEAVE_ROOM); }

void sendLeaveTable() { sendRequest(CMD_LEAVE_TABLE); }

void sendNoticeRequest() { sendRequest(CMD_NOTICE); }

void sendReady()
{
    CCSocketServer* server = CCSocketServer::getInstance();
    if (server->getState() == cocos2d::SOCKET_CONNECTED) {
        sendRequest(CMD_READY);
    } else {
        // The ready request is not kept for after the connect.
        server->connect();
    }
}
