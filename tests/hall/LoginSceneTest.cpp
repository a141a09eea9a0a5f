// The login screen against scripted web hosts: the form, the request it
// sends, the reply handling with the one failover to the backup host, the
// remember-password switch across a restart, and the keys.
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include <SDL_keycode.h>

#include "HallTestUtil.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "hall/GameHallScene.h"
#include "hall/HALLMainSceneLayer.h"
#include "hall/HALLWebPageLayer.h"
#include "hall/LoginScene.h"
#include "hall/UrlEncode.h"
#include "server/FormData.h"
#include "server/LoginPayload.h"
#include "support/Input.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIGonggao.h"
#include "widgets/UIWaiting.h"

USING_NS_CC;
using halltest::ScriptedWebHost;
using KeyCode = EventKeyboard::KeyCode;

namespace {

// Separates login requests from the notice and hall requests that reach the same host.
const char kLoginPath[] = "/data/login.ashx";

// Answers the login with a fixed reply; every other request with 404, so
// that no notice board comes up unless a test asks for one.
ScriptedWebHost::Handler loginReply(const std::string& body, int status = 200)
{
    // The captures are copies because the handler runs later on the server's side, when the
    // caller's string may be gone.
    return [body, status](const ScriptedWebHost::Request& r) {
        ScriptedWebHost::Reply reply;
        if (r.path == kLoginPath) {
            reply.status = status;
            reply.body = body;
        } else {
            reply.status = 404;
        }
        return reply;
    };
}

// Counts taken from this list leave out the notice and hall traffic. It is a snapshot in order of
// arrival, so a check that nothing was sent needs some frames run first.
std::vector<ScriptedWebHost::Request> loginRequests(const ScriptedWebHost& host)
{
    std::vector<ScriptedWebHost::Request> out;
    for (const auto& r : host.requests()) {
        if (r.path == kLoginPath) {
            out.push_back(r);
        }
    }
    return out;
}

// The account inside a login request's body, as the back end reads it.
std::string accountOf(const ScriptedWebHost::Request& r, std::string* passwordHash = nullptr)
{
    std::map<std::string, std::string> form;
    qelserver::LoginPayload payload;
    std::string why;
    // A body without "p" hands the decoder an empty string. On failure the returned text holds the
    // body, so a failed comparison prints what was sent, and passwordHash is left untouched.
    if (!qelserver::parseFormBody(r.body, &form) || !qelserver::decodeLoginPayload(form["p"], &payload, &why)) {
        return "<unreadable: " + r.body + ">";
    }
    if (passwordHash) {
        *passwordHash = payload.passwordHash;
    }
    return payload.account;
}

// The two hosts answer with different session keys, KEY-1 and KEY-2, so the key in PlatformInfo
// tells which of them logged the player in.
class LoginSceneTest : public halltest::HallTest {
protected:
    void SetUp() override
    {
        // The base set-up destroys HostConfig and GameConfig, so the hosts have to be set after
        // it.
        HallTest::SetUp();
        main.setHandler(loginReply("{\"success\":true,\"msg\":\"KEY-1\"}"));
        backup.setHandler(loginReply("{\"success\":true,\"msg\":\"KEY-2\"}"));
        useHosts(main.url(), backup.url());
    }

    // Brings up a login screen that is ready for input. On a second start within one test the
    // request count is already past one, so the wait then rests on the overlay being gone. The
    // scene owns the returned pointer, which must not be used once that scene is replaced or the
    // director has ended.
    LoginScene* start()
    {
        LoginScene* login = LoginScene::create();
        runLayer(login);
        // The notice request is answered (404) and its spinner goes.
        EXPECT_TRUE(waitFor([&] { return main.requestCount() >= 1 && !login->getChildByTag(UIWaiting::kTag); }));
        return login;
    }

    // Writes straight into the fields, so neither focus nor key events are involved and it works
    // behind an open popup too.
    void fillForm(LoginScene* login, const std::string& account, const std::string& password)
    {
        login->getUserTextField()->setString(account);
        login->getPasswordTextField()->setString(password);
    }

    // A simulated click at the button's place, not a call to its callback: an overlay or message
    // box above it stops the press, which several tests depend on.
    void pressLogin(LoginScene* login)
    {
        auto* panel = login->getLoginNode()->getChildByName("Panel_loginkuang");
        halltest::clickNode(panel->getChildByTag(LoginScene::BUTTON_LOGIN));
    }

    // Turns true when the hall's scene is running, which is at least a frame later than the
    // arrival of the login reply.
    bool hallShown() { return runningScene() && halltest::findNode<GameHallScene>(runningScene()) != nullptr; }

    ScriptedWebHost main;
    ScriptedWebHost backup;
};

TEST_F(LoginSceneTest, TypedAccountAndPasswordGoOutAsThePayloadAndSuccessShowsTheHall)
{
    LoginScene* login = start();
    halltest::clickNode(login->getUserTextField());
    qeltest::typeText("test01s");
    // Tab has to move the focus by itself here; without it the password would be appended to the
    // account.
    qeltest::pressKey(SDLK_TAB);
    qeltest::typeText("k908172");
    EXPECT_EQ(login->getUserTextField()->getString(), "test01s");
    EXPECT_EQ(login->getPasswordTextField()->getString(), "k908172");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));

    auto requests = loginRequests(main);
    ASSERT_EQ(requests.size(), 1u);
    std::string hash;
    EXPECT_EQ(accountOf(requests[0], &hash), "test01s");
    EXPECT_EQ(hash, upperMd5("k908172"));
    // The decoded account and hash show that the back end can read the payload; this compares the
    // whole body, machine id included.
    EXPECT_EQ(requests[0].body, "p=" + formatLoginPayload("test01s", upperMd5("k908172"), upperMd5(getMachineId())));
    EXPECT_EQ(backup.requestCount(), 0u);

    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "KEY-1");
    EXPECT_EQ(PlatformInfo::getInstance()->getAccount(), "test01s");
    // No "url" in the reply: the hosts stay as they were.
    EXPECT_EQ(GameConfig::getInstance()->getPcIp(), main.url());
    EXPECT_EQ(HostConfig::getInstance()->getPcHost(), main.url());
    // Dropping the store forces the next read to come from the file, so the account must have been
    // saved and not just held in memory.
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("ACCOUNT"), "test01s");
}

TEST_F(LoginSceneTest, HostsFromTheReplyAreStoredOnlyWhenNotEmpty)
{
    struct Case {
        std::string reply;
        std::string pc;
        std::string backupPc;
    };
    const std::string kNewMain = "http://127.0.0.1:1/main/";
    const std::string kNewBackup = "http://127.0.0.1:1/backup/";
    // The first two cases give values that must be ignored: empty strings, then a number and a
    // null. The third replaces the main host alone, so the backup has to stay; the fourth replaces
    // both.
    const std::vector<Case> cases = {
        {"{\"success\":true,\"msg\":\"K\",\"url\":\"\",\"url2\":\"\"}", main.url(), backup.url()},
        {"{\"success\":true,\"msg\":\"K\",\"url\":7,\"url2\":null}", main.url(), backup.url()},
        {"{\"success\":true,\"msg\":\"K\",\"url\":\"" + kNewMain + "\"}", kNewMain, backup.url()},
        {"{\"success\":true,\"msg\":\"K\",\"url\":\"" + kNewMain + "\",\"url2\":\"" + kNewBackup + "\"}", kNewMain,
            kNewBackup},
    };
    for (const Case& c : cases) {
        // Each round has to start from the live hosts again. After the third case the stored main
        // host is kNewMain, and the next login screen would send its requests there instead of to
        // the scripted host.
        useHosts(main.url(), backup.url());
        main.setHandler(loginReply(c.reply));
        LoginScene* login = start();
        fillForm(login, "test01s", "pw");
        pressLogin(login);
        ASSERT_TRUE(waitFor([&] { return hallShown(); })) << c.reply;
        EXPECT_EQ(GameConfig::getInstance()->getPcIp(), c.pc) << c.reply;
        EXPECT_EQ(HostConfig::getInstance()->getPcHost(), c.pc) << c.reply;
        EXPECT_EQ(HostConfig::getInstance()->getBackupPcHost(), c.backupPc) << c.reply;
        EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "K");
        // Ends the hall so that the next start() finds no running scene, which runWithScene
        // requires.
        Director::getInstance()->end();
        qeltest::runFrames(1);
        Director::getInstance()->restart();
    }
}

TEST_F(LoginSceneTest, AnUnusableReplyTriesTheBackupOnceThenSaysLoginError)
{
    // "success" as a text is not a JSON boolean.
    main.setHandler(loginReply("{\"success\":\"true\",\"msg\":\"K\"}"));
    backup.setHandler(loginReply("not json"));
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return login->getChildByTag(50000) != nullptr; }));
    // One request on each host: the failover happens once and does not go round again when the
    // backup's reply is unusable too.
    EXPECT_EQ(loginRequests(main).size(), 1u);
    ASSERT_EQ(loginRequests(backup).size(), 1u);
    EXPECT_EQ(accountOf(loginRequests(backup)[0]), "test01s");
    EXPECT_EQ(halltest::boxText(login, 50000), TextTable::getInstance()->getString("login_error"));
    EXPECT_FALSE(HostConfig::getInstance()->useBackup);
    EXPECT_FALSE(hallShown());

    // The next attempt starts on the main host again; this time the backup answers.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    backup.setHandler(loginReply("{\"success\":true,\"msg\":\"K2\"}"));
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    // The totals include the first attempt. The main host still gives its unusable reply, so the
    // second attempt adds one request there and one on the backup: 1 + 1 on each.
    EXPECT_EQ(loginRequests(main).size(), 2u);
    EXPECT_EQ(loginRequests(backup).size(), 2u);
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "K2");
}

// A failure that arrives while a popup is open switches to the backup host but sends nothing by
// itself; the player's next login goes there.
TEST_F(LoginSceneTest, FailoverWithAPopupOpenWaitsForTheNextLogin)
{
    main.setHandler(loginReply("", 500));
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    // Called directly so that the warning can open in the same frame, before the failed reply is
    // handled.
    login->requestLogin("test01s", "pw");
    login->showWarning("open");
    ASSERT_TRUE(waitFor([&] { return HostConfig::getInstance()->useBackup; }));
    // Gives an automatic retry some frames in which to show up before the count is checked.
    qeltest::runFrames(5);
    EXPECT_EQ(backup.requestCount(), 0u);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    // The flag was still set when the button was pressed, so this login started on the backup
    // without a new failure on the main host.
    EXPECT_EQ(loginRequests(backup).size(), 1u);
}

// A well-formed reply with success false is an answer, unlike the unusable replies above: its text
// is shown and the backup host is not asked.
TEST_F(LoginSceneTest, RefusalShowsTheServersTextAndChangesNothing)
{
    main.setHandler(loginReply("{\"success\":false,\"msg\":\"账号或密码错误\"}"));
    // A distinct stored account makes an unwanted overwrite visible; an empty one could hide it.
    GameConfig::getInstance()->setAccount("previous");
    LoginScene* login = start();
    fillForm(login, "test01s", "wrong");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return login->getChildByTag(50000) != nullptr; }));
    EXPECT_EQ(halltest::boxText(login, 50000), "账号或密码错误");
    EXPECT_EQ(backup.requestCount(), 0u);
    EXPECT_FALSE(HostConfig::getInstance()->useBackup);
    EXPECT_EQ(GameConfig::getInstance()->getAccount(), "previous");
    EXPECT_EQ(PlatformInfo::getInstance()->getAccount(), "test01s"); // the default session
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "7A0C55E1B39D42F08C6E1D7B94A3F260");
    qeltest::runFrames(3);
    EXPECT_FALSE(hallShown());
}

TEST_F(LoginSceneTest, AnAccountTooLongForThePayloadIsRefusedAtTheForm)
{
    LoginScene* login = start();
    // The length counts in bytes, not characters: the twelve Chinese characters take three bytes
    // each in UTF-8, so these 29 characters make 53 bytes.
    fillForm(login, std::string(17, 'x') + "玩家玩家玩家玩家玩家玩家", "pw"); // 17 + 36 = 53 bytes
    pressLogin(login);
    // Checked with no frame in between, because the refusal comes from the form itself and waits
    // for no reply.
    ASSERT_NE(login->getChildByTag(50000), nullptr);
    EXPECT_EQ(halltest::boxText(login, 50000), TextTable::getInstance()->getString("login_account_too_long"));
    EXPECT_FALSE(TextTable::getInstance()->getString("login_account_too_long").empty());
    EXPECT_EQ(login->getChildByTag(UIWaiting::kTag), nullptr);
    qeltest::runFrames(10);
    EXPECT_TRUE(loginRequests(main).empty());

    // 51 bytes still go out, unchanged.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    // 15 + 36 = 51 bytes, which shows that the refusal above depends on the length and not on the
    // Chinese characters.
    fillForm(login, std::string(15, 'x') + "玩家玩家玩家玩家玩家玩家", "pw");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    EXPECT_EQ(accountOf(loginRequests(main).at(0)), std::string(15, 'x') + "玩家玩家玩家玩家玩家玩家");
}

// In a form body '&' starts a new parameter, '=' ends a name, '+' reads as a space and '%' opens
// an escape. The account holds all four, so it survives only if the payload is encoded.
TEST_F(LoginSceneTest, AnAccountWithFormCharactersCannotAddParameters)
{
    LoginScene* login = start();
    fillForm(login, "a&p=1+b%", "pw");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    auto requests = loginRequests(main);
    ASSERT_EQ(requests.size(), 1u);
    // With "p" as the sole parameter, a correct body has no '&' at all.
    EXPECT_EQ(requests[0].body.find('&'), std::string::npos);
    // The missing '&' alone could also mean that the character was dropped; decoding shows that
    // the account arrived whole.
    EXPECT_EQ(accountOf(requests[0]), "a&p=1+b%");
}

TEST_F(LoginSceneTest, RememberSwitchAcrossARestart)
{
    // Switched off: the password is not kept.
    GameConfig::getInstance()->setPassword("old-secret");
    // Saved before the screen is made, so that the form has a stored password to show.
    GameConfig::getInstance()->save();
    LoginScene* login = start();
    EXPECT_TRUE(login->isRememberPassword());
    EXPECT_EQ(login->getPasswordTextField()->getString(), "old-secret");
    auto* panel = login->getLoginNode()->getChildByName("Panel_loginkuang");
    // A fresh settings store starts with the switch on, so one click turns it off.
    halltest::clickNode(panel->getChildByTag(LoginScene::BUTTON_REMEMBER));
    EXPECT_FALSE(login->isRememberPassword());
    EXPECT_EQ(login->getRememberButton()->getNormalFile(), LoginScene::kRememberOffFrame);
    fillForm(login, "test01s", "new-secret");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));

    // Restart: a fresh settings store read from the file.
    Director::getInstance()->end();
    qeltest::runFrames(1);
    Director::getInstance()->restart();
    // Both singletons hold settings in memory. With them gone, what the next screen shows has to
    // come from the file.
    GameConfig::destroyInstance();
    UserDefault::destroyInstance();
    // The fallbacks are the opposite of what is expected: a missing key would give "unset" here
    // and true below, so both values must really have been written.
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("PASSWORD", "unset"), "");
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("REMBERPWD", true));
    login = start();
    EXPECT_FALSE(login->isRememberPassword());
    EXPECT_EQ(login->getUserTextField()->getString(), "test01s");
    EXPECT_EQ(login->getPasswordTextField()->getString(), "");
    EXPECT_EQ(login->getRememberButton()->getNormalFile(), LoginScene::kRememberOffFrame);

    // Switched on again: the password is kept and shown next time.
    panel = login->getLoginNode()->getChildByName("Panel_loginkuang");
    halltest::clickNode(panel->getChildByTag(LoginScene::BUTTON_REMEMBER));
    fillForm(login, "test01s", "third");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    Director::getInstance()->end();
    qeltest::runFrames(1);
    Director::getInstance()->restart();
    GameConfig::destroyInstance();
    UserDefault::destroyInstance();
    login = start();
    // The switch itself is stored as well: it comes back on without a click after this second
    // restart.
    EXPECT_TRUE(login->isRememberPassword());
    EXPECT_EQ(login->getPasswordTextField()->getString(), "third");
    EXPECT_EQ(login->getRememberButton()->getNormalFile(), LoginScene::kRememberOnFrame);
}

// Each step opens one thing and presses Escape once. The exit question has to stay away while
// there was something to close, and comes with the first press that finds nothing open.
TEST_F(LoginSceneTest, EscapeClosesWhatIsOpenBeforeOfferingToExit)
{
    LoginScene* login = start();
    login->showWarning("one");
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(50000), nullptr);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);

    login->getWebPageLayer()->showPage(6);
    // Without this check the later one would also pass if the page had not opened at all.
    ASSERT_TRUE(login->getWebPageLayer()->hasNavigator());
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_FALSE(login->getWebPageLayer()->hasNavigator());
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);

    UIGonggao::show("notice", login);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(45000), nullptr);

    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_NE(login->getChildByTag(UIDialog::kTag), nullptr);
    EXPECT_EQ(halltest::boxText(login, UIDialog::kTag), TextTable::getInstance()->getString("WantToExitGame"));
    // The same dialog must also work: its OK button ends the director, which is checked after one
    // more frame.
    ASSERT_TRUE(halltest::pressDialogButton(login, true));
    qeltest::runFrames(1);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(LoginSceneTest, EscapeClosesTwoWarningsOneAtATimeTopFirst)
{
    LoginScene* login = start();
    login->showWarning("first");
    login->showWarning("second");
    ASSERT_NE(login->getChildByTag(50000), nullptr);
    // Two warnings stand side by side under neighbouring tags, 50000 and 49999. Code that looks
    // for 50000 alone would take the screen for free once the first box is closed.
    ASSERT_NE(login->getChildByTag(49999), nullptr);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(50000), nullptr);
    EXPECT_NE(login->getChildByTag(49999), nullptr);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
    // The box left still counts as open: Enter does not log in behind it.
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    qeltest::runFrames(5);
    EXPECT_TRUE(loginRequests(main).empty());
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(49999), nullptr);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
}

// While the notice is awaited the busy overlay lies over the form: a press
// on the login button does nothing, before the overlay shows and after; once
// the reply is in, the same press logs in.
TEST_F(LoginSceneTest, PressesOnTheFormWaitForTheNoticeReply)
{
    // Shared with the host's thread, which may still answer a request once
    // this test's frame is gone.
    auto answer = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool>& answerNotice = *answer;
    const ScriptedWebHost::Handler quick = loginReply("{\"success\":true,\"msg\":\"KEY-1\"}");
    // Holds back everything but a login until the flag is set. The flag's shared pointer is
    // captured by value, while the reference above serves the test's own frame.
    main.setHandler([quick, answer](const ScriptedWebHost::Request& r) {
        while (r.path != kLoginPath && !*answer) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return quick(r);
    });
    // The host's thread is let go however the test ends.
    struct Release {
        std::atomic<bool>& flag;
        // A failed ASSERT returns from the test early. Without this, the handler would keep
        // looping and the host's destructor would wait for its thread without end.
        ~Release() { flag = true; }
    } release{answerNotice};

    // start() is no use here: it waits for the overlay to go, and that needs the reply being held
    // back.
    LoginScene* login = LoginScene::create();
    runLayer(login);
    fillForm(login, "test01s", "pw");
    auto* waiting = dynamic_cast<UIWaiting*>(login->getChildByTag(UIWaiting::kTag));
    ASSERT_NE(waiting, nullptr);
    // The overlay is already in the tree but not yet visible, so the first press covers the time
    // before its delay has run out.
    ASSERT_FALSE(waiting->isShowing());
    pressLogin(login);
    // A tenth of a second past the delay, so the second press meets the visible overlay.
    qeltest::runSeconds(UIWaiting::kShowDelay + 0.1f);
    ASSERT_TRUE(waiting->isShowing());
    pressLogin(login);
    qeltest::runFrames(10);
    EXPECT_TRUE(loginRequests(main).empty());

    answerNotice = true;
    ASSERT_TRUE(waitFor([&] { return !login->getChildByTag(UIWaiting::kTag); }));
    // Checked again after the overlay has gone: the two early presses were dropped, not queued for
    // later.
    EXPECT_TRUE(loginRequests(main).empty());
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    EXPECT_EQ(loginRequests(main).size(), 1u);
}

TEST_F(LoginSceneTest, KeysWaitWhileTheLoginIsUnderWay)
{
    // A slow host: the busy overlay stays up long enough to press keys on it.
    const ScriptedWebHost::Handler quick = loginReply("{\"success\":true,\"msg\":\"KEY-1\"}");
    // Only the login is slowed, so the notice is still answered at once and start() does not wait
    // longer.
    main.setHandler([quick](const ScriptedWebHost::Request& r) {
        if (r.path == kLoginPath) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
        }
        return quick(r);
    });
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    // Confirms that the wait has begun; otherwise the keys below would prove nothing.
    ASSERT_NE(login->getChildByTag(UIWaiting::kTag), nullptr);
    qeltest::pressKey(KeyCode::KEY_ENTER);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    // The hall is already up; the extra frames give a second login time to reach the host before
    // the count.
    qeltest::runFrames(10);
    EXPECT_EQ(loginRequests(main).size(), 1u);
}

TEST_F(LoginSceneTest, EnterPressedTwiceSendsOneLogin)
{
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    // The reply is in and the hall takes over at the next frame; the window's
    // input of that frame comes first and still reaches the login screen.
    ASSERT_TRUE(waitFor([&] { return PlatformInfo::getInstance()->getKey() == "KEY-1"; }));
    // Makes sure that the gap was really hit; with the hall already running, the second Enter
    // would test something else.
    ASSERT_FALSE(hallShown());
    qeltest::pressKey(KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    // The hall's requests go out after a second login would have.
    ASSERT_TRUE(waitFor([&] { return main.requestsWith("action=getuserinfo").size() == 1; }));
    qeltest::runFrames(10);
    EXPECT_EQ(loginRequests(main).size(), 1u);
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "KEY-1");
}

TEST_F(LoginSceneTest, AKeyPressedDuringTheLoginWaitDoesNothingInTheHall)
{
    // The login takes half a second, long enough to press a key during the wait. User info gets a
    // real answer so that the hall can finish loading; the rest gets 404.
    main.setHandler([](const ScriptedWebHost::Request& r) {
        ScriptedWebHost::Reply reply;
        if (r.path == kLoginPath) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            reply.body = "{\"success\":true,\"msg\":\"KEY-1\"}";
        } else if (r.body.rfind("action=getuserinfo", 0) == 0) {
            reply.body = "{\"nick\":\"10001\",\"bank\":\"1.00\",\"qpcoin\":\"2.00\",\"dwcoin\":\"3.00\"}";
        } else {
            reply.status = 404;
        }
        return reply;
    });
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    ASSERT_NE(login->getChildByTag(UIWaiting::kTag), nullptr);
    // Escape goes down during the wait and comes up in the hall.
    qeltest::keyDown(KeyCode::KEY_ESCAPE);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    auto* hall = halltest::findNode<GameHallScene>(runningScene());
    // The count includes the login screen's notice and the login itself, so four means that
    // requests from the hall have come in too. The overlay must also be gone, or it could be what
    // stops the key.
    ASSERT_TRUE(waitFor([&] { return !hall->getChildByTag(UIWaiting::kTag) && main.requestCount() >= 4; }));
    qeltest::keyUp(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(hall->getMainLayer()->getChildByTag(UIDialog::kTag), nullptr);
    // A key pressed in the hall is the hall's.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    // The counterpart to the check above: a full stroke does open the dialog, so its absence
    // before was not because the hall ignores Escape.
    EXPECT_NE(hall->getMainLayer()->getChildByTag(UIDialog::kTag), nullptr);
}

TEST_F(LoginSceneTest, AnUnreasonablyLongSessionKeyIsNoLogin)
{
    // Four megabytes of key from the main host: the backup host is asked.
    main.setHandler(loginReply("{\"success\":true,\"msg\":\"" + std::string(4 << 20, 'K') + "\"}"));
    LoginScene* login = start();
    fillForm(login, "test01s", "pw");
    pressLogin(login);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    // KEY-2 comes from the backup, so the oversized key was neither kept nor cut short.
    EXPECT_EQ(PlatformInfo::getInstance()->getKey(), "KEY-2");
    EXPECT_EQ(loginRequests(backup).size(), 1u);
}

// The second Escape has to close the question without confirming it, so the director must still be
// running after some frames.
TEST_F(LoginSceneTest, EscapeAnswersTheExitQuestion)
{
    LoginScene* login = start();
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    ASSERT_NE(login->getChildByTag(UIDialog::kTag), nullptr);
    // Enter does not log in behind it.
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    EXPECT_EQ(login->getChildByTag(UIDialog::kTag), nullptr);
    qeltest::runFrames(5);
    EXPECT_FALSE(Director::getInstance()->isEnded());
    EXPECT_TRUE(loginRequests(main).empty());
}

TEST_F(LoginSceneTest, TabMovesTheFocusAndEnterLogsInUnlessAPopupIsOpen)
{
    LoginScene* login = start();
    auto* user = login->getUserTextField();
    auto* password = login->getPasswordTextField();
    // No field has the focus at first, so the first Tab goes to the account; the next two go to
    // the password and back round again.
    qeltest::pressKey(KeyCode::KEY_TAB);
    EXPECT_TRUE(user->getAttachWithIME());
    qeltest::pressKey(KeyCode::KEY_TAB);
    EXPECT_TRUE(password->getAttachWithIME());
    EXPECT_FALSE(user->getAttachWithIME());
    qeltest::pressKey(KeyCode::KEY_TAB);
    EXPECT_TRUE(user->getAttachWithIME());

    // With a message box up, Tab and Enter do nothing.
    login->showWarning("open");
    qeltest::pressKey(KeyCode::KEY_TAB);
    // The focus would be on the password now if Tab had worked behind the box.
    EXPECT_TRUE(user->getAttachWithIME());
    fillForm(login, "test01s", "pw");
    qeltest::pressKey(KeyCode::KEY_ENTER);
    qeltest::runFrames(10);
    EXPECT_TRUE(loginRequests(main).empty());

    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    // The same key with the same form, now with no box open: one login in total shows that the
    // earlier Enter was not held over.
    qeltest::pressKey(KeyCode::KEY_ENTER);
    ASSERT_TRUE(waitFor([&] { return hallShown(); }));
    EXPECT_EQ(loginRequests(main).size(), 1u);
}

TEST_F(LoginSceneTest, TheLoginNoticeComesUpOnTheBoardAndCustomerServiceOpensItsPage)
{
    // Gives text for the login notice and an empty body with status 200 for anything else.
    main.setHandler([](const ScriptedWebHost::Request& r) {
        ScriptedWebHost::Reply reply;
        reply.body = r.body == "action=getnotice2" ? "欢迎光临\n第二行" : "";
        return reply;
    });
    // Not start(), which waits for the overlay to go: here the wait is for the board itself.
    LoginScene* login = LoginScene::create();
    runLayer(login);
    ASSERT_TRUE(waitFor([&] { return login->getChildByTag(UIGonggao::kTag) != nullptr; }));
    auto* board = dynamic_cast<UIGonggao*>(login->getChildByTag(UIGonggao::kTag));
    // Looks for the second line, which shows that the text after the line break reaches the board.
    EXPECT_NE(board->getShownText().find("第二行"), std::string::npos);
    EXPECT_EQ(main.requests().at(0).path, "/data/client_data.ashx");

    // The board has to be closed first, or it would catch the click meant for the service button.
    qeltest::pressKey(KeyCode::KEY_ESCAPE);
    auto* panel = login->getLoginNode()->getChildByName("Panel_loginkuang");
    halltest::clickNode(panel->getChildByTag(LoginScene::BUTTON_SERVICE));
    // The fixture's hook records the address, so no browser is started.
    ASSERT_EQ(openedUrls.size(), 1u);
    // Nobody has logged in, so the account and key in the address are those of the default
    // session.
    EXPECT_EQ(openedUrls[0], main.url() + "customer.aspx?uid=test01s&key=7A0C55E1B39D42F08C6E1D7B94A3F260&opentype=2");
    EXPECT_TRUE(login->getWebPageLayer()->hasNavigator());
}

TEST_F(LoginSceneTest, EveryNewLoginScreenStartsFromTheDefaultSession)
{
    // Leaves the traces of another session, which creating the screen has to replace; the values
    // differ from the defaults, so a missing reset would show.
    PlatformInfo::getInstance()->setAccount("someone");
    PlatformInfo::getInstance()->setKey("K");
    PlatformInfo::getInstance()->setGameType(GAME_BJL);
    start();
    EXPECT_EQ(PlatformInfo::getInstance()->getAccount(), "test01s");
    EXPECT_EQ(PlatformInfo::getInstance()->getGameType(), GAME_NONE);
}

} // namespace
