/*
 * Runs the login screen: it fills the form from the saved settings, fetches the notice, sends the
 * login and opens the hall when the back end accepts it. Both requests go through FNHttpRequest
 * and come back to onHttpResponse, which tells them apart by tag. An unreadable login reply leads
 * to failover(), which tries the backup host once. _loginUnderWay and _loginAccepted together keep
 * a second login from being sent, and the settings are saved only after an accepted one.
 */
#include "hall/LoginScene.h"

#include <cstdio>

#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/KeyRelease.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "event/EventDispatcher.h"
#include "hall/GameHallScene.h"
#include "hall/HALLWebPageLayer.h"
#include "hall/HALLWebPageSets.h"
#include "hall/HallReplies.h"
#include "hall/UrlEncode.h"
#include "ui/CocosGUI.h"
#include "widgets/CursorTextField.h"
#include "widgets/UIDialog.h"
#include "widgets/UIGonggao.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

const char* const kClientVersion = "1.0.1";

namespace {

const char kFont[] = "Fnt/MicrosoftYaHeiGB.ttf";
const char kLoginPath[] = "data/login.ashx?";
const char kDataPath[] = "data/client_data.ashx?";
const char kLoginTag[] = "http_login";
const char kNoticeTag[] = "http_notice";

} // namespace

// Only the letters a to f occur in a hexadecimal hash, so plain arithmetic on ASCII does the
// conversion without depending on the locale. Digits stay as they are.
std::string upperMd5(const std::string& text)
{
    std::string hash = md5(text);
    for (char& c : hash) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return hash;
}

// Builds "1", three two-digit lengths, then the account, the password hash, the client version and
// the machine hash. The account "bob" with a 32-character hash and version "1.0.1" starts with
// "1033205bob". The machine hash has no length of its own; it is simply the rest. An empty result
// means that the payload could not be built.
std::string formatLoginPayload(
    const std::string& account, const std::string& passwordHash, const std::string& machineHash)
{
    // The size is in bytes, so an account with non-ASCII letters reaches the limit with fewer
    // characters. The limit matters because %02d sets only a least width: a length of 100 would
    // take three digits and shift every field after it.
    if (account.size() > kMaxAccountBytes) {
        log("LoginScene: an account of %d bytes does not fit the login payload", static_cast<int>(account.size()));
        return "";
    }
    char payload[128];
    int n = std::snprintf(payload, sizeof(payload), "1%02d%02d%02d%s%s%s%s", static_cast<int>(account.size()),
        static_cast<int>(passwordHash.size()), static_cast<int>(std::string(kClientVersion).size()), account.c_str(),
        passwordHash.c_str(), kClientVersion, machineHash.c_str());
    // snprintf returns the length the whole text would have had, so 128 or more means that it was
    // cut. The longest payload that passes has 127 characters, which leaves one byte for the
    // terminator.
    if (n < 0 || n >= static_cast<int>(sizeof(payload))) {
        log("LoginScene: the login payload does not fit its buffer");
        return "";
    }
    return std::string(payload, static_cast<size_t>(n));
}

LoginScene::LoginScene()
    : _userCursorField(nullptr)
    , _passwordCursorField(nullptr)
    , _loginNode(nullptr)
    , _userTextField(nullptr)
    , _passwordTextField(nullptr)
    , _webPageLayer(nullptr)
    , _rememberButton(nullptr)
    , _rememberPassword(true)
    , _loginUnderWay(false)
    , _loginAccepted(false)
{
    // Paired with removeDelegate in the destructor; replies arrive through onHttpResponse in
    // between.
    FNHttpRequest::getInstance()->addDelegate(this);
}

LoginScene::~LoginScene()
{
    // The hub may no longer exist when the scene dies, hence the lookup that can give null.
    if (FNHttpRequest* hub = FNHttpRequest::getExistingInstance()) {
        hub->removeDelegate(this);
    }
}

// When init() fails, the delete also runs the destructor, which takes the scene off the hub again.
LoginScene* LoginScene::create()
{
    auto* scene = new LoginScene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// initUI has to come first, since loadSettings writes into the widgets that it finds.
bool LoginScene::init()
{
    if (!Layer::init()) {
        return false;
    }
    initUI();
    loadSettings();
    PlatformInfo::getInstance()->reset();
    return true;
}

// Each widget may be missing from the layout files, so its pointer can stay null and the other
// methods test it before use. Without the login panel this returns early, and then there is no web
// page layer either.
void LoginScene::initUI()
{
    Node* layer = CSLoader::createNode("HALLGameLoginLayer.csb");
    addChild(layer);
    Node* marker = LayoutLookup::child<Node>(layer, "Node_Login");

    _loginNode = CSLoader::createNode("HALLGameLoginNode.csb");
    addChild(_loginNode);
    if (marker) {
        _loginNode->setPosition(marker->getPosition());
    }

    auto* panel = LayoutLookup::child<ui::Layout>(_loginNode, "Panel_loginkuang");
    if (!panel) {
        return;
    }
    // The loop walks the tag values from BUTTON_LOGIN to BUTTON_SERVICE and skips those without a
    // button. A new button's tag has to lie in this range, or its touches are not heard.
    for (int tag = BUTTON_LOGIN; tag <= BUTTON_SERVICE; ++tag) {
        if (auto* button = LayoutLookup::childByTag<ui::Button>(panel, tag)) {
            button->addTouchEventListener(CC_CALLBACK_2(LoginScene::onButtonTouched, this));
            if (tag == BUTTON_REMEMBER) {
                _rememberButton = button;
            }
        }
    }
    _userTextField = LayoutLookup::child<ui::TextField>(panel, "TextField_username");
    _passwordTextField = LayoutLookup::child<ui::TextField>(panel, "TextField_password");
    if (_userTextField) {
        // The cursor field wraps the layout's text field, which still holds the text: readForm and
        // loadSettings work on the text field itself.
        _userCursorField = CursorTextField::create(_userTextField, kFont, _userTextField->getFontSize());
        if (_userCursorField) {
            _loginNode->addChild(_userCursorField);
        }
    }
    if (_passwordTextField) {
        _passwordCursorField = CursorTextField::create(_passwordTextField, kFont, _passwordTextField->getFontSize());
        if (_passwordCursorField) {
            _passwordCursorField->setPasswordMode(true);
            _loginNode->addChild(_passwordCursorField);
        }
    }

    _webPageLayer = HALLWebPageLayer::create();
    addChild(_webPageLayer);
}

// The password is put into the form only when remembering is on; otherwise the field is cleared
// and the player types it again.
void LoginScene::loadSettings()
{
    GameConfig* config = GameConfig::getInstance();
    _account = config->getAccount();
    _password = config->getPassword();
    _rememberPassword = config->getRememberPassword();
    updateRememberButton(_rememberPassword);
    if (_userTextField) {
        _userTextField->setString(_account);
    }
    if (_passwordTextField) {
        _passwordTextField->setString(_rememberPassword ? _password : std::string());
    }
}

void LoginScene::updateRememberButton(bool on)
{
    if (_rememberButton) {
        _rememberButton->loadTextureNormal(
            on ? kRememberOnFrame : kRememberOffFrame, ui::Widget::TextureResType::PLIST);
    }
}

// Called from loginSucceeded, so a refused login or a mere click on the remember button leaves the
// saved settings as they were.
void LoginScene::saveSettings()
{
    GameConfig* config = GameConfig::getInstance();
    config->setAccount(_account);
    // A player who switched the remembering off wants no password kept.
    config->setPassword(_rememberPassword ? _password : std::string());
    config->setRememberPassword(_rememberPassword);
    config->save();
}

// Requests take their host from HostConfig, not from GameConfig. A host changed in GameConfig
// therefore has no effect on them until this has run.
void LoginScene::copyHostsToHostConfig()
{
    GameConfig* config = GameConfig::getInstance();
    HostConfig* hosts = HostConfig::getInstance();
    hosts->setPcHost(config->getPcIp());
    hosts->setPhoneHost(config->getPhoneIp());
    hosts->setBackupPcHost(config->getBackupPcIp());
    hosts->setBackupPhoneHost(config->getBackupPhoneIp());
}

// The hosts must be copied before requestNotice, which builds its URL from them.
void LoginScene::onEnter()
{
    Layer::onEnter();
    addKeyReleaseListener(this, CC_CALLBACK_2(LoginScene::onKeyReleased, this));
    copyHostsToHostConfig();
    requestNotice();
}

// onEnter adds the key listener each time the scene is entered, so it is removed here; otherwise
// entering again would handle every key twice.
void LoginScene::onExit()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void LoginScene::showWarning(const std::string& text) { UIWarning::create(text, this, nullptr); }

// Keeps Enter, Tab and the automatic retry from acting on the form beneath an open box. The
// waiting box is not counted; while a login is pending, _loginUnderWay does the blocking.
bool LoginScene::hasOpenPopup()
{
    return UIWarning::topOf(this) || getChildByTag(UIDialog::kTag) || getChildByTag(kNoticeBoardTag)
        || (_webPageLayer && _webPageLayer->hasNavigator());
}

void LoginScene::readForm()
{
    _account = _userTextField ? _userTextField->getString() : std::string();
    _password = _passwordTextField ? _passwordTextField->getString() : std::string();
}

// The form is read into the members first, because loginSucceeded later takes the account and
// password from there for the session and the settings.
void LoginScene::loginFromForm()
{
    readForm();
    requestLogin(_account, _password);
}

void LoginScene::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (!widget) {
        return;
    }
    switch (widget->getTag()) {
    case BUTTON_LOGIN: loginFromForm(); break;
    case BUTTON_REMEMBER:
        // Changes only the member and the picture. The choice reaches GameConfig with the next
        // accepted login.
        _rememberPassword = !_rememberPassword;
        updateRememberButton(_rememberPassword);
        break;
    case BUTTON_SERVICE:
        if (_webPageLayer) {
            _webPageLayer->showPage(WEBPAGE_SERVICE);
        }
        break;
    default: break;
    }
}

void LoginScene::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)event;
    if (_loginAccepted) {
        // The hall takes over at the next frame; keys are its.
        return;
    }
    // Escape looks for something to close in a fixed order: warning, exit question, notice board,
    // web page. Only when none is open does it ask whether to leave the game, so with a warning
    // over the notice board it takes three presses to reach the question.
    switch (keyCode) {
    case EventKeyboard::KeyCode::KEY_ESCAPE:
        // One Escape closes one thing, the box on top first.
        if (UIWarning::closeTop(this)) {
            break;
        }
        if (getChildByTag(UIDialog::kTag)) {
            // The exit question: Escape answers no.
            removeChildByTag(UIDialog::kTag, true);
            break;
        }
        if (getChildByTag(kNoticeBoardTag)) {
            removeChildByTag(kNoticeBoardTag, true);
            break;
        }
        if (_webPageLayer && _webPageLayer->closeNavigator()) {
            break;
        }
        confirmExit();
        break;
    case EventKeyboard::KeyCode::KEY_TAB:
        if (!hasOpenPopup() && _userTextField && _passwordTextField) {
            // Tab goes to the password when the account field has the focus, and to the account
            // field in every other case, including when neither has it.
            if (!_userTextField->getAttachWithIME()) {
                _userTextField->attachWithIME();
            } else {
                _passwordTextField->attachWithIME();
            }
        }
        break;
    case EventKeyboard::KeyCode::KEY_ENTER:
        if (!hasOpenPopup()) {
            loginFromForm();
        }
        break;
    default: break;
    }
}

void LoginScene::confirmExit()
{
    UIDialog::show(
        TextTable::getInstance()->getString("WantToExitGame"), this, callfuncN_selector(LoginScene::onExitConfirmed));
}

void LoginScene::onExitConfirmed(Node* dialog)
{
    (void)dialog;
    Director::getInstance()->end();
}

// The notice and the login share one waiting box. It must stay single, because onHttpResponse
// removes just one child with this tag.
void LoginScene::addWaiting()
{
    if (getChildByTag(UIWaiting::kTag)) {
        return;
    }
    if (UIWaiting* waiting = UIWaiting::create()) {
        addChild(waiting, UIWaiting::kZOrder, UIWaiting::kTag);
    }
}

std::string LoginScene::buildLoginPayload(std::string account, std::string passwordHash)
{
    return formatLoginPayload(account, passwordHash, upperMd5(getMachineId()));
}

// The raw password goes no further than this method: only its upper-case MD5 enters the payload.
// Both refusals return before the waiting box is added, since no reply would come to remove it.
void LoginScene::requestLogin(std::string account, std::string password)
{
    if (_loginUnderWay || _loginAccepted) {
        // One login at a time: a second would make the back end issue a
        // second key and end the session of the first.
        log("LoginScene: a login is under way; another is not sent");
        return;
    }
    // Checked here as well as in formatLoginPayload, which could only return an empty text; here
    // the player is told the reason.
    if (account.size() > kMaxAccountBytes) {
        showWarning(TextTable::getInstance()->getString("login_account_too_long"));
        return;
    }
    addWaiting();
    std::string url = HostConfig::getInstance()->getCurrentPcHost() + kLoginPath;
    // The account is free text and may hold "&" or "=", which would break the form body if it were
    // not encoded.
    std::string body = "p=" + percentEncode(buildLoginPayload(account, upperMd5(password)));
    // Set before send(), so that even a reply delivered during the call would find the flag up and
    // clear it.
    _loginUnderWay = true;
    FNHttpRequest::getInstance()->send(kLoginTag, url, body);
}

void LoginScene::requestNotice()
{
    addWaiting();
    std::string url = HostConfig::getInstance()->getCurrentPcHost() + kDataPath;
    FNHttpRequest::getInstance()->send(kNoticeTag, url, "action=getnotice2");
}

void LoginScene::onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body)
{
    // The hub has logged the reply ("request name", "is successed", "response data").
    removeChildByTag(UIWaiting::kTag, true);

    if (tag == kLoginTag) {
        // Cleared before the reply is handled, because failover() may send the login again at once
        // and requestLogin refuses while the flag is set. The body alone decides the outcome of a
        // login; isSucceed is not consulted.
        _loginUnderWay = false;
        LoginReply reply = parseLoginReply(body);
        switch (reply.kind) {
        case LoginReplyKind::UNREADABLE: failover(); break;
        case LoginReplyKind::REFUSED: showWarning(reply.msg); break;
        case LoginReplyKind::ACCEPTED: loginSucceeded(reply.msg, reply.url, reply.url2); break;
        }
    } else if (tag == kNoticeTag) {
        // A notice that could not be fetched is passed over in silence, as the player can log in
        // without it.
        if (isSucceed) {
            UIGonggao::show(body, this);
        }
    }
}

// Allows two tries in a row. The first unreadable reply sets useBackup and sends the form again; a
// second one clears it and shows the error, so the next login begins with the main host. If a box
// is open, nothing is sent, but useBackup stays set for the player's next try.
void LoginScene::failover()
{
    HostConfig* hosts = HostConfig::getInstance();
    if (hosts->useBackup) {
        hosts->useBackup = false;
        showLoginError();
        return;
    }
    hosts->useBackup = true;
    if (!hasOpenPopup()) {
        loginFromForm();
    }
}

void LoginScene::showLoginError() { showWarning(TextTable::getInstance()->getString("login_error")); }

// An empty url or url2 leaves the stored host as it is. The hosts, account and key are all in
// place before the hall is created, so that it can use them from its first request.
void LoginScene::loginSucceeded(const std::string& key, const std::string& url, const std::string& url2)
{
    GameConfig* config = GameConfig::getInstance();
    if (!url.empty()) {
        config->setPcIp(url);
    }
    if (!url2.empty()) {
        config->setBackupPcIp(url2);
    }
    copyHostsToHostConfig();
    PlatformInfo* session = PlatformInfo::getInstance();
    session->setAccount(_account);
    session->setKey(key);
    if (Scene* hall = GameHallScene::createScene()) {
        // Set only when the hall exists. If it could not be made, the flag stays down and the
        // player can log in again from this screen. Once set, it blocks keys and further logins
        // until the scene is replaced.
        _loginAccepted = true;
        Director::getInstance()->replaceScene(hall);
    }
    saveSettings();
}
