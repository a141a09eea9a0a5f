/*
 * Builds small sprite sheets on disk and checks how SpriteFrameCache turns a plist plus its PNG
 * into named frames. The helpers write the XML as strings, so a test can spoil one detail of a
 * list and leave the rest sound. The fixture writes one sheet image and keeps the entries of three
 * frames; each test writes its own plist before loading it. The cache is a singleton shared by the
 * tests, so loops clear it between cases and the base fixture clears it at the end. The last test
 * goes on from frames to animations and AnimationCache.
 */
#include "ResourceTestUtil.h"

USING_NS_CC;

namespace {

// One entry of the frames dictionary. The strings go in without XML escaping, so names must not
// hold characters such as & or <. An empty source leaves out the sourceSize key altogether instead
// of writing an empty one.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated,
    const std::string& offset = "{0,0}", const std::string& source = "")
{
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>"
        + offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>")
        + (source.empty() ? "" : "<key>sourceSize</key><string>" + source + "</string>") + "</dict>";
}

// Wraps the entries in a whole plist. With an empty texture the metadata dictionary is left out,
// which makes the loader find the image some other way.
std::string plist(const std::string& frames, const std::string& texture)
{
    std::string meta = texture.empty() ? ""
                                       : "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                         "<key>textureFileName</key><string>"
            + texture + "</string></dict>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames
        + "</dict>" + meta + "</dict></plist>\n";
}

class SpriteFrameCacheTest : public restest::ResourceTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first: it sets root, which the sheet's path is built from.
        restest::ResourceTest::SetUp();
        // A 64 x 32 sheet: left half transparent.
        ASSERT_TRUE(restest::writePng(root + "Sheets/Sheet.png", 64, 32, Color4B(200, 10, 10, 255), 0));
        // Frame a lies in the transparent half (x below 32), b and c in the opaque one. Only b is
        // rotated and has an offset and a source size.
        frames = frameEntry("Game/a.png", "{{0,0},{16,8}}", false)
            + frameEntry("Game/b.png", "{{32,0},{10,20}}", true, "{1,-2}", "{24,12}")
            + frameEntry("Game/c.png", "{{40,10},{8,8}}", false);
    }
    SpriteFrameCache* sfc() { return SpriteFrameCache::getInstance(); }
    std::string frames;
};

TEST_F(SpriteFrameCacheTest, FramesOfASheetResolveWithTheirGeometry)
{
    restest::writeText(root + "Sheets/Sheet.plist", plist(frames, "Sheet.png"));
    // Both the plist and the texture it names are found through this search path, as neither name
    // carries a folder.
    FileUtils::getInstance()->setSearchPaths({"Sheets"});
    sfc()->addSpriteFramesWithFile("Sheet.plist");
    EXPECT_TRUE(sfc()->isSpriteFramesWithFileLoaded("Sheet.plist"));
    ASSERT_EQ(sfc()->getSpriteFrameCount(), 3u);

    SpriteFrame* a = sfc()->getSpriteFrameByName("Game/a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->getRect().equals(Rect(0, 0, 16, 8)));
    EXPECT_FALSE(a->isRotated());
    EXPECT_TRUE(a->getOriginalSize().equals(Size(16, 8))) << "no source size: the rect's";

    SpriteFrame* b = sfc()->getSpriteFrameByName("Game/b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isRotated());
    // The rect keeps the width and height as listed, 10 x 20, although the frame is rotated.
    EXPECT_TRUE(b->getRect().equals(Rect(32, 0, 10, 20)));
    EXPECT_TRUE(b->getOffset().equals(Vec2(1, -2)));
    EXPECT_TRUE(b->getOriginalSize().equals(Size(24, 12)));
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The same file under a longer name gives the same texture, so the cache's key does not depend
    // on how the path was spelled.
    EXPECT_EQ(a->getTexture(), Director::getInstance()->getTextureCache()->getTextureForKey("Sheets/Sheet.png"));

    // The sheet's texture answers pixel hit tests.
    EXPECT_EQ(a->getTexture()->getAlphaAt(0, 0), 0);
    // x = 40 is past the middle of the 64 pixel wide sheet, so the alpha is the colour's own 255.
    EXPECT_EQ(a->getTexture()->getAlphaAt(40, 10), 255);

    qeltest::LogCapture logs;
    // getSpriteFrameByName logs a miss, while findSpriteFrame below returns null silently: the
    // line count stays at 1.
    EXPECT_EQ(sfc()->getSpriteFrameByName("Game/none.png"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("Game/none.png"));
    EXPECT_EQ(sfc()->findSpriteFrame("Game/none.png"), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
}

// Three ways to the same image. The third list names Wrong.png, so it loads only if the caller's
// texture wins over the metadata.
TEST_F(SpriteFrameCacheTest, TextureFromTheListTheCallerOrTheBaseName)
{
    struct Case {
        const char* what;
        std::string plistText;
        std::string textureArg; // empty: the one-argument form
    } cases[] = {
        {"named in the list", plist(frames, "Sheet.png"), ""},
        {"same base name", plist(frames, ""), ""},
        {"given by the caller", plist(frames, "Wrong.png"), "Sheet.png"},
    };
    FileUtils::getInstance()->setSearchPaths({"Sheets"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restest::writeText(root + "Sheets/Sheet.plist", c.plistText);
        if (c.textureArg.empty()) {
            sfc()->addSpriteFramesWithFile("Sheet.plist");
        } else {
            sfc()->addSpriteFramesWithFile("Sheet.plist", c.textureArg);
        }
        ASSERT_NE(sfc()->findSpriteFrame("Game/c.png"), nullptr);
        // 64 is the width of the sheet written in SetUp, which shows that the right image was
        // found.
        EXPECT_EQ(sfc()->findSpriteFrame("Game/c.png")->getTexture()->getPixelsWide(), 64);
        // The cases share one plist name. Without this the list would still count as loaded and
        // the frames found could be those of the case before.
        sfc()->removeSpriteFrames();
    }
}

// A bad list must leave the cache as it was, but one bad frame does not cost its neighbours. With
// the 64 x 32 sheet, x.png ends at 60 + 16 = 76. The rotated r.png takes 4 x 20 on the sheet and
// ends at 20 + 20 = 40; unrotated it would fit. Only ok.png is added.
TEST_F(SpriteFrameCacheTest, BadListsAreLoggedAndAddNothing)
{
    struct Case {
        const char* what;
        std::string text;
        size_t framesAdded;
    } cases[] = {
        {"not XML", "<plist><dict><key>frames", 0},
        {"no frames", plist("", "Sheet.png"), 0},
        {"root is not a dictionary", "<plist version=\"1.0\"><array/></plist>", 0},
        {"texture missing", plist(frames, "Missing.png"), 0},
        {"frame outside the texture",
            plist(frameEntry("Game/x.png", "{{60,0},{16,8}}", false) + frameEntry("Game/r.png", "{{0,20},{20,4}}", true)
                    + frameEntry("Game/ok.png", "{{0,0},{4,4}}", false),
                "Sheet.png"),
            1},
        {"rect not four numbers", plist(frameEntry("Game/y.png", "{{1,2},{3}}", false), "Sheet.png"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restest::writeText(root + "Sheets/Bad.plist", c.text);
        // Declared inside the loop so that each case has to log something itself.
        qeltest::LogCapture logs;
        sfc()->addSpriteFramesWithFile("Sheets/Bad.plist");
        EXPECT_EQ(sfc()->getSpriteFrameCount(), c.framesAdded);
        EXPECT_FALSE(logs.lines().empty());
        // The count checked above is a total, so every case must start from an empty cache.
        sfc()->removeSpriteFrames();
    }
    qeltest::LogCapture logs;
    sfc()->addSpriteFramesWithFile("Sheets/Nothing.plist");
    EXPECT_EQ(logs.lines().size(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndTheListCanBeReadAgain)
{
    restest::writeText(root + "Sheets/Sheet.plist", plist(frames, "Sheet.png"));
    sfc()->addSpriteFramesWithFile("Sheets/Sheet.plist");
    SpriteFrame* held = sfc()->getSpriteFrameByName("Game/a.png");
    // The extra reference is what marks the frame as used; b and c are held by the cache alone and
    // go.
    held->retain();
    sfc()->removeUnusedSpriteFrames();
    EXPECT_EQ(sfc()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(sfc()->findSpriteFrame("Game/a.png"), held);
    // A list that has lost some of its frames no longer counts as loaded, otherwise the next add
    // would skip it and b and c would stay missing.
    EXPECT_FALSE(sfc()->isSpriteFramesWithFileLoaded("Sheets/Sheet.plist"));

    // Reading it again brings every frame back; the held one is replaced in
    // the cache but stays valid for its holder.
    sfc()->addSpriteFramesWithFile("Sheets/Sheet.plist");
    EXPECT_EQ(sfc()->getSpriteFrameCount(), 3u);
    EXPECT_TRUE(sfc()->isSpriteFramesWithFileLoaded("Sheets/Sheet.plist"));
    // The cache has let go of the old object, so the one reference left is the retain above.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_TRUE(held->getRect().equals(Rect(0, 0, 16, 8)));
    held->release();

    sfc()->removeSpriteFrameByName("Game/b.png");
    EXPECT_EQ(sfc()->findSpriteFrame("Game/b.png"), nullptr);
    // Removing a single frame by name clears the loaded mark too.
    EXPECT_FALSE(sfc()->isSpriteFramesWithFileLoaded("Sheets/Sheet.plist"));
    sfc()->removeSpriteFramesFromFile("Sheets/Sheet.plist");
    sfc()->addSpriteFramesWithFile("Sheets/Sheet.plist");
    EXPECT_EQ(sfc()->getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, AnimationsSkipMissingFramesAndTimeByUnits)
{
    restest::writeText(root + "Sheets/Sheet.plist", plist(frames, "Sheet.png"));
    sfc()->addSpriteFramesWithFile("Sheets/Sheet.plist");
    Vector<SpriteFrame*> list;
    list.pushBack(sfc()->findSpriteFrame("Game/a.png"));
    list.pushBack(sfc()->findSpriteFrame("Game/b.png"));
    list.pushBack(sfc()->findSpriteFrame("Game/c.png"));
    Animation* anim = Animation::createWithSpriteFrames(list, 0.1f, 3);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->getFrames().size(), 3);
    // Three frames of one unit each at 0.1 s a unit.
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.3f);
    EXPECT_EQ(anim->getLoops(), 3u);

    // Frames asked for by a name the cache does not know arrive as null.
    qeltest::LogCapture logs;
    Animation* partial = Animation::create();
    partial->addSpriteFrame(sfc()->findSpriteFrame("Game/a.png"));
    partial->addSpriteFrame(sfc()->findSpriteFrame("Game/missing.png"));
    partial->addSpriteFrame(sfc()->findSpriteFrame("Game/c.png"));
    partial->setDelayPerUnit(0.25f);
    partial->setRestoreOriginalFrame(true);
    EXPECT_EQ(partial->getFrames().size(), 2);
    // The missing frame was skipped and takes no time: 2 x 0.25 s.
    EXPECT_FLOAT_EQ(partial->getDuration(), 0.5f);
    // The line comes from addSpriteFrame refusing the null, since findSpriteFrame does not log.
    EXPECT_EQ(logs.lines().size(), 1u);

    Animation* copy = partial->clone();
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    // A clone has animation frames of its own, so changing one animation's frames leaves the
    // other's alone.
    EXPECT_NE(copy->getFrames().at(0), partial->getFrames().at(0));

    AnimationCache::getInstance()->addAnimation(partial, "walk");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), partial);
    AnimationCache::getInstance()->removeAnimation("walk");
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
}

} // namespace
