/*
 * Declares two interval actions that differ in where the start value comes from: one reads it from
 * its target at each start, the other is given it at creation, which is why only the second can be
 * reversed.
 */
#pragma once
// Actions on a ProgressTimer's percentage (0 to 100).
#include "actions/ActionInterval.h"

namespace cocos2d {

// From the percentage the timer has when the action starts.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);

    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressTo() = default;
    using ActionInterval::initWithDuration;

    float _to = 0.0f;
    // Overwritten by every startWithTarget; the default holds only until then.
    float _from = 0.0f;
};

// Both ends are fixed at creation, so each run covers the same range.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ProgressFromTo() = default;
    using ActionInterval::initWithDuration;

    float _to = 0.0f;
    float _from = 0.0f;
};

} // namespace cocos2d
