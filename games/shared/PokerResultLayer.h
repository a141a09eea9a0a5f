#pragma once
// The result box of the poker tables (hold'em and showhand): one row per
// player, in four columns (the player's id, a winner flag, the rank and the
// amount won or lost), over a dimmed table, with a continue button. The box
// ("ResultKuang") can be dragged while a result is shown.
//
// The layout holds "ResultKuang" with the lists "ListView_nickname",
// "ListView_sheng", "ListView_rank" and "ListView_win", each with its row
// template ("NickName1", "sheng1", "rank1", "win1"), and "Button_continue"
// (acting only when tagged 1600) beside the box.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "2d/Layer.h"
#include "math/Vec2.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Touch;
class Event;
namespace ui {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace ui
} // namespace cocos2d

class PokerResultLayer : public cocos2d::Layer {
public:
    static constexpr int kContinueTag = 1600;
    static constexpr const char* kEmptyFlag = "DZPoke/dz_sh_nullflag.png";
    static constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";

    static PokerResultLayer* create(const std::string& layoutFile, uint8_t shadeOpacity);
    using cocos2d::Layer::init;
    bool init(const std::string& layoutFile, uint8_t shadeOpacity);

    // What the continue button asks for (the table's continue).
    void setContinueAction(std::function<void()> action) { _continueAction = std::move(action); }

    // One id row per text, in order (each game writes its ids its own way).
    void fillNicknames(const std::vector<std::string>& ids);
    // One row per win, in order: the amount (formatMoney), the empty flag
    // for a win of 0 or less (a winner keeps the template's flag), and the
    // win's rank among the wins (resultRanks: the largest win ranks 1).
    void fillWins(const std::vector<float>& wins);
    // Lets the box be dragged (a fresh listener each time).
    void enableDrag();
    // The rows out, the box back at the window's centre, no dragging.
    void clearResults();
    // Lifts the box, when its bottom edge is below y (window points), until
    // it stands at y, as far as the window's top edge allows: what lies
    // below y (a player's own cards) stays in sight.
    void keepBoxAbove(float y);

    // The drag handlers.
    bool onDragBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragEnded(cocos2d::Touch* touch, cocos2d::Event* event);
    // "Button_continue"'s handler (touch ended only).
    void onContinueButton(cocos2d::Ref* sender, int touchType);

    cocos2d::Node* getRoot() const { return _root; }
    cocos2d::Node* getBox() const { return _box; }
    cocos2d::ui::ListView* getNicknameList() const { return _nicknameList; }
    cocos2d::ui::ListView* getFlagList() const { return _flagList; }
    cocos2d::ui::ListView* getRankList() const { return _rankList; }
    cocos2d::ui::ListView* getWinList() const { return _winList; }
    cocos2d::ui::Button* getContinueButton() const { return _continueButton; }
    bool isDragEnabled() const { return _dragListener != nullptr; }

protected:
    PokerResultLayer();
    ~PokerResultLayer() override;

private:
    void removeDrag();

    cocos2d::Node* _root;
    cocos2d::Node* _box;
    cocos2d::ui::ListView* _nicknameList;
    cocos2d::ui::Text* _nicknameTemplate;
    cocos2d::ui::ListView* _flagList;
    cocos2d::ui::ImageView* _flagTemplate;
    cocos2d::ui::ListView* _rankList;
    cocos2d::ui::Text* _rankTemplate;
    cocos2d::ui::ListView* _winList;
    cocos2d::ui::Text* _winTemplate;
    cocos2d::ui::Button* _continueButton;
    cocos2d::EventListenerTouchOneByOne* _dragListener;
    cocos2d::Vec2 _lastTouch;
    std::function<void()> _continueAction;
};
