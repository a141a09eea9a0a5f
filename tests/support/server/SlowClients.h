#pragma once
// Hostile web clients for the tests and the benchmark: connections to
// 127.0.0.1 that send a request's head a byte now and then, or nothing at
// all, each opened again as soon as the server closes it.
#include <atomic>
#include <thread>
#include <vector>

namespace qelserver {

class SlowClients {
public:
    // count connections to the port; drip: each sends the start of a login
    // request's head, then one more byte every 200 ms, never its end.
    SlowClients(int port, int count, bool drip);
    ~SlowClients();
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Connections the server closed and that were opened again.
    int reopened() const { return _reopened.load(); }

private:
    int openOne();
    void run();

    int _port;
    bool _drip;
    std::vector<int> _fds;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<int> _reopened{0};
};

} // namespace qelserver
