/*
 * Runs the fishing table on the client: it stacks the layers, seats the cannons, turns touches
 * into paid shots and decides what a bullet's contact with a fish means. The first onEnter builds
 * everything and connects, but shots and fish wait for onRoomReady, which starts the timers. From
 * then on a cycle repeats: the background changes, a shoal swims through, and ordinary spawning
 * resumes until the next change. The player's own hits are settled by the server through
 * onHitResult, those of the robots by a local draw. Coins and win live in the delegate's records
 * and are moved through addCoinCents and addWinCents, which also refresh the labels.
 */
#include "games/fish/FISHGameScene.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "common/Money.h"
#include "common/PlatformInfo.h"
#include "common/SceneRoute.h"
#include "common/TextTable.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHBullet.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHCoin.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHGameDelegate.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/FISHRole.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHWave.h"
#include "net/CCSocketServer.h"
#include "net/GameConnection.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UINotice.h"
#include "widgets/UIWarning.h"

using namespace cocos2d;

namespace {

std::string text(const char* key) { return TextTable::getInstance()->getString(key); }

} // namespace

// _shooting and _fireReady start false, so a touch before the room message has started the timers
// fires nothing.
FISHGameScene::FISHGameScene()
    : _shooting(false)
    , _fireReady(false)
    , _spareFlag(false)
    , _closing(false)
    , _built(false)
    , _boxOpen(false)
    , _notice(nullptr)
    , _delegate(nullptr)
    , _layoutRoot(nullptr)
    , _background(nullptr)
    , _wave(nullptr)
    , _coinLayer(nullptr)
    , _bulletLayer(nullptr)
    , _fishesLayer(nullptr)
    , _cannons{}
    , _ownSeat(0)
    , _ownSeatChosen(false)
    , _autoFireButton(nullptr)
    , _cursor(nullptr)
    , _coinLabel(nullptr)
    , _shotsLabel(nullptr)
    , _winLabel(nullptr)
    , _contactListener(nullptr)
    , _mouseListener(nullptr)
    , _touchListener(nullptr)
{
}

FISHGameScene::~FISHGameScene()
{
    unscheduleAllCallbacks();
    // The frame takes the delegate off the socket server and deletes it;
    // until then nothing may call this half-destroyed scene.
    if (_delegate) {
        _delegate->setCallback(nullptr);
    }
}

FISHGameScene* FISHGameScene::create()
{
    // After a successful init the autorelease pool holds the object until a parent retains it.
    // After a failed one nobody else does, so it is deleted here; deleting null does nothing.
    auto* layer = new (std::nothrow) FISHGameScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Scene* FISHGameScene::createScene()
{
    FISHGameScene* layer = FISHGameScene::create();
    if (!layer) {
        return nullptr;
    }
    // The physics world is what reports bullets touching fish. Its default gravity would pull the
    // bodies down, so it is set to zero.
    Scene* scene = Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity(Vec2(0.0f, 0.0f));
    scene->addChild(layer);
    return scene;
}

// The layers are not built here but in the first onEnter, once the design size that their
// positions depend on is set.
bool FISHGameScene::init() { return TableFrame::init(); }

// --- Entering, building, leaving -----------------------------------------------------

void FISHGameScene::setDesignSize(bool entering)
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) {
        return;
    }
    const Size frame = view->getFrameSize();
    // The system pointer is hidden while the game runs because the _cursor sprite takes its place;
    // leaving shows it again.
    view->setCursorVisible(!entering);
    const FISHDesignSize d = fishDesignSize(frame.width, frame.height, entering);
    view->setDesignResolutionSize(d.width, d.height, ResolutionPolicy::SHOW_ALL);
}

void FISHGameScene::onEnter()
{
    // Comes before initGame, which places the cannon, the notice and the cursor by the window size
    // that this call sets.
    setDesignSize(true);
    // The frame's own listeners: Escape asks to leave.
    TableFrame::onEnter();

    // onEnter can run more than once for a scene; the build and the connection happen the first
    // time, while the listeners below are added on each entry because onExit drops them.
    if (!_built) {
        _built = true;
        // The order matters: initGame reads the delegate's records for the labels and the cannon's
        // top level, and connecting last means the layers exist before a message can arrive.
        _delegate = ownDelegate(std::make_unique<FISHGameDelegate>(this));
        initGame();
        connectTable();
    }

    _contactListener = EventListenerPhysicsContact::create();
    _contactListener->onContactBegin = CC_CALLBACK_1(FISHGameScene::onContactBegin, this);
    _contactListener->onContactPreSolve = [](PhysicsContact&, PhysicsContactPreSolve&) { return true; };
    _contactListener->onContactPostSolve = [](PhysicsContact&, const PhysicsContactPostSolve&) {};
    _eventDispatcher->addEventListenerWithFixedPriority(_contactListener, 1);

    _mouseListener = EventListenerMouse::create();
    _mouseListener->onMouseDown = CC_CALLBACK_1(FISHGameScene::onMouseDown, this);
    _mouseListener->onMouseMove = CC_CALLBACK_1(FISHGameScene::onMouseMove, this);
    _mouseListener->onMouseScroll = CC_CALLBACK_1(FISHGameScene::onMouseScroll, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_mouseListener, this);

    _touchListener = EventListenerTouchOneByOne::create();
    // Nodes drawn in front are asked first, so a control above this scene that swallows a touch
    // keeps it from firing a shot. What reaches the scene is claimed here.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = CC_CALLBACK_2(FISHGameScene::onTouchBegan, this);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    scheduleUpdate();
}

void FISHGameScene::update(float /*dt*/)
{
    // On the way out the system pointer is back for good.
    if (isLeaving()) {
        return;
    }
    // Runs each frame but acts only when the state flips: an open dialog or warning brings the
    // system pointer back and hides the sprite, and closing it does the reverse.
    const bool boxOpen = getOpenDialog() != nullptr || UIWarning::topOf(this) != nullptr;
    if (boxOpen == _boxOpen) {
        return;
    }
    _boxOpen = boxOpen;
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        view->setCursorVisible(boxOpen);
    }
    if (_cursor) {
        _cursor->setVisible(!boxOpen);
    }
}

void FISHGameScene::removeListeners()
{
    // Only what this scene added: the next scene may already have listeners
    // of its own (it is built before this one leaves), and they must stay.
    // The contact listener has a fixed priority and no node; the frame takes
    // the ones registered on this node.
    if (_contactListener) {
        _eventDispatcher->removeEventListener(_contactListener);
        _contactListener = nullptr;
    }
    _mouseListener = nullptr;
    _touchListener = nullptr;
}

void FISHGameScene::onExit()
{
    // Undoes what onEnter set: the design size and pointer go back before the frame's own exit
    // work.
    setDesignSize(false);
    removeListeners();
    TableFrame::onExit();
}

void FISHGameScene::setOwnSeat(int seat)
{
    // The player sits at seat 0 or 1, the two bottom places. The choice has to come before the
    // first onEnter, since initGame seats the cannon by it; later calls are ignored.
    if (_built || seat < 0 || seat > 1) {
        return;
    }
    _ownSeat = seat;
    _ownSeatChosen = true;
}

void FISHGameScene::initGame()
{
    _background = FISHBackGround::create();
    if (_background) {
        // change() reports back through this callback when the new background is in place, which
        // is what starts the next shoal.
        _background->setOnChanged([this] { onBackgroundChanged(); });
        // The layers share z-order 0, so they are drawn in the order they are added: background,
        // wave, fish, bullets, coins, then the layout on top.
        addChild(_background, 0);
    }
    _wave = FISHWave::create();
    if (_wave) {
        addChild(_wave, 0);
    }
    _fishesLayer = FISHFishesLayer::create();
    if (_fishesLayer) {
        addChild(_fishesLayer, 0);
    }
    _bulletLayer = FISHBulletLayer::create();
    if (_bulletLayer) {
        addChild(_bulletLayer, 0);
    }
    // Registers the coin armatures.
    _coinLayer = FISHCoin::create();
    if (_coinLayer) {
        addChild(_coinLayer, 0);
    }
    _layoutRoot = CSLoader::createNode(kLayoutFile);
    if (_layoutRoot) {
        addChild(_layoutRoot, 0);
    }
    // Must run before addCannon, which takes the cannon's place from the seat markers moved here.
    fitLayout();
    _autoFireButton = LayoutLookup::child<ui::Button>(_layoutRoot, "Button_autofire");
    if (_autoFireButton) {
        _autoFireButton->setVisible(false);
        _autoFireButton->setEnabled(false);
    }
    _coinLabel = LayoutLookup::child<ui::TextAtlas>(_layoutRoot, "AtlasLabel_coin");
    _shotsLabel = LayoutLookup::child<ui::TextAtlas>(_layoutRoot, "AtlasLabel_paoshu");
    _winLabel = LayoutLookup::child<ui::TextAtlas>(_layoutRoot, "AtlasLabel_win");

    if (!_ownSeatChosen) {
        // Both ends of the range are included, so this picks one of the two bottom seats when none
        // was chosen.
        _ownSeat = RandomHelper::random_int(0, 1);
    }
    addCannon(_ownSeat);

    if (UIMainMenu* menu = addCornerMenu(Z_MENU)) {
        menu->layoutCorners();
        menu->placeSoundButtons();
    }

    // The marquee waits, hidden, under the top cannons for the first notice.
    _notice = UINotice::create();
    if (_notice) {
        const Size win = Director::getInstance()->getWinSize();
        const Size back = _notice->getBackgroundSize();
        // Centred by its left edge: in a window 1280 wide a background of 800 starts at x = 240.
        _notice->setPosition(Vec2((win.width - back.width) * 0.5f, win.height - 70.0f - back.height));
        _notice->setVisible(false);
        addChild(_notice, Z_NOTICE);
    }

    _cursor = Sprite::createWithSpriteFrameName(kCursorFrame);
    if (_cursor) {
        const Size win = Director::getInstance()->getWinSize();
        _cursor->setPosition(Vec2(win.width * 0.5f, win.height * 0.5f));
        addChild(_cursor, Z_CURSOR);
    }

    // A change of zero moves no money but writes the labels from the records.
    addWinCents(0);
    addCoinCents(0);
    char music[64];
    // kBackgroundMusic is a format with one number in it. The draw includes both ends, hence the
    // count less one: three tracks give 0 to 2.
    snprintf(music, sizeof(music), kBackgroundMusic, RandomHelper::random_int(0, kBackgroundMusicCount - 1));
    AudioManager::getInstance()->playMusic(music, true);
}

// Spreads the difference between the window and the size the layout was drawn for. With a window
// 60 wider, a node in the left third stays, one in the middle third moves 30 and one in the right
// third moves 60. It works from the current positions, so it may run only once per loaded layout;
// a second pass would shift everything again.
void FISHGameScene::fitLayout()
{
    if (!_layoutRoot) {
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    const float dx = win.width - kLayoutWidth;
    const float dy = win.height - kLayoutHeight;
    if (std::fabs(dx) < 0.5f && std::fabs(dy) < 0.5f) {
        return;
    }
    // Top halves keep their distance from the top edge.
    auto fitY = [&](float y) { return y > kLayoutHeight * 0.5f ? y + dy : y; };
    // The panel itself stays where it is; its markers are placed one by one below, and moving both
    // would shift them twice.
    Node* seats = LayoutLookup::child(_layoutRoot, "Panel_playerpos");
    for (Node* child : _layoutRoot->getChildren()) {
        const Vec2 p = child->getPosition();
        if (child == seats) {
            continue;
        }
        // Left third at the left edge, right third at the right edge, the
        // middle in the middle.
        float x = p.x;
        if (p.x > kLayoutWidth * 2.0f / 3.0f) {
            x += dx;
        } else if (p.x >= kLayoutWidth / 3.0f) {
            x += dx * 0.5f;
        }
        child->setPosition(x, fitY(p.y));
    }
    // Markers keep their share of the width instead of an edge distance: one at a quarter of the
    // layout ends at a quarter of the window.
    if (seats) {
        for (Node* marker : seats->getChildren()) {
            const Vec2 p = marker->getPosition();
            marker->setPosition(p.x * win.width / kLayoutWidth, fitY(p.y));
        }
    }
}

void FISHGameScene::sendLeaveRequests() { sendLeaveRoom(); }

// The next scene is built before this one exits, so the size and pointer are restored here without
// waiting for onExit.
void FISHGameScene::onLeaving() { setDesignSize(false); }

// --- Seats and labels ---------------------------------------------------------------------

FISHRole* FISHGameScene::getCannon(int seat) const
{
    // Null both for a seat out of range and for an empty one, so callers need a single check.
    return seat >= 0 && seat < FISH_SEAT_COUNT ? _cannons[seat] : nullptr;
}

// Marker names count from 1, so seat 0 looks for number 1. The marker's position is in the panel's
// space while a cannon is a child of the scene, hence the way through world space. Without a
// marker the result is the origin.
Vec2 FISHGameScene::seatPosition(int seat) const
{
    Node* panel = LayoutLookup::child(_layoutRoot, "Panel_playerpos");
    char name[32];
    snprintf(name, sizeof(name), kSeatMarker, seat + 1);
    Node* marker = LayoutLookup::child(panel, name);
    if (!marker) {
        return Vec2::ZERO;
    }
    return convertToNodeSpace(panel->convertToWorldSpace(marker->getPosition()));
}

bool FISHGameScene::addCannon(int seat)
{
    // A taken seat is refused, so updateRobots can draw seats without first looking whether one is
    // free.
    if (seat < 0 || seat >= FISH_SEAT_COUNT || _cannons[seat]) {
        return false;
    }
    const bool isSelf = seat == _ownSeat;
    FISHRole* role = FISHRole::create(isSelf, seat);
    if (!role) {
        return false;
    }
    // Robot cannons fire on their own and come back through the callback below; the player's
    // cannon fires on touches.
    if (!isSelf) {
        role->startRobotFire();
    }
    // Seats from 2 up are on the top edge, so their cannons are turned round to face the water.
    if (seat >= 2) {
        role->setRotation(180.0f);
    }
    role->setFireCallback([this](FISH_POSITION s) { robotFire(s); });
    if (_delegate) {
        role->setMaxLevel(_delegate->getRoomInfo()->getMaxLevel());
    }
    role->setPosition(seatPosition(seat));
    addChild(role, Z_CANNON);
    _cannons[seat] = role;
    return true;
}

void FISHGameScene::removeCannon(int seat)
{
    // The player's own cannon is never removed here. Clearing the entry after a removal is what
    // makes the seat free for addCannon again and keeps getCannon from returning a dead node.
    if (seat < 0 || seat >= FISH_SEAT_COUNT || seat == _ownSeat || !_cannons[seat]) {
        return;
    }
    _cannons[seat]->removeFromParentAndCleanup(true);
    _cannons[seat] = nullptr;
}

double FISHGameScene::unitPrice() const
{
    // The price comes from the room record, so a new room message takes effect with the next shot.
    return _delegate ? _delegate->getRoomInfo()->getUnitPrice() : FISH_DEFAULT_UNIT_PRICE;
}

// Moves the balance and redraws both labels that depend on it. The sum is made on a local copy, so
// a change that fishMoveCents refuses leaves the record and the labels as they were.
void FISHGameScene::addCoinCents(int64_t delta)
{
    if (!_delegate) {
        return;
    }
    FISHPlayerInfo* player = _delegate->getPlayerInfo();
    int64_t coins = player->getCoinCents();
    if (!fishMoveCents(&coins, delta)) {
        log("fishing: a coin change of %s cents would pass any balance; not made", std::to_string(delta).c_str());
        return;
    }
    player->setCoinCents(coins);
    if (_coinLabel) {
        _coinLabel->setString(formatCents(coins));
    }
    if (_shotsLabel) {
        _shotsLabel->setString(std::to_string(fishShotCount(coins, unitPrice())));
    }
}

// The same scheme for the running result of play: shots and deductions lower it, catches raise it.
void FISHGameScene::addWinCents(int64_t delta)
{
    if (!_delegate) {
        return;
    }
    FISHPlayerInfo* player = _delegate->getPlayerInfo();
    int64_t win = player->getWinCents();
    if (!fishMoveCents(&win, delta)) {
        log("fishing: a win change of %s cents would pass any balance; not made", std::to_string(delta).c_str());
        return;
    }
    player->setWinCents(win);
    if (_winLabel) {
        _winLabel->setString(formatCents(win));
    }
}

// --- The room and its timers ---------------------------------------------------------------

void FISHGameScene::onRoomReady()
{
    const int maxLevel = _delegate->getRoomInfo()->getMaxLevel();
    if (FISHRole* own = getOwnCannon()) {
        own->setMaxLevel(maxLevel);
    }
    // The room message may have brought a new price, so the number of shots left is worked out
    // again; the balance from the entry message, which came without a call on the scene, is shown
    // here too.
    addCoinCents(0);
    startTimers();
    for (FISHRole* role : _cannons) {
        if (role) {
            role->setMaxLevel(maxLevel);
        }
    }
}

void FISHGameScene::startTimers()
{
    // A room message again in the middle of a background change or a shoal
    // leaves the cycle as it is.
    const bool sliding = _background && _background->isSliding();
    const bool shoal = _fishesLayer && _fishesLayer->isShoalRunning();
    // While the background slides or a shoal swims, spawning is left off; onShoalEnd turns it on
    // when the cycle gets there.
    if (_fishesLayer && !sliding && !shoal) {
        _fishesLayer->schedule(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick), kSpawnPeriod);
    }
    // Scheduling a selector that already runs just updates its interval, so a repeated room
    // message does not double these timers.
    schedule(CC_SCHEDULE_SELECTOR(FISHGameScene::changeBackground), kBackgroundPeriod);
    schedule(CC_SCHEDULE_SELECTOR(FISHGameScene::onFireReadyTick), _delegate->getRoomInfo()->getFireInterval());
    schedule(CC_SCHEDULE_SELECTOR(FISHGameScene::updateRobots), kRobotsPeriod);
    startHeartbeat();
    // Shots are blocked while the background slides, and onBackgroundChanged allows them again. A
    // running shoal can be shot at.
    _shooting = !sliding;
}

// Works as a single permit: the timer grants it and a paid shot uses it up. Permits do not pile
// up, so after a long pause one shot leaves at once and the next waits for a tick.
void FISHGameScene::onFireReadyTick(float /*dt*/) { _fireReady = true; }

bool FISHGameScene::isSpawning() const
{
    return _fishesLayer && _fishesLayer->isScheduled(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick));
}

void FISHGameScene::changeBackground(float /*dt*/)
{
    // Stops the sources of fish before clearing them: with spawnTick still running new fish would
    // appear during the slide, and a shoal left running would later call onShoalEnd and restart
    // spawning in the middle of it.
    _shooting = false;
    if (_fishesLayer) {
        _fishesLayer->unschedule(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick));
        if (_fishesLayer->isShoalRunning()) {
            _fishesLayer->stopShoal();
        }
        _fishesLayer->removeAllFishes();
    }
    if (_background) {
        _background->change();
    } else {
        // Without a background there is no slide to wait for; going straight on keeps the cycle
        // alive and unblocks shooting.
        onBackgroundChanged();
    }
}

void FISHGameScene::onBackgroundChanged()
{
    _shooting = true;
    if (_fishesLayer) {
        // The shoal runs for its own duration and then calls onShoalEnd. If the next background
        // change comes first, stopShoal ends it without that call.
        _fishesLayer->startShoal([this] { onShoalEnd(); });
    }
}

void FISHGameScene::onShoalEnd()
{
    if (!_fishesLayer) {
        return;
    }
    _fishesLayer->removeAllFishes();
    // Ordinary spawning resumes here and lasts until changeBackground unschedules it.
    _fishesLayer->schedule(CC_SCHEDULE_SELECTOR(FISHFishesLayer::spawnTick), kSpawnPeriod);
}

// --- Input -------------------------------------------------------------------------------------

bool FISHGameScene::onTouchBegan(Touch* touch, Event* /*event*/)
{
    fire(_ownSeat, touch->getLocation());
    return true;
}

void FISHGameScene::stepOwnLevel(bool up, int times)
{
    FISHRole* own = getOwnCannon();
    if (!own || times <= 0) {
        return;
    }
    // Stepping round the ring of levels: whole turns change nothing.
    times %= std::max(1, own->getMaxLevel());
    for (int i = 0; i < times; ++i) {
        own->changeLevel(up);
    }
}

void FISHGameScene::onMouseDown(EventMouse* event)
{
    // The left button already arrives as a touch and fires; the other buttons raise the level by
    // one.
    if (event->getMouseButton() != EventMouse::MouseButton::BUTTON_LEFT) {
        stepOwnLevel(true, 1);
    }
}

void FISHGameScene::onMouseMove(EventMouse* event)
{
    const Vec2 point = event->getLocation();
    if (FISHRole* own = getOwnCannon()) {
        own->aimAt(point);
    }
    if (_cursor) {
        _cursor->setPosition(point);
    }
}

void FISHGameScene::onMouseScroll(EventMouse* event)
{
    const float y = event->getScrollY();
    // Converting a NaN, an infinity or a value beyond the range of int would be undefined, so such
    // scrolls are dropped before the cast.
    if (!std::isfinite(y) || std::fabs(y) > 1e6f) {
        return;
    }
    // The cast cuts toward zero: 2.0 lowers the level twice, -3.0 raises it three times, and 0.6
    // becomes 0 steps, which stepOwnLevel ignores.
    const int n = static_cast<int>(y);
    if (n > 0) {
        stepOwnLevel(false, n);
    } else {
        stepOwnLevel(true, -n);
    }
}

// --- Messages ------------------------------------------------------------------------------------

void FISHGameScene::showMessage(const std::string& message, bool leave)
{
    if (leave) {
        // Blocks further shots from every seat while the player is being sent out; fire checks it
        // first.
        _closing = true;
        showLeaveWarning(message);
    } else {
        UIWarning::create(message, this);
    }
}

void FISHGameScene::onNotice(const std::string& message, int passes)
{
    if (_notice) {
        _notice->setVisible(true);
        _notice->show(message, passes);
    }
}

// --- Rules of play -----------------------------------------------------------------------------

float FISHGameScene::getHeading(const Vec2& from, const Vec2& to) { return fishHeading(from, to); }

void FISHGameScene::fire(int seat, const Vec2& target)
{
    // These checks hold for robots as well as the player; the permit and the price further down
    // concern the player alone.
    if (_closing || !_shooting || !_bulletLayer) {
        return;
    }
    FISHRole* role = getCannon(seat);
    if (!role) {
        return;
    }
    // A robot's shot costs nothing and touches no record: the cannon turns, the bullet leaves its
    // muzzle, and that is all.
    if (seat != _ownSeat) {
        const float angle = getHeading(role->getPosition(), target);
        role->turnTo(angle);
        _bulletLayer->addBullet(role->getLevel(), seat, role->getMuzzlePoint(angle), angle);
        return;
    }
    if (!_fireReady) {
        return;
    }
    const double price = unitPrice();
    const int64_t coins = _delegate->getPlayerInfo()->getCoinCents();
    if (fishShotCents(1, price) > coins) {
        showMessage(text("coin_not_enough"), true);
    }
    // Price times level is turned into whole cents once, and the same number is compared with the
    // balance and then taken from both totals, so rounding cannot make them differ.
    const int64_t cost = fishShotCents(role->getLevel(), price);
    if (coins > cost) {
        const float angle = getHeading(role->getPosition(), target);
        role->turnTo(angle);
        // A shot whose bullet could not be made is not paid.
        if (!_bulletLayer->addBullet(role->getLevel(), seat, role->getMuzzlePoint(angle), angle)) {
            return;
        }
        addWinCents(-cost);
        addCoinCents(-cost);
        // The permit is used up only after a bullet was made and paid, so a shot that failed can
        // be tried again at once.
        _fireReady = false;
    } else {
        showMessage(text("coin_not_enough"), false);
    }
}

// The draw runs from 0 to 10000 with both ends included; fishIsCatch weighs it against the kind.
bool FISHGameScene::isRobotCatch(int kind) { return fishIsCatch(kind, RandomHelper::random_int(0, 10000)); }

// Called by the physics world when two shapes start to touch; returning false makes it ignore the
// pair for as long as they overlap.
bool FISHGameScene::onContactBegin(PhysicsContact& contact)
{
    PhysicsShape* shapeA = contact.getShapeA();
    PhysicsShape* shapeB = contact.getShapeB();
    Node* a = shapeA && shapeA->getBody() ? shapeA->getBody()->getNode() : nullptr;
    Node* b = shapeB && shapeB->getBody() ? shapeB->getBody()->getNode() : nullptr;
    if (!a || !b) {
        return false;
    }
    // The pair comes in no fixed order, so it is turned until a is the bullet and b the fish;
    // other pairs are refused right after.
    if (a->getTag() == FISH_TAG_FISH && b->getTag() == FISH_TAG_BULLET) {
        std::swap(a, b);
    }
    if (a->getTag() != FISH_TAG_BULLET || b->getTag() != FISH_TAG_FISH) {
        return false;
    }
    auto* bullet = dynamic_cast<FISHBullet*>(a);
    auto* fish = dynamic_cast<FISHFishes*>(b);
    if (!bullet || !fish || !_bulletLayer) {
        return false;
    }
    // Read now, because the bullet must not be used after hitBullet.
    const int level = bullet->getLevel();
    const int seat = bullet->getSeat();
    // A bullet over two fish at once gives two contacts; the first one marks it, and the second
    // ends here, so one shot counts for one fish.
    if (bullet->isHit()) {
        return false;
    }
    bullet->setHit(true);
    _bulletLayer->hitBullet(bullet);
    bullet = nullptr; // gone with its net

    const int kind = fish->getKind();
    // This kind stops the bullet but cannot be caught: nothing is reported and nothing is drawn.
    if (kind == FISH_KIND_CLOUD) {
        return false;
    }
    if (seat == _ownSeat) {
        // The mark reserves the fish until the server answers: a robot's hit on it is ignored
        // below, so it is not taken away while the player's claim is open. onHitResult finds it
        // again by its id.
        fish->setPending(1);
        FISHGameDelegate::sendHitReport(kind, fish->getId(), level, unitPrice());
        return true;
    }
    if (fish->isPending()) {
        return true;
    }
    // Robot catches are decided here and only shown: coins fly from the fish to the cannon, and no
    // balance changes. The coins start first because they need the fish's position.
    if (isRobotCatch(kind)) {
        if (FISHRole* robot = getCannon(seat)) {
            if (_coinLayer) {
                _coinLayer->play(fishRobotCoinCount(kind, level), fish->getPosition(), robot->getPosition());
            }
        }
        if (_fishesLayer) {
            _fishesLayer->removeBeCatchedFish(fish);
        }
    }
    return true;
}

void FISHGameScene::onHitResult(int fishId, int64_t /*amountACents*/, int64_t total)
{
    // By the time the answer arrives the fish may have swum off or been cleared with the
    // background. The win is credited even so; just the coins and the death effect are left out.
    FISHFishes* fish = _fishesLayer ? _fishesLayer->getFishById(fishId) : nullptr;
    if (total > 0) {
        if (fish) {
            const int count = fishCatchCoinCount(total, unitPrice());
            FISHRole* own = getOwnCannon();
            if (_coinLayer && own) {
                _coinLayer->play(count, fish->getPosition(), own->getPosition());
            }
            _fishesLayer->removeBeCatchedFish(fish);
        }
        addCoinCents(total);
        addWinCents(total);
    } else if (fish) {
        // No catch: the fish is released, so robots can take it again.
        fish->setPending(0);
    }
}

void FISHGameScene::onDeduct(int64_t cents)
{
    addCoinCents(-cents);
    addWinCents(-cents);
    const int64_t coins = _delegate->getPlayerInfo()->getCoinCents();
    // A deduction larger than the balance stops at zero: 300 cents less 500 gives -200, and adding
    // 200 back gives 0. The win still falls by the full 500.
    if (coins < 0) {
        addCoinCents(-coins);
    }
}

// --- Robots -------------------------------------------------------------------------------------

void FISHGameScene::updateRobots(float /*dt*/)
{
    // One seat is drawn per tick, with two chances in three to fill it and one in three to empty
    // it. Filling a taken seat, or emptying a free one or the player's own, does nothing.
    const int seat = RandomHelper::random_int(0, FISH_SEAT_COUNT - 1);
    if (RandomHelper::random_int(0, 2) != 0) {
        addCannon(seat);
    } else {
        removeCannon(seat);
    }
}

void FISHGameScene::robotFire(FISH_POSITION seat)
{
    if (!_fishesLayer) {
        return;
    }
    Vec2 target;
    if (!_fishesLayer->getRandomFishPos(target)) {
        return;
    }
    const Size win = Director::getInstance()->getWinSize();
    // A fish may still be outside the window on its path; the robot then skips this shot instead
    // of aiming off the screen.
    if (target.x >= 0.0f && target.x <= win.width && target.y >= 0.0f && target.y <= win.height) {
        fire(seat, target);
    }
}
