// The notice board (UIGonggao) and its line breaking.
#include "WidgetsTest.h"
#include "widgets/NoticeWrap.h"
#include "widgets/UIGonggao.h"

// Tests how a notice is broken into lines and how the board shows the result. The wrapping
// function is given the width of a character as a callback, so the first tests use made-up widths
// and need neither font nor layer. The board tests then run the whole way, from show() through
// wrapping to the size of the scrolled area, and measure the lines in the real font. The small
// helpers split, repeat and join text for these comparisons.
USING_NS_CC;

namespace {

// Splits on line feeds, keeping empty lines.
std::vector<std::string> linesOf(const std::string& text)
{
    // Begins with one empty line, so an empty text gives one line and "a\n" gives "a" and an empty
    // one.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

bool isWholeUTF8(const std::string& s)
{
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8CharLength(s, i);
        // In UTF-8 a character of one byte is below 0x80; a higher byte standing alone is part of
        // a cut or broken character.
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            return false;
        }
        i += n;
    }
    return true;
}

std::string repeat(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i) {
        s += piece;
    }
    return s;
}

// Works on its own copy. Wrapping may only add line feeds, so a text and its wrapped form must be
// equal after this.
std::string withoutLineFeeds(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
    return s;
}

TEST(NoticeWrapTest, BreaksByWidthFromTheFortiethByte)
{
    auto tenEach = [](const std::string&) { return 10.0f; };
    auto hundredEach = [](const std::string&) { return 100.0f; };
    struct Case {
        const char* name;
        std::string text;
        float maxWidth;
        NoticeCharWidth width;
        std::vector<size_t> lineBytes;
    };
    // A line is cut after the character that makes it too wide, but not before its 40th byte. With
    // 40 bytes the cut falls at the end of the text and leaves an empty last line, hence {40, 0}.
    // A width of exactly 450 is not too wide.
    const std::vector<Case> cases = {
        // Far too wide, but 39 bytes are never measured.
        {"39 bytes", std::string(39, 'a'), 10.0f, hundredEach, {39}},
        {"40 bytes", std::string(40, 'a'), 10.0f, hundredEach, {40, 0}},
        // 46 x 10 = 460 is the first width above 450: the 46th byte ends the line.
        {"long line", std::string(100, 'a'), 450.0f, tenEach, {46, 46, 8}},
        {"exactly wide enough", std::string(45, 'a'), 450.0f, tenEach, {45}},
        // Line feeds end lines and start the count again.
        {"line feeds kept", std::string(30, 'a') + "\n" + std::string(30, 'b') + "\n\nc", 10.0f, hundredEach,
            {30, 30, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wrapped = wrapNoticeText(c.text, c.maxWidth, c.width);
        std::vector<size_t> bytes;
        for (const auto& line : linesOf(wrapped)) {
            bytes.push_back(line.size());
        }
        EXPECT_EQ(bytes, c.lineBytes);
        EXPECT_EQ(withoutLineFeeds(wrapped), withoutLineFeeds(c.text));
    }
}

TEST(NoticeWrapTest, NeverBreaksInsideACharacter)
{
    // 13 three-byte characters are 39 bytes; the 14th crosses the 40th byte
    // and the line may end only after its last byte.
    const std::string han = "公";
    const std::string text = repeat(han, 30);
    // One character is already wider than the limit, so each line ends as soon as it may: 14
    // characters are 42 bytes, and 30 split into 14, 14 and 2.
    const std::string wrapped = wrapNoticeText(text, 50.0f, [](const std::string&) { return 100.0f; });
    const auto lines = linesOf(wrapped);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], repeat(han, 14));
    EXPECT_EQ(lines[1], repeat(han, 14));
    EXPECT_EQ(lines[2], repeat(han, 2));

    // Mixed text with bytes that are not UTF-8: those stay as they are, and
    // no character is cut (each line still holds whole ones).
    const std::string mixed = repeat("ab公告\xFF", 40) + "\xE6\xB8";
    // 0xFF never occurs in UTF-8, and the last two bytes begin a character of three. At 5 points a
    // byte, 40 bytes measure 200, so every line is too wide once it may be cut.
    const std::string out = wrapNoticeText(mixed, 60.0f, [](const std::string& ch) { return ch.size() * 5.0f; });
    EXPECT_EQ(withoutLineFeeds(out), mixed);
    int whole = 0;
    for (const auto& line : linesOf(out)) {
        for (const char* ch : {"公", "告"}) {
            // A character split by a line feed would not be found in either line; 40 repeats of
            // two characters must give 80.
            for (size_t at = line.find(ch); at != std::string::npos; at = line.find(ch, at + 1)) {
                ++whole;
            }
        }
    }
    EXPECT_EQ(whole, 80);
    EXPECT_GT(linesOf(out).size(), 5u);
}

class NoticeBoardTest : public widgetstest::WidgetsTest {};

TEST_F(NoticeBoardTest, OneBoardPerParentCentredAndModal)
{
    int presses = 0;
    auto* below = ui::Button::create("Public/btn_ok.png", "", "", ui::Widget::TextureResType::PLIST);
    below->setPosition(Vec2(100, 80));
    below->addClickEventListener([&presses](Ref*) { ++presses; });
    layer->addChild(below);

    UIGonggao* board = UIGonggao::show("第一条公告", layer);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getTag(), 45000);
    EXPECT_EQ(board->getLocalZOrder(), 45000);
    EXPECT_EQ(board->getPosition(), Vec2(568, 320));
    // A second call puts its text into the board that is already open and returns that same board.
    EXPECT_EQ(UIGonggao::show("第二条公告", layer), board);
    EXPECT_EQ(board->getShownText(), "第二条公告");
    int boards = 0;
    for (Node* child : layer->getChildren()) {
        boards += child->getTag() == 45000 ? 1 : 0;
    }
    EXPECT_EQ(boards, 1);

    qeltest::runFrames(1);
    qeltest::click(Vec2(100, 80));
    // The button lies outside the centre, yet the open board keeps the touch from it.
    EXPECT_EQ(presses, 0);

    auto* close = dynamic_cast<ui::Button*>(LayoutLookup::seekByName(board, "Button_close"));
    ASSERT_TRUE(close);
    clickOn(close);
    EXPECT_EQ(layer->getChildByTag(45000), nullptr);
    // The same click arrives after closing, so it was the board that held it back before.
    qeltest::click(Vec2(100, 80));
    EXPECT_EQ(presses, 1);
}

TEST_F(NoticeBoardTest, ALongChineseNoticeFitsTheTextAreaAndScrolls)
{
    const std::string paragraph
        = "尊敬的玩家：为了给您带来更好的游戏体验，服务器将于今晚二十三点至次日凌晨一点进行例行维护，"
          "维护期间将无法登录游戏，请您提前做好安排。维护完成后将为所有在线玩家发放补偿金币，敬请留意大厅公告。";
    // The six paragraphs are joined without line feeds, so all breaks between the title and the
    // empty line come from the wrapping.
    const std::string notice = "【维护公告】\n" + repeat(paragraph, 6) + "\n\n客服热线：400-000-0000";
    UIGonggao* board = UIGonggao::show(notice, layer);
    ASSERT_TRUE(board);
    ui::ScrollView* view = board->getScrollView();
    ASSERT_TRUE(view);

    const std::string shown = board->getShownText();
    EXPECT_EQ(withoutLineFeeds(shown), withoutLineFeeds(notice));
    const auto lines = linesOf(shown);
    EXPECT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0], "【维护公告】");
    // The last line has 27 bytes, too few to be broken, so the one before it is the empty line of
    // the notice.
    EXPECT_EQ(lines[lines.size() - 2], "");
    const float maxWidth = view->getContentSize().width - UIGonggao::kRightMargin;
    const float fontSize = 22.0f;
    // Chinese characters are full-width, so one of them serves as the most a line can run over.
    const float widestChar = Label::measureText("维", UIGonggao::kFont, fontSize);
    for (const auto& line : lines) {
        EXPECT_TRUE(isWholeUTF8(line)) << line;
        // At most one character past the limit, and the view keeps 20 points for it.
        EXPECT_LE(Label::measureText(line, UIGonggao::kFont, fontSize), maxWidth + widestChar + 0.5f) << line;
    }
    // Full lines are nearly as wide as the area.
    EXPECT_GT(Label::measureText(lines[1], UIGonggao::kFont, fontSize), maxWidth - 2 * widestChar);

    auto* text = dynamic_cast<ui::Text*>(LayoutLookup::seekByName(board, "Text_context"));
    ASSERT_TRUE(text);
    const float textHeight = text->getContentSize().height;
    EXPECT_GT(textHeight, view->getContentSize().height);
    // The inner container grows to the text's height, and that is what makes the view scroll; its
    // width stays that of the view.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, textHeight);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, view->getContentSize().width);
    // y counts upwards from the container's bottom, so a text placed at the full height hangs from
    // the top.
    EXPECT_EQ(text->getPosition(), Vec2(0, textHeight));
    // Read from the top.
    EXPECT_NEAR(view->getScrolledPercentVertical(), 0.0f, 0.01f);

    // A short notice: the container is the view itself.
    UIGonggao::show("短公告", layer);
    // The container does not get smaller than the view, and the short text still starts at the
    // top. `view` and `text` remain good because show() reuses the open board.
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getContentSize().height);
    EXPECT_EQ(text->getPosition(), Vec2(0, view->getContentSize().height));
}

} // namespace
