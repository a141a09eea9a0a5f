// Looking up the nodes of a loaded layout from code.
#include "LayoutTestUtil.h"

// Checks how nodes of a loaded layout are found by name, by tag and by deep search, and what a
// failed lookup writes to the log. The fixture writes a small layout into the scratch folder and
// loads it anew for each test. Each test then opens a log capture around its lookups and compares
// both the returned node and the captured lines. The lines are read by index, so the order of the
// failing lookups is part of the checks. The base set-up clears the record of reported misses, so
// a miss in one test cannot silence the same miss in the next.
USING_NS_CC;

namespace {

class LookupTest : public layouttest::LayoutTest {
protected:
    void SetUp() override
    {
        layouttest::LayoutTest::SetUp();
        writeLayout("UIBox.csb", R"({
          "root": { "name": "Root", "children": [
            { "type": "Sprite", "name": "Sprite_bg", "tag": 3, "image": "Pics/red.png" },
            { "name": "Node_dialog", "children": [ { "name": "Node_deep", "tag": 9 } ] }
          ] }
        })");
        root = CSLoader::createNode("UIBox.csb");
        ASSERT_NE(root, nullptr);
    }
    // Hides the inherited root, the scratch folder's path that writeLayout() of the base class
    // still uses. In this class and its tests the name means the loaded node.
    Node* root = nullptr;
};

TEST_F(LookupTest, HitsReturnTheNodeOfTheKindAskedFor)
{
    qeltest::LogCapture logs;
    EXPECT_EQ(LayoutLookup::child<Sprite>(root, "Sprite_bg"), root->getChildByName("Sprite_bg"));
    EXPECT_NE(LayoutLookup::child(root, "Node_dialog"), nullptr);
    EXPECT_EQ(LayoutLookup::childByTag<Sprite>(root, 3), root->getChildByName("Sprite_bg"));
    // Node_deep is a child of Node_dialog, not of the root, so a search of the root's direct
    // children would not reach it.
    Node* deep = LayoutLookup::find(root, "Node_deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->getTag(), 9);
    EXPECT_EQ(LayoutLookup::seekByTag(root, 9), deep);
    EXPECT_EQ(LayoutLookup::layoutOf(deep), "UIBox.csb");
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(LookupTest, AMissLogsTheLayoutAndTheNameOnceAndReturnsNull)
{
    qeltest::LogCapture logs;
    Node* dialog = root->getChildByName("Node_dialog");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LayoutLookup::child<Sprite>(dialog, "Button_ok"), nullptr);
    }
    // An ASSERT, because the lines below index the first entry and must not run on an empty list.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("UIBox.csb"), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find("\"Button_ok\""), std::string::npos) << logs.lines()[0];
    EXPECT_NE(logs.lines()[0].find("\"Node_dialog\""), std::string::npos) << logs.lines()[0];

    // Each distinct miss is its own line: another name, a tag, a deep search,
    // a node of the wrong kind, a null parent, a node no layout made.
    logs.clear();
    EXPECT_EQ(LayoutLookup::child(dialog, "Button_cancel"), nullptr);
    EXPECT_EQ(LayoutLookup::childByTag(root, 77), nullptr);
    EXPECT_EQ(LayoutLookup::find(root, "Text_none"), nullptr);
    EXPECT_EQ(LayoutLookup::child<Sprite>(root, "Node_dialog"), nullptr);
    EXPECT_EQ(LayoutLookup::child(nullptr, "Anything"), nullptr);
    Node* plain = Node::create();
    plain->setName("Plain");
    EXPECT_EQ(LayoutLookup::child(plain, "Anything"), nullptr);
    // Six different misses give six lines in call order: 0 Button_cancel, 1 tag 77, 2 Text_none, 3
    // the wrong kind, 4 the null parent, 5 the plain node. A lookup added in between shifts the
    // indices below.
    ASSERT_EQ(logs.lines().size(), 6u);
    EXPECT_NE(logs.lines()[1].find("tag 77"), std::string::npos) << logs.lines()[1];
    EXPECT_NE(logs.lines()[3].find("not the kind of node"), std::string::npos) << logs.lines()[3];
    EXPECT_NE(logs.lines()[4].find("null parent"), std::string::npos) << logs.lines()[4];
    EXPECT_NE(logs.lines()[5].find("(no layout)"), std::string::npos) << logs.lines()[5];

    // A node the code adds to a layout is looked up as part of that layout.
    Node* added = Node::create();
    root->addChild(added);
    logs.clear();
    EXPECT_EQ(LayoutLookup::child(added, "Missing"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("UIBox.csb"), std::string::npos) << logs.lines()[0];
}

TEST_F(LookupTest, LookupsInTheEmptyNodeOfAMissingLayoutNameThatFile)
{
    Node* empty = nullptr;
    {
        // Takes whatever loading the absent file logs, so that the capture opened after this block
        // holds nothing but the line of the lookup.
        qeltest::LogCapture quiet;
        empty = CSLoader::createNode("UINowhere.csb");
    }
    qeltest::LogCapture logs;
    EXPECT_EQ(LayoutLookup::child(empty, "Button_ok"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("UINowhere.csb: no child \"Button_ok\""), std::string::npos) << logs.lines()[0];
}

} // namespace
