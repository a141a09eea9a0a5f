#pragma once
// The notice board: a modal box over the dimmed screen with the operator's
// notice in a scrolling text area and a close button. One per parent (tag
// and z-order 45000): a second notice for the same parent replaces the text
// of the open board.
//
// The text is broken into lines to fit the text area (see NoticeWrap.h),
// measured with the text's font; line feeds of the notice are kept.
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UIGonggao : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "UIGonggao.csb";
    static constexpr const char* kFont = "Fnt/MicrosoftYaHeiGB.ttf";
    static constexpr int kTag = 45000;
    // Lines shorter than this many bytes are never measured.
    static constexpr size_t kMeasureFrom = 40;
    // Room kept free at the right of the text area.
    static constexpr float kRightMargin = 20.0f;

    // The parent's open board with the new text, or a new board added to the
    // parent; null (logged) without a parent.
    static UIGonggao* show(const std::string& text, cocos2d::Node* parent);

    void setText(const std::string& text);
    // The text as shown, with its line breaks.
    std::string getShownText() const;
    cocos2d::ui::ScrollView* getScrollView() const { return _scrollView; }

    void onEnter() override;
    void onExit() override;
    void onCloseTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

protected:
    UIGonggao();
    ~UIGonggao() override = default;
    using cocos2d::Node::init;
    bool init(const std::string& text, cocos2d::Node* parent);

    cocos2d::ui::Text* _text;
    cocos2d::Node* _root;
    cocos2d::ui::ScrollView* _scrollView;
    cocos2d::EventListenerTouchOneByOne* _touchListener;
};
