#pragma once
// The bonus game (mode 3): four inner reels and a ring of 24 icons over which
// a light runs and stops where the server says. The game ends when the light
// stops on a wild of the ring with no rounds left; otherwise the next round
// is asked for, after 3.5 s (1.0 s when the light stopped on a wild).
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class SHuGameDelegate;
class ShuihuSceneLink;
class RollNode;

// The ring's icons by position.
const int MaliOuterIcons[24] = {8, 1, 3, 0, 6, 4, 2, 1, 7, 0, 5, 3, 1, 4, 6, 0, 5, 2, 1, 3, 7, 0, 4, 2};

// The light's step delays in ticks of 0.01 s for `steps` steps (at least 8):
// 50, 35, 20, 15, then 2 for each step between, then 15, 20, 35, 50.
std::vector<int> maliChaseDelays(int steps);

class MaliLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "MaliScene.csb";

    static MaliLayer* create(ShuihuSceneLink* scene, SHuGameDelegate* delegate);

    void resetChase();
    void refreshLabels();
    void requestStep(float dt);
    void runChase();
    // With the random draw of the number of full turns (0 to 2) given.
    void runChaseWith(int turns);
    void chaseStep(float dt);
    void endBonus();
    void lightAt(int position);

    int position = 0;
    int getSteps() const { return _steps; }
    int getTarget() const { return _target; }
    const std::vector<int>& getDelays() const { return delays; }
    cocos2d::Node* getLight(int position) const;
    RollNode* getReel(int i) const { return i >= 0 && i < 4 ? _reels[i] : nullptr; }
    cocos2d::ui::TextAtlas* getLabel(int i) const { return i >= 0 && i < 4 ? _labels[i] : nullptr; }

    std::vector<int> delays;

protected:
    MaliLayer() = default;
    ~MaliLayer() override;
    using cocos2d::Layer::init;
    bool init(ShuihuSceneLink* scene, SHuGameDelegate* delegate);
    void build();
    void hideLights();
    void afterChase();

    SHuGameDelegate* _delegate = nullptr;
    ShuihuSceneLink* _scene = nullptr;
    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _icons = nullptr;
    cocos2d::Node* _iconPos = nullptr;
    cocos2d::Node* _lit = nullptr;
    RollNode* _reels[4] = {nullptr, nullptr, nullptr, nullptr};
    cocos2d::ui::TextAtlas* _labels[4] = {nullptr, nullptr, nullptr, nullptr};
    bool _ended = false;
    bool _continue = false;
    int _index = 0;
    int _stepCount = 0;
    int _ticks = 0;
    int _target = 0;
    int _steps = 0;
    int _roundsLeft = 0;
};
