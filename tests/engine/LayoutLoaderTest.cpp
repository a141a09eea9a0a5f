// The layout loader with the plain node types: what a file gives, and what
// broken or missing files give.
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "LayoutTestUtil.h"
#include "ui/CocosGUI.h"

// Writes JSON layouts to files, loads them through CSLoader and checks the node tree, the log and
// the problems that checkLayout collects. A usual test calls writeLayout, starts a LogCapture,
// creates the node and then compares properties and log lines, so the capture has to begin before
// the load. createNode builds what it can and logs the rest, while checkLayout returns its
// findings in a vector and must log nothing. Several tests share one clean layout, so a change to
// it affects loading, caching and checking alike.
USING_NS_CC;

namespace {

using layouttest::LayoutTest;

// Must stay free of faults, since tests expect it to load without a log line and to pass
// checkLayout. The comment line inside means the loader has to accept comments in its JSON. The
// caching test replaces the quoted name Shade, so that name has to stay.
const char* kPlainLayout = R"({
  // A screen as the code sees it.
  "sheets": ["Sheets/Game.plist"],
  "root": {
    "type": "Node", "name": "Root", "size": [1136, 640],
    "children": [
      { "type": "LayerColor", "name": "Shade", "color": "#102030", "opacity": 128, "size": [300, 200],
        "position": [10, 20], "zOrder": -1 },
      { "type": "Sprite", "name": "Sprite_bg", "tag": 7, "image": "Pics/red.png", "position": [100, 50],
        "anchor": [0, 1], "scale": [2, 3], "rotation": 45, "flipX": true, "color": [10, 20, 30] },
      { "type": "Node", "name": "Node_panel", "position": [500, 300], "visible": false, "scale": 0.5,
        "children": [
          { "type": "Sprite", "name": "Sprite_a", "image": {"frame": "Game/a.png"}, "opacity": 100 },
          { "type": "Sprite", "name": "Sprite_file", "image": {"file": "Pics/red.png"}, "flipY": true }
        ] },
      { "type": "ProgressTimer", "name": "Progress", "image": {"frame": "Game/b.png"},
        "progressType": "bar", "percentage": 40, "midpoint": [0, 0.5], "barChangeRate": [1, 0] },
      { "type": "Layer", "name": "Layer_top", "cascadeOpacity": false }
    ]
  }
})";

TEST_F(LayoutTest, PlainNodesLoadWithTheirNamesTagsAndProperties)
{
    writeLayout("Plain.csb", kPlainLayout);
    qeltest::LogCapture logs;
    Node* root = CSLoader::createNode("Plain.csb");
    ASSERT_NE(root, nullptr);
    // lines()[0] is evaluated only when the check fails, and then there is a line to show;
    // googletest skips the streamed message on success.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines()[0];
    EXPECT_EQ(root->getName(), "Root");
    EXPECT_TRUE(root->getContentSize().equals(Size(1136, 640)));
    ASSERT_EQ(root->getChildrenCount(), 5);

    auto* shade = root->getChildByName<LayerColor*>("Shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_TRUE(shade->getContentSize().equals(Size(300, 200)));
    EXPECT_EQ(shade->getLocalZOrder(), -1);
    EXPECT_EQ(root->getChildren().at(0), shade) << "children in z order";

    auto* bg = root->getChildByTag<Sprite*>(7);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getName(), "Sprite_bg");
    EXPECT_FALSE(bg->isPlaceholder());
    EXPECT_TRUE(bg->getContentSize().equals(Size(20, 10)));
    EXPECT_TRUE(bg->getPosition().equals(Vec2(100, 50)));
    EXPECT_TRUE(bg->getAnchorPoint().equals(Vec2(0, 1)));
    EXPECT_FLOAT_EQ(bg->getScaleX(), 2);
    EXPECT_FLOAT_EQ(bg->getScaleY(), 3);
    EXPECT_FLOAT_EQ(bg->getRotation(), 45);
    EXPECT_TRUE(bg->isFlippedX());
    EXPECT_EQ(bg->getColor(), Color3B(10, 20, 30));

    Node* panel = root->getChildByName("Node_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FLOAT_EQ(panel->getScale(), 0.5f);
    EXPECT_EQ(root->getChildByName("Sprite_a"), nullptr) << "lookups by name stay on one level";
    auto* a = panel->getChildByName<Sprite*>("Sprite_a");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isPlaceholder()) << "the sheet the layout lists was loaded with it";
    EXPECT_EQ(a->getSpriteFrame(), SpriteFrameCache::getInstance()->findSpriteFrame("Game/a.png"));
    EXPECT_EQ(a->getOpacity(), 100);
    auto* file = panel->getChildByName<Sprite*>("Sprite_file");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isFlippedY());
    EXPECT_FALSE(file->isPlaceholder());

    auto* progress = root->getChildByName<ProgressTimer*>("Progress");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getType(), ProgressTimer::Type::BAR);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 40);
    EXPECT_TRUE(progress->getMidpoint().equals(Vec2(0, 0.5f)));
    ASSERT_NE(progress->getSprite(), nullptr);
    EXPECT_FALSE(progress->getSprite()->isPlaceholder());

    auto* top = root->getChildByName<Layer*>("Layer_top");
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isCascadeOpacityEnabled());
    // The layout leaves cascadeOpacity out for this panel, so this tests the default, while
    // Layer_top above turns it off.
    EXPECT_TRUE(panel->isCascadeOpacityEnabled()) << "fading a panel fades what it holds";

    // Every node knows its layout; the root knows it is the root.
    ASSERT_NE(LayoutNodeInfo::of(root), nullptr);
    EXPECT_TRUE(LayoutNodeInfo::of(root)->isRoot());
    EXPECT_EQ(LayoutNodeInfo::of(a)->getLayoutFile(), "Plain.csb");
    // Nodes of one load share a serial, checked here between the root and a node two levels down;
    // the next test shows that another load of the same file gets a different one.
    EXPECT_EQ(LayoutNodeInfo::of(a)->getLoadSerial(), LayoutNodeInfo::of(root)->getLoadSerial());
}

TEST_F(LayoutTest, TwoLoadsOfOneFileAreTwoIndependentTrees)
{
    writeLayout("Plain.csb", kPlainLayout);
    Node* one = CSLoader::createNode("Plain.csb");
    Node* two = CSLoader::createNode("Plain.csb");
    ASSERT_NE(one, two);
    one->getChildByName("Node_panel")->setVisible(true);
    EXPECT_FALSE(two->getChildByName("Node_panel")->isVisible());
    EXPECT_NE(LayoutNodeInfo::of(one)->getLoadSerial(), LayoutNodeInfo::of(two)->getLoadSerial());
}

// A file is parsed once; each load builds its own tree from that parse, and a
// file written anew is read anew.
TEST_F(LayoutTest, ALayoutFileIsReadOnceUntilItChanges)
{
    writeLayout("Plain.csb", kPlainLayout);
    // root here is the fixture's directory. Tests that name a local node root hide it, so the path
    // has to be built where no such local exists.
    const std::string path = root + "Csb/Plain.csb";
    // Written a while ago, as the game's own files are: a file changed moments
    // ago is read on every load.
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    before.st_mtim.tv_sec -= 60;
    const timespec old[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
    Node* first = CSLoader::createNode("Plain.csb");
    ASSERT_NE(first->getChildByName("Shade"), nullptr);

    // Same size, same time, other bytes: only a second read could see them.
    std::string renamed = kPlainLayout;
    // Both strings are 7 characters with their quotes, so the file keeps its size.
    renamed.replace(renamed.find("\"Shade\""), 7, "\"Shadx\"");
    {
        // The inner block closes the stream before the time is set. Left open, it would write its
        // buffer later and give the file a new modification time.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << renamed;
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Puts the old time back, since the rewrite changed it. Size and time now match the first load
    // and the content alone differs.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    qeltest::LogCapture logs;
    Node* second = CSLoader::createNode("Plain.csb");
    EXPECT_TRUE(logs.lines().empty()) << logs.lines()[0];
    ASSERT_NE(second, first);
    // Finding the old name proves the kept parse was used, as the file on disk now says Shadx.
    ASSERT_NE(second->getChildByName("Shade"), nullptr) << "the file was read again";
    EXPECT_NE(second->getChildByName("Shade"), first->getChildByName("Shade"));
    EXPECT_TRUE(second->getChildByName("Sprite_bg")->getPosition().equals(Vec2(100, 50)));
    EXPECT_EQ(second->getChildrenCount(), first->getChildrenCount());

    // Rewritten just now at the same size: time stamps are too coarse to tell,
    // so a fresh file is never kept.
    writeLayout("Other.csb", kPlainLayout);
    // This first load sees Shade. Had its parse been kept, the load after the rewrite would find
    // the same size and perhaps the same time, and miss Shadx.
    CSLoader::createNode("Other.csb");
    {
        std::ofstream out(root + "Csb/Other.csb", std::ios::binary | std::ios::trunc);
        out << renamed;
    }
    EXPECT_NE(CSLoader::createNode("Other.csb")->getChildByName("Shadx"), nullptr);

    // Another modification time: the file is read again.
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, before.st_mtim.tv_nsec}};
    // Five seconds later than before but still some 55 seconds in the past, so the changed stamp
    // forces the reading, not the file being fresh. The bytes have said Shadx since the rewrite
    // above.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    Node* third = CSLoader::createNode("Plain.csb");
    EXPECT_EQ(third->getChildByName("Shade"), nullptr);
    EXPECT_NE(third->getChildByName("Shadx"), nullptr);
}

// The three faults are the key extra, the negative action tag and the key wobble. They must be
// logged on the second load too, even if that load builds from a kept parse, so the faults have to
// be repeated along with the tree.
TEST_F(LayoutTest, EveryLoadOfAFaultyLayoutReportsItsFaults)
{
    writeLayout("Faulty.csb", R"({ "extra": 1, "root": { "name": "Root", "children": [
        { "name": "A", "actionTag": -3 }, { "name": "B", "wobble": 2 } ] } })");
    qeltest::LogCapture logs;
    CSLoader::createNode("Faulty.csb");
    const std::vector<std::string> once = logs.lines();
    ASSERT_EQ(once.size(), 3u);
    logs.clear();
    CSLoader::createNode("Faulty.csb");
    EXPECT_EQ(logs.lines(), once);
    logs.clear();
    std::vector<std::string> first, second;
    EXPECT_FALSE(CSLoader::checkLayout("Faulty.csb", first));
    EXPECT_FALSE(CSLoader::checkLayout("Faulty.csb", second));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(logs.lines().empty());
}

// More layouts than the parses kept: each still builds from its own file.
TEST_F(LayoutTest, ManyLayoutsInTurnEachBuildTheirOwnTree)
{
    const int count = 300;
    for (int i = 0; i < count; ++i) {
        writeLayout("Many_" + std::to_string(i) + ".csb",
            "{\"root\": {\"name\": \"Root_" + std::to_string(i) + "\", \"children\": [{\"name\": \"Leaf\"}]}}");
    }
    // The second round returns to each file after 299 others have been loaded, so parses dropped
    // in between have to be read again and must not be mixed up.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < count; ++i) {
            Node* n = CSLoader::createNode("Many_" + std::to_string(i) + ".csb");
            ASSERT_EQ(n->getName(), "Root_" + std::to_string(i));
            ASSERT_NE(n->getChildByName("Leaf"), nullptr);
        }
        // Frees the autoreleased trees of this round; without it, the nodes of all 600 loads would
        // pile up until a later clearing of the pool.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

// Covers a failure at each stage: no file, text that does not parse, a JSON value that is not an
// object, and an object with no usable root. In each case the caller gets a childless node, not
// null, and the one line names both the file and the reason.
TEST_F(LayoutTest, AMissingOrBrokenLayoutGivesAnEmptyNodeAndOneLogLine)
{
    struct Case {
        const char* what;
        const char* text; // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "layout file not found"},
        {"broken JSON", "{\"root\": {\"type\": \"Node\",", "not a JSON layout"},
        {"not an object", "[1, 2]", "not a JSON layout"},
        {"empty file", "", "not a JSON layout"},
        {"no root", "{\"sheets\": []}", "no \"root\""},
        {"root not an object", "{\"root\": 3}", "no \"root\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The index in the table makes the name, giving Broken_0.csb for the first case. Separate
        // names keep a file or a kept parse of one case out of the next.
        std::string name = std::string("Broken_") + std::to_string(&c - cases) + ".csb";
        if (c.text) {
            writeLayout(name, c.text);
        }
        qeltest::LogCapture logs;
        Node* root = CSLoader::createNode(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getChildrenCount(), 0);
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(name), std::string::npos) << logs.lines()[0];
        EXPECT_NE(logs.lines()[0].find(c.logged), std::string::npos) << logs.lines()[0];
        // The empty node still names its file for the lookups made in it.
        EXPECT_EQ(LayoutLookup::layoutOf(root), name);
        // A timeline of the same file is empty and harmless.
        auto* timeline = CSLoader::createTimeline(name);
        // Created after the log was counted, so whatever this second look at the file logs does
        // not upset the one-line check.
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->getDuration(), 0);
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        qeltest::runFrames(2);
    }
}

TEST_F(LayoutTest, NodesNestedThousandsDeepAreCutOffNotOverflowed)
{
    std::string text = "{\"root\": ";
    const int levels = 5000;
    // Gives 5000 nested children arrays, the innermost empty. The text is valid JSON, so the
    // descent has to be stopped by a limit on nodes, not by a parse error.
    for (int i = 0; i < levels; ++i) {
        text += "{\"children\": [";
    }
    for (int i = 0; i < levels; ++i) {
        text += "]}";
    }
    text += "}";
    writeLayout("Deep.csb", text);
    qeltest::LogCapture logs;
    Node* root = CSLoader::createNode("Deep.csb");
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Follows the first child down, so depth counts the links from the root to the last node
    // built. More than 10 means the upper levels survived the cut.
    for (Node* n = root; n->getChildrenCount() > 0; n = n->getChildren().at(0)) {
        ++depth;
    }
    EXPECT_GT(depth, 10);
    EXPECT_LT(depth, levels);
    bool cut = false;
    for (const auto& line : logs.lines()) {
        cut = cut || line.find("nested too deep") != std::string::npos;
    }
    EXPECT_TRUE(cut);
    // A JSON text nested deeper than any parser stack is refused as unreadable.
    writeLayout("Deeper.csb", "{\"root\": " + std::string(200000, '[') + "}");
    // The text has 200000 open brackets and no closing ones. The call has to return the empty node
    // instead of exhausting the stack.
    Node* refused = CSLoader::createNode("Deeper.csb");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getChildrenCount(), 0);
}

// One fault must not spoil its neighbours: an unknown key or bad value loses that key, a bad type
// loses that node with its children, and siblings still load.
TEST_F(LayoutTest, UnknownTypesKeysAndBadValuesAreLoggedAndSkipped)
{
    writeLayout("Odd.csb", R"({
      "root": { "name": "Root", "colour": "#ffffff", "children": [
        { "type": "Gadget", "name": "Mystery", "children": [ { "name": "Inside" } ] },
        { "type": "Sprite", "name": "Sprite_ok", "image": "Pics/red.png", "size": [5, 5], "opacity": 300,
          "position": [1, 2] },
        { "type": "Node", "name": "Node_ok", "position": "left", "flipX": true, "tag": 4 },
        "not a node",
        { "type": 5, "name": "Typeless" }
      ] }
    })");
    qeltest::LogCapture logs;
    Node* root = CSLoader::createNode("Odd.csb");
    ASSERT_NE(root, nullptr);
    // Unknown type: the node and what it holds are skipped, the rest loads.
    EXPECT_EQ(root->getChildByName("Mystery"), nullptr);
    EXPECT_EQ(root->getChildByName("Typeless"), nullptr);
    auto* sprite = root->getChildByName<Sprite*>("Sprite_ok");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getPosition().equals(Vec2(1, 2))) << "the good keys of a node still apply";
    // 300 is outside 0 to 255 and leaves the default. Clamping would give 255 too, so the bad
    // value line expected below is what shows the key was refused.
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_TRUE(sprite->getContentSize().equals(Size(20, 10))) << "a sprite takes its image's size";
    Node* node = root->getChildByName("Node_ok");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTag(), 4);
    EXPECT_TRUE(node->getPosition().equals(Vec2::ZERO));

    // Order matters here, as line i is compared with entry i. Faults come in tree order, and
    // within a node the keys that do not apply come before bad values: flipX is reported before
    // position although the file has them the other way round. The string among the children has
    // no name to show, so it is given by its index from 0, as #3.
    const char* expected[] = {
        "Root: unknown key \"colour\"",
        "Root/Mystery: unknown node type \"Gadget\"",
        "Root/Sprite_ok: key \"size\" does not apply to a Sprite",
        "Root/Sprite_ok: bad value for \"opacity\"",
        "Root/Node_ok: key \"flipX\" does not apply to a Node",
        "Root/Node_ok: bad value for \"position\"",
        "Root/#3: a child that is not a node object",
        "Root/Typeless: bad value for \"type\"",
    };
    ASSERT_EQ(logs.lines().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NE(logs.lines()[i].find(std::string("Odd.csb: ") + expected[i]), std::string::npos)
            << logs.lines()[i] << "\nexpected: " << expected[i];
    }
}

// A missing file and a missing frame both end in a placeholder, but an empty frame name is a bad
// value: that key is dropped and the sprite is made without an image.
TEST_F(LayoutTest, AMissingImageShowsThePlaceholderAndAMissingSheetIsLogged)
{
    writeLayout("Missing.csb", R"({
      "sheets": ["Sheets/Nowhere.plist"],
      "root": { "children": [
        { "type": "Sprite", "name": "Sprite_file", "image": "Pics/none.png" },
        { "type": "Sprite", "name": "Sprite_frame", "image": {"frame": "Game/none.png"} },
        { "type": "Sprite", "name": "Sprite_bad", "image": {"frame": ""} }
      ] }
    })");
    qeltest::LogCapture logs;
    Node* root = CSLoader::createNode("Missing.csb");
    auto* file = root->getChildByName<Sprite*>("Sprite_file");
    auto* frame = root->getChildByName<Sprite*>("Sprite_frame");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(file->isPlaceholder());
    EXPECT_TRUE(frame->isPlaceholder());
    ASSERT_NE(root->getChildByName<Sprite*>("Sprite_bad"), nullptr) << "a bad image leaves an empty sprite";
    EXPECT_TRUE(logs.contains("Missing.csb: sheet \"Sheets/Nowhere.plist\" not found"));
    EXPECT_TRUE(logs.contains("Pics/none.png"));
    EXPECT_TRUE(logs.contains("Game/none.png"));
    EXPECT_TRUE(logs.contains("Sprite_bad: bad value for \"image\""));
}

// Names have to be unique among siblings, yet a track looks through the whole tree. So the Twin
// inside Panel adds no duplicate to report, but it makes the track's name match 3 nodes. Of the
// two nodes with action tag 5, the later one, Other, is the one named.
TEST_F(LayoutTest, TheCheckReportsEveryProblemWithoutLogging)
{
    writeLayout("Check.csb", R"({
      "sheets": ["Sheets/Game.plist"],
      "root": { "name": "Root", "children": [
        { "type": "Sprite", "name": "Twin", "image": "Pics/none.png" },
        { "type": "Sprite", "name": "Twin", "image": {"frame": "Game/none.png"}, "blend": "add" },
        { "name": "Panel", "actionTag": 5, "children": [ { "name": "Twin" } ] },
        { "name": "Other", "actionTag": 5 }
      ] },
      "timeline": {
        "duration": 10, "extra": 1,
        "animations": [ { "name": "open", "start": 0, "end": 20 }, { "name": "bad", "start": 5, "end": 2 } ],
        "tracks": [
          { "node": "Ghost", "property": "opacity", "keys": [ { "frame": 0, "value": 0 } ] },
          { "node": "Twin", "property": "opacity", "keys": [ { "frame": 0, "value": 0 } ] },
          { "node": "Panel", "property": "wobble", "keys": [ { "frame": 0, "value": 0 } ] },
          { "node": "Panel", "property": "image", "keys": [ { "frame": 0, "value": {"frame": "Game/gone.png"} } ] },
          { "node": "Panel", "property": "opacity",
            "keys": [ { "frame": 0, "value": 0, "ease": "wobbly" }, { "frame": 0, "value": 9 } ] }
        ]
      }
    })");
    qeltest::LogCapture logs;
    std::vector<std::string> problems;
    EXPECT_FALSE(CSLoader::checkLayout("Check.csb", problems));
    EXPECT_TRUE(logs.lines().empty()) << logs.lines()[0];
    const char* expected[] = {
        "Root/Other: action tag 5 is used twice",
        "Root/Twin: \"image\": image file \"Pics/none.png\" not found",
        "Root: two children are named \"Twin\"",
        "Root/Twin: \"image\": frame \"Game/none.png\" is in no sheet",
        "Root/Twin: unknown key \"blend\"",
        "timeline: unknown key \"extra\"",
        "timeline/tracks/0: no node \"Ghost\"",
        "timeline/tracks/1: \"Twin\" names 3 nodes",
        "timeline/tracks/2: unknown \"property\"",
        "timeline/tracks/3/keys/0: \"value\": frame \"Game/gone.png\"",
        "timeline/tracks/4/keys/0: unknown \"ease\"",
        "timeline/tracks/4/keys/1: two keys at frame 0",
        "timeline/animations/0: animation \"open\" ends after the timeline's last frame",
        "timeline/animations/1: an animation needs",
    };
    // The problems are searched as one text, so their order is free here, unlike in the test of
    // logged faults. The count at the end is what catches a problem that was not expected.
    std::string all;
    for (const auto& p : problems) {
        all += p + "\n";
    }
    for (const char* e : expected) {
        EXPECT_NE(all.find(std::string("Check.csb: ") + e), std::string::npos) << "missing: " << e << "\n" << all;
    }
    EXPECT_EQ(problems.size(), std::size(expected)) << all;

    // A clean layout passes.
    writeLayout("Plain.csb", kPlainLayout);
    problems.clear();
    EXPECT_TRUE(CSLoader::checkLayout("Plain.csb", problems)) << problems[0];
}

} // namespace

namespace {

// Runs the check and the loader on one faulty file: checkLayout must name 11 faults, and
// createNode must still build widgets from the keys that are good. Pages has no faults: innerSize
// is right for a ScrollView, whereas the same key is refused on a Panel.
TEST_F(LayoutTest, WidgetImagesAndValuesAreCheckedLikeTheRest)
{
    writeLayout("Widgets.csb", R"({
      "sheets": ["Sheets/Game.plist"],
      "root": { "name": "Root", "children": [
        { "type": "Button", "name": "Button_ok", "normal": {"frame": "Game/a.png"}, "pressed": {"frame": "Game/zz.png"},
          "disabled": "Pics/none.png", "title": 5 },
        { "type": "ListView", "name": "List", "direction": "both", "size": [100, 100],
          "children": [ { "type": "ImageView", "name": "Item", "image": "Pics/red.png" } ] },
        { "type": "TextAtlas", "name": "Atlas", "text": "12", "charMap": "Pics/red.png", "itemSize": [0, 10],
          "startChar": "0" },
        { "type": "LoadingBar", "name": "Bar", "image": "Pics/red.png", "percent": 140, "direction": "up" },
        { "type": "Text", "name": "Text", "text": "hi", "hAlign": "middle", "placeholder": "x" },
        { "type": "Panel", "name": "Panel", "backgroundOpacity": 256, "innerSize": [5, 5] },
        { "type": "ScrollView", "name": "Pages", "direction": "horizontal", "size": [100, 50], "innerSize": [300, 50],
          "paging": true }
      ] }
    })");
    std::vector<std::string> problems;
    qeltest::LogCapture logs;
    EXPECT_FALSE(CSLoader::checkLayout("Widgets.csb", problems));
    EXPECT_TRUE(logs.lines().empty()) << logs.lines()[0];
    // The limits at work: 140 is above 100 percent, 256 is above the highest opacity, 255, and an
    // item width of 0 leaves a TextAtlas nothing to cut characters from. A title has to be text,
    // so 5 is refused, and a list does not take both as its direction.
    const char* expected[] = {
        "Root/Button_ok: \"pressed\": frame \"Game/zz.png\" is in no sheet",
        "Root/Button_ok: \"disabled\": image file \"Pics/none.png\" not found",
        "Root/Button_ok: bad value for \"title\"",
        "Root/List: bad value for \"direction\"",
        "Root/Atlas: a TextAtlas needs",
        "Root/Bar: bad value for \"percent\"",
        "Root/Bar: bad value for \"direction\"",
        "Root/Text: key \"placeholder\" does not apply to a Text",
        "Root/Text: bad value for \"hAlign\"",
        "Root/Panel: key \"innerSize\" does not apply to a Panel",
        "Root/Panel: bad value for \"backgroundOpacity\"",
    };
    std::string all;
    for (const auto& p : problems) {
        all += p + "\n";
    }
    for (const char* e : expected) {
        EXPECT_NE(all.find(std::string("Widgets.csb: ") + e), std::string::npos) << "missing: " << e << "\n" << all;
    }
    EXPECT_EQ(problems.size(), std::size(expected)) << all;

    // Loading it anyway gives the widgets with their good keys; a list's
    // widget children are its items.
    Node* root = CSLoader::createNode("Widgets.csb");
    auto* button = LayoutLookup::child<ui::Button>(root, "Button_ok");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile(), "Game/a.png");
    EXPECT_EQ(button->getNormalTexType(), ui::Widget::TextureResType::PLIST);
    auto* list = LayoutLookup::child<ui::ListView>(root, "List");
    ASSERT_NE(list, nullptr);
    // Has to come before getItem(0), which needs an item to be there.
    ASSERT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0)->getName(), "Item");
    // Only its existence is tested: the atlas is built although the check refused its item size.
    EXPECT_NE(LayoutLookup::child<ui::TextAtlas>(root, "Atlas"), nullptr);
    auto* pages = LayoutLookup::child<ui::ScrollView>(root, "Pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isPagingEnabled());
}

} // namespace
