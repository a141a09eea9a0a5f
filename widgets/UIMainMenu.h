#pragma once
// The corner menu of the hall and the game scenes: a return button that runs
// the owner's action (leave the game, log out), a settings button that shows
// or hides the two sound switches, and the music and effect switches, which
// flip the player's switches in AudioManager and show their state by image.
//
// "UIMainMenu.csb": the buttons "Button_return" (tag 101), "Button_setting"
// (102), "Button_music" (103) and "Button_effect" (104) and the markers
// "Node_music" and "Node_effect" are children of its root.
#include <functional>
#include <string>

#include "cocos2d.h"
#include "ui/CocosGUI.h"

class UIMainMenu : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "UIMainMenu.csb";
    enum ButtonTag { TAG_RETURN = 101, TAG_SETTING = 102, TAG_MUSIC = 103, TAG_EFFECT = 104 };

    static constexpr const char* kMusicOnImage = "Public/btn_yubyue_01.png";
    static constexpr const char* kMusicOffImage = "Public/btn_yubyue_02.png";
    static constexpr const char* kEffectOnImage = "Public/btn_labai_01.png";
    static constexpr const char* kEffectOffImage = "Public/btn_labai_02.png";

    static UIMainMenu* create();
    bool init() override;

    // What the return button does; the menu keeps a copy.
    void setReturnAction(const std::function<void()>& action) { _returnAction = action; }

    // Moves the music and effect switches onto the markers "Node_music" and "Node_effect".
    void placeSoundButtons();
    // The fishing game's corners: return top left, settings top right, both
    // at 0.7 scale, the markers 52.5 and 94.5 below the settings button.
    void layoutCorners();
    // The slot machine's images and places.
    void applyShuihuSkin();

    // Whether the settings button has the sound switches out.
    bool isSettingsOpen() const;
    // Puts the sound switches away, as a second click on settings does.
    void closeSettings() { showSoundButtons(false); }

    cocos2d::ui::Button* getReturnButton() const { return _returnButton; }
    cocos2d::ui::Button* getSettingButton() const { return _settingButton; }
    cocos2d::ui::Button* getMusicButton() const { return _musicButton; }
    cocos2d::ui::Button* getEffectButton() const { return _effectButton; }

protected:
    UIMainMenu();
    ~UIMainMenu() override = default;

    void onButtonTouched(cocos2d::Ref* sender, cocos2d::ui::Widget::TouchEventType type);
    void showSoundButtons(bool shown);
    // Shows on each switch the image of AudioManager's switch.
    void updateSwitchImages();

    std::function<void()> _returnAction;
    cocos2d::ui::Button* _returnButton;
    cocos2d::ui::Button* _settingButton;
    cocos2d::ui::Button* _musicButton;
    cocos2d::ui::Button* _effectButton;
    cocos2d::Node* _root;
    std::string _musicImages[2];
    std::string _effectImages[2];
};
