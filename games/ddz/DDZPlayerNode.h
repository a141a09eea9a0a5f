#pragma once
// A seat of the landlord table ("DDZPlayerNode.csb"): who sits there (id,
// address and coins), the role once the landlord is known, the doubled mark,
// a countdown ring that turns from green through yellow to red, the offline
// mask and prompt, and a flashing warning light for one or two cards left.
// The right-hand variant (view seat 2) keeps its decorations on its left side.

#include <string>

#include "2d/Node.h"
#include "games/shared/CountdownRing.h"

namespace cocos2d {
class Sprite;
namespace ui {
class Text;
}
} // namespace cocos2d

namespace DDZ {

class DDZPlayerNode : public cocos2d::Node {
public:
    enum Role { ROLE_NONE = 0, ROLE_FARMER = 1, ROLE_LANDLORD = 2 };
    // The tag of the warning light inside its holder.
    static const int WARNING_TAG = 123;

    // Null when initialisation fails.
    static DDZPlayerNode* create(bool rightHand);
    virtual bool init(bool rightHand);
    using cocos2d::Node::init;

    // Empty texts; ring, mask, offline prompt, doubled mark and role icons
    // hidden; the warning light removed. A running countdown keeps running.
    void reset();

    void setIdText(std::string text);
    void setAddressText(std::string text);
    // The seat's coins ("Text_gold" of the layout).
    void setGoldText(std::string text);

    // The turn ring (silent) for the given seconds; hidden at the end.
    void startCountdown(float seconds);
    void stopCountdown();

    // 0 none, 1 farmer, 2 landlord (any other role shows the farmer).
    void setRole(int role);

    // Mask on, and the offline prompt fading out in 3 s.
    void showOffline();
    void hideOffline();

    // The flashing light, beside the seat (left of the right-hand variant).
    void showWarning();
    void clearWarning();

    // The doubled mark; the scene shows and hides it.
    cocos2d::Sprite* getDoubledMark() const { return _doubledMark; }
    void setDoubledVisible(bool visible);

    // --- Reading (tests, the scene) ---
    bool isRightHand() const { return _rightHand; }
    cocos2d::Node* getRoot() const { return _root; }
    CountdownRing* getRing() const { return _ring; }
    bool isCountingDown() const;
    cocos2d::Sprite* getResultSprite() const { return _resultSprite; }
    cocos2d::Sprite* getLeftRoleIcon() const { return _roleLeft; }
    cocos2d::Sprite* getRightRoleIcon() const { return _roleRight; }
    cocos2d::Sprite* getMask() const { return _mask; }
    cocos2d::Node* getLeftWarningHolder() const { return _warnLeft; }
    cocos2d::Node* getRightWarningHolder() const { return _warnRight; }
    // Null until the first warning.
    cocos2d::Node* getWarningHolderInUse() const { return _warnInUse; }
    cocos2d::ui::Text* getIdText() const;
    cocos2d::ui::Text* getAddressText() const;
    cocos2d::ui::Text* getGoldText() const;

protected:
    DDZPlayerNode();
    ~DDZPlayerNode() override;

private:
    void setText(const char* name, const std::string& text);

    bool _rightHand;
    cocos2d::Node* _root;
    cocos2d::Sprite* _resultSprite;
    cocos2d::Sprite* _roleLeft;
    cocos2d::Sprite* _roleRight;
    cocos2d::Sprite* _mask;
    cocos2d::Sprite* _doubledMark;
    cocos2d::Node* _ringHolder;
    CountdownRing* _ring;
    cocos2d::Node* _warnLeft;
    cocos2d::Node* _warnRight;
    cocos2d::Node* _warnInUse;
};

} // namespace DDZ
