#pragma once
// The back end's game module of one room, played in-process behind a
// loopback port, on the clock of the engine's frames. The table under test
// connects to it as to the game server; the module's timers, robots and
// turn clocks move with the frames the test runs, never with the wall, so a
// minute on a result box is 3600 frames however busy the machine is.
//
// Around the module it does what the game server does: the enter request
// seats the player, a heartbeat is answered, a session silent for the
// server's idle time is dropped (its connection closed), a closed
// connection leaves the room, a new connection is a new session. Every frame
// both ways is kept, with the frame step it was sent at, for the test to read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/FrameCodec.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"
#include "tests/support/server/ModuleHarness.h"

namespace qeltest {

class ModuleGameServer {
public:
    // The room of the game's catalogue with that id; seed: the room's random.
    ModuleGameServer(int gameType, int roomId, std::unique_ptr<qelserver::GameModule> module, unsigned seed = 1);
    ~ModuleGameServer();

    ModuleGameServer(const ModuleGameServer&) = delete;
    ModuleGameServer& operator=(const ModuleGameServer&) = delete;

    int port() const { return _socket.port(); }

    // One engine frame of dt, then the server's side of it: what the client
    // wrote is read and handed to the module, the module's clock moves by
    // dt, and what it sent is written to the client, to be read in the
    // next frame.
    void step(float dt = kFrame);
    void runSeconds(float seconds);
    // Steps until pred holds (checked before every step); false when
    // gameSeconds of frames pass first.
    bool runUntil(const std::function<bool()>& pred, float gameSeconds);

    struct Logged {
        int step = 0;       // the step that read or wrote it
        int connection = 0; // 1 for the first connection
        bool fromClient = false;
        int command = 0;
        qelserver::Fields fields;
    };
    const std::vector<Logged>& log() const { return _log; }
    // The frames sent to the client that it has read by now (those of the
    // steps before the last one), with the command.
    std::vector<Logged> deliveredToClient(int command) const;
    std::vector<Logged> fromClient(int command) const;
    int stepCount() const { return _steps; }

    int connections() const { return _socket.connectionCount(); }
    int idleDrops() const { return _idleDrops; }
    qelserver::ModuleHarness& harness() { return _harness; }

private:
    void serve(float dt);
    void takeConnection();
    void readClient();
    void handle(const qelserver::Frame& frame);
    void dropSession(const char* why);
    void writeToClient(int command, const qelserver::Fields& fields);
    void flushModule();

    qelserver::ModuleHarness _harness;
    FakeGameServer _socket;
    qelserver::ClientFrameReader _reader;
    std::size_t _readBytes = 0;
    int _connection = 0;
    qelserver::SessionId _session = 0;
    int64_t _lastHeardMs = 0;
    int64_t _idleMs;
    double _pendingMs = 0.0;
    int _steps = 0;
    int _idleDrops = 0;
    std::vector<Logged> _log;
};

} // namespace qeltest
