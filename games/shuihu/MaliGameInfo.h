#pragma once
// One round of the bonus game.
class MaliGameInfo {
public:
    virtual ~MaliGameInfo() = default;

    virtual int getStepValue() const { return _stepValue; }
    virtual void setStepValue(int v) { _stepValue = v; }
    // The light 0 to 23 where the bonus light stops.
    virtual int getTarget() const { return _target; }
    virtual void setTarget(int v) { _target = v; }
    virtual float getBonusWin() const { return _bonusWin; }
    virtual void setBonusWin(float v) { _bonusWin = v; }
    virtual float getExtraValue() const { return _extraValue; }
    virtual void setExtraValue(float v) { _extraValue = v; }

    // The icons of the four inner reels.
    int icons[4] = {0, 0, 0, 0};

private:
    int _stepValue = 0;
    int _target = 0;
    float _bonusWin = 0;
    float _extraValue = 0;
};
