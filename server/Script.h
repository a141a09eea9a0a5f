#pragma once
// A scripted game server for tests: a list of steps played to each player
// that enters a scripted room, and a recorder of everything the players send.
//
// Script text, one step per line ("#" starts a comment line):
//   <delay ms> <frame>     wait, then send the frame text, e.g. "0 1@10001&test01s&&100.00"
//   wait <ms>              wait only
//   await <command>        wait until the player has sent that command (counted
//                          from the frame after the one the last await matched)
//   close                  close the connection
// The script starts when command 1 has passed the checks; it does not answer
// command 1 by itself, so a script normally begins with the enter answer.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "server/FrameCodec.h"

namespace qelserver {

struct ScriptStep {
    enum class Kind { Send, Wait, Await, Close };
    Kind kind = Kind::Send;
    int64_t delayMs = 0;
    std::string frame; // Send: "cmd@fields" without the NUL
    int command = 0;   // Await
};

// False with *error naming the line when a line is not a step.
bool parseScript(const std::string& text, std::vector<ScriptStep>* out, std::string* error);
bool loadScriptFile(const std::string& path, std::vector<ScriptStep>* out, std::string* error);

struct RecordedFrame {
    enum class Kind { Frame, Left };
    Kind kind = Kind::Frame;
    uint64_t session = 0;
    int roomId = 0;
    int64_t atMs = 0;
    Frame frame;
};

// Shared between the loop thread (which adds) and a test or the command line
// (which reads); every operation takes its lock.
class ScriptRecorder {
public:
    void add(const RecordedFrame& r);
    std::vector<RecordedFrame> snapshot() const;
    // Waits until done(all frames so far) is true; false after the time-out.
    bool waitFor(const std::function<bool(const std::vector<RecordedFrame>&)>& done, int timeoutMs) const;
    // Called (on the loop thread) for every frame added, e.g. to write lines.
    void setListener(std::function<void(const RecordedFrame&)> listener);

    // "<ms> <session> <room> <cmd>@<fields>" or "<ms> <session> <room> left".
    static std::string formatLine(const RecordedFrame& r);

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<RecordedFrame> _frames;
    std::function<void(const RecordedFrame&)> _listener;
};

} // namespace qelserver
