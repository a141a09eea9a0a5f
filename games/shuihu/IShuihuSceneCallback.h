#pragma once
#include <string>
#include <vector>

// What the slot delegate tells the scene after it has stored a message.
class IShuihuSceneCallback {
public:
    virtual ~IShuihuSceneCallback() = default;

    virtual void onEnterRoom() = 0;
    virtual void onRoomInfo() = 0;
    virtual void onSpinResult() = 0;
    virtual void onDiceResult() = 0;
    virtual void onBonusStep() = 0;
    virtual void onOpenBonus() = 0;
    virtual void onModeChanged() = 0;
    virtual void showMessage(std::string text) = 0;
    virtual void showNotice(std::string text, int passes) = 0;
    virtual void showMessageAndLeave(std::string text) = 0;
    // The rank list (names, golds, times in record order): the scene puts a
    // rank layer on top of everything.
    virtual void showRankList(const std::vector<std::string>& names, const std::vector<std::string>& golds,
        const std::vector<std::string>& times)
        = 0;
};
