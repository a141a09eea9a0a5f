#pragma once
// What the two banker betting tables (baccarat, hundred-player niuniu) do
// the same way on their screen: the chosen chip and its touch, the chip
// buttons and their values, the areas under the pointer, each area's texts
// (my bet, everybody's total) and the chips drawn on it, the panel buttons
// (banker application, room limits, player list) with their cool-downs, the
// tip that fades, the betting clock, the cheering, the banker and player
// lists, and the round's steps both take alike (free, betting starts, an
// accepted bet of mine, the limits while betting). Each game's scene derives
// from it, lays out its own table (binding the shared parts of the layout
// through the bind functions) and gives its records, its bet request and its
// round reset through the hooks; what differs (the chip sprites, the cards,
// the history and the result) stays in the game's scene.
#include <memory>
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
#include "ui/UITextAtlas.h"
#include "ui/UIWidget.h"

class BankerGameDelegateBase;
class ChipCursor;

namespace cocos2d {
class Event;
class Sprite;
class Touch;
} // namespace cocos2d

// A game's texts, pictures and sounds the shared part of its table uses.
struct BankerTableLook {
    const char* name;                    // in log lines
    int areas;                           // betting areas 0 to areas - 1, at most kMaxAreas
    const char* const* chipButtonImages; // the chip buttons' pictures, by chip index
    const char* const* tipImages;        // "Sprite_flag" by tip type 1 to 3 ([0] unused)
    const char* startSound;              // betting starts
    const char* chipSound;               // an accepted bet of mine
    const char* clockSound;              // the clock's tick in the last seconds of betting
    const char* cheerSound;
};

class BankerTableScene : public TableFrame, public IBankerUISceneCallback {
public:
    // No chip chosen; no area under a point.
    static constexpr int kNoChip = BANKER_CHIP_KINDS;
    static constexpr int kNoArea = 100;
    // The most betting areas a table has (baccarat's seven).
    static constexpr int kMaxAreas = 7;

    // Tags of the layout: under "layout_chipsin" an area's bet text and its
    // back (my bet, the area's total), under "layout_chipArea" its rectangle,
    // each plus the area; the buttons.
    static constexpr int TAG_MY_BET = 1001;
    static constexpr int TAG_MY_BET_BACK = 1008;
    static constexpr int TAG_AREA_TOTAL = 2001;
    static constexpr int TAG_AREA_TOTAL_BACK = 2008;
    static constexpr int TAG_AREA_RECT = 5001;
    static constexpr int TAG_CHIP_BUTTON = 4001;
    static constexpr int TAG_APPLY_BUTTON = 7001;
    static constexpr int TAG_ROOM_BUTTON = 7004;
    static constexpr int TAG_PLAYERS_BUTTON = 7005;

    // Timer intervals in seconds.
    static constexpr float kClockInterval = 1.0f;
    static constexpr float kChipInterval = 0.05f;
    static constexpr float kCheerInterval = 4.0f;

    static constexpr float kTipFade = 2.5f;
    // The clock ticks while betting with less than this left.
    static constexpr float kClockSoundBelow = 5.0f;

    // The frame's, and the touch listener (the frame removes the table's
    // listeners when it leaves the stage).
    void onEnter() override;

    // A touch while betting with a chip chosen bets it on the area under
    // the touch (nothing outside the areas); the touch is taken then.
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    // The chip buttons (4001-4006), the apply button (7001), the room (7004)
    // and player-list (7005) buttons and the game's own panel buttons, on
    // touch-ended.
    void onButtonTouch(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // k 0-5 with its button, or kNoChip (button ignored).
    virtual void selectChip(int chipIndex, cocos2d::ui::Button* button) = 0;
    // The lowest area whose rectangle the layout has and holds the point, or kNoArea.
    int hitArea(const cocos2d::Vec2& point) const;
    // While betting each chip button is enabled when my gold is above its
    // value; otherwise all are disabled and no chip stays chosen.
    void updateChipButtons();
    // The room's chip values on the chip buttons.
    void updateChipValueTexts();
    // An area's text and its back, shown with the amount while it is above 0.
    void setMyBetText(int area, float value);
    void setAreaTotalText(int area, float value);
    // Every area's text: my bets from the record, the totals as drawn.
    void updateMyBetTexts();
    void updateAreaTotalTexts();
    // A chip of mine (or of the full state) on the area: counted, added to
    // the area's drawn total and drawn.
    void addMyChip(int area, int chipIndex);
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
    // A new round, the room's limits and chips, the banker (and the tip of a
    // new one), the areas' limits, the clock and the apply button.
    void onFree() override;
    // A new round, the tip, the clock, the chip buttons and the start sound.
    void onBetStart() override;
    // My chip drawn with its sound, my texts, chips, info and apply button.
    void onBetPlaced(int area, int chipIndex) override;
    void onBetUpdate() override;
    void onBetting2() override;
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
    const cocos2d::Rect& getAreaRect(int area) const;
    const cocos2d::Rect& getChipAreaRect() const { return _chipAreaRect; }
    int getShownChipCount(int area, int chipIndex) const;
    float getShownAreaTotal(int area) const;
    cocos2d::ui::Button* getChipButton(int chipIndex) const;
    cocos2d::ui::TextAtlas* getMyBetText(int area) const;
    cocos2d::ui::TextAtlas* getAreaTotalText(int area) const;
    cocos2d::Node* getMyBetBack(int area) const;
    cocos2d::Node* getAreaTotalBack(int area) const;
    cocos2d::Node* getChipLayer() const { return _chipLayer; }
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
    // A new round on the table: the record's round values, the areas (see
    // clearAreas), the chips drawn, the result and the cards.
    virtual void resetRound() = 0;
    // My bet on the area in the record.
    virtual float myBet(int area) const = 0;
    // A chip sprite of the kind on the area (already counted).
    virtual void addChipSprite(int area, int chipIndex) = 0;
    // What is left to bet on the areas, on the banker panel.
    virtual void showAreaLimits() = 0;

    // Takes the game's delegate (through the frame); the table stops being
    // its callback when the table goes.
    template <class GameDelegate>
    GameDelegate* ownBankerDelegate(std::unique_ptr<GameDelegate> delegate)
    {
        _bankerDelegate = delegate.get();
        return ownDelegate(std::move(delegate));
    }

    // The shared parts of the layout: the chip buttons (4001-4006, disabled
    // until betting, with "Sprite_guang" and its turning rays), the areas'
    // texts and backs, and the areas' rectangles in "layout_chipArea".
    void bindChipButtons(cocos2d::Node* layer);
    void bindBetTexts(cocos2d::Node* layer);
    void bindAreaRects(cocos2d::Node* root);
    // The timers once the full state is in: the clock, the game's chip tick,
    // the heartbeat, the cheering and the two cool-downs (listPeriod and
    // applyPeriod seconds); then the chip buttons and their values.
    void startTableTimers(cocos2d::SEL_SCHEDULE chipTick, float listPeriod, float applyPeriod);
    // The first steps of a full state: the tip of a reconnect, the clock,
    // the room's limits and the chip values.
    void showStateStart();
    // The room's banker, area and player limits in the room panel.
    void showRoomLimits();
    // Every area's texts at 0 and hidden, nothing counted as drawn.
    void clearAreas();
    // In range, or logged with what was asked and false.
    bool validArea(int area, const char* what) const;
    bool validChip(int chipIndex, const char* what) const;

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
    cocos2d::Node* _chipLayer;
    cocos2d::ui::Button* _chipButtons[BANKER_CHIP_KINDS];
    cocos2d::ui::TextAtlas* _myBetTexts[kMaxAreas];
    cocos2d::Node* _myBetBacks[kMaxAreas];
    cocos2d::ui::TextAtlas* _totalTexts[kMaxAreas];
    cocos2d::Node* _totalBacks[kMaxAreas];
    cocos2d::Rect _areaRects[kMaxAreas];
    bool _areaRectValid[kMaxAreas];
    cocos2d::Rect _chipAreaRect;
    int _shownChipCounts[kMaxAreas][BANKER_CHIP_KINDS];
    float _shownAreaTotals[kMaxAreas];

private:
    BankerGameDelegateBase* _bankerDelegate;
};
