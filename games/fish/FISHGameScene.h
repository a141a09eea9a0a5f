#pragma once
// The fishing game's screen and referee. It runs in a physics scene without
// gravity, lays the sea (background, water, fish), the bullets, the coins
// and "FISHGameSceneLayer.csb" over one another, seats the player's cannon
// and up to three robot cannons, turns the mouse into aiming, firing and
// cannon levels, keeps the coin and win labels, and drives the game's timers.
//
// The server decides every amount of the player's own: a shot is paid here
// when it leaves the cannon, each hit of an own bullet is reported, and the
// answer credits the catch. Robots play locally and move no amount.
//
// While the game runs the design size is 800 x 450 cut to the window's
// aspect, and the system cursor is hidden behind the cursor sprite; both go
// back when the scene leaves. The table frame under it owns the delegate,
// takes it off the socket server when it goes, keeps the heartbeat, and
// takes Escape, the corner menu and leaving boxes down the leave path (102).
#include <string>

#include "cocos2d.h"
#include "games/fish/IFISHUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "protocol/GameList.h"
#include "rules/FISHKindTable.h"
#include "ui/CocosGUI.h"

class FISHBackGround;
class FISHBullet;
class FISHBulletLayer;
class FISHCoin;
class FISHFishesLayer;
class FISHGameDelegate;
class FISHRole;
class FISHWave;
class UINotice;

class FISHGameScene : public TableFrame, public IFISHUISceneCallback {
public:
    static constexpr const char* kLayoutFile = "FISHGameSceneLayer.csb";
    static constexpr const char* kCursorFrame = "fishing/tools/Fish_mouseIcon.png";
    static constexpr const char* kSeatMarker = "Node_playerpos%d";
    // The size the layout is drawn for.
    static constexpr float kLayoutWidth = 800.0f;
    static constexpr float kLayoutHeight = 450.0f;
    static constexpr int kBackgroundMusicCount = 3;
    static constexpr const char* kBackgroundMusic = "Sound/fishing/FISHBGSound%d.mp3";

    // The game's timers, in seconds.
    static constexpr float kSpawnPeriod = 0.6f;
    static constexpr float kBackgroundPeriod = 300.0f;
    static constexpr float kRobotsPeriod = 31.0f;
    static constexpr float kHeartbeatPeriod = gameHeartbeatPeriod(GAME_FISH);

    // Drawing order above the layout: the cannons, the corner menu, the
    // notice, the cursor, then the boxes (the confirm box at 30000, message
    // boxes from 50000 down), which nothing of the game covers.
    static constexpr int Z_CANNON = 10;
    static constexpr int Z_MENU = 20;
    static constexpr int Z_NOTICE = 25;
    static constexpr int Z_CURSOR = 100;

    // Null when the layer cannot be made.
    static FISHGameScene* create();
    // The physics scene without gravity that holds the game's layer, as the
    // loading scene runs it; null when the layer cannot be made.
    static cocos2d::Scene* createScene();
    bool init() override;
    ~FISHGameScene() override;

    void onEnter() override;
    void onExit() override;
    // While a box is open the system pointer stands in for the cursor
    // sprite, which lies under the box.
    void update(float dt) override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onMouseDown(cocos2d::EventMouse* event);
    void onMouseMove(cocos2d::EventMouse* event);
    void onMouseScroll(cocos2d::EventMouse* event);

    virtual bool isShooting() const { return _shooting; }
    virtual void setShooting(bool shooting) { _shooting = shooting; }
    virtual bool isFireReady() const { return _fireReady; }
    virtual void setFireReady(bool ready) { _fireReady = ready; }
    virtual bool getSpareFlag() const { return _spareFlag; }
    virtual void setSpareFlag(bool flag) { _spareFlag = flag; }

    // --- IFISHUISceneCallback ------------------------------------------------------
    void onRoomReady() override;
    void showMessage(const std::string& text, bool leave) override;
    void onNotice(const std::string& text, int passes) override;
    void onHitResult(int fishId, int64_t amountACents, int64_t totalCents) override;
    void onDeduct(int64_t cents) override;

    // --- Rules of play ---------------------------------------------------------------
    // One shot of the seat's cannon toward the point. The own seat pays
    // level x unitPrice and must wait for the fire interval; robots pay
    // nothing. Nothing fires while closing or not shooting.
    void fire(int seat, const cocos2d::Vec2& target);
    static float getHeading(const cocos2d::Vec2& from, const cocos2d::Vec2& to);
    // A bullet meeting a fish (either order). Own bullets report every hit;
    // robot bullets catch by chance, never a fish awaiting the server; the
    // cloud stops bullets and is never reported.
    bool onContactBegin(cocos2d::PhysicsContact& contact);
    // A draw from 0 to 10000 below 10000 / multiplier.
    bool isRobotCatch(int kind);
    // Every 31 s: a seat drawn; two times in three a robot sits there if it
    // is free, else a robot there (never the player) leaves.
    void updateRobots(float dt);
    // A robot's fire callback: at a random fish inside the window.
    void robotFire(FISH_POSITION seat);

    // The only ways the scene changes the player's two amounts, in cents;
    // each shows its labels again. A change that would take an amount past
    // anything the back end books is logged and not made.
    void addCoinCents(int64_t delta);
    void addWinCents(int64_t delta);
    // A cannon at the seat unless one is there; false when none was added.
    bool addCannon(int seat);
    // The robot at the seat leaves (never the player's own cannon).
    void removeCannon(int seat);

    // --- Screen and cycle ------------------------------------------------------------
    void setDesignSize(bool entering);
    void initGame();
    // Moves the layout's seats and panels onto a design size of another
    // aspect than the layout's 800 x 450.
    void fitLayout();
    void startTimers();
    void changeBackground(float dt);
    void onBackgroundChanged();
    void onShoalEnd();
    void onFireReadyTick(float dt);
    // The confirm box "WantToExitGame"; its OK leaves.
    void showExitDialog() { promptExit(); }
    // 102, the design size and cursor back, the sounds stopped, the
    // connection closed and the hall's loading scene. Once.
    void leaveGame() { leaveToHall(); }

    float heartbeatPeriod() const override { return kHeartbeatPeriod; }

    // --- Reading (tests) -----------------------------------------------------------------
    FISHGameDelegate* getDelegate() const { return _delegate; }
    FISHRole* getCannon(int seat) const;
    FISHRole* getOwnCannon() const { return getCannon(_ownSeat); }
    int getOwnSeat() const { return _ownSeat; }
    // Tests seat the player where they need to; only before the game is built.
    void setOwnSeat(int seat);
    bool isClosing() const { return _closing; }
    cocos2d::Node* getLayoutRoot() const { return _layoutRoot; }
    FISHBackGround* getBackground() const { return _background; }
    FISHCoin* getCoinLayer() const { return _coinLayer; }
    FISHBulletLayer* getBulletLayer() const { return _bulletLayer; }
    FISHFishesLayer* getFishesLayer() const { return _fishesLayer; }
    cocos2d::Sprite* getCursor() const { return _cursor; }
    UINotice* getNotice() const { return _notice; }
    cocos2d::ui::TextAtlas* getCoinLabel() const { return _coinLabel; }
    cocos2d::ui::TextAtlas* getShotsLabel() const { return _shotsLabel; }
    cocos2d::ui::TextAtlas* getWinLabel() const { return _winLabel; }
    bool isSpawning() const;

protected:
    FISHGameScene();

    void sendLeaveRequests() override;
    void onLeaving() override;
    cocos2d::Vec2 seatPosition(int seat) const;
    double unitPrice() const;
    void stepOwnLevel(bool up, int times);
    void removeListeners();

    bool _shooting;
    bool _fireReady;
    bool _spareFlag;
    bool _closing;
    bool _built;
    bool _boxOpen;
    UINotice* _notice;
    // Owned by the table frame.
    FISHGameDelegate* _delegate;
    cocos2d::Node* _layoutRoot;
    FISHBackGround* _background;
    FISHWave* _wave;
    FISHCoin* _coinLayer;
    FISHBulletLayer* _bulletLayer;
    FISHFishesLayer* _fishesLayer;
    FISHRole* _cannons[FISH_SEAT_COUNT];
    int _ownSeat;
    bool _ownSeatChosen;
    cocos2d::ui::Button* _autoFireButton;
    cocos2d::Sprite* _cursor;
    cocos2d::ui::TextAtlas* _coinLabel;
    cocos2d::ui::TextAtlas* _shotsLabel;
    cocos2d::ui::TextAtlas* _winLabel;
    // The listeners this scene added, removed by name on the way out.
    cocos2d::EventListenerPhysicsContact* _contactListener;
    cocos2d::EventListenerMouse* _mouseListener;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
};
