#include <filesystem>

#include "2d/FontCache.h"
#include "ResourceTestUtil.h"

USING_NS_CC;

namespace {

class FontCacheTest : public restest::ResourceTest {
protected:
    void TearDown() override
    {
        FontCache::purge();
        restest::ResourceTest::TearDown();
    }

    void placeFont(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(std::string(QEL_BUILD_DIR) + "/res/Fnt/MicrosoftYaHeiGB.ttf", path,
            std::filesystem::copy_options::overwrite_existing);
    }
};

// Labels ask for their font by name on every change of text; the name's file
// is remembered, but only as long as the file lookups stay as they were.
TEST_F(FontCacheTest, AFontNameFollowsTheFileLookups)
{
    auto* fu = FileUtils::getInstance();
    fu->setSearchPaths({"A", "B"});
    FontCache::purge();
    EXPECT_FALSE(FontCache::isFontFile("f.ttf"));
    placeFont(root + "B/f.ttf");
    fu->purgeCachedEntries();
    EXPECT_TRUE(FontCache::isFontFile("f.ttf")) << "a font added and announced by a purge";
    _TTF_Font* fromB = FontCache::getFont("f.ttf", 20);
    ASSERT_NE(fromB, nullptr);
    EXPECT_NE(fromB, FontCache::getDefaultFont(20));
    EXPECT_EQ(FontCache::getFont("f.ttf", 20), fromB);
    EXPECT_NE(FontCache::getFont("f.ttf", 21), fromB) << "each size is a font of its own";

    // A copy put in front is used once the lookups are purged ...
    placeFont(root + "A/f.ttf");
    fu->purgeCachedEntries();
    _TTF_Font* fromA = FontCache::getFont("f.ttf", 20);
    ASSERT_NE(fromA, nullptr);
    EXPECT_NE(fromA, fromB);
    // ... and the search paths decide again when they change.
    fu->setSearchPaths({"B"});
    EXPECT_EQ(FontCache::getFont("f.ttf", 20), fromB);
    fu->setSearchPaths({});
    EXPECT_EQ(FontCache::getFont("f.ttf", 20), FontCache::getDefaultFont(20)) << "a font no longer found";
}

} // namespace
