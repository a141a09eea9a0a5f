// The widgets as a player sees them: frames drawn offscreen over a bright
// table, checked at the places that matter and kept as PNG files under
// <build>/widget-pictures for people to look at.
#include <filesystem>
#include <set>

#include "WidgetsTest.h"
#include "widgets/UIDialog.h"
#include "widgets/UIGonggao.h"
#include "widgets/UIMainMenu.h"
#include "widgets/UINotice.h"
#include "widgets/UIWaiting.h"
#include "widgets/UIWarning.h"

USING_NS_CC;

namespace {

const Color4B kTable(40, 140, 70, 255);

// Bright, light-coloured pixels: text and highlights.
bool isLight(const Color4B& c) { return c.r > 200 && c.g > 190 && c.b > 150; }

int countIn(const CapturedFrame& f, int x0, int y0, int x1, int y1, const std::function<bool(const Color4B&)>& pred)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += pred(f.getPixelFromBottom(x, y)) ? 1 : 0;
        }
    }
    return n;
}

class WidgetPicturesTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override
    {
        widgetstest::WidgetsTest::SetUp();
        layer->addChild(LayerColor::create(kTable), -1);
        auto* title = Label::createWithTTF("游戏大厅", "Fnt/MicrosoftYaHeiGB.ttf", 40);
        title->setPosition(568, 560);
        layer->addChild(title, -1);
    }

    CapturedFrame shoot(const std::string& name)
    {
        qeltest::runFrames(1);
        CapturedFrame f = Director::getInstance()->captureFrame();
        const std::string dir = std::string(QEL_BUILD_DIR) + "/widget-pictures";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(f.saveToPNG(dir + "/" + name + ".png"));
        return f;
    }
};

TEST_F(WidgetPicturesTest, MessageBoxDimsTheTableAndShowsTextAndOk)
{
    UIWarning::create("与游戏服务器的连接已断开，请检查网络后重新进入房间。", layer, nullptr);
    CapturedFrame f = shoot("warning");
    ASSERT_EQ(f.width, 1136);
    // The table around the box is dimmed, not hidden.
    const Color4B corner = f.getPixelFromBottom(20, 20);
    EXPECT_LT(corner.g, kTable.g - 40);
    EXPECT_GT(corner.g, 40);
    // Light text in the text area, the green OK button below it.
    EXPECT_GT(countIn(f, 340, 280, 800, 400, isLight), 300);
    const Color4B ok = f.getPixelFromBottom(568 - 50, 210);
    EXPECT_GT(ok.g, ok.r + 40);
}

TEST_F(WidgetPicturesTest, ConfirmBoxShowsOkAndCancel)
{
    UIDialog::show("确定要退出游戏吗？", layer, nullptr);
    CapturedFrame f = shoot("confirm");
    const Color4B ok = f.getPixelFromBottom(568 - 120 - 50, 210);
    const Color4B cancel = f.getPixelFromBottom(568 + 120 - 50, 210);
    EXPECT_GT(ok.g, ok.r + 40);
    EXPECT_GT(cancel.r, cancel.g + 40);
    EXPECT_GT(countIn(f, 340, 280, 800, 400, isLight), 200);
}

TEST_F(WidgetPicturesTest, WaitingShowsASpinnerAndLoadingText)
{
    layer->addChild(UIWaiting::create(), UIWaiting::kZOrder, UIWaiting::kTag);
    qeltest::runSeconds(1.1f);
    CapturedFrame f = shoot("waiting");
    auto golden = [](const Color4B& c) { return c.r > 150 && c.g > 110 && c.b < 110; };
    EXPECT_GT(countIn(f, 510, 290, 630, 410, golden), 200);
    EXPECT_GT(countIn(f, 500, 255, 640, 290, [](const Color4B& c) { return c.r > 150 && c.g > 140; }), 80);
}

TEST_F(WidgetPicturesTest, NoticeBoardClipsItsLongTextToTheTextArea)
{
    std::string notice = "【系统公告】\n";
    for (int i = 0; i < 8; ++i) {
        notice += "尊敬的玩家：为了给您带来更好的游戏体验，服务器将于今晚二十三点至次日凌晨一点进行例行维护，"
                  "维护期间将无法登录游戏，请您提前做好安排。维护完成后将为所有在线玩家发放补偿金币。";
    }
    notice += "\n\n祝您游戏愉快！";
    UIGonggao::show(notice, layer);
    CapturedFrame f = shoot("notice");
    // Text fills the view (x 258..878, y 124..476) ...
    EXPECT_GT(countIn(f, 258, 124, 878, 476, isLight), 3000);
    // ... and nothing of it shows below the view, inside the board.
    EXPECT_EQ(countIn(f, 258, 86, 878, 120, isLight), 0);
}

TEST_F(WidgetPicturesTest, MarqueeTextStaysInsideItsStrip)
{
    auto* notice = UINotice::create();
    notice->setPosition(218, 500);
    layer->addChild(notice);
    notice->show("欢迎来到游戏大厅！本周末充值享受双倍积分，活动详情请咨询客服。", 2);
    // The text has entered from the right: its head is inside the strip,
    // its tail still beyond the clip at w - 25.
    qeltest::runFrames(400);
    CapturedFrame f = shoot("marquee");
    const int x0 = 218;
    const int w = 700;
    auto text = [](const Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(countIn(f, x0 + 50, 500, x0 + w - 25, 528, text), 150);
    EXPECT_EQ(countIn(f, x0 + w - 24, 496, x0 + w + 400, 532, text), 0);
}

TEST_F(WidgetPicturesTest, CornerMenuWithItsSwitchesOpen)
{
    auto* menu = UIMainMenu::create();
    layer->addChild(menu);
    menu->placeSoundButtons();
    qeltest::runFrames(1);
    clickOn(menu->getSettingButton());
    CapturedFrame f = shoot("menu");
    // The three round buttons on the right, one above the other.
    for (int y : {590, 510, 430}) {
        EXPECT_GT(
            countIn(f, 1066, y - 20, 1106, y + 20, [](const Color4B& c) { return c.r != kTable.r || c.g != kTable.g; }),
            1000)
            << y;
    }
}

// The sheets that carry the widgets' frames: both have every "Public/" frame
// the layouts and the code name, so the widgets work in the hall (which
// preloads DZPokeRes) and in the games (PublicRes).
TEST(WidgetSheetsTest, BothSheetsCarryTheSamePublicFrames)
{
    auto framesOf = [](const std::string& plist) {
        const std::string text = FileUtils::getInstance()->getStringFromFile(plist);
        std::set<std::string> names;
        const std::string open = "<key>Public/";
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
            const size_t begin = at + 5;
            const size_t end = text.find("</key>", begin);
            if (end != std::string::npos) {
                names.insert(text.substr(begin, end - begin));
            }
        }
        return names;
    };
    const auto publicRes = framesOf("PublicRes.plist");
    const auto dzPoke = framesOf("DZPokeRes.plist");
    EXPECT_GE(publicRes.size(), 20u);
    for (const auto& name : publicRes) {
        EXPECT_TRUE(dzPoke.count(name)) << name;
    }
    for (const char* name : {UINotice::kBackgroundFrame, UIMainMenu::kMusicOnImage, UIMainMenu::kMusicOffImage,
             UIMainMenu::kEffectOnImage, UIMainMenu::kEffectOffImage}) {
        EXPECT_TRUE(publicRes.count(name)) << name;
    }

    const std::vector<std::string> saved = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths(AppDelegate::searchPaths());
    for (const char* layout : {"UIWarning.csb", "UIWaiting.csb", "UIGonggao.csb", "UIMainMenu.csb"}) {
        std::vector<std::string> problems;
        EXPECT_TRUE(CSLoader::checkLayout(layout, problems)) << layout << ": " << (problems.empty() ? "" : problems[0]);
    }
    FileUtils::getInstance()->setSearchPaths(saved);
}

} // namespace
