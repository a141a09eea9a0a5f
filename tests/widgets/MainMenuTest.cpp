// The corner menu (UIMainMenu).
#include <filesystem>
#include <fstream>

#include "WidgetsTest.h"
#include "audio/include/AudioEngine.h"
#include "common/AudioManager.h"
#include "widgets/UIMainMenu.h"

// Clicks through the corner menu and compares its buttons with the switches held by the shared
// AudioManager. The fixture starts each test with a new manager, and addMenu() puts a menu on the
// layer that reads its first state from that manager. Sound is checked with a generated WAV file,
// by the state of its track and by the events the audio engine records. The remaining tests check
// where the buttons stand and which images they carry in the different layouts.
USING_NS_CC;
using cocos2d::experimental::AudioEngine;
using cocos2d::experimental::AudioEvent;

namespace {

// A short silent WAV.
std::string silentWav()
{
    // One second of 8-bit mono sound takes one byte a sample, so this number is the sample rate,
    // the byte rate and the size of the data at once.
    const unsigned rate = 8000;
    std::string b = "RIFF";
    // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and is written as 40 1F 00
    // 00.
    auto put32 = [&b](unsigned v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        }
    };
    auto put16 = [&b](unsigned v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, so 8036 with the samples.
    put32(36 + rate);
    b += "WAVEfmt ";
    // The 16 bytes of the format chunk: PCM, one channel, sample rate, byte rate, bytes per sample
    // frame, bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    b += "data";
    put32(rate);
    // 8-bit WAV samples are unsigned with their middle at 0x80, so this is silence and zeros would
    // not be.
    b += std::string(rate, static_cast<char>(0x80));
    return b;
}

class MainMenuTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override
    {
        widgetstest::WidgetsTest::SetUp();
        AudioManager::destroyInstance();
    }
    void TearDown() override
    {
        // Goes in this order: the manager while the engine is still there, then the engine, then
        // the base class that was set up first.
        AudioManager::destroyInstance();
        AudioEngine::end();
        widgetstest::WidgetsTest::TearDown();
    }

    // The layer owns the menu, so the pointer is good only until the menu is removed from it.
    UIMainMenu* addMenu()
    {
        auto* menu = UIMainMenu::create();
        layer->addChild(menu);
        qeltest::runFrames(1);
        return menu;
    }
};

TEST_F(MainMenuTest, SwitchImagesFollowTheAudioSwitchesFromTheStart)
{
    struct Case {
        bool music, effects;
        const char* musicImage;
        const char* effectImage;
    };
    // Images ending in 01 stand for on, those in 02 for off. The last case sets the switches
    // differently, which would show the two being mixed up.
    const Case cases[] = {
        {true, true, "Public/btn_yubyue_01.png", "Public/btn_labai_01.png"},
        {false, false, "Public/btn_yubyue_02.png", "Public/btn_labai_02.png"},
        {true, false, "Public/btn_yubyue_01.png", "Public/btn_labai_02.png"},
    };
    for (const Case& c : cases) {
        // Set before the menu is created, because the test is about the images it has from the
        // start, without a click.
        AudioManager::getInstance()->musicOn = c.music;
        AudioManager::getInstance()->effectsOn = c.effects;
        UIMainMenu* menu = addMenu();
        EXPECT_EQ(menu->getMusicButton()->getNormalFile(), c.musicImage);
        EXPECT_EQ(menu->getEffectButton()->getNormalFile(), c.effectImage);
        EXPECT_EQ(menu->getMusicButton()->getNormalTexType(), ui::Widget::TextureResType::PLIST);
        menu->removeFromParent();
    }
}

TEST_F(MainMenuTest, SettingsShowAndHideTheSwitchesAndReturnRunsTheAction)
{
    UIMainMenu* menu = addMenu();
    int returns = 0;
    menu->setReturnAction([&returns]() { ++returns; });
    EXPECT_EQ(menu->getReturnButton()->getTag(), 101);
    EXPECT_EQ(menu->getSettingButton()->getTag(), 102);
    EXPECT_EQ(menu->getMusicButton()->getTag(), 103);
    EXPECT_EQ(menu->getEffectButton()->getTag(), 104);

    // Visible and enabled are separate flags of a widget, so both are checked each time.
    for (auto* b : {menu->getMusicButton(), menu->getEffectButton()}) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(b->isEnabled());
    }
    clickOn(menu->getSettingButton());
    for (auto* b : {menu->getMusicButton(), menu->getEffectButton()}) {
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->isEnabled());
    }
    clickOn(menu->getSettingButton());
    for (auto* b : {menu->getMusicButton(), menu->getEffectButton()}) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(b->isEnabled());
    }

    clickOn(menu->getReturnButton());
    EXPECT_EQ(returns, 1);
}

TEST_F(MainMenuTest, MusicSwitchPausesAndResumesTheTrack)
{
    std::string dir = FileUtils::getInstance()->getWritablePath() + "menu-test";
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the file, so all bytes are written before playMusic() opens it.
        std::ofstream out(dir + "/bg.wav", std::ios::binary);
        out << silentWav();
    }
    AudioManager* audio = AudioManager::getInstance();
    audio->playMusic(dir + "/bg.wav", true);
    // Kept for the whole test: pausing and resuming must act on this same track and not start
    // another.
    const int id = audio->musicId;
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);

    UIMainMenu* menu = addMenu();
    // The music and effect switches are hidden and disabled until the settings button is clicked.
    clickOn(menu->getSettingButton());
    // Drops what starting the track has recorded, so that the list read below begins with the
    // clicks on the switch.
    AudioEngine::clearRecordedEvents();

    clickOn(menu->getMusicButton());
    EXPECT_FALSE(audio->musicOn);
    EXPECT_EQ(menu->getMusicButton()->getNormalFile(), "Public/btn_yubyue_02.png");
    EXPECT_EQ(AudioEngine::getState(id), cocos2d::experimental::AudioState::PAUSED);

    clickOn(menu->getMusicButton());
    EXPECT_TRUE(audio->musicOn);
    EXPECT_EQ(menu->getMusicButton()->getNormalFile(), "Public/btn_yubyue_01.png");
    EXPECT_EQ(AudioEngine::getState(id), cocos2d::experimental::AudioState::PLAYING);

    std::vector<std::string> calls;
    // Takes only events of this track, in order; other sounds and other kinds of events do not
    // count.
    for (const AudioEvent& e : AudioEngine::getRecordedEvents()) {
        if (e.type == AudioEvent::Type::PAUSE && e.audioID == id) {
            calls.push_back("pause");
        } else if (e.type == AudioEvent::Type::RESUME && e.audioID == id) {
            calls.push_back("resume");
        }
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));

    clickOn(menu->getEffectButton());
    EXPECT_FALSE(audio->effectsOn);
    EXPECT_EQ(menu->getEffectButton()->getNormalFile(), "Public/btn_labai_02.png");
    clickOn(menu->getEffectButton());
    EXPECT_TRUE(audio->effectsOn);
    EXPECT_EQ(menu->getEffectButton()->getNormalFile(), "Public/btn_labai_01.png");
}

TEST_F(MainMenuTest, PlacementsMoveTheButtons)
{
    UIMainMenu* menu = addMenu();
    // The markers are direct children of the menu's first child; getChildByName() does not look
    // deeper.
    Node* root = menu->getChildren().at(0);
    Node* musicMarker = root->getChildByName("Node_music");
    Node* effectMarker = root->getChildByName("Node_effect");
    ASSERT_TRUE(musicMarker && effectMarker);

    menu->placeSoundButtons();
    EXPECT_EQ(menu->getMusicButton()->getPosition(), musicMarker->getPosition());
    EXPECT_EQ(menu->getEffectButton()->getPosition(), effectMarker->getPosition());

    // The fishing game's corners.
    menu->layoutCorners();
    const Size r = menu->getReturnButton()->getContentSize();
    const Size s = menu->getSettingButton()->getContentSize();
    // 0.35 is half of the scale 0.7 checked below, while the content size is unscaled. A button
    // 100 wide shows 70 wide and has its centre 35 from the edge, so it just touches the window's
    // sides.
    EXPECT_EQ(menu->getReturnButton()->getPosition(), Vec2(r.width * 0.35f, 640 - r.height * 0.35f));
    const Vec2 setting(1136 - s.width * 0.35f, 640 - s.height * 0.35f);
    EXPECT_EQ(menu->getSettingButton()->getPosition(), setting);
    // The markers move along with the settings button, the effect marker 52.5 below it and the
    // music marker 42 further down.
    EXPECT_EQ(effectMarker->getPosition(), Vec2(setting.x, setting.y - 52.5f));
    EXPECT_EQ(musicMarker->getPosition(), Vec2(setting.x, setting.y - 94.5f));
    for (auto* b :
        {menu->getReturnButton(), menu->getSettingButton(), menu->getMusicButton(), menu->getEffectButton()}) {
        EXPECT_FLOAT_EQ(b->getScale(), 0.7f);
    }
}

TEST_F(MainMenuTest, TheSlotMachineSkinFollowsTheSwitches)
{
    // Only the effects are switched off; a new manager has the music on, so the skin must show one
    // image of each kind.
    AudioManager::getInstance()->effectsOn = false;
    UIMainMenu* menu = addMenu();
    menu->applyShuihuSkin();
    EXPECT_EQ(menu->getEffectButton()->getNormalFile(), "Shuihu/FirstPart/shuihu_shengyin_02.png");
    EXPECT_EQ(menu->getMusicButton()->getNormalFile(), "Shuihu/FirstPart/shuihu_yinyue_01.png");
    EXPECT_EQ(menu->getReturnButton()->getNormalFile(), "Shuihu/FirstPart/Btfanhui_u.png");
    EXPECT_EQ(menu->getReturnButton()->getPressedFile(), "Shuihu/FirstPart/Btfanhui_d.png");
    EXPECT_EQ(menu->getSettingButton()->getNormalFile(), "Shuihu/FirstPart/shuihu_shezhi_01.png");
    // The two buttons mirror each other: 36 from the left, 1136 - 36 = 1100 on the right, and both
    // 32 below the top of 640.
    EXPECT_EQ(menu->getReturnButton()->getPosition(), Vec2(36, 608));
    EXPECT_EQ(menu->getSettingButton()->getPosition(), Vec2(1100, 608));
    for (auto* b :
        {menu->getReturnButton(), menu->getSettingButton(), menu->getMusicButton(), menu->getEffectButton()}) {
        EXPECT_EQ(b->getContentSize(), Size(57, 57));
    }
    menu->placeSoundButtons();
    // Below the settings button at 608: 70 down for the effects, then 60 more for the music.
    EXPECT_EQ(menu->getEffectButton()->getPosition(), Vec2(1100, 538));
    EXPECT_EQ(menu->getMusicButton()->getPosition(), Vec2(1100, 478));
}

} // namespace
