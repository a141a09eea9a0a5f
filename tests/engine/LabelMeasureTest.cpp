// Label::measureText: text widths from the font cache's glyph advances.
#include <functional>

#include "2d/FontCache.h"
#include "support/EngineTest.h"
#include "ui/CocosGUI.h"

USING_NS_CC;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";

TEST(LabelMeasureTest, AgreesWithALabelOfTheSameText)
{
    const char* const texts[] = {"Hello world", "欢迎来到游戏大厅", "公告：今晚 20:00 维护 30 分钟", "W"};
    for (const char* text : texts) {
        for (float size : {18.0f, 24.0f}) {
            auto* label = Label::createWithTTF(text, kFont, size);
            ASSERT_TRUE(label);
            // Side bearings and kerning may differ by a pixel or two.
            EXPECT_NEAR(Label::measureText(text, kFont, size), label->getContentSize().width, 2.0f)
                << text << " at " << size;
        }
    }
}

TEST(LabelMeasureTest, SumsPiecesAndTakesTheWidestLine)
{
    const float a = Label::measureText("游戏", kFont, 20);
    const float b = Label::measureText("大厅", kFont, 20);
    EXPECT_GT(a, 30.0f);
    EXPECT_FLOAT_EQ(Label::measureText("游戏大厅", kFont, 20), a + b);
    EXPECT_FLOAT_EQ(Label::measureText("游戏\n大厅大厅\n厅", kFont, 20), 2 * b);
    EXPECT_FLOAT_EQ(Label::measureText("", kFont, 20), 0.0f);
    // Bigger type, wider text.
    EXPECT_GT(Label::measureText("游戏", kFont, 40), 1.8f * a);
}

TEST(LabelMeasureTest, BrokenUTF8AndUnknownFontsAreMeasuredSafely)
{
    // A cut character, a lone continuation byte and an invalid lead byte.
    const std::string broken = std::string("ab\xE6\xB8", 4) + "\x80" + "\xFF" + "cd";
    EXPECT_GT(Label::measureText(broken, kFont, 20), Label::measureText("abcd", kFont, 20));
    // A system font name measures with the default font, as labels draw it.
    EXPECT_FLOAT_EQ(Label::measureText("游戏", "Arial", 20), Label::measureText("游戏", kFont, 20));
}

// A text widget is made empty with the default font and size, then given its
// own: only the font it ends up with may be opened, not the default one too.
TEST(LabelFontTest, AWidgetGivenItsFontRightAfterOpensOnlyThatOne)
{
    const struct {
        const char* name;
        std::function<Node*()> make;
    } cases[] = {
        {"text field, as a layout sets it",
            [] {
                auto* f = ui::TextField::create();
                f->setFontName(kFont);
                f->setFontSize(24);
                f->setPlaceHolder("请输入账号");
                return f;
            }},
        {"text field in one call", [] { return ui::TextField::create("请输入密码", kFont, 24); }},
        {"text, as a layout sets it",
            [] {
                auto* t = ui::Text::create();
                t->setFontName(kFont);
                t->setFontSize(24);
                t->setString("账 号");
                return t;
            }},
    };
    for (const auto& c : cases) {
        FontCache::purge();
        Node* widget = c.make();
        ASSERT_TRUE(widget) << c.name;
        EXPECT_EQ(FontCache::openFontCount(), 1u) << c.name;
        // Laid out at its own size all the same.
        EXPECT_EQ(widget->getContentSize().height, Label::createWithTTF("账", kFont, 24)->getContentSize().height)
            << c.name;
    }
}

TEST(LabelFontTest, AnEmptyLabelStillKnowsItsLineHeight)
{
    for (float override : {0.0f, 40.0f}) {
        auto* empty = Label::createWithTTF("", kFont, 24);
        auto* full = Label::createWithTTF("游戏", kFont, 24);
        empty->setLineHeight(override);
        full->setLineHeight(override);
        EXPECT_GT(full->getLineHeight(), 20.0f) << override;
        EXPECT_EQ(empty->getLineHeight(), full->getLineHeight()) << override;
        empty->setString("游戏");
        EXPECT_EQ(empty->getLineHeight(), full->getLineHeight()) << override;
    }
}

} // namespace
