#pragma once
// The hand's result box of the hold'em table: one row per player with the
// user id, a winner flag, the rank and the amount won or lost, the own row
// first. The box can be dragged; its continue button asks for the next hand.
#include <vector>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class IDZUISceneCallback;

class DZUIResultLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "DZResultLayer.csb";
    static constexpr const char* kClickSound = "Sound/dz_sh/dz_effect_btn_click.mp3";
    static constexpr const char* kEmptyFlag = "DZPoke/dz_sh_nullflag.png";
    static constexpr int TAG_CONTINUE = 1600;

    static DZUIResultLayer* create();
    bool init() override;
    ~DZUIResultLayer() override;

    void setScene(IDZUISceneCallback* scene) { _scene = scene; }
    void buildLayout();
    void fillNicknames(const std::vector<int>& userIds);
    void fillWins(const std::vector<float>& wins);
    // Rows removed, the box back at the window's centre, the drag listener detached.
    void clearResults();
    // Attaches a fresh drag listener (replacing one still attached).
    void addDragListener();
    bool onDragBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onDragEnded(cocos2d::Touch* touch, cocos2d::Event* event);
    void onContinueButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* getResultBox() const { return _resultBox; }
    cocos2d::ui::ListView* getNickList() const { return _nickList; }
    cocos2d::ui::ListView* getFlagList() const { return _flagList; }
    cocos2d::ui::ListView* getRankList() const { return _rankList; }
    cocos2d::ui::ListView* getWinList() const { return _winList; }
    cocos2d::EventListenerTouchOneByOne* getDragListener() const { return _dragListener; }

protected:
    DZUIResultLayer() = default;

private:
    cocos2d::Node* _root = nullptr;
    cocos2d::Node* _resultBox = nullptr;
    cocos2d::ui::ListView* _nickList = nullptr;
    cocos2d::ui::Text* _nickTemplate = nullptr;
    cocos2d::ui::ListView* _flagList = nullptr;
    cocos2d::ui::ImageView* _flagTemplate = nullptr;
    cocos2d::ui::ListView* _rankList = nullptr;
    cocos2d::ui::Text* _rankTemplate = nullptr;
    cocos2d::ui::ListView* _winList = nullptr;
    cocos2d::ui::Text* _winTemplate = nullptr;
    cocos2d::EventListenerTouchOneByOne* _dragListener = nullptr;
    cocos2d::Vec2 _dragStart;
    IDZUISceneCallback* _scene = nullptr;
};
