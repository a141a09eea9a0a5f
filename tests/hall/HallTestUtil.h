#pragma once
// What the hall's tests share: a scripted web host on loopback, a fixture
// with fresh services over the build's resource tree, and scene-graph
// helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "support/EngineTest.h"
#include "support/Wait.h"

namespace halltest {

// An HTTP server on 127.0.0.1 and a free port that records every request and
// answers with what the test's handler returns (status 200 by default).
class ScriptedWebHost {
public:
    struct Request {
        std::string path;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        // Text is compressed for a client that accepts it: a large body
        // is better sent as bytes.
        std::string contentType = "text/plain; charset=utf-8";
    };
    using Handler = std::function<Reply(const Request&)>;

    ScriptedWebHost();
    ~ScriptedWebHost();

    // "http://127.0.0.1:<port>/"
    std::string url() const;
    void setHandler(Handler handler);
    std::vector<Request> requests() const;
    size_t requestCount() const;
    // The requests whose body contains the text.
    std::vector<Request> requestsWith(const std::string& text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A port on 127.0.0.1 where nothing listens.
int deadPort();

// An application object for the code that asks for one (the member pages).
class TestApplication : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Fresh HostConfig, GameConfig (with an empty settings store), PlatformInfo,
// HTTP hub and text table for every test; the resource tree the build made,
// searched as the program searches it; a test application whose browser is
// replaced by a recorder. Everything is torn down afterwards.
class HallTest : public qeltest::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the stored and the current hosts at the given main and backup hosts.
    void useHosts(const std::string& main, const std::string& backup);
    // Runs a new scene holding the layer, and one frame so that it has entered.
    void runLayer(cocos2d::Node* layer);
    cocos2d::Scene* runningScene() const;

    // Frames until pred holds (10 s of wall time at most).
    bool waitFor(const std::function<bool()>& pred, double seconds = 10.0);

    std::vector<std::string> openedUrls;
    // What the stand-in browser answers: false plays a browser that cannot start.
    bool browserStarts = true;

private:
    std::unique_ptr<TestApplication> _app;
};

// The first node of type T at or below root, depth first; null when none.
template <typename T>
T* findNode(cocos2d::Node* root)
{
    if (!root) {
        return nullptr;
    }
    if (auto* t = dynamic_cast<T*>(root)) {
        return t;
    }
    for (cocos2d::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The node's centre in design points.
cocos2d::Vec2 centreOf(const cocos2d::Node* node);
// A left click on the node's centre.
void clickNode(const cocos2d::Node* node);
// A click on the OK (or cancel) button of the confirm box that is a child of
// parent; false when there is none.
bool pressDialogButton(cocos2d::Node* parent, bool ok);
// A click on the OK button of the message box with the tag; false when none.
bool pressWarningOk(cocos2d::Node* parent, int tag = 50000);
// The text of a message or confirm box child with the tag; "" when none.
std::string boxText(cocos2d::Node* parent, int tag);

} // namespace halltest
