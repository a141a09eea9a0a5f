// Font files are mapped rather than read whole: a real font opens and
// measures the same at every size and after a purge, and a file that is not
// a font (or is empty) is logged and replaced by the default font.
#include "ResourceTestUtil.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "2d/FontCache.h"

USING_NS_CC;

namespace {

class FontFileTest : public restest::ResourceTest {};

TEST_F(FontFileTest, AMappedFontMeasuresAlikeAtEverySizeAndAfterAPurge)
{
    const std::string source = FontCache::getDefaultFontPath();
    ASSERT_FALSE(source.empty());
    std::filesystem::create_directories(root + "Fnt");
    std::filesystem::copy_file(source, root + "Fnt/copy.ttf");
    const std::string text = "\xe6\xb8\xb8\xe6\x88\x8f 1.0.1 Ag"; // CJK, digits and Latin
    int widths[3] = {0, 0, 0};
    const int sizes[3] = {12, 24, 48};
    for (int i = 0; i < 3; ++i) {
        _TTF_Font* font = FontCache::getFont("Fnt/copy.ttf", sizes[i]);
        ASSERT_NE(font, nullptr);
        widths[i] = FontCache::measureWidth(font, text);
        EXPECT_GT(widths[i], 0);
    }
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
    FontCache::purge();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FontCache::measureWidth(FontCache::getFont("Fnt/copy.ttf", sizes[i]), text), widths[i]);
    }
    FontCache::purge();
}

TEST_F(FontFileTest, AFileThatIsNoFontFallsBackToTheDefaultOnceLogged)
{
    restest::writeText(root + "Fnt/text.ttf", "this is not a font at all");
    restest::writeText(root + "Fnt/empty.ttf", "");
    for (const char* name : {"Fnt/text.ttf", "Fnt/empty.ttf"}) {
        qeltest::LogCapture logs;
        _TTF_Font* font = FontCache::getFont(name, 20);
        EXPECT_EQ(font, FontCache::getDefaultFont(20)) << name;
        EXPECT_EQ(FontCache::getFont(name, 20), font) << name;
        size_t mentions = 0;
        for (const std::string& line : logs.lines()) {
            mentions += line.find(name) != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(mentions, 1u) << name;
    }
    FontCache::purge();
}

} // namespace
