#pragma once
// The slot mode: 15 reel cells, the control panel, the marquee and the corner
// menu. The server's spin starts the reels; when the last one stops the layer
// presents the result (the winning lines one after another, or a whole-screen
// result, with frames, icon animations and sounds), then enters the bonus
// game, waits for the player, or in auto play collects and spins again. The
// amounts are the server's; the lines, the kind of result and the bonus
// trigger are the evaluator's.
#include <string>

#include "cocos2d.h"
#include "rules/ShuihuLineLogic.h"

class SHuGameDelegate;
class ShuihuSceneLink;
class RollNode;
class UIMainMenu;
class UINotice;
class UIShuihuNode;

class ShuihuLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "ShuihuScene.csb";
    enum State { STATE_BONUS_PENDING = 0, STATE_IDLE = 1, STATE_SPINNING = 2, STATE_SHOWING = 3 };
    static constexpr int Z_PANEL = 10;
    static constexpr int Z_NOTICE = 2000;
    static constexpr int Z_MENU = 3000;

    static ShuihuLayer* create(ShuihuSceneLink* scene, SHuGameDelegate* delegate);
    void onEnter() override;
    void onExit() override;

    void resetState();
    void showEnterTexts();
    void showRoomTexts();
    void startSpin();
    void onSlotStop();
    void stopReelsNow();
    void resetDisplay();
    void collectScore();
    void showWin();
    void setAuto(bool on);
    void autoSpin();

    int getState() const { return state; }
    bool isAuto() const { return autoPlay; }
    UIShuihuNode* getPanel() const { return _panel; }
    UINotice* getNotice() const { return _notice; }
    UIMainMenu* getCornerMenu() const { return _menu; }
    RollNode* getCell(int cell) const { return cell >= 0 && cell < SHUIHU_CELLS ? _cells[cell] : nullptr; }
    cocos2d::Node* getLineSprite(int line) const;
    cocos2d::Node* getFrameSprite(int cell) const;

    int lineIndex = 0;
    int state = STATE_IDLE;
    bool autoPlay = false;

protected:
    ShuihuLayer() = default;
    using cocos2d::Layer::init;
    bool init(ShuihuSceneLink* scene, SHuGameDelegate* delegate);
    void build();
    void startReels();
    void showNextLine();
    void showLine();
    void markLine(const ShuihuWinLine& line, bool animate);
    void showFrame(int cell, int level);
    void showLineSprite(int line);
    void clearLine();
    void finishLines();
    void showAllLines();
    void showFullScreen();
    void showGroupWin();
    void flashFrame(int cell, int loops);
    void celebrate();
    void afterLines();
    void afterBigWin();
    void enterBonus();
    void setAllGray();
    void setAllBright();
    void hideLines();
    void hideFrames();
    void playEffect(const std::string& path);
    void runAfter(float seconds, const std::function<void()>& fn);
    float winCredits() const;

    SHuGameDelegate* _delegate = nullptr;
    ShuihuSceneLink* _scene = nullptr;
    cocos2d::EventListenerCustom* _stopListener = nullptr;
    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _rollPos = nullptr;
    cocos2d::Node* _lines = nullptr;
    cocos2d::Node* _frames = nullptr;
    cocos2d::Sprite* _soldierLeft = nullptr;
    cocos2d::Sprite* _soldierRight = nullptr;
    UINotice* _notice = nullptr;
    RollNode* _cells[SHUIHU_CELLS] = {};
    UIShuihuNode* _panel = nullptr;
    UIMainMenu* _menu = nullptr;
};
