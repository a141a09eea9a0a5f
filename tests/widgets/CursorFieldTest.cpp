// The caret of text fields (CursorTextField).
#include "WidgetsTest.h"
#include "widgets/CursorTextField.h"

// Checks a caret node that follows a separate text field, by typing into the field and reading
// where the caret stands. The fixture puts both on the layer, the field first because the caret is
// created from it. Each typing step then compares the caret's x with widths measured from a label
// in the same font, so expected places follow the font instead of fixed numbers.
USING_NS_CC;

namespace {

const char* const kFont = "Fnt/MicrosoftYaHeiGB.ttf";
const int kFontSize = 24;

class CursorFieldTest : public widgetstest::WidgetsTest {
protected:
    void SetUp() override
    {
        widgetstest::WidgetsTest::SetUp();
        field = ui::TextField::create("账号", kFont, kFontSize);
        // A text field that adapts to its content would not keep the 200 x 40 size, and both
        // `left` and the caret's right limit rest on that width.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(200, 40));
        field->setPosition(Vec2(400, 300));
        layer->addChild(field);
        cursor = CursorTextField::create(field, kFont, kFontSize);
        ASSERT_TRUE(cursor);
        layer->addChild(cursor);
        qeltest::runFrames(1);
    }

    float caretX() const { return cursor->getCursor()->getPositionX(); }
    bool caretShown() const { return cursor->getCursor()->isVisible(); }
    static float widthOf(const std::string& text)
    {
        return Label::createWithTTF(text, kFont, kFontSize)->getContentSize().width;
    }

    // The field's left edge: it is centred on its position.
    const float left = 300.0f;
    ui::TextField* field = nullptr;
    CursorTextField* cursor = nullptr;
};

TEST_F(CursorFieldTest, FollowsTheTextWhileFocused)
{
    EXPECT_FALSE(caretShown());
    EXPECT_FLOAT_EQ(cursor->getCursor()->getPositionY(), 298.0f);
    EXPECT_EQ(cursor->getCursor()->getContentSize(), Size(2, 20));

    field->attachWithIME();
    EXPECT_TRUE(cursor->isFocused());
    EXPECT_TRUE(caretShown());
    EXPECT_FLOAT_EQ(caretX(), left + 5);

    qeltest::typeText("abc");
    // The expected place is cut to a whole number after the sum: a text 40.6 wide gives 300 + 40.6
    // + 5 = 345.6, so 345.
    EXPECT_FLOAT_EQ(caretX(), static_cast<float>(static_cast<int>(left + widthOf("abc") + 5)));
    qeltest::typeText("玩家");
    EXPECT_FLOAT_EQ(caretX(), static_cast<float>(static_cast<int>(left + widthOf("abc玩家") + 5)));
    qeltest::backspace();
    // One backspace takes a whole character, here three bytes of UTF-8.
    EXPECT_FLOAT_EQ(caretX(), static_cast<float>(static_cast<int>(left + widthOf("abc玩") + 5)));

    // Wider than the field: the caret stays at its right edge.
    qeltest::typeText("WWWWWWWWWWWWWWWWWWWW");
    EXPECT_FLOAT_EQ(caretX(), left + 200 + 5);

    field->detachWithIME();
    EXPECT_FALSE(cursor->isFocused());
    EXPECT_FALSE(caretShown());
    field->attachWithIME();
    qeltest::backspace();
    EXPECT_TRUE(caretShown());

    // It blinks.
    GLubyte lowest = 255;
    // Keeps the lowest opacity of 60 frames, so the check does not depend on where in the blink it
    // starts.
    for (int i = 0; i < 60; ++i) {
        qeltest::runFrames(1);
        lowest = std::min(lowest, cursor->getCursor()->getOpacity());
    }
    EXPECT_LT(lowest, 100);
}

TEST_F(CursorFieldTest, PasswordModeCountsMaskCharacters)
{
    field->setPasswordEnabled(true);
    cursor->setPasswordMode(true);
    EXPECT_TRUE(cursor->isPasswordMode());
    field->attachWithIME();
    // In password mode the caret stands right at the text, without the gap of 5 that plain text
    // has.
    EXPECT_FLOAT_EQ(caretX(), left);

    qeltest::typeText("secret");
    EXPECT_FLOAT_EQ(caretX(), static_cast<float>(static_cast<int>(left + 6 * widthOf("*"))));
    // One mask per character, as the field shows it, not per byte.
    qeltest::typeText("密");
    EXPECT_FLOAT_EQ(caretX(), static_cast<float>(static_cast<int>(left + 7 * widthOf("*"))));
}

TEST_F(CursorFieldTest, TheFieldMayOutliveItsCaret)
{
    // Neither the fixture nor the test retains the caret, so `cursor` is not used after this;
    // typing into the field must work without it.
    cursor->removeFromParent();
    qeltest::runFrames(1);
    field->attachWithIME();
    qeltest::typeText("still typing");
    EXPECT_EQ(field->getString(), "still typing");

    qeltest::LogCapture log;
    EXPECT_EQ(CursorTextField::create(nullptr, kFont, kFontSize), nullptr);
    EXPECT_TRUE(log.contains("no text field"));
}

} // namespace
