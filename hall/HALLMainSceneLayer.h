#pragma once
// The hall screen: the player's balances, the marquee, two pages of six game
// icons and the chosen game's room list in one scroll view, twelve fixed
// buttons (page switches, member pages, balance refresh), the corner menu
// and the member-page holder. An icon asks the hall scene for the game's
// rooms; a room stores its server in the session and starts the loading
// scene of the game.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "base/Vector.h"
#include "event/EventKeyboard.h"
#include "hall/GameRegistry.h"
#include "hall/HALLRoomInfo.h"
#include "ui/UIWidget.h"

namespace cocos2d {
class Sprite;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace cocos2d

class HALLWebPageLayer;
class UIMainMenu;
class UINotice;

// The pages' games (HALLPageGames), icons and places are the game registry's.
// The icon image file of a game type (type 12 and any unknown type: the
// hundred-player niuniu icon).
const char* getGameIcon(int type);

// The page (0 or 1) that shows a game type; -1 for none.
int getGamePage(int type);

class HALLMainSceneLayer : public cocos2d::Layer {
public:
    // Fixed buttons.
    enum {
        BUTTON_PAGE_CARDS = 1001,  // page 1
        BUTTON_PAGE_ARCADE = 1002, // page 0
        BUTTON_RECHARGE = 1003,
        BUTTON_EXCHANGE = 1004,
        BUTTON_BANK = 1005,
        BUTTON_ACCOUNT = 1006,
        BUTTON_MATCH = 1007,
        BUTTON_PROMOTION = 1008,
        BUTTON_SERVICE = 1009,
        BUTTON_REFRESH = 1010,
        BUTTON_SIGNIN = 1011,
        BUTTON_PROMOTION_SYS = 1012
    };
    // Icons are tagged kIconTagBase + game type, rooms 20000 + room id.
    static constexpr int kIconTagBase = 10000;
    static constexpr int kRoomTagBase = 20000;
    // The account that sees neither recharge nor exchange.
    static constexpr const char* kReducedAccount = "wkd483";

    static HALLMainSceneLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;

    // Set by the hall scene.
    std::function<void(int)> onGameSelected;
    std::function<void()> onRefreshCoins;

    void showGames(uint8_t page);
    void restorePage();
    void clearRooms();
    void addRoom(int id, int port, int raceStatus, std::string name, std::string raceTime, std::string ip, float antes,
        float limitpoint);
    void showUserInfo(int nick, double bank, double qpcoin, double dwcoin);
    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // The back end no longer knows the session key (it restarted, or the
    // key ran out): a box tells the player to log in again, and its OK or
    // Escape goes to the login. Once per hall.
    void endSession();
    bool isSessionEnded() const { return _sessionEnded; }

    // Escape: closes a message box, then the logout question, then the
    // member-page navigator, then the room list; with nothing open it asks
    // "login_exit". After endSession it goes to the login.
    void onEscape();
    // The corner menu's return: the same as Escape, so logging out is asked
    // for both ways.
    void onMenuReturn();

    uint8_t getCurrentPage() const { return _currentPage; }
    bool isRoomsShown() const { return _roomsShown; }
    float getRowY() const { return _rowY; }
    const std::vector<HALLRoomInfo>& getRooms() const { return _rooms; }
    // The buttons in the scroll view: the page's icons, or the buttons of
    // the rooms in view, from the room getFirstRoomButton() on.
    const cocos2d::Vector<cocos2d::ui::Button*>& getButtons() const { return _buttons; }
    size_t getFirstRoomButton() const { return _firstRoomButton; }
    cocos2d::Node* getRootNode() const { return _rootNode; }
    cocos2d::ui::ScrollView* getGamesScrollView() const { return _gamesScrollView; }
    HALLWebPageLayer* getWebPageLayer() const { return _webPageLayer; }
    UINotice* getNotice() const { return _notice; }
    UIMainMenu* getMainMenu() const { return _mainMenu; }

protected:
    HALLMainSceneLayer();
    ~HALLMainSceneLayer() override;

private:
    void onLogoutConfirmed(cocos2d::Node* dialog);
    // The button of a room: its face filled in, scaled, not yet placed.
    cocos2d::ui::Button* makeRoomButton(const HALLRoomInfo& room);
    // The distance between two room buttons.
    float roomStep();
    // Builds the buttons of the rooms in view and drops the others.
    void buildRoomsInView();
    // Builds room's button at its place in the row, as buttons[at].
    void placeRoomButton(size_t room, size_t at);
    void enterRoom(int id);
    void emptyScrollView();
    void markPageButtons();
    bool closeTopWarning();

    float _rowY;
    cocos2d::Vector<cocos2d::ui::Button*> _buttons;
    cocos2d::Node* _rootNode;
    cocos2d::ui::ScrollView* _gamesScrollView;
    HALLWebPageLayer* _webPageLayer;
    cocos2d::Sprite* _lightSprite;
    std::vector<HALLRoomInfo> _rooms;
    UINotice* _notice;
    UIMainMenu* _mainMenu;
    uint8_t _currentPage;
    bool _roomsShown;
    bool _sessionEnded;
    float _roomStep;
    // With a room list shown, buttons[i] is the button of rooms[first + i].
    size_t _firstRoomButton;
};
