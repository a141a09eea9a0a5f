#pragma once
// The back end's fishing room behind a loopback port, on the clock of the
// benchmark's frames, for the whole-scene benchmark: the scene connects to
// it as to the game server, enters, gets the room's price, levels and fire
// interval, and every hit it reports is answered in the frame after. No
// catch is ever granted (the answer frees the fish), so the whirlpool keeps
// its fish however many bullets fly, and a run is the same as the last.
//
// It runs on the benchmark's own thread: serve() after each frame reads what
// the client wrote, moves the room's clock, writes the answers and waits
// until the client's socket holds them, so the client reads them in its
// next frame, never a frame later on a busy machine.
#include <cstdint>
#include <memory>
#include <string>

#include "server/FrameCodec.h"
#include "server/GameModule.h"
#include "tests/support/server/ModuleHarness.h"

class FishingRoomPeer {
public:
    // The fishing room of the catalogue with that id; false from listening()
    // when the room or the port could not be had (logged).
    explicit FishingRoomPeer(int roomId, unsigned seed = 1);
    ~FishingRoomPeer();
    FishingRoomPeer(const FishingRoomPeer&) = delete;
    FishingRoomPeer& operator=(const FishingRoomPeer&) = delete;

    bool listening() const { return _listener >= 0; }
    int port() const { return _port; }

    // The server's side of one frame of dt seconds.
    void serve(float dt);

    bool entered() const { return _session != 0; }
    // Hit reports answered since the room opened.
    int64_t reports() const { return _reports; }
    // Frames the peer could not read or write; a sound run has none.
    int64_t faults() const { return _faults; }

private:
    void accept();
    void read();
    void handle(const qelserver::Frame& frame);
    void write(int command, const qelserver::Fields& fields);
    void flushRoom();
    void dropClient();

    std::unique_ptr<qelserver::ModuleHarness> _room;
    int _listener = -1;
    int _client = -1;
    int _port = 0;
    qelserver::ClientFrameReader _reader;
    qelserver::SessionId _session = 0;
    double _pendingMs = 0.0;
    int64_t _reports = 0;
    int64_t _faults = 0;
};
