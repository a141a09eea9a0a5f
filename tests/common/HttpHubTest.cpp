/*
 * Tests the FNHttpRequest hub and PlatformInfo, the session that listens to it. Most tests call
 * deliver(), which builds a reply and passes it to the hub at once, without a network; Receiver
 * objects write what reaches them into the fixture's journal. Changes to the list of receivers
 * wait until the next reply, so some tests deliver one just to bring them into force. Two tests
 * send real requests to a LoopbackServer, and there frames must run before a reply arrives.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "CommonTest.h"
#include "common/FNHttpRequest.h"
#include "common/PlatformInfo.h"
#include "network/HttpClient.h"

namespace {

using cocos2d::network::HttpClient;
using cocos2d::network::HttpRequest;
using cocos2d::network::HttpResponse;

// Writes "name:tag:ok:body" for every reply into a shared journal and runs
// an optional action inside the reply.
class Receiver : public FNHttpDelegate {
public:
    // The journal is not owned and has to outlive the receiver; receivers share one, which records
    // the order between them.
    Receiver(std::string name, std::vector<std::string>* journal) : _name(std::move(name)), _journal(journal) {}
    void onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body) override
    {
        // Written before the action runs, so the entry is there whatever the action does to the
        // hub.
        _journal->push_back(_name + ":" + tag + ":" + (isSucceed ? "1" : "0") + ":" + body);
        if (action) {
            action();
        }
    }
    std::function<void()> action;

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

// Hands the hub a reply as the HTTP client would.
void deliver(const std::string& tag, bool succeeded, const std::string& body, const std::string& error = "")
{
    auto* request = new HttpRequest();
    request->setTag(tag);
    auto* response = new HttpResponse(request);
    // The response keeps its own reference to the request, so the one from new is given up here.
    request->release();
    response->setSucceed(succeeded);
    std::vector<char> data(body.begin(), body.end());
    response->setResponseData(&data);
    response->setErrorBuffer(error.c_str());
    // Runs the receivers before it returns, so a test can check the journal straight after
    // deliver(). getInstance() makes the hub if there is none.
    FNHttpRequest::getInstance()->onResponse(nullptr, response);
    response->release();
}

class HttpHubTest : public commontest::ServiceTest {
protected:
    void TearDown() override
    {
        // The client goes before the base class destroys the hub and the other services.
        HttpClient::destroyInstance();
        commontest::ServiceTest::TearDown();
    }
    std::vector<std::string> journal;
};

TEST_F(HttpHubTest, EveryReplyReachesEveryReceiverInRegistrationOrder)
{
    Receiver a("a", &journal), b("b", &journal);
    FNHttpRequest* hub = FNHttpRequest::getInstance();
    hub->addDelegate(&a);
    hub->addDelegate(&b);
    // A second registration of the same receiver counts once: a gets one line for each reply.
    hub->addDelegate(&a);
    deliver("http_login", true, "{\"success\":true}");
    // For a failed transfer the receivers get the error text in place of the body.
    deliver("post_getrooms", false, "ignored body", "Couldn't connect to server");
    const std::vector<std::string> expected = {
        "a:http_login:1:{\"success\":true}",
        "b:http_login:1:{\"success\":true}",
        "a:post_getrooms:0:Couldn't connect to server",
        "b:post_getrooms:0:Couldn't connect to server",
    };
    EXPECT_EQ(journal, expected);
    // The receivers are locals, so they are signed off before they go out of scope.
    hub->removeDelegate(&a);
    hub->removeDelegate(&b);
}

TEST_F(HttpHubTest, ChangesDuringADeliveryTakeEffectAtTheNextReply)
{
    Receiver a("a", &journal), b("b", &journal), c("c", &journal);
    FNHttpRequest* hub = FNHttpRequest::getInstance();
    // a leaves and brings in c while the first reply is being delivered.
    a.action = [&] {
        // The delivery under way keeps its receivers: b still gets "one" and c does not. From
        // "two" on, a is out and c stands behind b.
        hub->removeDelegate(&a);
        hub->addDelegate(&c);
        a.action = nullptr;
    };
    hub->addDelegate(&a);
    hub->addDelegate(&b);
    deliver("one", true, "1");
    deliver("two", true, "2");
    const std::vector<std::string> expected = {
        "a:one:1:1",
        "b:one:1:1",
        "b:two:1:2",
        "c:two:1:2",
    };
    EXPECT_EQ(journal, expected);
    hub->removeDelegate(&b);
    hub->removeDelegate(&c);
}

TEST_F(HttpHubTest, PendingAddAndRemoveCancelEachOther)
{
    Receiver a("a", &journal), b("b", &journal);
    FNHttpRequest* hub = FNHttpRequest::getInstance();
    hub->addDelegate(&a);
    // No reply came between adding and removing, so a is never called.
    hub->removeDelegate(&a);
    hub->addDelegate(&b);
    deliver("one", true, "1");
    // Removed and registered again before the next reply: still a receiver.
    hub->removeDelegate(&b);
    hub->addDelegate(&b);
    deliver("two", true, "2");
    const std::vector<std::string> expected = {"b:one:1:1", "b:two:1:2"};
    EXPECT_EQ(journal, expected);
    hub->removeDelegate(&b);
}

// A loopback web server standing in for the back end.
class LoopbackServer {
public:
    LoopbackServer()
    {
        // The handler runs on a server thread, so the list of bodies is guarded by the mutex.
        server.Post("/data/client_data.ashx", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Stored before the reply is sent, so a test that has the reply also finds the
                // body.
                bodies.push_back(req.body);
            }
            res.set_content("reply to " + req.body, "text/plain");
        });
        // Closes each connection after one request, so none is held open for another when the
        // server stops.
        server.set_keep_alive_max_count(1);
        // Takes any free port, so test runs do not clash. Binding before the thread starts means
        // that port is set before another thread runs.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the accept loop, since a stop() that came before it could leave join()
        // waiting.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        server.stop();
        // A std::thread that is still joinable when destroyed ends the program, so the server is
        // stopped and the thread joined first.
        thread.join();
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    std::vector<std::string> receivedBodies()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Copies the list while the lock is held, so the caller can read it freely.
        return bodies;
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> bodies;
};

// Runs the main loop until done() is true or ten seconds have passed. It does not report a
// timeout, so the caller has to check the result.
void runFramesUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Replies are handed over during a frame, so sleeping alone would not bring them in.
        qeltest::runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

TEST_F(HttpHubTest, SendsAPostAndDeliversTheReplyOnTheMainLoop)
{
    LoopbackServer server;
    Receiver a("a", &journal);
    FNHttpRequest* hub = FNHttpRequest::getInstance();
    hub->addDelegate(&a);
    hub->send("post_getnotice", server.host() + "data/client_data.ashx?", "action=getnotice2");
    runFramesUntil([&] { return !journal.empty(); });
    // An assertion that ends the test, since the next line reads the first entry.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0], "a:post_getnotice:1:reply to action=getnotice2");
    EXPECT_EQ(server.receivedBodies(), std::vector<std::string>{"action=getnotice2"});

    // A failed transfer still reaches the receivers, with the error text.
    hub->send("post_getrooms", server.host() + "missing?", "");
    runFramesUntil([&] { return journal.size() > 1; });
    ASSERT_EQ(journal.size(), 2u);
    // rfind() from position 0 tests for a prefix; the wording of the error is left open, but the
    // next check wants some text.
    EXPECT_EQ(journal[1].rfind("a:post_getrooms:0:", 0), 0u) << journal[1];
    EXPECT_GT(journal[1].size(), std::string("a:post_getrooms:0:").size());
    hub->removeDelegate(&a);
}

TEST_F(HttpHubTest, AReplyAfterTheHubIsGoneIsDropped)
{
    LoopbackServer server;
    FNHttpRequest::getInstance()->send("post_getnotice", server.host() + "data/client_data.ashx?", "action=x");
    // The request is already on its way when the hub goes.
    FNHttpRequest::destroyInstance();
    runFramesUntil([&] { return !server.receivedBodies().empty(); });
    // The body is noted before the answer is sent, so more frames are needed for the reply to come
    // back and be dropped.
    qeltest::runFrames(30);
    // getInstance() would make a new hub, so the check uses the call that does not.
    EXPECT_EQ(FNHttpRequest::getExistingInstance(), nullptr);
}

// The session is a receiver from its first use; only a "Get_GameIP" reply
// that is an array of two texts assigns the game server.
TEST_F(HttpHubTest, SessionTakesTheGameServerFromGetGameIp)
{
    // Making the session registers it with the hub; without this line no one would take the
    // replies.
    PlatformInfo* session = PlatformInfo::getInstance();
    deliver("Get_GameIP", true, R"(["10.0.0.5","9200"])");
    EXPECT_EQ(session->getServerIp(), "10.0.0.5");
    EXPECT_EQ(session->getPort(), 9200);

    // Elements after the second are ignored.
    deliver("Get_GameIP", true, R"(["10.0.0.6","9300","extra"])");
    EXPECT_EQ(session->getServerIp(), "10.0.0.6");
    EXPECT_EQ(session->getPort(), 9300);

    // A port that is no port (once read with atoi, beyond int undefined)
    // changes nothing.
    for (const char* reply : {R"(["10.0.0.7","99999999999999999999"])", R"(["10.0.0.7","0"])", R"(["10.0.0.7","-80"])",
             R"(["10.0.0.7","65536"])"}) {
        qeltest::LogCapture logs;
        deliver("Get_GameIP", true, reply);
        // The address stays too: a reply with a bad port is refused as a whole, not taken by half.
        // The four cases are a number beyond int, zero, a negative one, and 65536, one above the
        // highest port.
        EXPECT_EQ(session->getServerIp(), "10.0.0.6") << reply;
        EXPECT_EQ(session->getPort(), 9300) << reply;
        EXPECT_TRUE(logs.contains("no port")) << reply;
    }
}

TEST_F(HttpHubTest, SessionIgnoresOtherTagsAndMalformedReplies)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    struct Case {
        const char* tag;
        bool succeeded;
        const char* body;
        bool logged;
    };
    // The first case has a good body under another tag and is passed over silently. The others
    // carry the right tag and are logged, among them a port given as a number, a missing closing
    // bracket and a failed transfer.
    const Case cases[] = {
        {"post_getrooms", true, R"(["10.0.0.5","9200"])", false},
        {"Get_GameIP", true, "", true},
        {"Get_GameIP", true, "not json", true},
        {"Get_GameIP", true, R"({"ip":"10.0.0.5","port":"9200"})", true},
        {"Get_GameIP", true, R"([])", true},
        {"Get_GameIP", true, R"(["10.0.0.5"])", true},
        {"Get_GameIP", true, R"(["10.0.0.5",9200])", true},
        {"Get_GameIP", true, R"([10,"9200"])", true},
        {"Get_GameIP", true, R"([null,null])", true},
        {"Get_GameIP", true, R"(["10.0.0.5","9200")", true},
        {"Get_GameIP", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.body);
        qeltest::LogCapture log;
        deliver(c.tag, c.succeeded, c.body, c.succeeded ? "" : "Couldn't connect to server");
        // The session is made once for all cases, so its starting address and port must survive
        // every one of them.
        EXPECT_EQ(session->getServerIp(), "127.0.0.1");
        EXPECT_EQ(session->getPort(), 8089);
        EXPECT_EQ(log.contains("Get_GameIP: "), c.logged);
    }
}

TEST_F(HttpHubTest, SessionLeavesTheHubWhenDeleted)
{
    PlatformInfo::getInstance();
    // The registration waits for a reply, so one is delivered before the active receivers are
    // counted.
    deliver("tag", true, "");
    ASSERT_EQ(FNHttpRequest::getInstance()->getActiveDelegates().size(), 1u);
    PlatformInfo::destroyInstance();
    // Likewise puts the removal into force, and would reach a deleted session if it had not signed
    // off.
    deliver("Get_GameIP", true, R"(["10.0.0.5","9200"])");
    EXPECT_TRUE(FNHttpRequest::getInstance()->getActiveDelegates().empty());

    // At shutdown the hub may go first; the session then makes no new hub.
    PlatformInfo::getInstance();
    FNHttpRequest::destroyInstance();
    PlatformInfo::destroyInstance();
    EXPECT_EQ(FNHttpRequest::getExistingInstance(), nullptr);
}

} // namespace
