#pragma once
// The slot machine's one scene, on the table frame (the delegate, the
// connection, the heartbeat and the way out, which sends 102). It shows one of three modes at a time, each
// a layer of its own: the reels (ShuihuLayer, mode 1), the double-up dice
// game (BibeiLayer, mode 2) and the bonus game (MaliLayer, mode 3). Server
// events go to the layer of the current mode; one that has no layer to act
// on is dropped, the records keep its values for the next layer.
#include <string>
#include <vector>

#include "cocos2d.h"
#include "games/shared/TableFrame.h"
#include "games/shuihu/IShuihuSceneCallback.h"
#include "games/shuihu/ShuihuSceneLink.h"

class SHuGameDelegate;
class ShuihuLayer;
class BibeiLayer;
class MaliLayer;

class ShuihuGameScene : public TableFrame, public IShuihuSceneCallback, public ShuihuSceneLink {
public:
    static ShuihuGameScene* create();
    bool init() override;
    void onEnter() override;
    float heartbeatPeriod() const override;
    // Only the reels offer the way out: Escape is the frame's there and
    // does nothing in the double-up and bonus games.
    void onKeyReleased(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event* event) override;
    // The reels' corner menu; none in the other modes.
    UIMainMenu* getCornerMenu() const override;

    // Removes the current mode's layer, stores the mode and builds its layer.
    void setMode(int mode) override;
    void askToLeave() override;
    int getMode() const { return _mode; }

    SHuGameDelegate* getDelegate() const { return _delegate; }
    ShuihuLayer* getSlotLayer() const { return _slotLayer; }
    BibeiLayer* getBibeiLayer() const { return _bibeiLayer; }
    MaliLayer* getMaliLayer() const { return _maliLayer; }

    void onEnterRoom() override;
    void onRoomInfo() override;
    void onSpinResult() override;
    void onDiceResult() override;
    void onBonusStep() override;
    void onOpenBonus() override;
    void onModeChanged() override;
    void showMessage(std::string text) override;
    void showNotice(std::string text, int passes) override;
    void showMessageAndLeave(std::string text) override;
    void showRankList(const std::vector<std::string>& names, const std::vector<std::string>& golds,
        const std::vector<std::string>& times) override;

protected:
    ShuihuGameScene() = default;
    ~ShuihuGameScene() override;
    void sendLeaveRequests() override;

    SHuGameDelegate* _delegate = nullptr; // the frame owns it
    int _mode = SHUIHU_MODE_NONE;
    ShuihuLayer* _slotLayer = nullptr;
    BibeiLayer* _bibeiLayer = nullptr;
    MaliLayer* _maliLayer = nullptr;
};
