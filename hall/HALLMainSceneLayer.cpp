/*
 * Runs the hall screen as two views that share one scroll view: a page of six game icons or the
 * rooms of a chosen game, told apart by _roomsShown. Touches arrive in onButton, which sorts them
 * by tag: fixed buttons switch pages, open member pages or refresh the balances, an icon calls
 * onGameSelected, and a room stores its server in the session and starts the loading scene. Icons
 * and room buttons share _buttons, so clearRooms must run before the first addRoom. Rooms outside
 * the view and its margin have no button; scrolling builds and drops them.
 */
#include "hall/HALLMainSceneLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocostudio/CocoStudio.h"
#include "common/KeyRelease.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"
#include "common/Utils.h"
#include "event/EventDispatcher.h"
#include "hall/GameRegistry.h"
#include "hall/HALLWebPageLayer.h"
#include "hall/HALLWebPageSets.h"
#include "hall/HallReplies.h"
#include "hall/LoadingScene.h"
#include "ui/CocosGUI.h"
#include "widgets/UIDialog.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

namespace {

const char kRoomImage[] = "GameHall/dating_xs_bisaifenfang_01.png";
const char kRoomImagePressed[] = "GameHall/dating_xs_bisaifenfang_02.png";
const char kRaceOverFrame[] = "GameHall/dating_xs_bisaiwan.png";

void setText(Node* panel, const char* name, const std::string& text)
{
    if (auto* label = LayoutLookup::child<ui::Text>(panel, name)) {
        label->setString(text);
    }
}

} // namespace

const char* getGameIcon(int type)
{
    // The hall and the login have rows but no icon, so the icon is tested as well as the row.
    const GameRegistryRow* row = findGameRegistryRow(type);
    if (row && row->hallIcon) {
        return row->hallIcon;
    }
    // A button always gets an image, even for a type off the pages.
    return findGameRegistryRow(GAME_NN2)->hallIcon;
}

int getGamePage(int type)
{
    const GameRegistryRow* row = findGameRegistryRow(type);
    return row ? row->hallPage : -1;
}

// _currentPage starts at 0 and init shows page 1, so that first showGames call is not taken for a
// repeat of the current page.
HALLMainSceneLayer::HALLMainSceneLayer()
    : _rowY(0.0f)
    , _rootNode(nullptr)
    , _gamesScrollView(nullptr)
    , _webPageLayer(nullptr)
    , _lightSprite(nullptr)
    , _notice(nullptr)
    , _mainMenu(nullptr)
    , _currentPage(0)
    , _roomsShown(false)
    , _sessionEnded(false)
    , _roomStep(0.0f)
    , _firstRoomButton(0)
{
}

HALLMainSceneLayer::~HALLMainSceneLayer() = default;

HALLMainSceneLayer* HALLMainSceneLayer::create()
{
    auto* layer = new HALLMainSceneLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HALLMainSceneLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    _rootNode = CSLoader::createNode("HALLMainSceneLayer.csb");
    addChild(_rootNode);
    _lightSprite = LayoutLookup::child<Sprite>(_rootNode, "Sprite_light");
    if (_lightSprite) {
        _lightSprite->setVisible(false);
    }

    if (auto* panel = LayoutLookup::child<ui::Layout>(_rootNode, "Panel_buttons")) {
        // The loop counts through the tags, so the enum values must run without gaps from
        // BUTTON_PAGE_CARDS to BUTTON_PROMOTION_SYS. A button missing from the layout is skipped.
        for (int tag = BUTTON_PAGE_CARDS; tag <= BUTTON_PROMOTION_SYS; ++tag) {
            if (auto* button = LayoutLookup::childByTag<ui::Button>(panel, tag)) {
                button->addTouchEventListener(CC_CALLBACK_2(HALLMainSceneLayer::onButton, this));
            }
        }
        // The account is read only here, so the session must already hold it when the hall is
        // made.
        if (PlatformInfo::getInstance()->getAccount() == kReducedAccount) {
            for (int tag : {BUTTON_RECHARGE, BUTTON_EXCHANGE}) {
                if (auto* button = dynamic_cast<ui::Button*>(panel->getChildByTag(tag))) {
                    button->setVisible(false);
                    button->setEnabled(false);
                }
            }
        }
    }

    _gamesScrollView = LayoutLookup::child<ui::ScrollView>(_rootNode, "ScrollView_games");
    if (_gamesScrollView) {
        // Read before showGames below, which places the icons at this height.
        _rowY = _gamesScrollView->getContentSize().height / 2;
        _gamesScrollView->setScrollBarOpacity(0);
        // The _roomsShown test protects the icon page: showGames leaves the old list in _rooms,
        // and building from it would treat the icons in _buttons as room buttons.
        _gamesScrollView->addEventListener([this](Ref*, ui::ScrollView::EventType event) {
            if (event == ui::ScrollView::EventType::CONTAINER_MOVED && _roomsShown) {
                buildRoomsInView();
            }
        });
    }
    showGames(1);

    _notice = UINotice::create();
    if (_notice) {
        _notice->setPosition(300, 500);
        addChild(_notice);
    }

    _mainMenu = UIMainMenu::create();
    if (_mainMenu) {
        addChild(_mainMenu);
        _mainMenu->setReturnAction([this]() { onMenuReturn(); });
        _mainMenu->placeSoundButtons();
    }

    _webPageLayer = HALLWebPageLayer::create();
    addChild(_webPageLayer);
    // The bank and recharge pages move money: the hall shown again asks anew.
    _webPageLayer->onNavigatorClosed = [this]() {
        if (onRefreshCoins) {
            onRefreshCoins();
        }
    };
    return true;
}

void HALLMainSceneLayer::onEnter()
{
    Layer::onEnter();
    // Taken back in onExit, so that a layer entered again does not act twice on one Escape.
    addKeyReleaseListener(this, CC_CALLBACK_2(HALLMainSceneLayer::onKeyReleased, this));
}

void HALLMainSceneLayer::onExit()
{
    getEventDispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void HALLMainSceneLayer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)event;
    if (keyCode == EventKeyboard::KeyCode::KEY_ESCAPE) {
        onEscape();
    }
}

// Keeps _rooms; clearRooms empties that as well. _buttons holds its own references, so it must be
// cleared for the buttons to be freed, and _firstRoomButton is reset with it because it names the
// room that _buttons[0] stands for.
void HALLMainSceneLayer::emptyScrollView()
{
    _buttons.clear();
    _firstRoomButton = 0;
    if (_gamesScrollView) {
        _gamesScrollView->removeAllChildren();
    }
}

void HALLMainSceneLayer::showGames(uint8_t page)
{
    if (page > 1) {
        log("HALLMainSceneLayer: no game page %d", page);
        return;
    }
    // A repeat is skipped only while icons are shown. From a room list the call goes through,
    // which is how Escape gets back from the rooms to the games.
    if (page == _currentPage && !_roomsShown) {
        return;
    }
    _currentPage = page;
    // Cleared before the container is emptied and resized, so that a scroll event raised by those
    // steps does not build rooms.
    _roomsShown = false;
    emptyScrollView();
    if (!_gamesScrollView) {
        return;
    }
    float step = 0.0f;
    for (int i = 0; i < kHallSlots; ++i) {
        int type = HALLPageGames[page][i];
        auto* button = ui::Button::create(getGameIcon(type), "", "", ui::Widget::TextureResType::LOCAL);
        button->addTouchEventListener(CC_CALLBACK_2(HALLMainSceneLayer::onButton, this));
        // Icons are drawn at 0.6 of their size and stand 0.8 of that apart: an image 250 wide is
        // drawn 150 wide with a step of 120. Centres lie at half steps, here 60, 180 and so on.
        step = static_cast<float>(static_cast<double>(button->getContentSize().width) * 0.8 * 0.6);
        button->setScale(0.6f);
        button->setPosition(Vec2((static_cast<float>(i) + 0.5f) * step, _rowY));
        _gamesScrollView->addChild(button, 0, kIconTagBase + type);
        _buttons.pushBack(button);
    }
    _gamesScrollView->setInnerContainerSize(Size(6 * step, _gamesScrollView->getContentSize().height));
    _gamesScrollView->scrollToLeft(0.0f, true);
    markPageButtons();
}

void HALLMainSceneLayer::markPageButtons()
{
    // The button of the page shown stands out; the other one is dimmed.
    Node* panel = _rootNode ? _rootNode->getChildByName("Panel_buttons") : nullptr;
    if (!panel) {
        return;
    }
    const Color3B dimmed(140, 140, 140);
    if (Node* cards = panel->getChildByTag(BUTTON_PAGE_CARDS)) {
        cards->setColor(_currentPage == 1 ? Color3B::WHITE : dimmed);
    }
    if (Node* arcade = panel->getChildByTag(BUTTON_PAGE_ARCADE)) {
        arcade->setColor(_currentPage == 0 ? Color3B::WHITE : dimmed);
    }
}

void HALLMainSceneLayer::restorePage()
{
    int type = PlatformInfo::getInstance()->getGameType();
    if (type <= 0) {
        return;
    }
    int page = getGamePage(type);
    if (page < 0) {
        return;
    }
    // Setting the flag gets past the early return in showGames, so the icons are rebuilt even when
    // this page is already the current one.
    _roomsShown = true;
    _currentPage = static_cast<uint8_t>(page);
    showGames(static_cast<uint8_t>(page));
}

void HALLMainSceneLayer::clearRooms()
{
    // From here on scroll events may build room buttons; until addRoom fills _rooms they find
    // nothing to build.
    _roomsShown = true;
    emptyScrollView();
    _rooms.clear();
}

void HALLMainSceneLayer::addRoom(int id, int port, int raceStatus, std::string name, std::string raceTime,
    std::string ip, float antes, float limitpoint)
{
    if (port == 0) {
        return;
    }
    // The tag is id + 20000, so the largest id is INT_MAX - 20000 = 2147463647; above it the sum
    // would overflow. An id of 0 would give tag 20000, which onButton takes for an icon.
    if (id <= 0 || id > INT_MAX - kRoomTagBase) {
        log("HALLMainSceneLayer: room id %d cannot be a button tag; room not listed", id);
        return;
    }
    if (!_gamesScrollView) {
        return;
    }
    if (_rooms.size() >= kMaxRoomElements) {
        // The rooms reply is read no further than this (and says so in the log).
        return;
    }
    HALLRoomInfo info;
    info.id = id;
    info.name = std::move(name);
    info.antes = antes;
    info.limitpoint = limitpoint;
    info.race_time = std::move(raceTime);
    info.port = port;
    info.ip = std::move(ip);
    info.race_status = raceStatus;
    _rooms.push_back(std::move(info));

    // The row is as wide as all the rooms; buttons are built for the ones in view.
    const float n = static_cast<float>(_rooms.size() - 1);
    // n is the index of the last room, so the row ends half a step after the last slot: 3 rooms
    // make 3.5 steps, with the last centre at 2.5. Each added room also sends the row back to its
    // left end.
    _gamesScrollView->setInnerContainerSize(Size((n + 1.5f) * roomStep(), _gamesScrollView->getContentSize().height));
    _gamesScrollView->scrollToLeft(0.0f, true);
    buildRoomsInView();
}

ui::Button* HALLMainSceneLayer::makeRoomButton(const HALLRoomInfo& room)
{
    auto* button
        = ui::Button::create(kRoomImage, kRoomImagePressed, kRoomImagePressed, ui::Widget::TextureResType::LOCAL);
    button->addTouchEventListener(CC_CALLBACK_2(HALLMainSceneLayer::onButton, this));

    Node* node = CSLoader::createNode("HALLRoomButtonNode.csb");
    button->addChild(node);
    setText(node, "Text_incoin", formatMoney(room.limitpoint));
    setText(node, "Text_fenfang", formatMoney(room.antes));
    setText(node, "Text_roomtitle", room.name);
    auto* timeText = LayoutLookup::child<ui::Text>(node, "Text_time");
    if (timeText) {
        timeText->setString(room.race_time);
    }
    if (auto* inGame = LayoutLookup::child<ui::Button>(node, "Button_ingame")) {
        inGame->setVisible(false);
        inGame->setEnabled(false);
    }
    auto* raceSprite = LayoutLookup::child<Sprite>(node, "Sprite_sai");
    // Any other race time marks a race: the time turns red and the race sprite shows, with the
    // race-over picture for status 2. If that frame is not in the cache, the sprite keeps the
    // picture it has.
    if (room.race_time == kNoRaceTime) {
        if (timeText) {
            timeText->setTextColor(Color4B::WHITE);
        }
        if (raceSprite) {
            raceSprite->setVisible(false);
        }
    } else {
        if (room.race_status == 2 && raceSprite) {
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kRaceOverFrame)) {
                raceSprite->setSpriteFrame(frame);
            }
        }
        if (timeText) {
            timeText->setTextColor(Color4B::RED);
        }
        if (raceSprite) {
            raceSprite->setVisible(true);
        }
    }
    // The node is a child of the button, so it is centred in unscaled coordinates and shrinks
    // along with the button.
    const Size size = button->getContentSize();
    button->setScale(0.7f);
    node->setPosition(size.width / 2, size.height / 2);
    return button;
}

float HALLMainSceneLayer::roomStep()
{
    // Measured once, from a button that is never added to the scene and goes with the autorelease
    // pool. An image 250 wide gives a step of 200, while makeRoomButton draws it 175 wide at scale
    // 0.7. If the width is 0 the step stays 0, and buildRoomsInView gives up.
    if (_roomStep <= 0.0f) {
        auto* probe = ui::Button::create(kRoomImage, "", "", ui::Widget::TextureResType::LOCAL);
        _roomStep = probe->getContentSize().width * 0.8f;
    }
    return _roomStep;
}

void HALLMainSceneLayer::buildRoomsInView()
{
    if (!_gamesScrollView || _rooms.empty()) {
        return;
    }
    const float step = roomStep();
    if (step <= 0.0f) {
        return;
    }
    // The rooms whose slot touches the view, and one more each side, have
    // buttons; as the row scrolls, buttons come and go at its ends.
    const float left = -_gamesScrollView->getInnerContainerPosition().x;
    const float right = left + _gamesScrollView->getContentSize().width;
    const float lastRoom = static_cast<float>(_rooms.size() - 1);
    // The range is half-open. With a step of 200 and a view 800 wide scrolled by 500, left is 500
    // and right 1300: first is floor(2.5) - 1 = 1 and end is ceil(6.5) + 1 = 8, so rooms 1 to 7
    // get buttons if the list is that long. The clamps keep at least one room in the range, even
    // when the row is pulled past an end, and keep negative values out of the conversion to
    // size_t.
    const size_t first = static_cast<size_t>(std::min(std::max(std::floor(left / step) - 1.0f, 0.0f), lastRoom));
    const size_t end = static_cast<size_t>(std::min(std::max(std::ceil(right / step) + 1.0f, 1.0f), lastRoom + 1.0f));

    // Buttons before first or from end on go.
    while (!_buttons.empty() && _firstRoomButton < first) {
        _gamesScrollView->removeChild(_buttons.front(), true);
        _buttons.erase(0);
        ++_firstRoomButton;
    }
    while (!_buttons.empty() && _firstRoomButton + _buttons.size() > end) {
        _gamesScrollView->removeChild(_buttons.back(), true);
        _buttons.popBack();
    }
    // After a jump past all the built buttons none is left and _firstRoomButton may lie outside
    // the new range, so counting restarts at first.
    if (_buttons.empty()) {
        _firstRoomButton = first;
    }
    // Missing ones are built in front, then behind.
    while (_firstRoomButton > first) {
        // Lowered first, so that it already names the room that goes to position 0.
        --_firstRoomButton;
        placeRoomButton(_firstRoomButton, 0);
    }
    while (_firstRoomButton + _buttons.size() < end) {
        placeRoomButton(_firstRoomButton + _buttons.size(), _buttons.size());
    }
}

void HALLMainSceneLayer::placeRoomButton(size_t room, size_t at)
{
    ui::Button* button = makeRoomButton(_rooms[room]);
    // The place follows from the room's index in the list, not from its position in _buttons, so a
    // rebuilt button returns to the same spot.
    button->setPosition(Vec2((static_cast<float>(room) + 0.5f) * roomStep(), _rowY));
    _gamesScrollView->addChild(button, 0, _rooms[room].id + kRoomTagBase);
    _buttons.insert(static_cast<ptrdiff_t>(at), button);
}

void HALLMainSceneLayer::showUserInfo(int nick, double bank, double qpcoin, double dwcoin)
{
    Node* panel = LayoutLookup::child<Node>(_rootNode, "Panel_text");
    if (!panel) {
        return;
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%d", nick);
    setText(panel, "Text_nickname", text);
    setText(panel, "Text_bankcoin", formatMoneyFixed(bank));
    setText(panel, "Text_qipaicoin", formatMoneyFixed(qpcoin));
    setText(panel, "Text_dianwancoin", formatMoneyFixed(dwcoin));
}

void HALLMainSceneLayer::onButton(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* widget = dynamic_cast<ui::Widget*>(sender);
    if (!widget) {
        return;
    }
    const int tag = widget->getTag();
    switch (tag) {
    case BUTTON_PAGE_CARDS: showGames(1); return;
    case BUTTON_PAGE_ARCADE: showGames(0); return;
    case BUTTON_RECHARGE: _webPageLayer->showPage(WEBPAGE_RECHARGE); return;
    case BUTTON_EXCHANGE: _webPageLayer->showPage(WEBPAGE_EXCHANGE); return;
    case BUTTON_BANK: _webPageLayer->showPage(WEBPAGE_BANK); return;
    case BUTTON_ACCOUNT: _webPageLayer->showPage(WEBPAGE_ACCOUNT); return;
    case BUTTON_MATCH: _webPageLayer->showPage(WEBPAGE_MATCH); return;
    case BUTTON_PROMOTION: _webPageLayer->showPage(WEBPAGE_PROMOTION); return;
    case BUTTON_SERVICE: _webPageLayer->showPage(WEBPAGE_SERVICE); return;
    case BUTTON_REFRESH:
        if (onRefreshCoins) {
            onRefreshCoins();
        }
        return;
    case BUTTON_SIGNIN: _webPageLayer->showPage(WEBPAGE_SIGNIN); return;
    case BUTTON_PROMOTION_SYS: _webPageLayer->showPage(WEBPAGE_PROMOTION_SYS); return;
    default: break;
    }
    // Tags 10001 to 20000 are icons, so 10005 is game type 5; higher ones are rooms, so 20007 is
    // room 7.
    if (tag > kIconTagBase && tag <= kRoomTagBase) {
        int gameType = tag - kIconTagBase;
        // Stored before the callback runs; enterRoom later reads it to choose the game that the
        // loading scene prepares.
        PlatformInfo::getInstance()->setGameType(static_cast<PLATFORM_GAMELIST>(gameType));
        if (onGameSelected) {
            onGameSelected(gameType);
        }
    } else if (tag > kRoomTagBase) {
        enterRoom(tag - kRoomTagBase);
    }
}

void HALLMainSceneLayer::enterRoom(int id)
{
    PlatformInfo* session = PlatformInfo::getInstance();
    char text[16];
    std::snprintf(text, sizeof(text), "%d", id);
    session->setRoomId(text);
    // The first room with this id supplies the port and address, which are stored before the
    // loading scene is created.
    for (const HALLRoomInfo& room : _rooms) {
        if (room.id == id) {
            session->setPort(room.port);
            session->setServerIp(room.ip);
            break;
        }
    }
    Director::getInstance()->replaceScene(LoadingScene::createScene(session->getGameType()));
}

bool HALLMainSceneLayer::closeTopWarning()
{
    // The first box opened holds the top tag and is drawn above the later ones.
    return UIWarning::closeTop(this);
}

void HALLMainSceneLayer::endSession()
{
    // More than one reply may report the refused key; later calls must not stack further boxes.
    if (_sessionEnded) {
        return;
    }
    _sessionEnded = true;
    log("HALLMainSceneLayer: the session key was refused; the player is sent to the login");
    UIWarning::create(TextTable::getInstance()->getString("session_refused"), this,
        callfuncN_selector(HALLMainSceneLayer::onLogoutConfirmed));
}

void HALLMainSceneLayer::onEscape()
{
    // The tests run from the most urgent state down to the plain games page, and each press takes
    // one step only: with a message box open over a room list, the first Escape closes the box and
    // the second leaves the rooms.
    if (_sessionEnded) {
        // Nothing of the hall works without a session.
        onLogoutConfirmed(nullptr);
        return;
    }
    if (closeTopWarning()) {
        return;
    }
    if (getChildByTag(UIDialog::kTag)) {
        // The logout question: Escape answers no.
        removeChildByTag(UIDialog::kTag, true);
        return;
    }
    if (_webPageLayer && _webPageLayer->closeNavigator()) {
        return;
    }
    if (_roomsShown) {
        showGames(_currentPage);
        if (onRefreshCoins) {
            onRefreshCoins();
        }
        return;
    }
    UIDialog::show(TextTable::getInstance()->getString("login_exit"), this,
        callfuncN_selector(HALLMainSceneLayer::onLogoutConfirmed));
}

// Shared by the session box, the logout question and onEscape. The node is not used, so onEscape
// can pass null.
void HALLMainSceneLayer::onLogoutConfirmed(Node* dialog)
{
    (void)dialog;
    Director::getInstance()->replaceScene(LoadingScene::createScene(GAME_LOGIN));
}

void HALLMainSceneLayer::onMenuReturn()
{
    // The button and Escape do the same: a list of rooms goes back to the
    // games, the games page asks before logging out.
    onEscape();
}
