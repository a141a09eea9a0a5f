#pragma once
// What the banker-grab tables (seated niuniu, san gong) ask of the game
// connection: the scene template in common/GrabTableScene.h reaches the
// socket through these, since common/ stands below the connection.
namespace cocos2d {
class INetDelegate;
}

struct GrabTableConnection {
    // The delegate becomes the socket's; then the connect to the chosen room.
    static void connect(cocos2d::INetDelegate* delegate);
    // The socket forgets the delegate when it is still the current one.
    static void release(cocos2d::INetDelegate* delegate);
    // 91.
    static void sendNoticeRequest();
    // The player leaves: 8, then 102.
    static void sendLeaveRequests();
};
