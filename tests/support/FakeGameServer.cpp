/*
 * Plays the server side of a TCP connection on loopback, single-threaded, through non-blocking
 * sockets. pump() accepts and reads into _bytes, parseFrames() cuts that into _frames, and
 * waitUntil() alternates pump() with engine frames until a condition holds. The send helpers all
 * end in sendRaw(), which also records the served bytes when a script folder is set. A client must
 * be connected before anything is sent, usually by way of waitForClient().
 */
#include "support/FakeGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "net/CCSocketServer.h"
#include "support/EngineTest.h"

namespace qeltest {

static void setNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

FakeGameServer::FakeGameServer(bool listenNow)
    : _listener(-1)
    , _client(-1)
    , _port(0)
    , _connections(0)
    , _clientClosed(false)
    , _parsed(0)
{
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ADD_FAILURE() << "fake game server: bind failed: " << strerror(errno);
        return;
    }
    socklen_t len = sizeof(addr);
    // Port 0 let the kernel choose, so the real port has to be read back from the socket.
    getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    // Without this, accept4 in pump() would block the thread that also has to run the client.
    setNonBlocking(_listener);
    if (listenNow) {
        startListening();
    }
}

FakeGameServer::~FakeGameServer()
{
    closeClient();
    if (_listener != -1) {
        ::close(_listener);
    }
}

void FakeGameServer::startListening()
{
    if (::listen(_listener, 8) != 0) {
        ADD_FAILURE() << "fake game server: listen failed: " << strerror(errno);
    }
}

void FakeGameServer::pump()
{
    for (;;) {
        // Takes every waiting connection, and the last one wins: with three waiting, the first two
        // are closed and _connections still grows by three.
        int fd = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd == -1) {
            break;
        }
        closeClient();
        _client = fd;
        ++_connections;
        _clientClosed = false;
        // The record belongs to one connection; a half frame left by the old client must not be
        // joined to the new one's bytes.
        _bytes.clear();
        _frames.clear();
        _parsed = 0;
    }
    if (_client == -1 || _clientClosed) {
        return;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::recv(_client, buffer, sizeof(buffer), 0);
        if (n > 0) {
            _bytes.append(buffer, static_cast<size_t>(n));
            continue;
        }
        // Zero is an orderly close, and errors such as a reset count as closed too. EINTR only
        // ends this round; the next pump() reads on. Bytes received before the close are still
        // parsed below.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            _clientClosed = true;
        }
        break;
    }
    parseFrames();
}

void FakeGameServer::parseFrames()
{
    for (;;) {
        // _parsed is the offset of the first byte not yet in a frame. From "ab", NUL, "cd" comes
        // the frame "ab", _parsed becomes 3, and "cd" waits for its NUL.
        size_t nul = _bytes.find('\0', _parsed);
        if (nul == std::string::npos) {
            return;
        }
        Frame f;
        f.raw = _bytes.substr(_parsed, nul - _parsed);
        _parsed = nul + 1;
        const std::string& r = f.raw;
        size_t at = r.find('@');
        // The offsets must leave room for a number before "@" and keep "$$" behind it. For
        // "!^^!250@$$" the size is 10 and at is 7, so the number is "250" and the body is empty.
        if (r.size() >= 7 && r.compare(0, 4, "!^^!") == 0 && at != std::string::npos && at > 4
            && r.compare(r.size() - 2, 2, "$$") == 0 && at + 1 <= r.size() - 2) {
            std::string number = r.substr(4, at - 4);
            bool digits = number.find_first_not_of("-0123456789") == std::string::npos;
            if (digits) {
                f.wellFormed = true;
                f.command = atoi(number.c_str());
                std::string body = r.substr(at + 1, r.size() - 2 - (at + 1));
                if (!body.empty()) {
                    size_t start = 0;
                    for (;;) {
                        size_t amp = body.find('&', start);
                        // Empty fields are kept: "1&&2" gives three fields and "5&" gives two.
                        f.fields.push_back(
                            body.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
                        if (amp == std::string::npos) {
                            break;
                        }
                        start = amp + 1;
                    }
                }
            }
        }
        // Malformed frames are recorded too, with command -1 and no fields, so waitForFrames()
        // counts them.
        _frames.push_back(std::move(f));
    }
}

std::vector<FakeGameServer::Frame> FakeGameServer::framesWithCommand(int command) const
{
    std::vector<Frame> out;
    for (const auto& f : _frames) {
        if (f.wellFormed && f.command == command) {
            out.push_back(f);
        }
    }
    return out;
}

void FakeGameServer::clearFrames()
{
    _frames.clear();
    // Only bytes already cut into frames go; the start of an unfinished frame stays and is
    // completed by a later pump().
    _bytes.erase(0, _parsed);
    _parsed = 0;
}

std::string FakeGameServer::frame(int command, const std::vector<std::string>& fields)
{
    std::string out = std::to_string(command) + "@";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += '&';
        }
        out += fields[i];
    }
    // Appended as a char, since a C string would end before it and add nothing.
    out += '\0';
    return out;
}

// With QEL_FRAME_SCRIPT_DIR set, what each test serves is appended to
// "<dir>/<folder>/<suite>.<test>.txt", one frame a line, where folder is the
// one of the test's file (tests/games/ddz gives "ddz"): one program runs
// every game's tests, and the fuzz targets of a game's scenes start from its
// scripts.
static void recordScript(const std::string& bytes)
{
    const char* dir = getenv("QEL_FRAME_SCRIPT_DIR");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!dir || !*dir || !test) {
        return;
    }
    const std::filesystem::path folder
        = std::filesystem::path(dir) / std::filesystem::path(test->file()).parent_path().filename();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + ".txt";
    // Parameterized tests have slashes in their names, which would otherwise be taken as folders.
    std::replace(name.begin(), name.end(), '/', '_');
    if (FILE* f = fopen((folder / name).c_str(), "ab")) {
        std::string text = bytes;
        // Each frame's NUL becomes its line end. Pieces from sendSplit() are appended with nothing
        // between them, so they join up to the same lines as a whole send.
        std::replace(text.begin(), text.end(), '\0', '\n');
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}

bool FakeGameServer::sendRaw(const std::string& bytes)
{
    if (_client == -1) {
        ADD_FAILURE() << "fake game server: no client to send to";
        return false;
    }
    recordScript(bytes);
    size_t sent = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would end the
        // whole test program. The socket may take only part of the bytes, hence the loop.
        ssize_t n = ::send(_client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            && std::chrono::steady_clock::now() < deadline) {
            // Waits for buffer space without running engine frames, so the client does not read
            // meanwhile; the deadline covers the whole call.
            pollfd pfd{_client, POLLOUT, 0};
            ::poll(&pfd, 1, 10);
        } else {
            ADD_FAILURE() << "fake game server: send failed: " << strerror(errno);
            return false;
        }
    }
    return true;
}

bool FakeGameServer::sendFrame(int command, const std::vector<std::string>& fields)
{
    return sendRaw(frame(command, fields));
}

bool FakeGameServer::sendFrames(const std::vector<std::string>& frames)
{
    std::string all;
    for (const auto& f : frames) {
        all += f;
    }
    return sendRaw(all);
}

bool FakeGameServer::sendSplit(const std::string& bytes, const std::vector<size_t>& cuts)
{
    size_t pos = 0;
    for (size_t cut : cuts) {
        // Cuts are sizes, not offsets: {3, 4} on 12 bytes writes 3, 4 and then 5. A cut larger
        // than the rest takes just the rest.
        size_t n = std::min(cut, bytes.size() - pos);
        if (!sendRaw(bytes.substr(pos, n))) {
            return false;
        }
        pos += n;
        // Let the client read this piece before the next one arrives: wait
        // until the piece is there, then run frames until it has been read.
        cocos2d::CCSocketServer* client = cocos2d::CCSocketServer::getInstance();
        pollfd pfd{client->getSocket().getHandle(), POLLIN, 0};
        ::poll(&pfd, 1, 500);
        // The socket is unreadable both before the piece arrives and after it was read; the poll
        // above rules out the first case, or this could return too early.
        waitUntil([client] { return !client->getSocket().isReadable(); }, 1.0);
    }
    if (pos < bytes.size()) {
        return sendRaw(bytes.substr(pos));
    }
    return true;
}

void FakeGameServer::closeClient()
{
    if (_client != -1) {
        ::close(_client);
        // Frames and bytes stay for inspection, and _clientClosed is untouched because it reports
        // the client's end only.
        _client = -1;
    }
}

bool FakeGameServer::waitUntil(const std::function<bool()>& pred, double timeoutSeconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pump();
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Each round advances the engine by 1/60 s but may take little more than 1 ms of wall
        // time, so engine timers can run far ahead of timeoutSeconds. pred is called up to twice a
        // round and must bear repeating.
        runFrames(1);
        pump();
        if (!pred()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pump();
        }
    }
    return true;
}

bool FakeGameServer::waitForClient(double timeoutSeconds)
{
    return waitUntil([this] { return hasClient(); }, timeoutSeconds);
}

bool FakeGameServer::waitForFrames(size_t n, double timeoutSeconds)
{
    return waitUntil([this, n] { return _frames.size() >= n; }, timeoutSeconds);
}

bool FakeGameServer::waitForClientClosed(double timeoutSeconds)
{
    return waitUntil([this] { return _clientClosed; }, timeoutSeconds);
}

void resetSocketServer()
{
    if (cocos2d::CCSocketServer* server = cocos2d::CCSocketServer::getExistingInstance()) {
        // The delegate goes first so that nothing during the disconnect can reach it; fixtures
        // destroy theirs right after this call.
        server->setDelegate(nullptr);
        server->disconnect();
        cocos2d::CCSocketServer::destroyInstance();
    }
}

} // namespace qeltest
