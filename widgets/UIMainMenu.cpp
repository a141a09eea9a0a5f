/*
 * Runs a menu of return and settings buttons, where settings opens and closes two sound switches.
 * One handler tells the buttons apart by tag. The on and off states live in the shared
 * AudioManager, and updateSwitchImages carries them over to the pictures. init gives the default
 * look; layoutCorners and applyShuihuSkin rearrange it but move only the markers Node_music and
 * Node_effect, so placeSoundButtons has to follow them to bring the switches along.
 */
#include "widgets/UIMainMenu.h"

#include "audio/include/AudioEngine.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"

USING_NS_CC;
using cocos2d::experimental::AudioEngine;

namespace {

// Image names are looked up as sprite frames, not as files, so their sheets must be in the frame
// cache before a picture is set.
const ui::Widget::TextureResType kFrame = ui::Widget::TextureResType::PLIST;

// The slot machine's skin.
const char* const kShuihuMusic[2] = {"Shuihu/FirstPart/shuihu_yinyue_01.png", "Shuihu/FirstPart/shuihu_yinyue_02.png"};
// As in the music pair, index 0 is the picture for on and index 1 the one for off.
const char* const kShuihuEffect[2]
    = {"Shuihu/FirstPart/shuihu_shengyin_01.png", "Shuihu/FirstPart/shuihu_shengyin_02.png"};
// Index 0 is the normal picture; index 1 serves as both the pressed and the disabled one.
const char* const kShuihuReturn[2] = {"Shuihu/FirstPart/Btfanhui_u.png", "Shuihu/FirstPart/Btfanhui_d.png"};
const char* const kShuihuSetting[2]
    = {"Shuihu/FirstPart/shuihu_shezhi_01.png", "Shuihu/FirstPart/shuihu_shezhi_02.png"};

// The position is copied without conversion, so both nodes need the same parent space. If either
// is missing, nothing moves.
void moveTo(Node* node, Node* marker)
{
    if (node && marker) {
        node->setPosition(marker->getPosition());
    }
}

} // namespace

UIMainMenu* UIMainMenu::create()
{
    auto* ret = new (std::nothrow) UIMainMenu();
    if (ret && ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

UIMainMenu::UIMainMenu()
    : _returnButton(nullptr)
    , _settingButton(nullptr)
    , _musicButton(nullptr)
    , _effectButton(nullptr)
    , _root(nullptr)
{
}

bool UIMainMenu::init()
{
    if (!Layer::init()) {
        return false;
    }
    _root = CSLoader::createNode(kLayoutFile);
    addChild(_root);
    _returnButton = LayoutLookup::child<ui::Button>(_root, "Button_return");
    _settingButton = LayoutLookup::child<ui::Button>(_root, "Button_setting");
    _musicButton = LayoutLookup::child<ui::Button>(_root, "Button_music");
    _effectButton = LayoutLookup::child<ui::Button>(_root, "Button_effect");
    for (auto* button : {_returnButton, _settingButton, _musicButton, _effectButton}) {
        if (button) {
            button->addTouchEventListener(CC_CALLBACK_2(UIMainMenu::onButtonTouched, this));
            button->setSwallowTouches(true);
        }
    }
    showSoundButtons(false);
    _musicImages[0] = kMusicOnImage;
    _musicImages[1] = kMusicOffImage;
    _effectImages[0] = kEffectOnImage;
    _effectImages[1] = kEffectOffImage;
    // Reads the image names, so they must be filled in before this call.
    updateSwitchImages();
    return true;
}

void UIMainMenu::showSoundButtons(bool shown)
{
    for (auto* button : {_musicButton, _effectButton}) {
        if (button) {
            button->setVisible(shown);
            // The enabled flag also records whether the settings are open: isSettingsOpen reads it
            // back from the music button.
            button->setEnabled(shown);
        }
    }
}

// A layout without Button_music counts as closed.
bool UIMainMenu::isSettingsOpen() const { return _musicButton && _musicButton->isEnabled(); }

void UIMainMenu::updateSwitchImages()
{
    AudioManager* audio = AudioManager::getInstance();
    if (_musicButton) {
        _musicButton->loadTextureNormal(_musicImages[audio->musicOn ? 0 : 1], kFrame);
    }
    if (_effectButton) {
        _effectButton->loadTextureNormal(_effectImages[audio->effectsOn ? 0 : 1], kFrame);
    }
}

void UIMainMenu::onButtonTouched(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED) {
        return;
    }
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) {
        return;
    }
    AudioManager* audio = AudioManager::getInstance();
    switch (button->getTag()) {
    case TAG_RETURN:
        if (_returnAction) {
            // A copy: the action may leave the scene and destroy this menu.
            std::function<void()> action = _returnAction;
            action();
        } else {
            log("UIMainMenu: the return button has no action");
        }
        break;
    case TAG_SETTING: showSoundButtons(!isSettingsOpen()); break;
    case TAG_MUSIC:
        if (audio->musicOn) {
            audio->musicOn = false;
            // Paused rather than stopped, so the playback keeps its id and its place.
            AudioEngine::pause(audio->musicId);
        } else {
            audio->musicOn = true;
            audio->resumeMusic();
        }
        updateSwitchImages();
        break;
    case TAG_EFFECT:
        // Just the flag changes here; effects already playing are left alone.
        audio->effectsOn = !audio->effectsOn;
        updateSwitchImages();
        break;
    default: break;
    }
}

void UIMainMenu::placeSoundButtons()
{
    moveTo(_musicButton, LayoutLookup::child<Node>(_root, "Node_music"));
    moveTo(_effectButton, LayoutLookup::child<Node>(_root, "Node_effect"));
}

void UIMainMenu::layoutCorners()
{
    const Size win = Director::getInstance()->getWinSize();
    const float scale = 0.7f;
    if (_returnButton) {
        const Size s = _returnButton->getContentSize();
        // Half the scaled size from each edge puts a centre-anchored button flush in the corner:
        // one 100 wide gets x = 35 and covers 0 to 70.
        _returnButton->setPosition(s.width * scale * 0.5f, win.height - s.height * scale * 0.5f);
    }
    if (_settingButton) {
        const Size s = _settingButton->getContentSize();
        _settingButton->setPosition(win.width - s.width * scale * 0.5f, win.height - s.height * scale * 0.5f);
        const Vec2 p = _settingButton->getPosition();
        if (auto* effect = LayoutLookup::child<Node>(_root, "Node_effect")) {
            // With the settings button at y = 600, the effect marker goes to 547.5 and the music
            // marker to 505.5, both straight below it.
            effect->setPosition(p.x, p.y - 52.5f);
        }
        if (auto* music = LayoutLookup::child<Node>(_root, "Node_music")) {
            music->setPosition(p.x, p.y - 94.5f);
        }
    }
    for (auto* button : {_returnButton, _settingButton, _musicButton, _effectButton}) {
        if (button) {
            // Scaling leaves the content size unchanged, which is why the positions above multiply
            // by the scale themselves.
            button->setScale(scale);
        }
    }
}

void UIMainMenu::applyShuihuSkin()
{
    for (int i = 0; i < 2; ++i) {
        _musicImages[i] = kShuihuMusic[i];
        _effectImages[i] = kShuihuEffect[i];
    }
    // The new names show only once the pictures are loaded again; the current on and off states
    // are kept.
    updateSwitchImages();
    if (_returnButton) {
        _returnButton->loadTextures(kShuihuReturn[0], kShuihuReturn[1], kShuihuReturn[1], kFrame);
        _returnButton->setPosition(36, 608);
    }
    if (_settingButton) {
        _settingButton->loadTextures(kShuihuSetting[0], kShuihuSetting[1], kShuihuSetting[1], kFrame);
        _settingButton->setPosition(1100, 608);
        const Vec2 p = _settingButton->getPosition();
        if (auto* effect = LayoutLookup::child<Node>(_root, "Node_effect")) {
            // From the fixed height of 608 the markers land at y = 538 for effects and y = 478 for
            // music.
            effect->setPosition(p.x, p.y - 70.0f);
        }
        if (auto* music = LayoutLookup::child<Node>(_root, "Node_music")) {
            music->setPosition(p.x, p.y - 130.0f);
        }
    }
    for (auto* button : {_returnButton, _settingButton, _musicButton, _effectButton}) {
        if (button) {
            // While a widget adapts to its picture, a size set by hand is ignored, so this is
            // switched off first. The buttons then stay 57 by 57 whatever the size of their
            // pictures.
            button->ignoreContentAdaptWithSize(false);
            button->setContentSize(Size(57, 57));
        }
    }
}
