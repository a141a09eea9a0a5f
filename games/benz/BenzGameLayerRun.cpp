// The car's run round the track: placing it, the chain of steps with their
// accelerating, cruising and braking times, the bends, and the effects at
// the stop. The step times come from BenzRunPlan; BenzStepClock keeps the
// chain on its plan although every step ends on an engine frame.
#include <cstdio>

#include "audio/include/AudioEngine.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"
#include "games/benz/BenzCar.h"
#include "games/benz/BenzGameLayer.h"
#include "games/benz/MoveToCirclePoint.h"

using namespace cocos2d;

namespace Benz {

namespace {

// The car's rotation is the bearing from the bend's centre to the car.
constexpr float kBendOffset = 180.0f;

std::string positionName(int p)
{
    char name[32];
    snprintf(name, sizeof(name), "Node_pos_%d", p);
    return name;
}

// Quarters 1 and 3 are bends; on the straights 0 and 2 the heading is quarter times 90, so 0 or
// 180 degrees.
bool isBend(int quarter) { return quarter == 1 || quarter == 3; }

} // namespace

// The node's position is in the track's space; the way through world space turns it into this
// layer's.
Vec2 BenzGameLayer::trackPoint(int position) const
{
    Node* pos = LayoutLookup::child(_track, positionName(position));
    if (!pos) {
        return Vec2::ZERO;
    }
    return convertToNodeSpace(_track->convertToWorldSpace(pos->getPosition()));
}

// Every quarter but 1 gets the left centre, so callers ask isBend first.
Vec2 BenzGameLayer::bendCentre(int quarter) const
{
    Node* centre = LayoutLookup::child(_track, quarter == 1 ? "Node_xinPosRight" : "Node_xinPosLeft");
    if (!centre) {
        return Vec2::ZERO;
    }
    return convertToNodeSpace(_track->convertToWorldSpace(centre->getPosition()));
}

// Picks one of the type's four places at random: the first place plus k strides, k from 0 to 3.
// _currentPosition is not touched, because startRun still needs it as the place where the run
// begins.
void BenzGameLayer::chooseStop(int type)
{
    if (type < 0 || type >= BENZ_TYPE_TABLE_SIZE) {
        log("benz: no track place for type %d; the car stops as for type 0", type);
        type = BENZ_NONE;
    }
    _resultType = type;
    _startPosition = BenzTrackStart[type];
    const int k = RandomHelper::random_int(0, 3);
    _targetPosition = _startPosition + BENZ_TRACK_STRIDE * k;
}

void BenzGameLayer::placeCar(int type)
{
    if (_carRunning) {
        log("benz: the car is running; it is not placed again");
        return;
    }
    chooseStop(type);
    _currentPosition = _targetPosition;
    if (!_car) {
        return;
    }
    const Vec2 at = trackPoint(_targetPosition);
    _car->setPosition(at);
    const int q = benzTrackQuarter(_targetPosition);
    if (isBend(q)) {
        _car->setRotation(MoveToCirclePoint::getHeading(at, bendCentre(q)) + kBendOffset);
    } else {
        _car->setRotation(static_cast<float>(q * 90));
    }
}

float BenzGameLayer::startRun(int type)
{
    // The old chain must be stopped first; its callback would otherwise call stepCar within the
    // new plan and use up steps of it.
    if (_carRunning && _car) {
        log("benz: a run starts while the car still runs; the old one is dropped");
        _car->stopAllActions();
    }
    chooseStop(type);
    _stepCount = 0;
    _plan = BenzRunPlan::make(
        _currentPosition, _targetPosition, RandomHelper::random_int(BENZ_MIN_ACCEL_STEPS, BENZ_MAX_ACCEL_STEPS));
    const float d = _plan.plannedDuration();
    _carRunning = true;
    _clock.reset();
    _stepTimes.clear();
    // A step left from a dropped run must go before stepCar is called, which would book its
    // overrun on the clock just reset.
    CC_SAFE_RELEASE_NULL(_stepAction);
    stepCar(_car);

    setCarLights(false);
    stopChase();
    unregisterMouseListener();
    // The frames that followed the mouse would read as the result.
    for (Sprite* frame : _frames) {
        if (frame) {
            frame->stopAllActions();
            frame->setVisible(false);
        }
    }
    _bettingOpen = false;
    if (!_runSoundPlayed) {
        AudioManager::getInstance()->playEffect(kRunSound, false);
        _runSoundPlayed = true;
    }
    // The music only pauses here; the scene resumes it after the result has been shown.
    const int music = AudioManager::getInstance()->musicId;
    if (music != experimental::AudioEngine::INVALID_AUDIO_ID) {
        experimental::AudioEngine::pause(music);
    }
    return d;
}

// One link of the chain: startRun calls it for the first step, and each step's sequence calls it
// again when its move is done. It books the overrun of the finished step, then starts the next one
// or, after the last, ends the run.
void BenzGameLayer::stepCar(Node* /*node*/)
{
    if (_stepAction) {
        if (auto* ran = dynamic_cast<ActionInterval*>(_stepAction)) {
            _clock.overran(_stepRan, ran->getElapsed());
        }
        CC_SAFE_RELEASE_NULL(_stepAction);
    }
    if (!_car) {
        return;
    }
    // Steps whose time the overruns already used up are done at once, so the
    // chain ends on time even at a low frame rate.
    for (;;) {
        const int p = _plan.destination(_stepCount);
        const Vec2 destination = trackPoint(p);
        const int q = benzTrackQuarter(p);
        // Steps count from 0, so a plan of 3 moves the car at counts 0, 1 and 2, and the pass at
        // count 3 sets off the stop effects. _currentPosition still holds the place where the run
        // began.
        if (_stepCount >= _plan.steps) {
            _carRunning = false;
            playStopEffect(_targetPosition);
            blinkAreaFrame(_resultType);
            return;
        }
        if (_plan.phase(_stepCount) == BenzRunPhase::BRAKING && !_stopSoundPlayed) {
            AudioManager::getInstance()->playEffect(kStopSound, false);
            _stopSoundPlayed = true;
        }
        const float tau = _plan.stepTime(_stepCount);
        // The record keeps the planned time; run is what the clock leaves of it after earlier
        // overruns, and a negative value means nothing is left.
        _stepTimes.push_back(tau);
        const float run = _clock.take(tau);
        ++_stepCount;
        if (run < 0.0f) {
            _car->setPosition(destination);
            _car->setRotation(isBend(q) ? MoveToCirclePoint::getHeading(destination, bendCentre(q)) + kBendOffset
                                        : static_cast<float>(q * 90));
            flashLight(p);
            continue;
        }
        FiniteTimeAction* move = nullptr;
        if (isBend(q)) {
            move = MoveToCirclePoint::create(run, destination, bendCentre(q), kBendOffset);
        } else {
            _car->setRotation(static_cast<float>(q * 90));
            move = MoveTo::create(run, destination);
        }
        auto* sequence
            = Sequence::create(move, CallFuncN::create(CC_CALLBACK_1(BenzGameLayer::stepCar, this)), nullptr);
        if (!sequence) {
            log("benz: the car's step %d could not be made; the car stops", _stepCount);
            _carRunning = false;
            return;
        }
        _stepAction = sequence;
        // Retained so the next call can read the elapsed time, and so the pointer holds even if
        // stopAllActions drops the action.
        _stepAction->retain();
        _stepRan = run;
        _car->runAction(sequence);
        flashLight(p);
        return;
    }
}

void BenzGameLayer::playStopEffect(int position)
{
    Sprite* light = getLight(position);
    auto* flash = LayoutLookup::child<Sprite>(_lightGroup, "Sprite_flash");
    auto* flash2 = LayoutLookup::child<Sprite>(_lightGroup, "Sprite_flash2");
    if (!light) {
        return;
    }
    auto hide = [](Node* node) { node->setVisible(false); };
    if (flash) {
        // An effect left from the last run is stopped, or its hide would cut this one short.
        flash->stopAllActions();
        flash->setPosition(light->getPosition());
        flash->setVisible(true);
        flash->runAction(Sequence::create(RotateBy::create(3.0f, 1080.0f), CallFuncN::create(hide), nullptr));
    }
    if (flash2) {
        flash2->stopAllActions();
        flash2->setPosition(light->getPosition());
        flash2->setVisible(true);
        flash2->runAction(RotateBy::create(3.0f, 1080.0f));
        // Shrinks and grows while it turns; the two halves of 1.5 s end together with the 3 s
        // rotation, so one hide serves both.
        flash2->runAction(Sequence::create(
            ScaleTo::create(1.5f, 0.3f), ScaleTo::create(1.5f, 0.8f), CallFuncN::create(hide), nullptr));
    }
}

// The type serves as the area number. Four rounds of 0.5 s on and 0.5 s off take 4 s and leave the
// frame hidden.
void BenzGameLayer::blinkAreaFrame(int type)
{
    Sprite* frame = getAreaFrame(type);
    if (!frame) {
        return;
    }
    frame->setVisible(true);
    frame->stopAllActions();
    frame->runAction(Repeat::create(
        Sequence::create(Show::create(), DelayTime::create(0.5f), Hide::create(), DelayTime::create(0.5f), nullptr),
        4));
}

} // namespace Benz
