#pragma once
// The car wheel's table: the info texts, six chip buttons, eight irregular
// betting areas taken pixel-exactly (a touch counts only on an opaque pixel
// of the area's mask), the start button, the chips that fly onto the areas,
// the area totals, 32 chaser lights round the track, the lights of the four
// show cars, the animated info frame, the history, and the car with its run
// round the track (BenzGameLayerRun.cpp).
//
// Betting is local until the start button sends the list: an accepted bet
// lowers the shown gold at once and sends nothing. The draw closes betting
// (closeBets): start goes dark, a press on an area is answered with a word,
// and chips laid since the last send leave the table and go back to the
// gold at once. clearRound opens it again.
//
// Layout "BenzGameLayer.csb": see the names looked up in loadLayout. Lookups
// are scoped to their parent: "Sprite_light1"/"Sprite_light2" exist under
// every "Node_car%d" and "Sprite_light%d" under "Node_light".
#include <map>
#include <vector>

#include "cocos2d.h"
#include "games/benz/BenzRun.h"
#include "games/benz/BenzTypes.h"
#include "ui/CocosGUI.h"

namespace Benz {

class BenzBet;
class BenzCar;
class BenzData;
class BenzDelegate;
class BenzGameScene;
class BenzHistory;

class BenzGameLayer : public cocos2d::Layer {
public:
    static constexpr int kChips = 6;
    static constexpr int kLights = BENZ_TRACK_SIZE;
    static constexpr float kChaseInterval = 1.0f;
    static constexpr float kBetFlight = 0.3f;
    static constexpr const char* kClickSound = "Sound/benz/Benz_Button_btn_click.mp3";
    static constexpr const char* kRunSound = "Sound/benz/Benz_run.mp3";
    static constexpr const char* kStopSound = "Sound/benz/Benz_stop.mp3";
    static constexpr const char* kTitleKey = "game_name_benz";

    // The scene is told of refused bets; the delegate carries the record and
    // sends the bets. Neither is owned; either may be null.
    static BenzGameLayer* create(BenzGameScene* scene, BenzDelegate* delegate);

    void onEnter() override;
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onMouseMove(cocos2d::EventMouse* event);
    void onChipEvent(cocos2d::Ref* sender, cocos2d::ui::CheckBox::EventType type);
    void onStartTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Texts --------------------------------------------------------------------
    void setIdLabel(const std::string& id);
    void setGoldLabel(double gold);
    void setScoreLabel(const std::string& text);
    void setBetLabel(float bet);
    void setChipLabel(int chip, float value);
    void setRoomInfo(const std::string& room, float commissionRate, float totalLimit, float areaLimit);
    void setChipsEnabled(bool enabled);
    void updateAreaLabels();

    // --- Round ------------------------------------------------------------------------
    // The draw: see the top of the file.
    void closeBets();
    // Bets off the table, car lights on, betting open, the car's stop taken
    // as its place for the next run.
    void clearRound();
    // One step of the idle chase: the next light of each quarter flashes.
    void chaseLights(float dt);
    void startChase();
    void stopChase();
    bool isChasing() const;
    // Light i fades in and out over 0.8 s; a light already flashing is left alone.
    void flashLight(int i);
    void setCarLights(bool on);
    // The mouse listener back (after a result) unless it is registered.
    void registerMouseListener();
    void unregisterMouseListener();

    // --- The car's run (BenzGameLayerRun.cpp) -------------------------------------
    // The car put, without moving, on one of the type's four positions.
    void placeCar(int type);
    // The run to the type starts; returns the seconds the scene waits for it.
    float startRun(int type);
    void stepCar(cocos2d::Node* node);
    void playStopEffect(int position);
    void blinkAreaFrame(int type);
    // The position of "Node_pos_%d" (0 to 31); the origin for a missing one.
    cocos2d::Vec2 trackPoint(int position) const;

    // --- For the scene and tests ------------------------------------------------------
    bool isBettingOpen() const { return _bettingOpen; }
    bool isCarRunning() const { return _carRunning; }
    bool isMouseListenerRegistered() const { return _mouseRegistered; }
    int getChaserIndex() const { return _chaserIndex; }
    bool isLightLit(int i) const { return i >= 0 && i < kLights && _lit[i]; }
    int getCurrentPosition() const { return _currentPosition; }
    int getTargetPosition() const { return _targetPosition; }
    int getStepCount() const { return _stepCount; }
    int getTotalSteps() const { return _plan.steps; }
    int getAccelSteps() const { return _plan.accelSteps; }
    const BenzRunPlan& getRunPlan() const { return _plan; }
    // Seconds each step of the present run was given, in order.
    const std::vector<float>& getStepTimes() const { return _stepTimes; }
    int getSelectedChip() const;
    BenzCar* getCar() const { return _car; }
    BenzHistory* getHistory() const { return _history; }
    cocos2d::Sprite* getAreaMask(int area) const;
    cocos2d::Sprite* getAreaFrame(int area) const;
    cocos2d::ui::CheckBox* getChipButton(int chip) const;
    cocos2d::ui::Button* getStartButton() const { return _startButton; }
    cocos2d::Sprite* getLight(int i) const;
    cocos2d::Node* getLightGroup() const { return _lightGroup; }
    cocos2d::Node* getCarGroup() const { return _carGroup; }
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::ui::Text* getTitle() const { return _title; }
    const std::vector<BenzBet*>& getBets() const { return _bets; }
    cocos2d::ui::Text* getInfoText(const char* name) const;
    cocos2d::ui::TextBMFont* getAreaLabel(int area) const;

protected:
    BenzGameLayer();
    ~BenzGameLayer() override;
    bool initWithScene(BenzGameScene* scene, BenzDelegate* delegate);
    void loadLayout();
    void resetTable();
    void playInfoFrame();
    void flyBet(int chipNumber, const cocos2d::Vec2& start, const cocos2d::Vec2& end);
    void onLightFaded(cocos2d::Node* node);
    // Whether the area's mask (1 to 8) is opaque at a world point.
    bool maskHit(int area, const cocos2d::Vec2& worldPoint) const;
    BenzData* data() const;
    void chooseStop(int type);
    cocos2d::Vec2 bendCentre(int quarter) const;

private:
    BenzGameScene* _scene;
    BenzDelegate* _delegate;

    cocos2d::Node* _root;
    cocos2d::ui::Text* _title;
    cocos2d::Node* _info;
    cocos2d::Node* _infoBack;
    cocos2d::Sprite* _infoFrame;
    cocos2d::Node* _betLayer;
    cocos2d::Node* _betGold;
    cocos2d::Node* _carGroup;
    cocos2d::Node* _buttons;
    cocos2d::ui::Button* _startButton;
    cocos2d::Sprite* _chipGlow;
    cocos2d::Node* _track;
    cocos2d::Node* _lightGroup;
    cocos2d::Node* _touchGroup;
    cocos2d::Node* _frameGroup;
    cocos2d::ui::CheckBox* _chipButtons[kChips];
    cocos2d::ui::TextAtlas* _chipLabels[kChips];
    cocos2d::ui::TextBMFont* _areaLabels[BENZ_AREA_COUNT + 1];
    cocos2d::Sprite* _lights[kLights];

    cocos2d::ui::CheckBox* _selectedChip;
    std::vector<BenzBet*> _bets;
    // What the last start sent: the area totals and how many of _bets it held.
    std::map<int, float> _sentTotals;
    size_t _sentBets;
    // What the gold label shows.
    double _shownGold;
    std::vector<cocos2d::Sprite*> _masks;
    std::vector<cocos2d::Sprite*> _frames;
    BenzCar* _car;
    bool _lit[kLights];
    bool _bettingOpen;
    BenzHistory* _history;
    cocos2d::EventListenerMouse* _mouseListener;
    int _chaserIndex;
    bool _mouseRegistered;

    // The run.
    int _currentPosition;
    int _targetPosition;
    int _stepCount;
    int _startPosition;
    int _resultType;
    BenzRunPlan _plan;
    bool _runSoundPlayed;
    bool _stopSoundPlayed;
    bool _carRunning;
    BenzStepClock _clock;
    cocos2d::Action* _stepAction;
    float _stepRan;
    std::vector<float> _stepTimes;
};

} // namespace Benz
