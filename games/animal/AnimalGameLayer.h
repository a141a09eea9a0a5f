#pragma once
// The birds-and-beasts table: the info panel, the six chips, start and clear,
// the 28-position ring with its result display, the eleven betting areas
// (AnimalTouchLayer), the history board (AnimalHistory) and two butterflies.
// Bets stay local until start sends the whole list; after a send the table
// stays open and a further bet lets the list be sent again. The server's
// result (the draw) closes betting until the round's reset: bets laid but
// not sent then go back to the gold at once. The scene starts the run of
// the light, which stops on a position showing the drawn animal, plays the
// result animation and then hands the round back to the scene.
//
// Layout "AnimalGameLayer.csb": "Node_xinxi" (bitmap-font labels "..._id",
// "..._gold", "..._score", "..._bet", "..._slimited", "..._alimited"),
// "Panel_butterfly", "Node_buttons" (check boxes "CheckBox_button0..5" with
// "TextAtlas_gold0..5", "Button_start", "Button_clear", "Sprite_guang"),
// "Node_frame" ("Sprite_frame_0..27", "Sprite_flash"), "Node_result"
// ("Sprite_result", "Sprite_bg"), "Text_roominfo", "Node_history" (where the
// board goes) and the looped timeline "star" (0-300).
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/animal/AnimalTypes.h"
#include "ui/CocosGUI.h"

namespace Animal {

class AnimalDelegate;
class AnimalGameScene;
class AnimalHistory;
class AnimalTouchLayer;
class AnimalButterfly;
class AnimalData;

class AnimalGameLayer : public cocos2d::Layer {
public:
    static constexpr const char* kMusic = "Animal/animal_bgm.mp3";
    static constexpr const char* kClickSound = "Animal/animal_btn_click.mp3";
    static constexpr const char* kChipSelectSound = "Animal/animal_btn_over.mp3";
    static constexpr const char* kChipSound = "Animal/animal_chip.mp3";
    static constexpr const char* kAlarmSound = "Animal/animal_time_alarm.mp3";
    static constexpr int CHIP_COUNT = 6;
    // Presses on the areas are ignored for this long after a round's reset,
    // when the result panel goes: a click aimed at the panel's close button
    // just as it closed by itself would bet on the area under it. A player
    // reaching for a button that vanished under the pointer takes most of
    // a second; the panel's closing takes a sixth of one more.
    static constexpr float kAreasQuietAfterRound = 1.2f;

    static AnimalGameLayer* create(AnimalGameScene* scene);

    void onEnter() override;

    void setDelegate(AnimalDelegate* delegate) { _delegate = delegate; }
    AnimalDelegate* getDelegate() const { return _delegate; }

    // --- Labels -----------------------------------------------------------------
    void setIdLabel(const std::string& id);
    void setGoldLabel(double gold);
    void setScoreLabel(double score);
    void setRoundBetLabel(float bet);
    void setAreaLimitLabel(float limit);
    void setTotalLimitLabel(float limit);
    void setChipLabel(float value, int index);
    void setRoomText(const std::string& name, float rate);
    void setChipsEnabled(bool enabled);

    // --- Betting ----------------------------------------------------------------
    void onChipSelected(cocos2d::Ref* sender, cocos2d::ui::CheckBox::EventType type);
    // The bet handler of the touch layer (area 1 to 11).
    void onAreaPressed(int area);
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void refreshBetLabels();
    // Takes back the bets not yet sent; what the server holds stays.
    void clearBets();
    // The draw: betting closes, start goes dark, and bets laid but not
    // sent go back to the gold with a word.
    void closeBets();
    // The reset between rounds; betting opens again, but the areas take no
    // press for a moment.
    void resetRound();

    // --- The ring ---------------------------------------------------------------
    // Fills the history with n invented results and starts the ring at a
    // position of the newest one.
    void fillHistory(int n);
    void startSpin(int type);
    void spinTick(float dt);
    void buildStepDelays();
    void darkenRing();
    void lightRingFrame(int position);
    void playResultAnimation(int type);
    void flashRingFrame(int position);
    void onResultAnimationEnd();
    void hideNode(cocos2d::Node* node);

    // --- For the scene and the tests ---------------------------------------------
    bool isSpinning() const;
    int getTargetPosition() const { return _targetPosition; }
    int getCurrentPosition() const { return _currentPosition; }
    int getPositionCounter() const { return _positionCounter; }
    int getStepCount() const { return _stepCount; }
    const std::vector<int>& getStepDelays() const { return _stepDelays; }
    cocos2d::Sprite* getLitFrame() const { return _litFrame; }
    cocos2d::Sprite* getRingFrame(int position) const;
    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getResultNode() const { return _resultNode; }
    cocos2d::Sprite* getFlashSprite() const { return _flash; }
    cocos2d::ui::CheckBox* getChip(int index) const;
    cocos2d::ui::CheckBox* getSelectedChip() const { return _selectedChip; }
    cocos2d::Sprite* getChipGlow() const { return _chipGlow; }
    cocos2d::ui::Button* getStartButton() const { return _startButton; }
    cocos2d::ui::Button* getClearButton() const { return _clearButton; }
    cocos2d::ui::TextBMFont* getInfoLabel(const char* name) const;
    cocos2d::ui::Text* getRoomText() const { return _roomText; }
    AnimalTouchLayer* getTouchLayer() const { return _touchLayer; }
    AnimalHistory* getHistory() const { return _history; }
    AnimalButterfly* getButterfly(int i) const { return (i >= 0 && i < 2) ? _butterflies[i] : nullptr; }

protected:
    explicit AnimalGameLayer(AnimalGameScene* scene);
    bool init() override;
    void loadLayout();
    void initState();
    void playStarAnimation();
    void createButterflies();
    AnimalData* data() const;
    void finishSpin();

private:
    cocos2d::Node* _root;
    cocos2d::Node* _info;
    cocos2d::ui::Layout* _butterflyPanel;
    cocos2d::ui::TextBMFont* _idLabel;
    cocos2d::ui::TextBMFont* _goldLabel;
    cocos2d::ui::TextBMFont* _scoreLabel;
    cocos2d::ui::TextBMFont* _betLabel;
    cocos2d::ui::TextBMFont* _areaLimitLabel;
    cocos2d::ui::TextBMFont* _totalLimitLabel;
    cocos2d::ui::CheckBox* _selectedChip;
    cocos2d::Node* _buttonNode;
    cocos2d::ui::Button* _startButton;
    cocos2d::ui::Button* _clearButton;
    cocos2d::Sprite* _chipGlow;
    cocos2d::Sprite* _flash;
    cocos2d::Node* _resultNode;
    cocos2d::Node* _ringNode;
    cocos2d::ui::Text* _roomText;
    AnimalDelegate* _delegate;
    AnimalGameScene* _scene;
    AnimalTouchLayer* _touchLayer;
    AnimalHistory* _history;
    AnimalButterfly* _butterflies[2];
    cocos2d::ui::CheckBox* _chips[CHIP_COUNT];
    cocos2d::Sprite* _ringFrames[ANIMAL_RING_SIZE];

    // The run of the light.
    int _targetPosition;
    int _currentPosition;
    int _positionCounter;
    int _stepCount;
    std::vector<int> _stepDelays;
    int _stepIndex;
    int _tickCounter;
    cocos2d::Sprite* _litFrame;

    // What the last start sent, so that clear takes back only later bets.
    std::map<int, float> _sentTotals;
    double _sentRoundBet;
    // Right after a round's reset (see kAreasQuietAfterRound).
    bool _areasQuiet;
    // From the draw to the round's reset betting is closed.
    bool _betsOpen;
    // What the gold label shows.
    double _shownGold;
};

} // namespace Animal
