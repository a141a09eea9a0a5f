#pragma once
// The result box of a banker-grab table (seated niuniu, san gong): one row a
// player in parallel columns (user id, banker flag, hand type, win flag when
// the game has that column, bet, win), a continue button (tag 1600) and a
// box that can be dragged. Each column is a list view of the box whose first
// item in the layout is the template the rows are cloned from; the templates
// are kept (retained) while the lists are emptied between rounds. Each game
// gives its layout, its sounds and pictures, its hand-type names and what
// continue does.
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "games/shared/IGrabTableUISceneCallback.h"
#include "math/Vec2.h"
#include "ui/UIWidget.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Touch;
class Event;
namespace ui {
class ImageView;
class Layout;
class ListView;
class Text;
} // namespace ui
} // namespace cocos2d

struct GrabTableResultSkin {
    const char* layoutFile;
    const char* clickSound;
    // The picture of a row that is not the banker (and, in the win column, of
    // a row that did not win).
    const char* nullFlag;
    // Whether the box has the win-flag column ("ListView_win").
    bool winColumn;
    // The name of a hand type in the hand-type column.
    std::string (*cardTypeName)(int type);
};

class GrabTableResultLayer : public cocos2d::Layer {
public:
    static constexpr int kContinueTag = 1600;

    // Each fill appends one row a value to its column.
    void fillNicknames(const std::vector<std::string>& userIds);
    void fillBankers(const std::vector<bool>& bankers);
    void fillCardTypes(const std::vector<int>& types);
    void fillWinFlags(const std::vector<bool>& winFlags);
    void fillBets(const std::vector<float>& bets);
    void fillWins(const std::vector<float>& wins);

    // The drag of the box; attaching again replaces the listener.
    void attachDrag();
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    // Every column emptied, the box back home, the drag removed.
    void reset();

    // The scene that continues; not owned, may be null.
    void setCallback(IGrabTableUISceneCallback* callback) { _callback = callback; }

    void onContinueButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // --- Reading (tests) ---
    cocos2d::ui::Layout* getBox() const { return _box; }
    cocos2d::Vec2 getHomePosition() const { return _home; }
    bool isDragAttached() const { return _dragListener != nullptr; }
    // The column's list by its name ("ListView_nickname", ...); null when the
    // layout lacks it.
    cocos2d::ui::ListView* getList(const std::string& name) const;

protected:
    GrabTableResultLayer();
    ~GrabTableResultLayer() override;

    // The shade, then initView and attachDrag.
    bool initResult(const GrabTableResultSkin& skin);
    void initView();
    void onExit() override;
    // What the continue button (tag 1600) does: the ready request (101, or a
    // new connect when the connection was dropped after the result), then
    // the scene continues.
    virtual void continueRound();

private:
    enum Column { NICKNAME, BANKER, CARD_TYPE, WIN_FLAG, BET, WIN, COLUMNS };

    cocos2d::ui::Widget* cloneRow(int column);
    void removeDrag();
    static std::string amountText(float value);

    GrabTableResultSkin _skin;
    IGrabTableUISceneCallback* _callback;
    cocos2d::ui::Layout* _box;
    cocos2d::ui::ListView* _lists[COLUMNS];
    cocos2d::ui::Widget* _templates[COLUMNS];
    cocos2d::EventListenerTouchOneByOne* _dragListener;
    cocos2d::Vec2 _touchPoint;
    cocos2d::Vec2 _home;
};
