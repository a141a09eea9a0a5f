/*
 * Drives one game table against a fake server on the loopback address and lets a test see both
 * ends. SetUp points the session at the fake's port, runTable starts the scene and takes off its
 * enter-room frame, and count puts the counter between the socket server and the table. The
 * serving methods note the counter, send bytes and run or wait until it has risen, so they need
 * count to have been called first. The table's answers pile up in the fake until sent hands them
 * out and clears them.
 */
#include "support/TableSceneFixture.h"

#include <chrono>
#include <thread>

#include "app/AppDelegate.h"
#include "audio/include/AudioEngine.h"
#include "cocostudio/LayoutLookup.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "hall/LoadingScene.h"
#include "support/Input.h"
#include "widgets/UIWarning.h"

namespace qeltest {

void CountingDelegate::onMessage(cocos2d::CCMessage* message)
{
    // Counted before the target is looked at, so a message with no table behind it counts too.
    ++messages;
    if (target) {
        target->onMessage(message);
    }
}

void CountingDelegate::onConnected()
{
    if (target) {
        target->onConnected();
    }
}

void CountingDelegate::onConnectTimeout()
{
    if (target) {
        target->onConnectTimeout();
    }
}

void CountingDelegate::onDisconnected()
{
    if (target) {
        target->onDisconnected();
    }
}

void CountingDelegate::onConnectError(int error)
{
    if (target) {
        target->onConnectError(error);
    }
}

cocos2d::Vec2 centreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    // Node space starts at the content's lower left corner whatever the anchor: a node of 100 x 40
    // gives (50, 20) before its transforms apply.
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

bool frameIs(cocos2d::Sprite* sprite, const std::string& name)
{
    // The frame must be the very object in the cache, not one that looks alike. The check for a
    // frame comes first because a sprite without one would otherwise match a name the cache lacks,
    // null against null.
    return sprite && sprite->getSpriteFrame()
        && sprite->getSpriteFrame() == cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

bool shown(cocos2d::Node* node)
{
    if (!node) {
        return false;
    }
    // isVisible tells a node's own flag only, hence the walk up. A visible node outside the
    // running scene also passes, and opacity plays no part.
    for (cocos2d::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

void TableSceneBase::SetUp()
{
    EngineTest::SetUp();
    // Kept before the app's paths replace them, so that TearDown can put them back.
    savedPaths = cocos2d::FileUtils::getInstance()->getSearchPaths();
    cocos2d::FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    resetSocketServer();
    PlatformInfo* session = PlatformInfo::getInstance();
    session->reset();
    // The fake has to exist before setPort asks for its port below.
    fake.reset(new FakeGameServer());
    session->setGameType(static_cast<PLATFORM_GAMELIST>(gameType()));
    session->setServerIp("127.0.0.1");
    session->setPort(fake->port());
    session->setRoomId(roomId());
    session->setAccount("test01s");
    // The way out leads to a stand-in hall that records the request.
    setLoadingSceneFactory([this](int type) {
        hallRequests.push_back(type);
        return cocos2d::Scene::create();
    });
}

void TableSceneBase::TearDown()
{
    // Detached first, so nothing raised while the connection is reset reaches the table.
    counter.target = nullptr;
    resetSocketServer();
    fake.reset();
    // The factory from SetUp holds this fixture's address, so it has to go before the fixture
    // does.
    setLoadingSceneFactory([](int type) { return LoadingScene::createScene(type); });
    PlatformInfo::getInstance()->reset();
    EngineTest::TearDown();
    cocos2d::FileUtils::getInstance()->setSearchPaths(savedPaths);
}

void TableSceneBase::runTable(cocos2d::Node* layer)
{
    cocos2d::Scene* scene = cocos2d::Scene::create();
    scene->addChild(layer);
    cocos2d::Director::getInstance()->runWithScene(scene);
    // A failed ASSERT leaves this function only, so callers look at HasFatalFailure before they go
    // on, as enterTable does.
    ASSERT_TRUE(fake->waitForFrames(1)) << "no enter-room frame";
    // A copy, since the fake's list is cleared below while tests may still read enterFrame.
    enterFrame = fake->frames()[0];
    const FakeGameServer::Frame& enter = enterFrame;
    ASSERT_EQ(enter.command, 1);
    ASSERT_EQ(enter.fields.size(), 3u);
    EXPECT_EQ(enter.fields[0], roomId());
    EXPECT_EQ(enter.fields[1], "test01s");
    // The first call of sent then begins after the enter-room frame.
    fake->clearFrames();
}

void TableSceneBase::count(cocos2d::INetDelegate* delegate)
{
    // The target is set before the counter goes live, so no message finds it empty. The count runs
    // on from its old value, which is fine because each serve compares with its own starting
    // point.
    counter.target = delegate;
    cocos2d::CCSocketServer::getInstance()->setDelegate(&counter);
}

void TableSceneBase::serve(const std::string& text)
{
    // Read before sending; taken later, it could already include the reply being waited for.
    const int before = counter.messages;
    // A zero byte ends a frame on the wire, so "5@a&b" goes out as six bytes. It is built as a
    // string of length one because appending the literal "\0" would add nothing.
    ASSERT_TRUE(fake->sendRaw(text + std::string(1, '\0'))) << text;
    ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << text;
    runFrames(1);
}

void TableSceneBase::serve(int command, const std::vector<std::string>& fields)
{
    const int before = counter.messages;
    ASSERT_TRUE(fake->sendFrame(command, fields)) << command;
    ASSERT_TRUE(fake->waitUntil([this, before] { return counter.messages > before; })) << command;
    runFrames(1);
}

void TableSceneBase::serveInFrames(const std::string& text, float frame)
{
    const int before = counter.messages;
    ASSERT_TRUE(fake->sendRaw(text + std::string(1, '\0'))) << text;
    // The loopback socket has the frame at once; a few tries cover a slow kernel.
    for (int tries = 0; tries < 200 && counter.messages == before; ++tries) {
        // Each further try moves the engine on by another frame length, so a late arrival costs
        // the test extra engine time.
        runFrames(1, frame);
        if (counter.messages == before) {
            fake->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_GT(counter.messages, before) << text;
}

void TableSceneBase::serveTogetherInFrames(const std::vector<std::string>& texts, float frame)
{
    const int before = counter.messages;
    std::string all;
    for (const std::string& text : texts) {
        all += text + std::string(1, '\0');
    }
    // One write for the whole batch gives the client the chance to read it all at once.
    ASSERT_TRUE(fake->sendRaw(all)) << all;
    // With 4 messages counted and three texts, the loop runs until 7. The final check is for
    // equality, so a surplus message fails as well.
    const int wanted = before + static_cast<int>(texts.size());
    for (int tries = 0; tries < 200 && counter.messages < wanted; ++tries) {
        runFrames(1, frame);
        if (counter.messages < wanted) {
            fake->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(counter.messages, wanted);
}

std::vector<FakeGameServer::Frame> TableSceneBase::sent(size_t n, double seconds)
{
    if (n > 0) {
        // The result is dropped on purpose: after a time-out the caller gets the frames that did
        // come, and its own comparison shows what is lacking.
        fake->waitForFrames(n, seconds);
    }
    // Two more frames and a pump bring in sends beyond the n waited for, so an unexpected extra
    // one shows up in the result.
    runFrames(2);
    fake->pump();
    std::vector<FakeGameServer::Frame> out = fake->frames();
    fake->clearFrames();
    return out;
}

std::vector<int> TableSceneBase::commands(const std::vector<FakeGameServer::Frame>& frames)
{
    std::vector<int> out;
    for (const auto& f : frames) {
        out.push_back(f.command);
    }
    return out;
}

std::vector<std::string> TableSceneBase::raws(const std::vector<FakeGameServer::Frame>& frames)
{
    std::vector<std::string> out;
    for (const auto& f : frames) {
        out.push_back(f.raw);
    }
    return out;
}

int TableSceneBase::played(const std::string& path)
{
    int n = 0;
    for (const auto& e : cocos2d::experimental::AudioEngine::getRecordedEvents()) {
        // The conditional takes the whole && expression, so an event adds one only when it is a
        // PLAY of exactly this path.
        n += e.type == cocos2d::experimental::AudioEvent::Type::PLAY && e.filePath == path ? 1 : 0;
    }
    return n;
}

std::vector<UIWarning*> TableSceneBase::warningsOn(cocos2d::Node* node)
{
    std::vector<UIWarning*> out;
    if (!node) {
        return out;
    }
    // Direct children only; a box nested deeper is not found.
    for (cocos2d::Node* child : node->getChildren()) {
        if (auto* w = dynamic_cast<UIWarning*>(child)) {
            out.push_back(w);
        }
    }
    return out;
}

void TableSceneBase::clickNode(cocos2d::Node* node)
{
    ASSERT_TRUE(node);
    // Only a point is passed on, so the node must be where a click at its centre can reach it.
    click(centreOf(node));
    runFrames(1);
}

void TableSceneBase::pressBox(cocos2d::Node* box, const char* holder, const char* button)
{
    ASSERT_TRUE(box);
    cocos2d::Node* h = cocos2d::LayoutLookup::seekByName(box, holder);
    ASSERT_TRUE(h);
    // Searched from the holder, not the box, so a button of the same name under another holder is
    // not taken.
    cocos2d::Node* b = cocos2d::LayoutLookup::seekByName(h, button);
    ASSERT_TRUE(b);
    click(centreOf(b));
    runFrames(1);
}

} // namespace qeltest
