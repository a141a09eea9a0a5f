#pragma once
// The player's action panel at the zha jin hua table: follow, give up, add
// one to three base steps, look, compare (through the chooser of seats) and
// the auto-follow switch. It reads the delegate's records to decide which
// buttons work, works out the amounts and sends the requests itself.
#include "2d/Node.h"
#include "ui/CocosGUI.h"

class JHGameDelegate;

class JHMainOperatorNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "jinhuaMainOperatorNode.csb";
    static constexpr const char* kChooserFile = "JinhuaBipaiOperatorNode.csb";
    static constexpr const char* kClickSound = "Sound/Jinhua/jinhua_btn_click.mp3";
    static constexpr float kAutoFollowDelay = 2.0f;

    enum Tag {
        TAG_AUTO_ON = 100,
        TAG_COMPARE = 101,
        TAG_FOLLOW = 102,
        TAG_GIVE_UP = 103,
        TAG_LOOK = 104,
        TAG_ADD = 105,
        TAG_AUTO_OFF = 106,
        TAG_ADD_1 = 107,
        TAG_ADD_2 = 108,
        TAG_ADD_3 = 109,
        TAG_CHOOSER_CLOSE = 201, // the chooser's view 0, the own seat
        TAG_CHOOSER_FIRST = 201,
        TAG_CHOOSER_LAST = 205,
    };
    static constexpr int kButtonCount = 10;
    static constexpr int kChooserButtons = 5;

    static JHMainOperatorNode* create();
    bool init() override;

    // How many base steps (0 to 3) the add buttons offer: the whole steps
    // that fit between the stake and the stake limit, never one that would
    // go past the limit. No base bet, or numbers that are not finite: none.
    static int addSteps(float stake, float stakeLimit, float baseBet);

    void setDelegate(JHGameDelegate* delegate) { _delegate = delegate; }
    JHGameDelegate* getDelegate() const { return _delegate; }

    // Auto-follow off, every action button disabled, chooser closed, idle,
    // the add buttons hidden with their plain pictures.
    void reset();
    // Index 0 to 9: buttons 100, 106, 102, 103, 104, 101, 105, 107, 108, 109
    // (another index: 100).
    void setButtonEnabled(bool enabled, int index);
    // Every action button disabled; only the auto-follow switch works.
    void disableAll();
    void showCompareChooser(bool shown);
    // Offers the seats still in the hand (and the own button that closes it).
    void prepareCompareChooser();
    // The own turn's buttons from the records, while active.
    void refresh();
    void showAddButtons(bool shown);
    void setAddButtonTextures();
    // The follow 2 s later while active and auto-follow is on.
    void scheduleAutoFollow();
    void onAutoFollow();
    // The scene's call at the own turn and at the confirmation of the own
    // look: active, refreshed, chooser closed, auto-follow armed.
    void activate();

    void onButton(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);

    // The seat at a chooser view (1 to 4), or -1.
    int seatOfView(int view) const;

    bool isActive() const { return _active; }
    bool isAutoFollow() const { return _autoFollow; }
    bool isChooserShown() const;
    cocos2d::ui::Button* getButton(int tag) const;
    cocos2d::Node* getLayout() const { return _layout; }
    cocos2d::Node* getChooser() const { return _chooser; }

protected:
    JHMainOperatorNode();
    ~JHMainOperatorNode() override;

    void setButton(cocos2d::ui::Button* button, bool shown, bool enabled);
    // Stake and step for the own seat: doubled once it has looked.
    void amounts(float* stake, float* step) const;
    void sendAction(int tag, float stake, float step);
    void goIdle();

    cocos2d::Node* _layout;
    cocos2d::ui::Button* _buttons[kButtonCount]; // by tag - 100
    cocos2d::Node* _chooser;
    cocos2d::ui::Button* _chooserButtons[kChooserButtons];
    JHGameDelegate* _delegate;
    bool _autoFollow;
    bool _active;
};
