#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "network/HttpClient.h"
#include "support/EngineTest.h"

USING_NS_CC;
using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

namespace {

// A web server on loopback for the client to talk to.
class TestServer {
public:
    TestServer()
    {
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got:" + req.body + " type:" + req.get_header_value("Content-Type"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "text/plain");
        });
        // A reply without end, as a 4 GB one would look to the client.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // As bytes, which the server does not compress on the way.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            res.set_content("late", "text/plain");
        });
        // One request per connection: stop() then need not wait for idle keep-alives.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~TestServer()
    {
        server.stop();
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// A loopback socket that accepts connections (through its backlog) and never answers.
class SilentPeer {
public:
    SilentPeer()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        listen(fd, 8);
        socklen_t len = sizeof(addr);
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPeer() { close(fd); }
    int fd = -1;
    int port = 0;
};

// A loopback port nobody listens on.
int refusedPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

struct Delivery {
    int calls = 0;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    HttpRequest* request = nullptr;
    std::thread::id thread;
};

class HttpClientTest : public qeltest::EngineTest {
protected:
    void TearDown() override
    {
        HttpClient::destroyInstance();
        EngineTest::TearDown();
    }

    // A request as the application sends it: built, sent, and released at once.
    HttpRequest* send(
        const std::string& url, HttpRequest::Type type, const std::string& tag, const std::string& body, Delivery* into)
    {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setTag(tag);
        if (!body.empty()) {
            request->setRequestData(body.data(), body.size());
        }
        request->setResponseCallback([into](HttpClient*, HttpResponse* response) {
            ++into->calls;
            into->succeeded = response->isSucceed();
            into->code = response->getResponseCode();
            into->body = response->getResponseDataString();
            into->error = response->getErrorBuffer();
            into->tag = response->getHttpRequest()->getTag();
            into->request = response->getHttpRequest();
            into->thread = std::this_thread::get_id();
        });
        HttpClient::getInstance()->sendImmediate(request);
        request->release();
        return request;
    }

    // Runs frames in real time until done() or the time is up.
    static bool runUntil(const std::function<bool()>& done, double seconds)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            qeltest::runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

TEST_F(HttpClientTest, PostDeliversCodeBodyAndTagOnTheMainThreadInAFrame)
{
    TestServer server;
    Delivery d;
    HttpRequest* request = send(server.url("/echo"), HttpRequest::Type::POST, "http_login", "action=getnotice2", &d);

    // The reply is long back by now, but only a frame delivers it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(d.calls, 0);
    ASSERT_TRUE(runUntil([&] { return d.calls > 0; }, 5.0));
    EXPECT_EQ(d.calls, 1);
    EXPECT_TRUE(d.succeeded) << d.error;
    EXPECT_EQ(d.code, 200);
    EXPECT_EQ(d.body, "got:action=getnotice2 type:application/x-www-form-urlencoded");
    EXPECT_EQ(d.tag, "http_login");
    EXPECT_EQ(d.request, request);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.thread, std::this_thread::get_id());

    // Delivered once only.
    qeltest::runFrames(5);
    EXPECT_EQ(d.calls, 1);
}

TEST_F(HttpClientTest, EmptyPostBodyIsSentAsAnEmptyBody)
{
    TestServer server;
    Delivery d;
    send(server.url("/echo"), HttpRequest::Type::POST, "t", "", &d);
    ASSERT_TRUE(runUntil([&] { return d.calls > 0; }, 5.0));
    EXPECT_TRUE(d.succeeded) << d.error;
    EXPECT_EQ(d.body.rfind("got: ", 0), 0u) << d.body;
}

TEST_F(HttpClientTest, FailuresAreDeliveredWithTheReason)
{
    qeltest::LogCapture log;
    TestServer server;
    SilentPeer silent;
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(1);
    HttpClient::getInstance()->setMaxResponseSize(1024);

    struct Case {
        const char* name;
        std::string url;
        long code;
        std::string body;
        const char* reason; // a part of the error text
    };
    std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/x", 0, "", "onnect"},
        {"never answers", "http://127.0.0.1:" + std::to_string(silent.port) + "/x", 0, "", "timed out"},
        {"HTTP error", server.url("/missing"), 404, "nope", "404"},
        {"too large", server.url("/big"), 200, "", "larger than 1024"},
        {"without end", server.url("/endless"), 200, "", "larger than 1024"},
        {"not a web address", "file:///etc/passwd", 0, "", ""},
        {"no address", "", 0, "", ""},
    };
    std::vector<Delivery> results(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        send(cases[i].url, HttpRequest::Type::GET, cases[i].name, "", &results[i]);
    }
    // All run side by side: the time-out of one does not queue the others.
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& r : results) {
                if (r.calls == 0) {
                    return false;
                }
            }
            return true;
        },
        8.0));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].calls, 1);
        EXPECT_FALSE(results[i].succeeded);
        EXPECT_EQ(results[i].code, cases[i].code);
        EXPECT_EQ(results[i].tag, cases[i].name);
        EXPECT_FALSE(results[i].error.empty());
        EXPECT_NE(results[i].error.find(cases[i].reason), std::string::npos) << results[i].error;
        if (!cases[i].body.empty()) {
            EXPECT_EQ(results[i].body, cases[i].body);
        }
    }
    // A body past the limit is one line in the log.
    EXPECT_TRUE(log.contains("/big passed 1024 bytes"));
    EXPECT_TRUE(log.contains("/endless passed 1024 bytes"));
}

TEST_F(HttpClientTest, NothingIsCalledAfterTheClientIsDestroyed)
{
    TestServer server;
    Delivery answered;
    Delivery inFlight;
    send(server.url("/echo"), HttpRequest::Type::POST, "answered", "a=1", &answered);
    send(server.url("/slow"), HttpRequest::Type::GET, "in flight", "", &inFlight);
    // The first reply waits in the frame queue, the second is still on the wire.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    HttpClient::destroyInstance();
    runUntil([] { return false; }, 0.6);
    EXPECT_EQ(answered.calls, 0);
    EXPECT_EQ(inFlight.calls, 0);

    // A new client works as before.
    Delivery again;
    send(server.url("/echo"), HttpRequest::Type::POST, "again", "b=2", &again);
    ASSERT_TRUE(runUntil([&] { return again.calls > 0; }, 5.0));
    EXPECT_TRUE(again.succeeded) << again.error;
}

TEST_F(HttpClientTest, QueuedRepliesAreFreedWhenTheDirectorEnds)
{
    TestServer server;
    Delivery d;
    send(server.url("/echo"), HttpRequest::Type::POST, "t", "a=1", &d);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Purging the frame queue drops the reply with its request; the leak
    // checker at exit is what this test is about.
    Director::getInstance()->end();
    qeltest::runFrames(1);
    Director::getInstance()->restart();
    qeltest::runFrames(3);
    EXPECT_EQ(d.calls, 0);
}

// A program holds the worker back while its first frame is drawn: what is
// sent meanwhile reaches the server only after the release, all of it and
// in order; a client destroyed while held drops its queue without a call.
TEST_F(HttpClientTest, AHeldClientSendsNothingUntilReleasedThenEverythingQueued)
{
    TestServer server;
    std::atomic<int> hits{0};
    server.server.Get("/count", [&hits](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::to_string(++hits), "text/plain");
    });

    HttpClient::holdStart();
    Delivery first;
    Delivery second;
    send(server.url("/count"), HttpRequest::Type::GET, "first", "", &first);
    send(server.url("/count"), HttpRequest::Type::GET, "second", "", &second);
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(first.calls + second.calls, 0);

    HttpClient::releaseStart();
    ASSERT_TRUE(runUntil([&] { return first.calls > 0 && second.calls > 0; }, 5.0));
    EXPECT_TRUE(first.succeeded) << first.error;
    EXPECT_TRUE(second.succeeded) << second.error;
    EXPECT_EQ(hits, 2);
    HttpClient::releaseStart(); // a second release changes nothing
    EXPECT_EQ(first.calls + second.calls, 2);

    // Destroyed while held: the queued request is freed, never sent or answered.
    HttpClient::destroyInstance();
    HttpClient::holdStart();
    Delivery dropped;
    send(server.url("/count"), HttpRequest::Type::GET, "dropped", "", &dropped);
    HttpClient::destroyInstance();
    HttpClient::releaseStart();
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_EQ(hits, 2);

    // Released with no client: the next one starts at once.
    Delivery after;
    send(server.url("/count"), HttpRequest::Type::GET, "after", "", &after);
    ASSERT_TRUE(runUntil([&] { return after.calls > 0; }, 5.0));
    EXPECT_EQ(after.body, "3");
}

// The older callback form keeps its target alive until the reply.
class ReplyReceiver : public Ref {
public:
    explicit ReplyReceiver(int* calls) : _calls(calls) {}
    ~ReplyReceiver() override { *_calls += 100; }
    void onReply(HttpClient*, HttpResponse* response)
    {
        ++*_calls;
        succeeded = response->isSucceed();
    }
    bool succeeded = false;

private:
    int* _calls;
};

TEST_F(HttpClientTest, AReceiverReleasedBeforeTheReplyIsStillSafe)
{
    TestServer server;
    int calls = 0;
    auto* receiver = new ReplyReceiver(&calls);
    auto* request = new HttpRequest();
    request->setUrl(server.url("/echo"));
    request->setRequestType(HttpRequest::Type::POST);
    request->setResponseCallback(receiver, httpresponse_selector(ReplyReceiver::onReply));
    HttpClient::getInstance()->send(request);
    request->release();
    receiver->release(); // its owner is gone
    ASSERT_TRUE(runUntil([&] { return calls > 0; }, 5.0));
    // Called once, then freed with the request.
    EXPECT_EQ(calls, 101);
}

} // namespace
