#pragma once
// What every game shares of the game protocol: connecting to the chosen
// room's server, sending built messages, the heartbeat and the requests
// without fields that several games send.
#include "net/CCMessage.h"
#include "protocol/GameProtocol.h"

// Points the socket server at the session's game server and connects. The
// port is the session's, or the game type's default port when the session
// holds 0. Call it after setting the scene's delegate on the socket server.
bool connectGameServer();

// Writes a built message (its text and the NUL after it) to the connection.
// Nothing is sent unless connected, nor for a message whose build failed.
void sendMessage(cocos2d::CCMessage* message);

// CMD_ENTER_ROOM with the session's room id, account and session key.
void sendEnterRoom();
void sendHeartbeat();
void sendLeaveRoom();
void sendLeaveTable();
void sendNoticeRequest();
// CMD_READY when connected; otherwise connects again to the last game server
// instead, and the connection's onConnected enters the room again.
void sendReady();
