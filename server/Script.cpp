/*
 * Turns script text into steps, and keeps the thread-safe record of what players sent. Parsing
 * goes line by line and stops at the first line that is not a step. The recorder stores frames
 * under one lock, wakes waiting threads and then passes the frame to a listener.
 */
#include "server/Script.h"

#include <chrono>
#include <cstdlib>
#include <sstream>

#include "server/AtomicFile.h"

namespace qelserver {
namespace {

bool parseNumber(const std::string& text, int64_t* out)
{
    // Twelve digits at most, so the sum below cannot overflow 64 bits. Signs and spaces fail too,
    // and *out is written only on success.
    if (text.empty() || text.size() > 12)
        return false;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

bool validFrameText(const std::string& text)
{
    std::size_t at = text.find('@');
    // The command needs one to nine digits before the first '@': "1@10001" passes, "@5" and
    // "1234567890@" do not.
    if (at == std::string::npos || at == 0 || at > 9)
        return false;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return text.size() <= kMaxServerFrameBytes;
}

std::string trim(const std::string& s)
{
    // '\r' counts as blank because getline removes only the '\n' of a Windows line ending.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

bool parseScript(const std::string& text, std::vector<ScriptStep>* out, std::string* error)
{
    // Steps gather here first, so *out keeps its old content when a line fails.
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t sp = line.find_first_of(" \t");
        std::string head = line.substr(0, sp);
        // A line of one word has no separator, and substr with npos as its start would throw.
        std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp));
        ScriptStep step;
        int64_t number = 0;
        bool ok = true;
        if (head == "close" && rest.empty()) {
            step.kind = ScriptStep::Kind::Close;
        } else if (head == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            ok = parseNumber(rest, &step.delayMs);
        } else if (head == "await") {
            step.kind = ScriptStep::Kind::Await;
            // The bound makes the narrowing to int below lossless; a larger number leaves ok false
            // and the step is thrown away.
            ok = parseNumber(rest, &number) && number <= 999999999;
            // Reached with a failed parse as well, which is harmless since the step is then never
            // stored.
            step.command = static_cast<int>(number);
        } else if (parseNumber(head, &step.delayMs)) {
            // The condition has already stored the delay: for "0 1@10001" delayMs is 0 and rest is
            // "1@10001".
            step.kind = ScriptStep::Kind::Send;
            step.frame = rest;
            ok = validFrameText(step.frame);
        } else {
            ok = false;
        }
        if (!ok) {
            *error = "script line " + std::to_string(lineNo) + " is not a step: " + line.substr(0, 80);
            return false;
        }
        steps.push_back(step);
    }
    *out = std::move(steps);
    return true;
}

bool loadScriptFile(const std::string& path, std::vector<ScriptStep>* out, std::string* error)
{
    std::string text;
    if (!readWholeFile(path, &text, 1024 * 1024)) {
        *error = "cannot read script " + path;
        return false;
    }
    return parseScript(text, out, error);
}

void ScriptRecorder::add(const RecordedFrame& r)
{
    std::function<void(const RecordedFrame&)> listener;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _frames.push_back(r);
        // Copied under the lock but called after its release, so a listener may use the recorder
        // itself without deadlock. A listener being replaced at that moment can still get this one
        // frame.
        listener = _listener;
    }
    _changed.notify_all();
    if (listener)
        listener(r);
}

std::vector<RecordedFrame> ScriptRecorder::snapshot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _frames;
}

bool ScriptRecorder::waitFor(const std::function<bool(const std::vector<RecordedFrame>&)>& done, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(_mutex);
    // done runs with the lock held, so it must not call the recorder's locking methods, and it
    // should not keep the reference it is given. It is tested once before any waiting.
    return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done(_frames); });
}

void ScriptRecorder::setListener(std::function<void(const RecordedFrame&)> listener)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _listener = std::move(listener);
}

std::string ScriptRecorder::formatLine(const RecordedFrame& r)
{
    std::string line = std::to_string(r.atMs) + " " + std::to_string(r.session) + " " + std::to_string(r.roomId) + " ";
    if (r.kind == RecordedFrame::Kind::Left)
        return line + "left";
    return line + std::to_string(r.frame.command) + "@" + joinFields(r.frame.fields, '&');
}

} // namespace qelserver
