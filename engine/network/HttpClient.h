#pragma once
// The process-wide HTTP client. Transfers run on one worker thread (libcurl's
// multi interface, so a slow host never holds up the others); each
// completion, success or failure, is delivered to the request's callback on
// the main thread at the start of the next frame, through the Director's
// scheduler. Every transfer has a connect time-out and a total time-out, so a
// dead host ends in a failed response, never in a request that hangs.
//
// destroyInstance() aborts what is still running and stops the worker; no
// callback runs after it, not even for a response already waiting for its
// frame. The next getInstance() starts a fresh client.
#include <cstddef>
#include <memory>
#include <string>

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

namespace cocos2d {
namespace network {

class HttpClient {
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT = 10;
    static constexpr int DEFAULT_READ_TIMEOUT = 30;
    static constexpr size_t DEFAULT_MAX_RESPONSE_SIZE = 32u * 1024u * 1024u;

    static HttpClient* getInstance();
    // Starts opening libcurl on a worker thread, ahead of the first request
    // (a program calls it early in its start-up); optional.
    static void preloadLibrary();
    static void destroyInstance();
    // Until releaseStart(), a client's worker, and with it libcurl, does not
    // start: requests sent meanwhile wait in its queue and go out once it
    // does. A program holds it while its first frame is drawn, which loading
    // the web stack (dozens of libraries relocated, the loader's lock held)
    // would otherwise slow down. Main thread only; releasing twice is fine.
    static void holdStart();
    static void releaseStart();

    // Starts the transfer. The client retains the request until its callback
    // has run (or the client is destroyed). Main thread only.
    void send(HttpRequest* request);
    // The same: every transfer starts at once on the worker.
    void sendImmediate(HttpRequest* request);

    // In seconds (at least 1), for transfers sent from now on. "Read" is the
    // limit on the whole transfer, connecting included.
    void setTimeoutForConnect(int value);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int value);
    int getTimeoutForRead() const;

    // A response body longer than this fails with an error instead of
    // growing without bound.
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();
    void startWorker();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace network
} // namespace cocos2d
