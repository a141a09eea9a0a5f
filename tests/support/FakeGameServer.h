#pragma once
// A game server for tests, on 127.0.0.1 and an ephemeral port. It runs on the
// test's own thread: pump() accepts and reads without waiting, and the wait
// helpers pump it while they run engine frames, so the client's socket tick
// runs in between. Nothing happens behind the test's back.
//
// It records the client's frames ("!^^!cmd@f1&f2$$" + NUL) and sends server
// frames ("cmd@f1&f2" + NUL) on cue: whole, several in one write, or split
// across writes. One client at a time: a new connection replaces the old.
#include <functional>
#include <string>
#include <vector>

namespace qeltest {

class FakeGameServer {
public:
    struct Frame {
        std::string raw;         // the bytes before the NUL
        bool wellFormed = false; // "!^^!" + number + "@" ... "$$"
        int command = -1;
        std::vector<std::string> fields; // none when nothing stands between "@" and "$$"
    };

    // Binds 127.0.0.1 on a free port; listens at once unless told not to
    // (connects to a bound port that does not listen are refused).
    explicit FakeGameServer(bool listenNow = true);
    ~FakeGameServer();

    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return _port; }
    void startListening();

    // Accepts a waiting connection and reads what has arrived; never waits.
    void pump();

    bool hasClient() const { return _client != -1; }
    int connectionCount() const { return _connections; }
    // The client closed its end (seen by pump()).
    bool clientClosed() const { return _clientClosed; }

    // Frames of the current connection, in arrival order (empty ones too).
    const std::vector<Frame>& frames() const { return _frames; }
    // Every byte of the current connection, NULs included.
    const std::string& bytes() const { return _bytes; }
    // Frames with the given command.
    std::vector<Frame> framesWithCommand(int command) const;
    void clearFrames();

    // The bytes of one server frame: "cmd@f1&f2" and a NUL ("cmd@" and a
    // NUL when there are no fields).
    static std::string frame(int command, const std::vector<std::string>& fields = {});
    // Writes raw bytes to the client in one write.
    bool sendRaw(const std::string& bytes);
    bool sendFrame(int command, const std::vector<std::string>& fields = {});
    // Several whole frames in one write.
    bool sendFrames(const std::vector<std::string>& frames);
    // The bytes in writes of the given sizes (the last write takes the rest),
    // running engine frames between the writes so the client reads each
    // piece on its own.
    bool sendSplit(const std::string& bytes, const std::vector<size_t>& cuts);

    void closeClient();

    // Runs engine frames (and pumps) until pred holds or timeout seconds of
    // wall time pass; true when pred holds.
    bool waitUntil(const std::function<bool()>& pred, double timeoutSeconds = 2.0);
    bool waitForClient(double timeoutSeconds = 2.0);
    bool waitForFrames(size_t n, double timeoutSeconds = 2.0);
    bool waitForClientClosed(double timeoutSeconds = 2.0);

private:
    void parseFrames();

    int _listener;
    int _client;
    int _port;
    int _connections;
    bool _clientClosed;
    std::string _bytes;
    size_t _parsed;
    std::vector<Frame> _frames;
};

// Leaves the client's socket server idle with no delegate, whatever a test
// did to it; call it in a fixture's SetUp and TearDown.
void resetSocketServer();

} // namespace qeltest
