/*
 * Creates, tracks and removes the fish, and choreographs the groups and shoals they swim in.
 * addFish() is the single way in and takeOff() the single way out, which keeps the node tree and
 * the _fishes list in step. spawnTick() adds ordinary fish or small groups; startShoal() runs one
 * of seven large formations and clears the layer when its time is up. Each formation reports its
 * length through _lastDuration, and the layer's own shoal actions share a tag so that they can be
 * stopped together.
 */
#include "games/fish/FISHFishesLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/RandomHelper.h"
#include "games/fish/FISHDieFishLayer.h"
#include "games/fish/FISHHeading.h"
#include "games/fish/FISHSpawnWeights.h"
#include "games/fish/whirlpoolAction.h"
#include "rules/FISHKindTable.h"

USING_NS_CC;

namespace {

// The layer's own actions that belong to a shoal: its timer and the steps of
// the fountain.
constexpr int kShoalActionTag = 0x5f16;
constexpr float kGroupSpeed = 50.0f;

Size layerWindowSize() { return Director::getInstance()->getWinSize(); }

float uniform01() { return RandomHelper::random_real(0.0f, 1.0f); }

// A fish that could not be made counts as width 0, so the formations can do their sums without a
// check.
float contentWidth(const FISHFishes* fish) { return fish ? fish->getContentSize().width : 0.0f; }

float contentHeight(const FISHFishes* fish) { return fish ? fish->getContentSize().height : 0.0f; }

} // namespace

FISHFishesLayer* FISHFishesLayer::create()
{
    FISHFishesLayer* layer = new (std::nothrow) FISHFishesLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

FISHFishesLayer::~FISHFishesLayer() = default;

bool FISHFishesLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // pickSpawnKind() draws against this sum, so it must be set before the first spawn.
    _weightSum = fishSpawnWeightSum();
    _nextId = 1;
    _dieLayer = FISHDieFishLayer::create();
    // Without this layer fish are still caught and removed, just with no death shown.
    if (_dieLayer) {
        addChild(_dieLayer);
    }
    return true;
}

// The fish comes back at a random point outside the window and without a path; the caller gives it
// both. Null means nothing was added.
FISHFishes* FISHFishesLayer::addFish(int kind)
{
    FISHFishes* fish = FISHFishes::create(kind, _nextId);
    if (!fish) {
        return nullptr;
    }
    addChild(fish, 0, FISH_TAG_FISH);
    // Raised only after success, so a failed fish uses up no id.
    ++_nextId;
    _fishes.pushBack(fish);
    return fish;
}

// random_int includes both ends, so 0 and the full sum can both be drawn.
int FISHFishesLayer::pickSpawnKind() { return fishPickSpawnEntry(RandomHelper::random_int(0, _weightSum)); }

void FISHFishesLayer::spawnTick(float)
{
    int entry = pickSpawnKind();
    // Two entries stand for groups and are not kinds, so they are sorted out before addFish() is
    // called.
    if (entry == FISH_SPAWN_SINGLE_FILE) {
        spawnLineGroup();
    } else if (entry == FISH_SPAWN_SCHOOL) {
        spawnSchoolGroup();
    } else if (FISHFishes* fish = addFish(entry)) {
        fish->runPath();
    }
}

// All fish of the line share one start, end and rotation; only their delays set them apart.
void FISHFishesLayer::spawnLineGroup()
{
    int kind = RandomHelper::random_int(1, 5);
    int n = RandomHelper::random_int(3, 6);
    int s = RandomHelper::random_int(0, 3);
    static const int opposite[4] = {FISH_SIDE_BOTTOM, FISH_SIDE_TOP, FISH_SIDE_RIGHT, FISH_SIDE_LEFT};
    Vec2 start = FISHFishes::randomEdgePoint(s + 1);
    Vec2 end = FISHFishes::randomEdgePoint(opposite[s]);
    float duration = start.distance(end) / kGroupSpeed;
    float rotation = fishHeading(start, end) - 90.0f;
    for (int i = 0; i < n; ++i) {
        FISHFishes* fish = addFish(kind);
        if (!fish) {
            continue;
        }
        fish->setPosition(start);
        fish->setRotation(rotation);
        // One after another, 1.12 fish-lengths apart.
        float delay = static_cast<float>(i) * contentWidth(fish) * 1.12f / kGroupSpeed;
        fish->runAction(Sequence::create(DelayTime::create(delay), MoveTo::create(duration, end),
            CallFuncN::create([this](Node* n) { removeFish(static_cast<FISHFishes*>(n)); })));
    }
}

void FISHFishesLayer::spawnSchoolGroup()
{
    int n = RandomHelper::random_int(7, 12);
    int s = RandomHelper::random_int(0, 3);
    Vec2 start = FISHFishes::randomEdgePoint(s + 1);
    Vec2 via = FISHFishes::randomInnerPoint();
    // The start and end numbers add up to 5, for example 1 and 4 or 2 and 3, so the school never
    // leaves by the side it came from.
    Vec2 end = FISHFishes::randomEdgePoint(4 - s);
    // Spread across the way the school swims in, and a little along it.
    static const int spread[4][4]
        = {{-40, 40, 10, 150}, {-40, 40, -150, -10}, {-150, -10, -40, 40}, {10, 150, -40, 40}};
    for (int i = 0; i < n; ++i) {
        FISHFishes* fish = addFish(1);
        if (!fish) {
            continue;
        }
        float ox = static_cast<float>(RandomHelper::random_int(spread[s][0], spread[s][1]));
        float oy = static_cast<float>(RandomHelper::random_int(spread[s][2], spread[s][3]));
        Vec2 p0 = start + Vec2(ox, oy);
        // The offset is swapped at the middle point, so the school's spread turns with it: a fish
        // at (20, 100) from the start passes at (100, 20) from the inner point.
        Vec2 p1 = via + Vec2(oy, ox);
        Vec2 p2 = end + Vec2(ox, oy);
        fish->setPosition(p0);
        fish->setRotation(fishHeading(p0, p1) - 90.0f);
        // Both legs are timed by this fish's own distances, so all swim at the group speed though
        // their ways differ in length.
        fish->runAction(Sequence::create(MoveTo::create(p0.distance(p1) / kGroupSpeed, p1),
            RotateTo::create(0.2f + 0.5f * uniform01(), fishHeading(p1, p2) - 90.0f),
            MoveTo::create(p1.distance(p2) / kGroupSpeed, p2),
            CallFuncN::create([this](Node* node) { removeFish(static_cast<FISHFishes*>(node)); })));
    }
}

float FISHFishesLayer::nextShoal()
{
    // A number outside 1 to 7 draws a random first shoal; after that they go round in order, 3 to
    // 4 and 7 back to 1.
    _currentShoal = _currentShoal < 1 || _currentShoal > 7 ? RandomHelper::random_int(1, 7) : _currentShoal % 7 + 1;
    _lastDuration = 0.0f;
    switch (_currentShoal) {
    case 1: fishesShoal1(); break;
    case 2: fishesShoal2(); break;
    case 3: fishesShoal3(); break;
    case 4: fishesShoal4(); break;
    case 5: fishesShoal5(); break;
    case 6: fishesShoal6(); break;
    default: fishesShoal7(); break;
    }
    return _lastDuration;
}

float FISHFishesLayer::startShoal(const std::function<void()>& onEnd)
{
    // Must come before the new state is set, because stopShoal() clears the flag, the callback and
    // the fish. The interrupted shoal's callback is dropped without being called.
    if (_shoalRunning) {
        stopShoal();
    }
    _shoalRunning = true;
    _onShoalEnd = onEnd;
    float duration = nextShoal();
    Action* timer = Sequence::create(DelayTime::create(duration), CallFunc::create([this] {
        // Ends fountain steps that are still waiting, which would otherwise add fish after the
        // clearing.
        stopAllActionsByTag(kShoalActionTag);
        _shoalRunning = false;
        removeAllFishes();
        // The callback is copied and cleared before the call, so it may start the next shoal;
        // clearing it afterwards would wipe the new shoal's callback.
        std::function<void()> onEnd = _onShoalEnd;
        _onShoalEnd = nullptr;
        if (onEnd) {
            onEnd();
        }
    }));
    timer->setTag(kShoalActionTag);
    runAction(timer);
    return duration;
}

// Ends the shoal early, without calling its end callback.
void FISHFishesLayer::stopShoal()
{
    stopAllActionsByTag(kShoalActionTag);
    _shoalRunning = false;
    _onShoalEnd = nullptr;
    removeAllFishes();
}

void FISHFishesLayer::fishesShoal1()
{
    Size win = layerWindowSize();
    const float W = win.width;
    const float H = win.height;
    const float d = 0.4f * W;
    const float r = 0.32f * H;
    // Long enough for the last rim fish to pass the far edge by 20 points. In a 1280 by 720 window
    // d is 512, r is 230.4 and f is 2042.4, so it goes from -742.4 to 1300.
    const float f = W + d + r + 20.0f;
    const float T = f / 20.0f;
    // Two wheels: a big fish at each hub, 51 small ones on each rim, crossing.
    struct Wheel {
        int hubKind, rimKind;
        Vec2 centre;
        float rotation, dx;
    } wheels[2] = {{16, 1, Vec2(-d, 0.5f * H), 0.0f, f}, {15, 2, Vec2(W + d, 0.5f * H), 180.0f, -f}};
    for (const Wheel& wheel : wheels) {
        if (FISHFishes* hub = addFish(wheel.hubKind)) {
            hub->setPosition(wheel.centre);
            hub->setRotation(wheel.rotation);
            // No removal follows the move; the fish stay until startShoal()'s timer clears the
            // layer. The same holds for the MoveBy fish of shoals 2 to 4.
            hub->runAction(MoveBy::create(T, Vec2(wheel.dx, 0)));
        }
    }
    for (const Wheel& wheel : wheels) {
        // Steps of 7 degrees run from 0 to 350, which leaves a gap of 10 before the circle closes.
        for (int i = 0; i <= 50; ++i) {
            FISHFishes* fish = addFish(wheel.rimKind);
            if (!fish) {
                continue;
            }
            float a = fishDegreesToRadians(7.0f * static_cast<float>(i));
            fish->setPosition(wheel.centre + Vec2(r * std::cos(a), r * std::sin(a)));
            fish->setRotation(wheel.rotation);
            fish->runAction(MoveBy::create(T, Vec2(wheel.dx, 0)));
        }
    }
    _lastDuration = T;
}

void FISHFishesLayer::fishesShoal2()
{
    Size win = layerWindowSize();
    const float W = win.width;
    const float H = win.height;
    FISHFishes* leader = addFish(14);
    // The first fish's width is the unit for the whole formation, in its spacing as well as its
    // distance.
    const float w = contentWidth(leader);
    const float T = (W + 5.0f * w) / 35.0f;
    const Vec2 move(W + 5.0f * w, 0.0f);
    std::vector<FISHFishes*> escort = {leader};
    const Vec2 guards[5] = {Vec2(-0.5f * w, 0.5f * H), Vec2(-1.5f * w, 0.3f * H), Vec2(-1.5f * w, 0.7f * H),
        Vec2(-2.5f * w, 0.1f * H), Vec2(-2.5f * w, 0.9f * H)};
    for (int i = 1; i < 5; ++i) {
        // A null is stored as well, so that the others keep the guard place of their index.
        escort.push_back(addFish(14));
    }
    for (int i = 0; i < 5; ++i) {
        if (escort[i]) {
            escort[i]->setPosition(guards[i]);
        }
    }
    if (FISHFishes* big = addFish(17)) {
        big->setPosition(-2.0f * w, 0.5f * H);
        escort.push_back(big);
    }
    for (int i = 0; i < 100; ++i) {
        FISHFishes* fish = addFish(1);
        if (!fish) {
            continue;
        }
        // Small fish start 3 to 5 widths behind the left edge. The move is W + 5w, so even the
        // last one reaches the right edge.
        float x = -std::trunc(3.0f * w + uniform01() * 2.0f * w);
        float y = std::trunc(0.1f * H + uniform01() * 0.8f * H);
        fish->setPosition(x, y);
        escort.push_back(fish);
    }
    for (FISHFishes* fish : escort) {
        if (fish) {
            fish->runAction(MoveBy::create(T, move));
        }
    }
    _lastDuration = T;
}

void FISHFishesLayer::fishesShoal3()
{
    Size win = layerWindowSize();
    const float W = win.width;
    const float H = win.height;
    const float d = 0.35f * H;
    const float t = d / 20.0f;
    // Two rows part, wait, turn about and close again.
    for (int row = 0; row < 2; ++row) {
        const float way = row == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 35; ++i) {
            FISHFishes* fish = addFish(1);
            if (!fish) {
                continue;
            }
            fish->setPosition(static_cast<float>(i) * W / 35.0f, 0.5f * H);
            fish->setRotation(row == 0 ? 90.0f : -90.0f);
            // With a height of 720, d is 252 and t is 12.6 s: out, 30 s of waiting, an instant
            // half turn, and back, 55.2 s in all.
            fish->runAction(Sequence::create(MoveBy::create(t, Vec2(0, way * d)), DelayTime::create(30.0f),
                RotateBy::create(0.0f, 180.0f), MoveBy::create(t, Vec2(0, -way * d))));
        }
    }

    // A column from the left, each fish behind the one before by a share of
    // that one's length.
    static const int leftKinds[5] = {15, 11, 9, 7, 5};
    static const float leftGaps[5] = {0.0f, 0.6f, 0.8f, 1.2f, 1.1f};
    std::vector<FISHFishes*> left;
    float x = -0.1f * W;
    float y = 0.5f * H;
    float lastWidth = 0.0f;
    for (int i = 0; i < 5; ++i) {
        FISHFishes* fish = addFish(leftKinds[i]);
        if (i == 0) {
            // This column swims above the middle line by half its first fish's height and the
            // right one below it, so the two can pass.
            y += 0.5f * contentHeight(fish);
        } else {
            // If the fish before is 300 wide and the gap is 0.6, this one starts 180 points
            // further back. A fish that could not be made leaves lastWidth as it was.
            x -= leftGaps[i] * lastWidth;
        }
        if (fish) {
            fish->setPosition(x, y);
            left.push_back(fish);
            lastWidth = contentWidth(fish);
        }
    }
    // Takes the last fish just past the right edge: from x = -500 with a width of 60 and W = 1280,
    // it moves 1810 points to 1310 in 90.5 s. All fish move equally far, so the gaps stay.
    const float DL = W - x + 0.5f * lastWidth;
    const float TL = DL / 20.0f;
    for (FISHFishes* fish : left) {
        fish->runAction(MoveBy::create(TL, Vec2(DL, 0)));
    }

    static const int rightKinds[5] = {16, 10, 8, 6, 4};
    static const float rightGaps[5] = {0.0f, 0.8f, 1.2f, 1.2f, 1.2f};
    std::vector<FISHFishes*> right;
    x = 1.1f * W;
    y = 0.5f * H;
    lastWidth = 0.0f;
    for (int i = 0; i < 5; ++i) {
        FISHFishes* fish = addFish(rightKinds[i]);
        if (i == 0) {
            y -= 0.5f * contentHeight(fish);
        } else {
            x += rightGaps[i] * lastWidth;
        }
        if (fish) {
            fish->setPosition(x, y);
            fish->setRotation(180.0f);
            right.push_back(fish);
            lastWidth = contentWidth(fish);
        }
    }
    const float DR = x + 0.5f * lastWidth;
    const float TR = DR / 20.0f;
    for (FISHFishes* fish : right) {
        fish->runAction(MoveBy::create(TR, Vec2(-DR, 0)));
    }
    // The shoal lasts until the slower column is through.
    _lastDuration = std::max(TL, TR);
}

void FISHFishesLayer::fishesShoal4()
{
    Size win = layerWindowSize();
    const float W = win.width;
    const float H = win.height;
    // The rearmost small fish start at -W and end at 1.5 W. With W = 1280 that is 3200 points in
    // about 107 s.
    const float D = 2.5f * W;
    const float T = D / 30.0f;
    // Three bands of small fish one behind the other, a big one behind all.
    struct Band {
        int kind;
        float nearX, farX;
    } bands[3] = {{1, -0.1f * W, -0.4f * W}, {2, -0.4f * W, -0.7f * W}, {3, -0.7f * W, -W}};
    for (const Band& band : bands) {
        for (int i = 0; i < 50; ++i) {
            FISHFishes* fish = addFish(band.kind);
            if (!fish) {
                continue;
            }
            // farX lies left of nearX, so the product is negative and the band stretches
            // backwards.
            float x = band.nearX + uniform01() * (band.farX - band.nearX);
            float y = 0.3f * H + uniform01() * 0.4f * H;
            fish->setPosition(x, y);
            fish->runAction(MoveBy::create(T, Vec2(D, 0)));
        }
    }
    if (FISHFishes* big = addFish(17)) {
        big->setPosition(-(W + 0.5f * contentWidth(big)), 0.5f * H);
        big->runAction(MoveBy::create(T, Vec2(D, 0)));
    }
    _lastDuration = T;
}

void FISHFishesLayer::fishesShoal5()
{
    static const int kinds[3] = {15, 16, 17};
    for (int kind : kinds) {
        for (int i = 0; i < 8; ++i) {
            FISHFishes* fish = addFish(kind);
            if (!fish) {
                continue;
            }
            // The fish of a kind leave 3 s apart, from 0 to 21 s, and until then wait at the
            // outside points init() gave them.
            fish->runAction(Sequence::create(DelayTime::create(3.0f * static_cast<float>(i)),
                CallFuncN::create([this](Node* n) { fishesShoal5CallBack(n); })));
        }
    }
    // A fixed time: fish still on their paths after 54 s are cleared by the timer.
    _lastDuration = 54.0f;
}

void FISHFishesLayer::fishesShoal5CallBack(Node* node)
{
    auto* fish = dynamic_cast<FISHFishes*>(node);
    // A path is started only for a fish that is still a child of this layer.
    if (!fish || fish->getParent() != this) {
        log("fishesShoal5CallBack() error");
        return;
    }
    fish->runPath();
}

void FISHFishesLayer::fishesShoal6()
{
    Size win = layerWindowSize();
    const Vec2 centre(0.5f * win.width, 0.5f * win.height);
    for (int k = 0; k < FISH_SHOAL_RINGS; ++k) {
        const FISHShoalRing& ring = FISHWhirlpoolRings[k];
        for (int j = 0; j < ring.fish; ++j) {
            FISHFishes* fish = addFish(ring.kind);
            if (!fish) {
                continue;
            }
            // Spreads the ring's fish evenly: with 8 in a ring, number 2 starts at a quarter turn.
            float start = 2.0f * FISH_PI * static_cast<float>(j) / static_cast<float>(ring.fish);
            // Invisible fish keep their bodies: they are still there to hit.
            fish->setOpacity(0);
            fish->runAction(whirlpoolAction::create(100.0f, 10.0f, ring.radius, start, true, 0.0f, centre));
            float kf = static_cast<float>(k);
            // Runs beside the whirlpool and sets how long a ring stays: ring k is removed after 19
            // * (k + 1) s, the first at 19 s and the second at 38 s.
            fish->runAction(Sequence::create(DelayTime::create(4.0f * kf), FadeIn::create(2.0f),
                DelayTime::create(15.0f * (kf + 1.0f)), FadeOut::create(2.0f),
                CallFuncN::create([this](Node* n) { removeFish(static_cast<FISHFishes*>(n)); })));
        }
    }
    _lastDuration = 100.0f;
}

void FISHFishesLayer::fishesShoal7()
{
    // Both counters must be reset before the first step, since they still hold where the last
    // fountain stopped.
    _shoal7Fish = 0;
    _shoal7Ring = 0;
    fishesShoal7Step();
    _lastDuration = 67.0f;
}

// Adds one fish, then schedules itself again 0.2 s later; the two counters carry the progress
// between steps. After the last ring it returns without scheduling.
void FISHFishesLayer::fishesShoal7Step()
{
    Size win = layerWindowSize();
    const Vec2 centre(0.5f * win.width, 0.5f * win.height);
    // The loop stands for "the next step runs at once" when a ring is done.
    while (_shoal7Ring < FISH_SHOAL_RINGS) {
        const FISHShoalRing& ring = FISHFountainRings[_shoal7Ring];
        if (_shoal7Fish < ring.fish) {
            // Pivots lie a tenth of a turn apart: fish 0 gets the one right of the centre, fish 5
            // the one on the left, and fish 10 starts the round again.
            float e = static_cast<float>(_shoal7Fish) * 2.0f * FISH_PI / 10.0f + FISH_PI / 2.0f;
            Vec2 pivot = centre + Vec2(ring.radius * std::sin(e), ring.radius * std::cos(e));
            // The window's centre lies on the circle around the pivot, so the angle from pivot to
            // centre is where the fish begins.
            float startAngle = fishDegreesToRadians(fishHeading(pivot, centre));
            if (FISHFishes* fish = addFish(ring.kind)) {
                fish->setPosition(centre);
                fish->setVisible(false);
                fish->runAction(Sequence::create(DelayTime::create(0.2f), Show::create(),
                    whirlpoolAction::create(20.0f, 0.5f, ring.radius, startAngle, true, 0.0f, pivot),
                    CallFuncN::create([this](Node* n) { removeFish(static_cast<FISHFishes*>(n)); })));
            }
            // Counted even when no fish could be made, or the step would try the same place
            // forever.
            ++_shoal7Fish;
            Action* next = Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] { fishesShoal7Step(); }));
            // The tag lets stopShoal() and the shoal's timer cancel the waiting step.
            next->setTag(kShoalActionTag);
            runAction(next);
            return;
        }
        if (_shoal7Ring == FISH_SHOAL_RINGS - 1) {
            return;
        }
        _shoal7Fish = 0;
        ++_shoal7Ring;
    }
}

// Returns null once the fish has been taken off, so an answer that arrives late finds nothing.
FISHFishes* FISHFishesLayer::getFishById(int id) const
{
    for (FISHFishes* fish : _fishes) {
        if (fish->getId() == id) {
            return fish;
        }
    }
    return nullptr;
}

bool FISHFishesLayer::getRandomFishPos(Vec2& out) const
{
    // Leaves out untouched, and keeps the draw below from getting an upper end of -1.
    if (_fishes.empty()) {
        return false;
    }
    int index = RandomHelper::random_int(0, static_cast<int>(_fishes.size()) - 1);
    // Any listed fish can be picked, including one that is still outside the window.
    out = _fishes.at(static_cast<ssize_t>(index))->getPosition();
    return true;
}

void FISHFishesLayer::removeBeCatchedFish(FISHFishes* fish)
{
    // Makes a second catch of the same fish do nothing, so its death is played once.
    if (!fish || !_fishes.contains(fish)) {
        return;
    }
    if (_dieLayer) {
        _dieLayer->play(fish->getKind(), fish->getPosition(), fish->getRotation());
    }
    takeOff(fish);
}

// The quiet way out: no death effect, and the path-ended mark tells this fish from a caught one.
void FISHFishesLayer::removeFish(FISHFishes* fish)
{
    if (!fish) {
        return;
    }
    fish->setPathEnded(1);
    takeOff(fish);
}

void FISHFishesLayer::takeOff(FISHFishes* fish)
{
    // Alive until the frame ends: the caller (an action of the fish, a
    // contact callback holding its shape) may still touch it.
    fish->retain();
    // Balances the retain above when the pool is emptied, so the count does not grow.
    fish->autorelease();
    if (fish->getParent()) {
        fish->removeFromParentAndCleanup(true);
    }
    // Gives up the list's own hold on the fish, after the node tree's.
    _fishes.eraseObject(fish);
}

void FISHFishesLayer::removeAllFishes()
{
    // Takes from the back until the list is empty, because each removal changes it and would break
    // a running iterator.
    while (!_fishes.empty()) {
        removeFish(_fishes.back());
    }
}
