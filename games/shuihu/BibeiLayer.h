#pragma once
// The double-up dice game (mode 2): the player stakes the win in hand on
// small, tie or big; the server throws the two dice. The boss throws, waits,
// opens the box and wins or loses; a won round may be doubled again or taken
// back to the reels.
#include "cocos2d.h"

class SHuGameDelegate;
class ShuihuSceneLink;
class UIBibeiNode;
class BibeiResultNode;

class BibeiLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "BibeiScene.csb";
    enum State { STATE_CHOOSING = 1, STATE_THROW = 2, STATE_OPEN = 3, STATE_RESULT = 4 };

    static BibeiLayer* create(ShuihuSceneLink* scene, SHuGameDelegate* delegate);
    ~BibeiLayer() override;

    void startRound();
    void refreshTexts();
    void update(float dt) override;
    // Message 20: the dice 0.6 s later; not busy, state 3.
    void onDiceResult();
    void showDice();
    void showChoice(int choice);
    void backToSlot();

    bool busy = false;
    int state = STATE_THROW;

    UIBibeiNode* getPanel() const { return _panel; }
    BibeiResultNode* getHistory() const { return _history; }
    cocos2d::Node* find(const char* name) const;

protected:
    BibeiLayer() = default;
    using cocos2d::Layer::init;
    bool init(ShuihuSceneLink* scene, SHuGameDelegate* delegate);
    void build();
    void hideBosses();
    void playThrow();
    void onThrown();
    void playWait();
    void playOpen();
    void showResultTexts();
    void playLost();
    void playWin();
    void blink(cocos2d::Node* sprite);
    cocos2d::Sprite* tableSprite(int choice) const;
    cocos2d::Sprite* runBoss(
        cocos2d::Sprite* boss, const char* format, int first, int last, float duration, bool restore);
    float ratio() const;

    SHuGameDelegate* _delegate = nullptr;
    ShuihuSceneLink* _scene = nullptr;
    UIBibeiNode* _panel = nullptr;
    BibeiResultNode* _history = nullptr;
    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _dice = nullptr;
    cocos2d::Sprite* _diceLeft = nullptr;
    cocos2d::Sprite* _diceRight = nullptr;
    cocos2d::Sprite* _boxLeft = nullptr;
    cocos2d::Sprite* _boxRight = nullptr;
    cocos2d::Sprite* _bossLost = nullptr;
    cocos2d::Sprite* _bossOpen = nullptr;
    cocos2d::Sprite* _bossThrow = nullptr;
    cocos2d::Sprite* _bossWait = nullptr;
    cocos2d::Sprite* _bossWin = nullptr;
    cocos2d::Sprite* _tables[3] = {nullptr, nullptr, nullptr};
    cocos2d::Node* _gold = nullptr;
    cocos2d::Node* _gold1 = nullptr;
    cocos2d::Node* _gold2 = nullptr;
};
