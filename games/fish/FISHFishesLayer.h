#pragma once
// The fish population: one fish or a small group every spawn tick by a
// weighted draw, one of seven shoal formations after each background change,
// lookups for the scene and the robots, and the two removals (quiet at a
// path's end or a clear, with the death effect on a catch).
//
// Fish ids start at 1 and grow for every fish made, ordinary or in a shoal;
// nothing resets them. Every fish is a child at z-order 0 with the tag
// FISH_TAG_FISH and in the list, in the order of creation.
//
// Removal is safe anywhere, a physics contact callback included: the fish
// lives until the end of the frame, its actions stop at once and its body
// leaves the world once (the world defers that past its step).
#include <functional>

#include "2d/Layer.h"
#include "base/Vector.h"
#include "games/fish/FISHFishes.h"
#include "math/Vec2.h"

class FISHDieFishLayer;

class FISHFishesLayer : public cocos2d::Layer {
public:
    static FISHFishesLayer* create();
    bool init() override;
    ~FISHFishesLayer() override;

    // A new fish of the kind with the next id, added and listed; null (and
    // no id used) when the fish cannot be made.
    FISHFishes* addFish(int kind);

    // The weighted draw over the twenty entries: a kind 1 to 17, or
    // FISH_SPAWN_SINGLE_FILE / FISH_SPAWN_SCHOOL.
    int pickSpawnKind();
    // Scheduled every 0.6 s by the scene while no shoal runs.
    void spawnTick(float dt);
    void spawnLineGroup();
    void spawnSchoolGroup();

    // Lays out the next shoal formation (the first one drawn from 1 to 7,
    // then in turn, 7 followed by 1) and returns its duration in seconds.
    float nextShoal();
    // nextShoal, then after its duration: every fish removed and onEnd
    // called. Returns the duration. A running shoal is stopped first.
    float startShoal(const std::function<void()>& onEnd);
    // Ends a running shoal at once: its timer and steps stop, every fish is
    // removed; onEnd is not called.
    void stopShoal();
    // From startShoal until its end or stopShoal.
    bool isShoalRunning() const { return _shoalRunning; }
    // The last formation laid out (1 to 7), 0 before the first.
    int getCurrentShoal() const { return _currentShoal; }
    // The formation before the next one (tests; nextShoal lays out
    // shoal + 1, 8 becoming 1).
    void setCurrentShoal(int shoal) { _currentShoal = shoal; }

    void fishesShoal1();
    void fishesShoal2();
    void fishesShoal3();
    void fishesShoal4();
    void fishesShoal5();
    void fishesShoal6();
    void fishesShoal7();
    void fishesShoal7Step();
    void fishesShoal5CallBack(cocos2d::Node* fish);

    // The first listed fish with that id, or null.
    FISHFishes* getFishById(int id) const;
    // The position of a fish drawn uniformly from the list; false (and out
    // untouched) when there is none.
    bool getRandomFishPos(cocos2d::Vec2& out) const;
    // Death effect at the fish's place, then the fish removed. Null or a
    // fish not on this layer: nothing.
    void removeBeCatchedFish(FISHFishes* fish);
    // Quiet removal: pathEnded set, off the layer and out of the list.
    void removeFish(FISHFishes* fish);
    // removeFish for every fish, last to first.
    void removeAllFishes();

    const cocos2d::Vector<FISHFishes*>& getFishes() const { return _fishes; }
    int getNextId() const { return _nextId; }
    FISHDieFishLayer* getDieLayer() const { return _dieLayer; }

protected:
    FISHFishesLayer() = default;
    // Off the layer and out of the list, alive until the frame ends.
    void takeOff(FISHFishes* fish);

    int _shoal7Fish = 0;
    int _shoal7Ring = 0;
    FISHDieFishLayer* _dieLayer = nullptr;
    int _weightSum = 0;
    cocos2d::Vector<FISHFishes*> _fishes;
    int _nextId = 1;
    int _currentShoal = 0;
    bool _shoalRunning = false;
    // The duration of the formation laid out last.
    float _lastDuration = 0.0f;
    std::function<void()> _onShoalEnd;
};
