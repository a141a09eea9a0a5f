#include "network/HttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/SharedLibrary.h"

namespace cocos2d {
namespace network {

namespace {

// libcurl is opened on a worker thread rather than at launch: with its TLS,
// Kerberos, LDAP and SSH libraries it is a third of what the program would
// otherwise map and relocate before main, and no transfer is due before the
// first frame. Its calls are taken from the library into this table.
#define QEL_CURL_CALLS(X)                                                                                              \
    X(global_init)                                                                                                     \
    X(global_cleanup)                                                                                                  \
    X(easy_init)                                                                                                       \
    X(easy_cleanup)                                                                                                    \
    X(easy_setopt)                                                                                                     \
    X(easy_getinfo)                                                                                                    \
    X(easy_strerror)                                                                                                   \
    X(slist_append)                                                                                                    \
    X(slist_free_all)                                                                                                  \
    X(multi_init)                                                                                                      \
    X(multi_cleanup)                                                                                                   \
    X(multi_add_handle)                                                                                                \
    X(multi_remove_handle)                                                                                             \
    X(multi_perform)                                                                                                   \
    X(multi_info_read)                                                                                                 \
    X(multi_poll)                                                                                                      \
    X(multi_wakeup)

struct CurlCalls {
#define QEL_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    QEL_CURL_CALLS(QEL_CURL_MEMBER)
#undef QEL_CURL_MEMBER
};

SharedLibrary& curlLibrary()
{
    // Never destroyed: its loading thread may outlive static destruction.
    static auto* library = new SharedLibrary("libcurl.so.4");
    return *library;
}

CurlCalls g_curl;

// Loads libcurl (waiting for the worker that opens it) and fills the table,
// once; false when libcurl is not there.
bool loadCurl()
{
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, []() {
#define QEL_CURL_NAME(name) "curl_" #name,
        const char* const names[] = {QEL_CURL_CALLS(QEL_CURL_NAME)};
#undef QEL_CURL_NAME
        constexpr size_t count = sizeof(names) / sizeof(names[0]);
        void* slots[count] = {};
        if (!curlLibrary().resolve(names, slots, count)) {
            return;
        }
        size_t i = 0;
#define QEL_CURL_TAKE(name) g_curl.name = reinterpret_cast<decltype(g_curl.name)>(slots[i++]);
        QEL_CURL_CALLS(QEL_CURL_TAKE)
#undef QEL_CURL_TAKE
        loaded = true;
    });
    return loaded;
}

// Only called once loadCurl() has succeeded.
const CurlCalls& curl() { return g_curl; }

HttpClient* s_instance = nullptr;
bool s_startHeld = false;

// One request on its way. The fields up to the results are written on the
// main thread before the worker sees the transfer; the worker then owns it
// until it hands it back to the main thread, where it is destroyed (the
// request's reference count is not thread-safe).
struct Transfer {
    HttpRequest* request = nullptr; // retained by send()
    HttpClient* client = nullptr;
    std::shared_ptr<bool> clientAlive;
    Scheduler* scheduler = nullptr;

    std::string url;
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    size_t maxBytes = 0;

    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    bool tooLarge = false;

    bool succeeded = false;
    long responseCode = 0;
    std::vector<char> data;
    std::vector<char> responseHeader;
    std::string error;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer()
    {
        releaseCurl();
        CC_SAFE_RELEASE(request);
    }

    void releaseCurl()
    {
        if (easy) {
            curl().easy_cleanup(easy);
            easy = nullptr;
        }
        if (headerList) {
            curl().slist_free_all(headerList);
            headerList = nullptr;
        }
    }
};

size_t appendBounded(std::vector<char>& to, Transfer* t, const char* ptr, size_t bytes)
{
    if (to.size() + bytes > t->maxBytes) {
        t->tooLarge = true;
        return 0; // makes curl abort the transfer
    }
    to.insert(to.end(), ptr, ptr + bytes);
    return bytes;
}

size_t onBody(char* ptr, size_t size, size_t count, void* userdata)
{
    auto* t = static_cast<Transfer*>(userdata);
    return appendBounded(t->data, t, ptr, size * count);
}

size_t onHeader(char* ptr, size_t size, size_t count, void* userdata)
{
    auto* t = static_cast<Transfer*>(userdata);
    return appendBounded(t->responseHeader, t, ptr, size * count);
}

// Runs on the main thread at the start of a frame.
void deliver(Transfer& t)
{
    if (!*t.clientAlive) {
        return;
    }
    if (t.tooLarge) {
        log("HttpClient: the response from %.200s passed %zu bytes; the rest was not read", t.url.c_str(), t.maxBytes);
    }
    auto* response = new HttpResponse(t.request);
    response->setSucceed(t.succeeded);
    response->setResponseCode(t.responseCode);
    response->getResponseData()->swap(t.data);
    response->getResponseHeader()->swap(t.responseHeader);
    response->setErrorBuffer(t.error.c_str());
    // Copies: the callback may replace the request's callback while it runs.
    ccHttpRequestCallback callback = t.request->getCallback();
    Ref* target = t.request->getTarget();
    SEL_HttpResponse selector = t.request->getSelector();
    if (callback) {
        callback(t.client, response);
    } else if (target && selector) {
        target->retain();
        (target->*selector)(t.client, response);
        target->release();
    }
    response->release();
}

// Hands a finished transfer to the main thread. The transfer moves into the
// queued function, so the worker keeps no share of it and it is destroyed on
// the main thread: after delivery, or when the Director drops its queue.
void handOver(std::unique_ptr<Transfer> transfer)
{
    Scheduler* scheduler = transfer->scheduler;
    std::shared_ptr<Transfer> shared(std::move(transfer));
    scheduler->performFunctionInCocosThread([t = std::move(shared)]() { deliver(*t); });
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr; // set by the worker, under mutex, once libcurl runs
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;                     // for a worker without libcurl
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    std::vector<std::unique_ptr<Transfer>> leftovers; // written by the worker as it stops
    bool stopping = false;                            // guarded by mutex
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    int connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    int readTimeout = DEFAULT_READ_TIMEOUT;
    size_t maxResponseSize = DEFAULT_MAX_RESPONSE_SIZE;

    void run();
    bool openCurl();
    void failAll();
    bool start(Transfer& t);
    void finish(Transfer& t, CURLcode result);
};

bool HttpClient::Impl::start(Transfer& t)
{
    t.easy = curl().easy_init();
    if (!t.easy) {
        t.error = "cannot create a transfer";
        return false;
    }
    CURL* c = t.easy;
    curl().easy_setopt(c, CURLOPT_URL, t.url.c_str());
    curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, t.connectTimeoutMs);
    curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, t.totalTimeoutMs);
    curl().easy_setopt(c, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl().easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl().easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl().easy_setopt(c, CURLOPT_HEADERDATA, &t);
    curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl().easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Addresses come from configuration and servers: web pages only, never local files.
    curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    for (const auto& h : t.headers) {
        curl_slist* grown = curl().slist_append(t.headerList, h.c_str());
        if (grown) {
            t.headerList = grown;
        }
    }
    if (t.headerList) {
        curl().easy_setopt(c, CURLOPT_HTTPHEADER, t.headerList);
    }
    // A body pointer is always given: without one curl would read the body from stdin.
    static const char kEmpty[] = "";
    const char* body = t.body.empty() ? kEmpty : t.body.data();
    switch (t.type) {
    case HttpRequest::Type::GET: curl().easy_setopt(c, CURLOPT_HTTPGET, 1L); break;
    case HttpRequest::Type::POST:
        curl().easy_setopt(c, CURLOPT_POST, 1L);
        curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl().easy_setopt(c, CURLOPT_POSTFIELDS, body);
        break;
    case HttpRequest::Type::PUT:
    case HttpRequest::Type::DELETE:
        curl().easy_setopt(c, CURLOPT_CUSTOMREQUEST, t.type == HttpRequest::Type::PUT ? "PUT" : "DELETE");
        if (t.type == HttpRequest::Type::PUT || !t.body.empty()) {
            curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
            curl().easy_setopt(c, CURLOPT_POSTFIELDS, body);
        }
        break;
    default: t.error = "unknown request type"; return false;
    }
    if (curl().multi_add_handle(multi, c) != CURLM_OK) {
        t.error = "cannot start the transfer";
        return false;
    }
    return true;
}

void HttpClient::Impl::finish(Transfer& t, CURLcode result)
{
    curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    if (t.tooLarge) {
        t.error = "response larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
        t.error = t.errorBuffer[0] ? t.errorBuffer : curl().easy_strerror(result);
    } else if (t.responseCode < 200 || t.responseCode >= 300) {
        t.error = "HTTP status " + std::to_string(t.responseCode);
    }
    t.succeeded = t.error.empty();
    curl().multi_remove_handle(multi, t.easy);
    t.releaseCurl();
}

bool HttpClient::Impl::openCurl()
{
    if (!loadCurl()) {
        return false;
    }
    curl().global_init(CURL_GLOBAL_DEFAULT);
    CURLM* m = curl().multi_init();
    if (!m) {
        curl().global_cleanup();
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    multi = m;
    return true;
}

// Without libcurl every request fails at once, as it arrives.
void HttpClient::Impl::failAll()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this]() { return stopping || !incoming.empty(); });
        if (stopping) {
            return; // the destructor takes what is left
        }
        std::vector<std::unique_ptr<Transfer>> fresh;
        fresh.swap(incoming);
        lock.unlock();
        for (auto& t : fresh) {
            t->error = "libcurl is not available";
            handOver(std::move(t));
        }
        lock.lock();
    }
}

void HttpClient::Impl::run()
{
    if (!openCurl()) {
        log("HttpClient: cannot start libcurl; every request will fail");
        failAll();
        return;
    }
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) {
                break;
            }
            fresh.swap(incoming);
        }
        for (auto& t : fresh) {
            if (start(*t)) {
                CURL* easy = t->easy;
                active.emplace(easy, std::move(t));
            } else {
                t->releaseCurl();
                handOver(std::move(t));
            }
        }

        int running = 0;
        curl().multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            auto it = active.find(easy);
            if (it == active.end()) {
                continue;
            }
            std::unique_ptr<Transfer> t = std::move(it->second);
            active.erase(it);
            finish(*t, result);
            handOver(std::move(t));
        }
        curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    // Stopping: abort what runs; the main thread releases the requests.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& kv : active) {
        curl().multi_remove_handle(multi, kv.first);
        kv.second->releaseCurl();
        leftovers.push_back(std::move(kv.second));
    }
    for (auto& t : incoming) {
        leftovers.push_back(std::move(t));
    }
    incoming.clear();
}

HttpClient* HttpClient::getInstance()
{
    if (!s_instance) {
        s_instance = new HttpClient();
    }
    return s_instance;
}

void HttpClient::destroyInstance()
{
    HttpClient* client = s_instance;
    s_instance = nullptr;
    delete client;
}

void HttpClient::preloadLibrary() { curlLibrary().startLoading(); }

void HttpClient::holdStart() { s_startHeld = true; }

void HttpClient::releaseStart()
{
    s_startHeld = false;
    if (s_instance) {
        s_instance->startWorker();
    }
}

HttpClient::HttpClient() : _impl(new Impl())
{
    if (!s_startHeld) {
        startWorker();
    }
}

void HttpClient::startWorker()
{
    if (_impl->worker.joinable()) {
        return;
    }
    // libcurl starts on the worker: the main thread never waits for it.
    Impl* impl = _impl.get();
    _impl->worker = std::thread([impl]() { impl->run(); });
}

HttpClient::~HttpClient()
{
    *_impl->alive = false;
    if (_impl->worker.joinable()) {
        {
            std::lock_guard<std::mutex> lock(_impl->mutex);
            _impl->stopping = true;
            if (_impl->multi) {
                curl().multi_wakeup(_impl->multi);
            }
        }
        _impl->wake.notify_all();
        _impl->worker.join();
    }
    _impl->leftovers.clear();
    _impl->incoming.clear();
    if (_impl->multi) {
        curl().multi_cleanup(_impl->multi);
        curl().global_cleanup();
    }
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        log("HttpClient::send: no request");
        return;
    }
    request->retain();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->client = this;
    t->clientAlive = _impl->alive;
    t->scheduler = Director::getInstance()->getScheduler();
    t->url = request->getUrl();
    t->type = request->getRequestType();
    if (request->getRequestDataSize() > 0) {
        const char* data = request->getRequestData();
        t->body.assign(data, data + request->getRequestDataSize());
    }
    t->headers = request->getHeaders();
    t->connectTimeoutMs = _impl->connectTimeout * 1000L;
    t->totalTimeoutMs = _impl->readTimeout * 1000L;
    t->maxBytes = _impl->maxResponseSize;
    {
        std::lock_guard<std::mutex> lock(_impl->mutex);
        _impl->incoming.push_back(std::move(t));
        // Until libcurl runs, the worker takes the queue as soon as it does.
        if (_impl->multi) {
            curl().multi_wakeup(_impl->multi);
        }
    }
    _impl->wake.notify_all();
}

void HttpClient::sendImmediate(HttpRequest* request) { send(request); }

void HttpClient::setTimeoutForConnect(int value) { _impl->connectTimeout = value < 1 ? 1 : value; }

int HttpClient::getTimeoutForConnect() const { return _impl->connectTimeout; }

void HttpClient::setTimeoutForRead(int value) { _impl->readTimeout = value < 1 ? 1 : value; }

int HttpClient::getTimeoutForRead() const { return _impl->readTimeout; }

void HttpClient::setMaxResponseSize(size_t bytes) { _impl->maxResponseSize = bytes; }

size_t HttpClient::getMaxResponseSize() const { return _impl->maxResponseSize; }

} // namespace network
} // namespace cocos2d
