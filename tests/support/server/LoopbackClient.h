#pragma once
// A plain blocking game client for the tests and the benchmark: connects to
// 127.0.0.1, writes client frames and reads server frames with time-outs.
#include <string>

#include "server/FrameCodec.h"

namespace qelserver {

class LoopbackClient {
public:
    LoopbackClient() = default;
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connect(int port, int timeoutMs = 2000);
    bool send(int command, const Fields& fields);
    bool sendRaw(const std::string& bytes);
    // The next server frame; false on time-out or when the server closed.
    bool receive(Frame* out, int timeoutMs = 2000);
    // Skips frames until one with the command arrives.
    bool receiveCommand(int command, Frame* out, int timeoutMs = 2000);
    // True once the server has closed the connection (frames before are dropped).
    bool waitClosed(int timeoutMs = 2000);
    void close();
    bool isOpen() const { return _fd >= 0; }
    int fd() const { return _fd; }

private:
    int _fd = -1;
    ServerFrameReader _reader;
};

} // namespace qelserver
