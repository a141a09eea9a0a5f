#pragma once
// The hosting overlay of the landlord table ("DDZAutoNode.csb"), shown while
// the server plays for the player. Its panel covers the own hand (it takes
// the touches there) and its one button hands control back: it asks the
// delegate to stop hosting. It never hides itself: the scene hides it when
// the server confirms.
//
// Wiring by the scene: auto* overlay = DDZAutoNode::create();
// overlay->setDelegate(delegate); addChild(overlay, 102); overlay->setVisible(false);

#include "2d/Layer.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace cocos2d

namespace DDZ {

class DDZGameDelegate;

class DDZAutoNode : public cocos2d::Layer {
public:
    // Null when initialisation fails.
    static DDZAutoNode* create();
    bool init() override;

    void setDelegate(DDZGameDelegate* delegate) { _delegate = delegate; }
    DDZGameDelegate* getDelegate() const { return _delegate; }

    // "Panel_layoutbg" and its "Button_auto".
    cocos2d::ui::Layout* getPanel() const { return _panel; }
    cocos2d::ui::Button* getButton() const { return _button; }

protected:
    DDZAutoNode();
    ~DDZAutoNode() override = default;

private:
    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    cocos2d::Node* _root;
    cocos2d::ui::Layout* _panel;
    cocos2d::ui::Button* _button;
    DDZGameDelegate* _delegate;
};

} // namespace DDZ
