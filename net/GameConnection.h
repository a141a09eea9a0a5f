#pragma once
// What every game shares of the game protocol: connecting to the chosen
// room's server, sending requests, the heartbeat and the requests without
// fields that several games send.
#include <string>
#include <vector>

#include "net/CCMessage.h"
#include "protocol/GameProtocol.h"

// A request's fields, each written in its place by the protocol's names, as
// the back end reads them:
//   Fields f(SpinRequest::FIELD_COUNT);
//   f[SpinRequest::BET_PER_LINE] = "2";
//   f[SpinRequest::LINES] = "9";
//   sendRequest(SHUIHU_CMD_SPIN, f);
using Fields = std::vector<std::string>;

// Points the socket server at the session's game server and connects. The
// port is the session's, or the game type's default port when the session
// holds 0. Call it after setting the scene's delegate on the socket server.
bool connectGameServer();

// Writes a built message (its text and the NUL after it) to the connection.
// Nothing is sent unless connected, nor for a message whose build failed.
void sendMessage(cocos2d::CCMessage* message);

// Builds the request from its fields, in order, and sends it. A request
// that does not fit in a frame is logged and not sent at all: a field left
// out would move every field after it.
void sendRequest(int command, const Fields& fields = Fields());

// CMD_ENTER_ROOM with the session's room id, account and session key.
void sendEnterRoom();
void sendHeartbeat();
void sendLeaveRoom();
void sendLeaveTable();
void sendNoticeRequest();
// CMD_READY when connected; otherwise connects again to the last game server
// instead, and the connection's onConnected enters the room again.
void sendReady();
