// Label::measureText: text widths from the font cache's glyph advances.
#include "support/EngineTest.h"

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

} // namespace
