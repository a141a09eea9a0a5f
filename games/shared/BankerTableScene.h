#pragma once
// What the two banker betting tables (baccarat, hundred-player niuniu) do
// the same way on their screen: the chosen chip and its touch, the panel
// buttons (banker application, room limits, player list) with their
// cool-downs, the tip that fades, the betting clock, the cheering and the
// banker and player lists. Each game's scene derives from it, lays out its
// own table and gives its records and its bet request through the hooks;
// what differs (the areas, the chips drawn on them, the cards and the
// result) stays in the game's scene.
#include <string>

#include "games/shared/BankerBankInfoNode.h"
#include "games/shared/BankerPlayerInfo.h"
#include "games/shared/BankerPlayerListNode.h"
#include "games/shared/BankerRoomInfo.h"
#include "games/shared/BankerRoomInfoNode.h"
#include "games/shared/IBankerUISceneCallback.h"
#include "games/shared/TableFrame.h"
#include "protocol/BankerProtocol.h"
#include "ui/UIButton.h"
#include "ui/UIWidget.h"

class ChipCursor;

namespace cocos2d {
class Event;
class Sprite;
class Touch;
class Vec2;
} // namespace cocos2d

// A game's texts, pictures and sounds the shared part of its table uses.
struct BankerTableLook {
    const char* name;                    // in log lines
    const char* const* chipButtonImages; // the chip buttons' pictures, by chip index
    const char* const* tipImages;        // "Sprite_flag" by tip type 1 to 3 ([0] unused)
    const char* clockSound;              // the clock's tick in the last seconds of betting
    const char* cheerSound;
};

class BankerTableScene : public TableFrame, public IBankerUISceneCallback {
public:
    // No chip chosen; no area under a point.
    static constexpr int kNoChip = BANKER_CHIP_KINDS;
    static constexpr int kNoArea = 100;

    // Tags of the layout's buttons.
    static constexpr int TAG_CHIP_BUTTON = 4001;
    static constexpr int TAG_APPLY_BUTTON = 7001;
    static constexpr int TAG_ROOM_BUTTON = 7004;
    static constexpr int TAG_PLAYERS_BUTTON = 7005;

    static constexpr float kTipFade = 2.5f;
    // The clock ticks while betting with less than this left.
    static constexpr float kClockSoundBelow = 5.0f;

    // A touch while betting with a chip chosen bets it on the area under
    // the touch (nothing outside the areas); the touch is taken then.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    // The chip buttons (4001-4006), the apply button (7001), the room (7004)
    // and player-list (7005) buttons and the game's own panel buttons, on
    // touch-ended.
    void onButtonTouch(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // k 0-5 with its button, or kNoChip (button ignored).
    virtual void selectChip(int chipIndex, cocos2d::ui::Button* button) = 0;
    // The lowest area whose rectangle holds the point, or kNoArea.
    virtual int hitArea(const cocos2d::Vec2& point) const = 0;
    // Enabled while my gold reaches the banker limit and I am not the banker;
    // left as it is while I am in the banker queue.
    void updateApplyButton();
    // The phase picture and its seconds on the banker panel; the clock restarts.
    void updatePhaseClock();
    // The banker's rounds, id, gold and score on the banker panel.
    void setBankerInfo();
    // My id, gold and score in the info panel.
    virtual void updateMyInfo() = 0;

    // Tip 1 (a new banker), 2 (back in a running round) or 3 (betting
    // starts) on "Sprite_flag", fading out; any other type fades the last.
    void showTip(int type);

    // --- The delegate's callbacks both tables take the same way ------------------
    // A box; with leaveAfter its OK leaves for the hall.
    void showMessage(const std::string& text, bool leaveAfter) override;
    void onPlayerInfo() override;
    void onApplyBanker() override;
    void onBankerList(int flag) override;
    void onPlayerList() override;
    void onPlayerListAdd() override;

    // --- Timers ------------------------------------------------------------------------
    void onClockTick(float dt);
    void rearmPlayerListRequest(float dt);
    void rearmApplyBanker(float dt);
    void onCheerTick(float dt);

    // --- Reading (tests) -----------------------------------------------------------------
    float getCountdown() const { return _countdown; }
    int getSelectedChip() const { return _selectedChip; }
    bool canRequestPlayerList() const { return _canRequestPlayerList; }
    bool canApplyBanker() const { return _canApplyBanker; }
    ChipCursor* getChipCursor() const { return _chipCursor; }
    cocos2d::Sprite* getTipSprite() const { return _tipSprite; }
    cocos2d::Sprite* getGlow() const { return _glow; }
    cocos2d::ui::Button* getApplyButton() const { return _applyButton; }

protected:
    explicit BankerTableScene(const BankerTableLook& look);
    ~BankerTableScene() override;

    // The records of the game's delegate; null before there is one.
    virtual const BankerRoomInfo* bankerRoom() const = 0;
    virtual const BankerPlayerInfo* bankerPlayer() const = 0;
    // The bet request of the chosen chip's value on the area.
    virtual void sendAreaBet(int area, float value) = 0;
    // A panel button of the game's own (another tag than the shared ones).
    virtual void onPanelButton(int /*tag*/) {}

    const BankerTableLook& _look;
    float _countdown;
    int _selectedChip;
    bool _canRequestPlayerList;
    bool _canApplyBanker;
    BankerBankInfoNode* _bankInfo;
    BankerRoomInfoNode* _roomInfo;
    BankerPlayerListNode* _playerList;
    cocos2d::Sprite* _tipSprite;
    cocos2d::Sprite* _glow;
    cocos2d::ui::Button* _applyButton;
    ChipCursor* _chipCursor;
};
