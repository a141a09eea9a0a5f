#pragma once
// The first screen, and the screen a logout returns to: the login form
// (account, password, remember-password switch, customer service), the
// operator's login notice, the login request with one retry on the backup
// web host, and the switch to the hall on success.
#include <string>

#include "2d/Layer.h"
#include "common/FNHttpDelegate.h"
#include "event/EventKeyboard.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {
class Button;
class TextField;
} // namespace ui
} // namespace cocos2d

class CursorTextField;
class HALLWebPageLayer;

// The longest account the login payload holds, in bytes of its UTF-8 text.
constexpr size_t kMaxAccountBytes = 51;
// The client version the payload carries.
extern const char* const kClientVersion;

// The login payload: "1", the byte lengths of the account, of the password
// hash (32) and of the version (05) as two digits each, then the account,
// the password hash, the version and the machine hash. Empty (logged) for an
// account longer than kMaxAccountBytes.
std::string formatLoginPayload(
    const std::string& account, const std::string& passwordHash, const std::string& machineHash);
// The MD5 of the text as 32 upper-case hexadecimal characters.
std::string upperMd5(const std::string& text);

class LoginScene : public cocos2d::Layer, public FNHttpDelegate {
public:
    // Buttons of "Panel_loginkuang".
    enum { BUTTON_LOGIN = 1000, BUTTON_REMEMBER = 1001, BUTTON_SERVICE = 1002 };
    static constexpr int kWarningTag = 50000;
    static constexpr int kNoticeBoardTag = 45000;
    static constexpr const char* kRememberOnFrame = "Login/denglu_xs_jizhumima_02.png";
    static constexpr const char* kRememberOffFrame = "Login/denglu_xs_jizhumima_01.png";

    static LoginScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;
    virtual void showWarning(const std::string& text);

    // Sends the login with what the form holds; an account too long for the
    // payload is refused here with a message. Nothing is sent while another
    // login is under way or after one succeeded.
    void requestLogin(std::string account, std::string password);
    // The payload for this machine.
    std::string buildLoginPayload(std::string account, std::string passwordHash);
    void requestNotice();
    void onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body) override;
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // A message box, the exit question, the notice board or a member-page
    // navigator is open.
    bool hasOpenPopup();

    bool isRememberPassword() const { return _rememberPassword; }
    cocos2d::Node* getLoginNode() const { return _loginNode; }
    cocos2d::ui::TextField* getUserTextField() const { return _userTextField; }
    cocos2d::ui::TextField* getPasswordTextField() const { return _passwordTextField; }
    cocos2d::ui::Button* getRememberButton() const { return _rememberButton; }
    HALLWebPageLayer* getWebPageLayer() const { return _webPageLayer; }
    CursorTextField* getUserCursorField() const { return _userCursorField; }
    CursorTextField* getPasswordCursorField() const { return _passwordCursorField; }

protected:
    LoginScene();
    ~LoginScene() override;

private:
    void initUI();
    void loadSettings();
    void saveSettings();
    void updateRememberButton(bool on);
    void readForm();
    void loginFromForm();
    void confirmExit();
    void onExitConfirmed(cocos2d::Node* dialog);
    void failover();
    void showLoginError();
    void loginSucceeded(const std::string& key, const std::string& url, const std::string& url2);
    void copyHostsToHostConfig();
    void addWaiting();

    CursorTextField* _userCursorField;
    CursorTextField* _passwordCursorField;
    cocos2d::Node* _loginNode;
    cocos2d::ui::TextField* _userTextField;
    cocos2d::ui::TextField* _passwordTextField;
    std::string _account;
    std::string _password;
    HALLWebPageLayer* _webPageLayer;
    cocos2d::ui::Button* _rememberButton;
    bool _rememberPassword;
    // A login request is out and its reply not in.
    bool _loginUnderWay;
    // The login succeeded: the hall replaces this screen at the next frame.
    bool _loginAccepted;
};
