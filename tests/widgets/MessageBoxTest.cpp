// The message box (UIWarning) and the confirm box (UIDialog).
#include "WidgetsTest.h"
#include "widgets/UIDialog.h"
#include "widgets/UIWarning.h"

// Opens message boxes and confirm boxes on a layer that records the selectors called on it, then
// clicks their buttons. A click either closes the box or calls the selector given at creation,
// which gets the box and decides itself whether to close it. Open boxes are told apart by tag, and
// their z-order keeps them above the layer's other nodes. Further tests cover several boxes at
// once, touches below an open box and a box without a parent.
USING_NS_CC;
using widgetstest::TargetLayer;

namespace {

class MessageBoxTest : public widgetstest::WidgetsTest {
protected:
    // Both kinds of box contain Node_warning and Node_dialog and show only one of them, so the
    // caller names the node in which to look for the button. Gives null if the box, the node or
    // the button is not there.
    static ui::Button* button(Node* box, const char* boxNode, const char* name)
    {
        Node* root = box ? LayoutLookup::seekByName(box, boxNode) : nullptr;
        return root ? dynamic_cast<ui::Button*>(root->getChildByName(name)) : nullptr;
    }
    static std::string textOf(Node* box)
    {
        auto* text = dynamic_cast<ui::Text*>(LayoutLookup::seekByName(box, "Text_context"));
        // A text that is not found gives a string no test expects, so the comparison fails with a
        // readable message.
        return text ? text->getString() : "<no text>";
    }
};

TEST_F(MessageBoxTest, WarningsStackDownFromTag50000AndSitAtTheCentre)
{
    UIWarning* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = UIWarning::create("message " + std::to_string(i), layer, nullptr);
        ASSERT_TRUE(boxes[i]);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i]->getParent(), layer);
        // Tag and z-order count down together: 50000, 49999, 49998. A later box therefore lies
        // below the earlier ones.
        EXPECT_EQ(boxes[i]->getTag(), 50000 - i);
        EXPECT_EQ(boxes[i]->getLocalZOrder(), 50000 - i);
        EXPECT_EQ(textOf(boxes[i]), "message " + std::to_string(i));
        EXPECT_EQ(boxes[i]->getPosition(), Vec2(568, 320));
        EXPECT_TRUE(LayoutLookup::seekByName(boxes[i], "Node_warning")->isVisible());
        EXPECT_FALSE(LayoutLookup::seekByName(boxes[i], "Node_dialog")->isVisible());
    }
    // The freed tag is taken again first.
    boxes[0]->removeFromParent();
    // 49999 and 49998 are still in use here, so the search for a tag starts from the top again.
    EXPECT_EQ(UIWarning::create("again", layer, nullptr)->getTag(), 50000);
}

TEST_F(MessageBoxTest, WarningOkClosesWithoutSelectorAndCallsTheSelectorOtherwise)
{
    // Without a selector the OK button removes the box itself, and nothing is called on the layer.
    UIWarning* plain = UIWarning::create("plain", layer, nullptr);
    qeltest::runFrames(1);
    clickOn(button(plain, "Node_warning", "Button_ok"));
    EXPECT_EQ(layer->getChildByTag(50000), nullptr);
    EXPECT_TRUE(layer->calls.empty());

    UIWarning* withSelector = UIWarning::create("with", layer, callfuncN_selector(TargetLayer::onOk));
    qeltest::runFrames(1);
    clickOn(button(withSelector, "Node_warning", "Button_ok"));
    ASSERT_EQ(layer->calls.size(), 1u);
    EXPECT_EQ(layer->calls[0].name, "ok");
    // The selector gets the box, not the button that was clicked, so it can close or identify it.
    EXPECT_EQ(layer->calls[0].box, withSelector);
    // The box stays: the selector decides.
    EXPECT_EQ(layer->getChildByTag(50000), withSelector);

    // A selector that closes the box may do so from inside the click. (A
    // later box lies below the earlier ones: the first goes first.)
    withSelector->removeFromParent();
    UIWarning* closing = UIWarning::create("closing", layer, callfuncN_selector(TargetLayer::onOkAndClose));
    qeltest::runFrames(1);
    clickOn(button(closing, "Node_warning", "Button_ok"));
    ASSERT_EQ(layer->calls.size(), 2u);
    EXPECT_EQ(layer->calls[1].name, "close");
    EXPECT_EQ(layer->getChildByTag(50000), nullptr);
}

TEST_F(MessageBoxTest, ConfirmButtons)
{
    struct Case {
        const char* name;
        SEL_CallFuncN selector;
        const char* pressed;
        const char* expectedCall; // "" for none
        bool boxStays;
    };
    // Cancel closes the box and calls nothing, even with a selector. OK leaves the box open only
    // if there is a selector, as onOk does not close it.
    const Case cases[] = {
        {"cancel with a selector", callfuncN_selector(TargetLayer::onOk), "Button_cancel", "", false},
        {"ok with a selector", callfuncN_selector(TargetLayer::onOk), "Button_ok", "ok", true},
        {"ok without a selector", nullptr, "Button_ok", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer serves all cases, so calls of the case before must not be counted again.
        layer->calls.clear();
        UIDialog* box = UIDialog::create("sure?", layer, c.selector);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->getTag(), 999);
        EXPECT_EQ(box->getLocalZOrder(), 30000);
        EXPECT_TRUE(LayoutLookup::seekByName(box, "Node_dialog")->isVisible());
        EXPECT_FALSE(LayoutLookup::seekByName(box, "Node_warning")->isVisible());
        qeltest::runFrames(1);
        clickOn(button(box, "Node_dialog", c.pressed));
        if (*c.expectedCall) {
            ASSERT_EQ(layer->calls.size(), 1u);
            EXPECT_EQ(layer->calls[0].name, c.expectedCall);
            EXPECT_EQ(layer->calls[0].box, box);
        } else {
            EXPECT_TRUE(layer->calls.empty());
        }
        EXPECT_EQ(layer->getChildByTag(999) != nullptr, c.boxStays);
        // The case "ok with a selector" leaves its box open. Without this the next box would be
        // created below it, at 29999 instead of 30000.
        layer->removeChildByTag(999);
    }
}

TEST_F(MessageBoxTest, ShowingAConfirmBoxTwiceKeepsOneWithTheSecondTextAndSelector)
{
    // The two selectors differ, so the call recorded after the click shows which of them the box
    // kept.
    EXPECT_TRUE(UIDialog::show("first", layer, callfuncN_selector(TargetLayer::onOther)));
    EXPECT_TRUE(UIDialog::show("second", layer, callfuncN_selector(TargetLayer::onOk)));
    int dialogs = 0;
    // Counts the children one by one, because getChildByTag() would return the first match and
    // hide a second box.
    for (Node* child : layer->getChildren()) {
        dialogs += child->getTag() == 999 ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    Node* box = layer->getChildByTag(999);
    EXPECT_EQ(textOf(box), "second");
    qeltest::runFrames(1);
    clickOn(button(box, "Node_dialog", "Button_ok"));
    ASSERT_EQ(layer->calls.size(), 1u);
    EXPECT_EQ(layer->calls[0].name, "ok");

    // Created directly while one is open, the second lies just below the first.
    UIDialog* below = UIDialog::create("below", layer, nullptr);
    // The box from show() is still open, since onOk does not close it, so this one gets 30000 - 1.
    EXPECT_EQ(below->getLocalZOrder(), 29999);
}

TEST_F(MessageBoxTest, NothingBelowAnOpenBoxTakesTouches)
{
    std::vector<std::string> presses;
    auto addButton = [&](const Vec2& at, const std::string& name) {
        auto* b = ui::Button::create("Public/btn_ok.png", "", "", ui::Widget::TextureResType::PLIST);
        b->setPosition(at);
        // The name is captured by value because the parameter ends with this call, while `presses`
        // lives until the end of the test.
        b->addClickEventListener([&presses, name](Ref*) { presses.push_back(name); });
        layer->addChild(b);
    };
    addButton(Vec2(568, 320), "under the box");
    addButton(Vec2(100, 80), "in the dimmed corner");
    qeltest::runFrames(1);

    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "message box" : "confirm box");
        Node* box = kind == 0 ? static_cast<Node*>(UIWarning::create("up", layer, nullptr))
                              : static_cast<Node*>(UIDialog::create("up", layer, nullptr));
        qeltest::runFrames(1);
        // The first click falls on the box itself, the second far outside it; neither may reach
        // the button at that place.
        qeltest::click(Vec2(568, 320));
        qeltest::click(Vec2(100, 80));
        qeltest::runFrames(1);
        EXPECT_TRUE(presses.empty());
        box->removeFromParent();
        qeltest::runFrames(1);
    }
    // The same click works once the boxes are gone, which proves that the empty list above was due
    // to them and not to a dead button.
    qeltest::click(Vec2(100, 80));
    qeltest::runFrames(1);
    EXPECT_EQ(presses, std::vector<std::string>{"in the dimmed corner"});
}

TEST_F(MessageBoxTest, ABoxWithoutParentIsRefusedAndLogged)
{
    qeltest::LogCapture log;
    EXPECT_EQ(UIWarning::create("lost", nullptr, nullptr), nullptr);
    EXPECT_EQ(UIDialog::create("lost", nullptr, nullptr), nullptr);
    // show() returns true here too, so its result does not tell whether a box was opened.
    EXPECT_TRUE(UIDialog::show("lost", nullptr, nullptr));
    EXPECT_TRUE(log.contains("no parent"));
}

} // namespace
