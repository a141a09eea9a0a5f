/*
 * Drives a text field with simulated clicks, typed text and backspaces, then checks focus, stored
 * text, displayed text and the order of events. Fields made by the fixture report into one shared
 * list, so a test compares a whole sequence and would notice an extra or misplaced event. Focus
 * belongs to the global input dispatcher rather than to the scene, so it has to be given up before
 * the base fixture tears down. Tests interested in later events clear the list after taking the
 * focus.
 */
#include "WidgetFixture.h"

USING_NS_CC;
using namespace cocos2d::ui;
using widgettest::Events;

namespace {

class WidgetTextFieldTest : public widgettest::WidgetTest {
protected:
    // A 200 x 40 field centred on `centre`, recording its events.
    TextField* addField(const Vec2& centre, const std::string& prefix = "")
    {
        // "account" is the placeholder, not the content: getString() starts empty while
        // getDisplayedText() starts as "account".
        auto* field = TextField::create("account", "Fnt/MicrosoftYaHeiGB.ttf", 20);
        // Must be off before the size is set, or the widget would take its size from its text and
        // the click points would no longer match a 200 x 40 box.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(200, 40));
        field->setPosition(centre);
        field->addEventListener([this, prefix](Ref*, TextField::EventType type) {
            // Indexed by the enum's integer value, so the order here has to follow
            // TextField::EventType.
            static const char* const names[] = {"attach", "detach", "insert", "delete"};
            // The prefix tells two fields apart in the one list, as in "1:attach" and "2:attach".
            events.push_back(prefix + names[static_cast<int>(type)]);
        });
        scene->addChild(field);
        return field;
    }

    void TearDown() override
    {
        // The dispatcher outlives the test, so a field left attached would carry its focus into
        // the next one. The detach event this raises still has a live events list to go to.
        if (auto* attached = IMEDispatcher::sharedDispatcher()->getAttachedDelegate()) {
            attached->detachWithIME();
        }
        widgettest::WidgetTest::TearDown();
    }

    Events events;
};

TEST_F(WidgetTextFieldTest, TypingAndBackspaceInAFocusedField)
{
    TextField* field = addField(Vec2(300, 300));
    qeltest::click(Vec2(300, 300));
    EXPECT_TRUE(field->getAttachWithIME());
    qeltest::typeText("a");
    qeltest::typeText("b");
    qeltest::backspace();
    // One event per input: the click attaches, each typeText call inserts, and the backspace
    // deletes.
    EXPECT_EQ(events, (Events{"attach", "insert", "insert", "delete"}));
    EXPECT_EQ(field->getString(), "a");
}

TEST_F(WidgetTextFieldTest, ClickingElsewhereDetaches)
{
    TextField* field = addField(Vec2(300, 300));
    Events buttonEvents;
    addButton(scene, Vec2(700, 300), buttonEvents);
    struct Case {
        const char* name;
        Vec2 where;
    };
    const Case cases[] = {
        {"empty space", Vec2(300, 100)},
        {"a button that swallows the click", Vec2(700, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must start from an empty list, because the field is reused and the previous
        // case left its own attach and detach.
        events.clear();
        qeltest::click(Vec2(300, 300));
        ASSERT_TRUE(field->getAttachWithIME());
        qeltest::click(c.where);
        EXPECT_FALSE(field->getAttachWithIME());
        EXPECT_EQ(events, (Events{"attach", "detach"}));
        // Text typed after the focus is lost must not reach the field.
        qeltest::typeText("x");
        EXPECT_EQ(field->getString(), "");
    }
    // This list is not cleared between cases. One complete press shows that the click on empty
    // space missed the button, and that the click taking the focus away still worked the button.
    EXPECT_EQ(buttonEvents, (Events{"began", "ended", "click"}));
}

TEST_F(WidgetTextFieldTest, FocusMovesBetweenFields)
{
    TextField* first = addField(Vec2(300, 300), "1:");
    TextField* second = addField(Vec2(300, 200), "2:");
    qeltest::click(Vec2(300, 300));
    qeltest::click(Vec2(300, 200));
    EXPECT_FALSE(first->getAttachWithIME());
    EXPECT_TRUE(second->getAttachWithIME());
    // The old field detaches before the new one attaches, so two fields never hold the focus
    // together.
    EXPECT_EQ(events, (Events{"1:attach", "1:detach", "2:attach"}));
    // From code, as the Tab key of a form does.
    first->attachWithIME();
    EXPECT_TRUE(first->getAttachWithIME());
    qeltest::typeText("t");
    EXPECT_EQ(first->getString(), "t");
    EXPECT_EQ(second->getString(), "");
}

TEST_F(WidgetTextFieldTest, PasswordFieldShowsTheMask)
{
    TextField* field = addField(Vec2(300, 300));
    field->setPasswordEnabled(true);
    // The placeholder is not masked; only entered text is.
    EXPECT_EQ(field->getDisplayedText(), "account");
    field->setString("secret");
    EXPECT_EQ(field->getDisplayedText(), "******");
    EXPECT_EQ(field->getString(), "secret");
    field->setPasswordStyleText("#x");
    // Just the first character of the style text is used, so "#x" gives six "#" for "secret".
    EXPECT_EQ(field->getDisplayedText(), "######");
    // Two characters of three UTF-8 bytes each. The mask counts characters, so two marks appear
    // and not six.
    field->setString("\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(field->getDisplayedText(), "##");
    field->setPasswordEnabled(false);
    EXPECT_EQ(field->getDisplayedText(), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST_F(WidgetTextFieldTest, PlaceholderShowsWhenEmpty)
{
    TextField* field = addField(Vec2(300, 300));
    field->setPlaceHolderColor(Color3B(10, 20, 30));
    EXPECT_EQ(field->getDisplayedText(), "account");
    // The placeholder colour has no alpha of its own and is drawn opaque, hence 255.
    EXPECT_EQ(field->getTextRenderer()->getTextColor(), Color4B(10, 20, 30, 255));
    field->setString("bob");
    EXPECT_EQ(field->getDisplayedText(), "bob");
    EXPECT_EQ(field->getTextRenderer()->getTextColor(), field->getTextColor());
}

TEST_F(WidgetTextFieldTest, MaximumLengthCountsCharacters)
{
    TextField* field = addField(Vec2(300, 300));
    field->setMaxLengthEnabled(true);
    field->setMaxLength(3);
    qeltest::click(Vec2(300, 300));
    // Drops the attach event of the click, leaving just the inserts to compare.
    events.clear();
    qeltest::typeText("\xE4\xB8\xAD"); // one character, three bytes
    qeltest::typeText("ab");
    qeltest::typeText("cd"); // no room left: refused, no event
    EXPECT_EQ(field->getString(),
        "\xE4\xB8\xAD"
        "ab");
    // Three characters, although the string holds five bytes: three for the first and one each for
    // "a" and "b".
    EXPECT_EQ(field->getStringLength(), 3);
    EXPECT_EQ(events, (Events{"insert", "insert"}));

    // Setting text from code cuts it to the limit, where typing into a full field is refused.
    field->setString("wxyz");
    EXPECT_EQ(field->getString(), "wxy");
    field->setString("\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD");
    EXPECT_EQ(field->getStringLength(), 3);
    // The cut falls between characters: three of the four remain, at three bytes each.
    EXPECT_EQ(field->getString().size(), 9u);
}

TEST_F(WidgetTextFieldTest, BackspaceRemovesWholeCharactersAndStopsWhenEmpty)
{
    TextField* field = addField(Vec2(300, 300));
    qeltest::click(Vec2(300, 300));
    qeltest::typeText("a\xE4\xB8\xAD");
    events.clear();
    qeltest::backspace();
    EXPECT_EQ(field->getString(), "a");
    // Three presses with one character left: the first removes "a" and the other two find nothing,
    // so they raise no event.
    qeltest::backspace(3);
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(events, (Events{"delete", "delete"}));
}

TEST_F(WidgetTextFieldTest, ControlCharactersAreDropped)
{
    TextField* field = addField(Vec2(300, 300));
    field->attachWithIME();
    // The literal is split because "\x7Fc" would be read as a single hex escape.
    qeltest::typeText("a\tb\x7F"
                      "c");
    EXPECT_EQ(field->getString(), "abc");
    events.clear();
    // Input made up of dropped characters alone counts as no insert.
    qeltest::typeText("\r");
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTextFieldTest, HidingDisablingOrDestroyingDetaches)
{
    struct Case {
        const char* name;
        void (*act)(TextField* field);
    };
    const Case cases[] = {
        {"hidden", [](TextField* f) { f->setVisible(false); }},
        {"disabled", [](TextField* f) { f->setEnabled(false); }},
        {"removed", [](TextField* f) { f->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        TextField* field = addField(Vec2(300, 300));
        // Removing the field from its parent gives up the scene's reference, so this one keeps it
        // alive for the checks that follow.
        field->retain();
        field->attachWithIME();
        c.act(field);
        EXPECT_FALSE(IMEDispatcher::sharedDispatcher()->isAnyDelegateAttachedWithIME());
        // Both events are in the list as soon as the action returns, before another frame runs.
        EXPECT_EQ(events, (Events{"attach", "detach"}));
        qeltest::runFrames(1);
        // Text typed now goes nowhere.
        qeltest::typeText("z");
        EXPECT_EQ(field->getString(), "");
        // Clears the spot for the next case's field. It does nothing in the "removed" case, where
        // the parent is already gone.
        field->removeFromParent();
        field->release();
    }
    // A disabled field cannot take the focus.
    TextField* field = addField(Vec2(300, 300));
    field->setEnabled(false);
    qeltest::click(Vec2(300, 300));
    EXPECT_FALSE(field->getAttachWithIME());
}

TEST_F(WidgetTextFieldTest, TouchAreaWidensTheClickableBox)
{
    TextField* field = addField(Vec2(300, 300));
    field->setTouchAreaEnabled(true);
    field->setTouchSize(Size(400, 100));
    // The point (450, 340) is outside the field's own box, x 200 to 400 and y 280 to 320, but
    // inside the touch box, x 100 to 500 and y 250 to 350.
    qeltest::click(Vec2(300 + 150, 300 + 40));
    EXPECT_TRUE(field->getAttachWithIME());
}

TEST_F(WidgetTextFieldTest, CloneKeepsTheSettings)
{
    TextField* field = addField(Vec2(300, 300));
    field->setPasswordEnabled(true);
    field->setMaxLengthEnabled(true);
    field->setMaxLength(8);
    field->setString("pw");
    auto* copy = dynamic_cast<TextField*>(field->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getString(), "pw");
    // Two marks show that the password setting was copied along with the text.
    EXPECT_EQ(copy->getDisplayedText(), "**");
    EXPECT_EQ(copy->getPlaceHolder(), "account");
    EXPECT_EQ(copy->getMaxLength(), 8);
    EXPECT_TRUE(copy->isMaxLengthEnabled());
    EXPECT_EQ(copy->getFontSize(), 20);
    EXPECT_TRUE(copy->getContentSize().equals(Size(200, 40)));
}

} // namespace
