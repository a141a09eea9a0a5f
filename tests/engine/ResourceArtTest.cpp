/*
 * Checks the card art as built into the resource folder, and the art generator that is run as a
 * separate program. The ArtTest cases load image files and sheet frames through the engine and
 * judge them by their pixels. The GeneratorTest cases write a JSON description to a temporary
 * folder, run the tool through one of the two runGenerator overloads, then inspect its exit
 * status, messages and output. Generated images are read back by names relative to the resource
 * root, so the tool has to finish before anything is loaded. Sprite frames and textures sit in
 * engine-wide caches, which ArtTest empties after each case.
 */
#include <sys/wait.h>

#include <cstdio>
#include <set>

#include "ResourceTestUtil.h"

USING_NS_CC;

namespace {

// The 55 shared card faces, in table order: back, clubs, diamonds, hearts,
// spades (ace to king), small and big joker.
std::vector<std::string> cardFaceNames()
{
    // The order fixes each index: the back is 0 and a suit's ace is 1 + 13 * suit, so diamond1 is
    // 14 and spade13 is 1 + 39 + 12 = 52. The test below asserts both, so a new name belongs at
    // the end.
    std::vector<std::string> names = {"Public/Card/poker.png"};
    for (const char* suit : {"club", "diamond", "heart", "spade"}) {
        for (int rank = 1; rank <= 13; ++rank) {
            names.push_back(std::string("Public/Card/") + suit + std::to_string(rank) + ".png");
        }
    }
    names.push_back("Public/Card/JokerSmall.png");
    names.push_back("Public/Card/JokerBig.png");
    return names;
}

// Expects four bytes, RGBA. A pixel at (160, 70, 70) with full alpha counts, one at (140, 0, 0)
// does not, and neither does a half-transparent edge pixel.
bool isRed(const unsigned char* p) { return p[3] > 200 && p[0] > 150 && p[1] < 80 && p[2] < 80; }

// Counts strongly red pixels of an RGBA image region.
int redPixels(const unsigned char* rgba, int stride, int x0, int y0, int w, int h)
{
    // The stride is in pixels, not bytes, and nothing is clipped: the caller has to keep the
    // region inside the image.
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            n += isRed(rgba + (static_cast<size_t>(y) * stride + x) * 4) ? 1 : 0;
        }
    }
    return n;
}

class ArtTest : public qeltest::EngineTest {
protected:
    // The caches outlive a single test, so frames left here could satisfy a lookup in the next
    // one. The frames go first because they hold on to their textures.
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        Director::getInstance()->getTextureCache()->removeAllTextures();
        qeltest::EngineTest::TearDown();
    }
};

TEST_F(ArtTest, TheCardFacesExistAsFilesAndAsFramesOfTheSameNames)
{
    auto names = cardFaceNames();
    // 1 back + 4 * 13 suit cards + 2 jokers = 55.
    ASSERT_EQ(names.size(), 55u);
    ASSERT_EQ(names[14], "Public/Card/diamond1.png");
    ASSERT_EQ(names[52], "Public/Card/spade13.png");

    auto* sfc = SpriteFrameCache::getInstance();
    // As the loading screen does it: the sheet's texture and frame list by base name.
    sfc->addSpriteFramesWithFile("CardRes.plist", "CardRes.png");
    ASSERT_TRUE(sfc->isSpriteFramesWithFileLoaded("CardRes.plist"));

    for (const auto& name : names) {
        SCOPED_TRACE(name);
        Image file;
        ASSERT_TRUE(file.initWithImageFile(name));
        SpriteFrame* frame = sfc->findSpriteFrame(name);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->getTexture(), nullptr);
        // Must hold before the pixels are compared: the loops below run over the file's width and
        // height and index the sheet with them.
        ASSERT_EQ(frame->getRect().size.width, file.getWidth());
        ASSERT_EQ(frame->getRect().size.height, file.getHeight());
        // The comparison below maps file pixel (x, y) straight to (fx + x, fy + y), which is only
        // right for an upright frame.
        EXPECT_FALSE(frame->isRotated());
        // The frame shows exactly the file's pixels.
        const unsigned char* sheet = frame->getTexture()->getData();
        int stride = frame->getTexture()->getPixelsWide();
        int fx = static_cast<int>(frame->getRect().origin.x);
        int fy = static_cast<int>(frame->getRect().origin.y);
        int differing = 0;
        for (int y = 0; y < file.getHeight(); ++y) {
            for (int x = 0; x < file.getWidth(); ++x) {
                const unsigned char* a = file.getData() + (static_cast<size_t>(y) * file.getWidth() + x) * 4;
                // Two strides are in play: the file's rows are as wide as the file, the frame's
                // rows as wide as the whole sheet. With the frame at (100, 50), file pixel (3, 2)
                // is compared with column 103 of sheet row 52.
                const unsigned char* b = sheet + (static_cast<size_t>(fy + y) * stride + fx + x) * 4;
                for (int c = 0; c < 4; ++c) {
                    // Counted per channel, so one wrong pixel can add up to 4. A difference of 1
                    // is let through, a difference of 2 is not.
                    differing += std::abs(a[c] - b[c]) > 1 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(ArtTest, CardsAreReadableRedOrBlackOnWhite)
{
    // The flag says whether the corner must hold red ink; of the two jokers only the big one does.
    struct Case {
        const char* name;
        bool red;
    } cases[] = {
        {"Public/Card/heart1.png", true},
        {"Public/Card/diamond10.png", true},
        {"Public/Card/heart13.png", true},
        {"Public/Card/club1.png", false},
        {"Public/Card/spade7.png", false},
        {"Public/Card/spade12.png", false},
        {"Public/Card/JokerBig.png", true},
        {"Public/Card/JokerSmall.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Image img;
        ASSERT_TRUE(img.initWithImageFile(c.name));
        int w = img.getWidth(), h = img.getHeight();
        // White face inside the rounded border, transparent outside the corner.
        const unsigned char* inner = img.getData() + (static_cast<size_t>(h / 2) * w + w * 9 / 10) * 4;
        EXPECT_GT(inner[0], 230);
        EXPECT_GT(inner[1], 230);
        EXPECT_EQ(img.getAlphaAt(0, 0), 0);
        // The corner index: red ink for hearts and diamonds, none for the black suits.
        int cornerRed = redPixels(img.getData(), w, 0, 0, w / 3, h / 3);
        if (c.red) {
            EXPECT_GT(cornerRed, 40);
        } else {
            EXPECT_EQ(cornerRed, 0);
        }
        // Dark ink somewhere in the corner either way (black or deep red).
        int ink = 0;
        for (int y = 0; y < h / 3; ++y) {
            for (int x = 0; x < w / 3; ++x) {
                const unsigned char* p = img.getData() + (static_cast<size_t>(y) * w + x) * 4;
                // Green alone tells ink from paper: it is low in black and in red, high in white.
                // The alpha test leaves out the transparent pixels beyond the rounded corner,
                // which could otherwise pass as black.
                ink += (p[3] > 200 && p[1] < 80) ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 40);
    }
    // The back is patterned: not one flat colour.
    Image back;
    ASSERT_TRUE(back.initWithImageFile("Public/Card/poker.png"));
    std::set<int> shades;
    // Samples a single row, 20 pixels down, and leaves out 10 pixels at either end so the card's
    // edge adds no shades of its own.
    for (int x = 10; x < back.getWidth() - 10; ++x) {
        const unsigned char* p = back.getData() + (static_cast<size_t>(20) * back.getWidth() + x) * 4;
        // Red and blue are cut to 16 steps each and packed into one number: red 200 and blue 40
        // give 12 * 256 + 2 = 3074. Values within the same step merge, so faint noise on a flat
        // colour hardly adds entries.
        shades.insert(p[0] / 16 * 256 + p[2] / 16);
    }
    EXPECT_GT(shades.size(), 3u);
}

TEST_F(ArtTest, TheCjkFontIsInPlace)
{
    auto* fu = FileUtils::getInstance();
    // A lower bound on the size instead of a mere existence check, so an empty or cut-off font
    // fails too.
    EXPECT_GT(fu->getFileSize("Fnt/MicrosoftYaHeiGB.ttf"), 1000000);
}

// Returns the tool's exit status, or -1 when the child did not exit normally, for example when a
// signal ended it. The arguments pass through a shell unquoted, so the paths in them must not
// contain spaces or shell characters.
int runGenerator(const std::string& args)
{
    std::string cmd = std::string(QEL_BUILD_DIR) + "/tools/qel_artgen --font " + std::string(QEL_BUILD_DIR)
        + "/res/Fnt/MicrosoftYaHeiGB.ttf " + args + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The generator's exit status and what it printed.
int runGenerator(const std::string& args, std::string& output)
{
    // popen hands over standard output only; sending standard error to the same pipe puts the
    // tool's error messages into the result as well.
    std::string cmd = std::string(QEL_BUILD_DIR) + "/tools/qel_artgen --font " + std::string(QEL_BUILD_DIR)
        + "/res/Fnt/MicrosoftYaHeiGB.ttf " + args + " 2>&1";
    output.clear();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        return -1;
    }
    char buf[4096];
    size_t n;
    // Reads until the pipe reports its end, which comes when the tool has closed it. Closing
    // earlier could lose text or cut the tool off while it is still writing.
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) {
        output.append(buf, n);
    }
    // pclose waits for the child and returns a wait status, so it is decoded just as in the other
    // overload.
    int rc = pclose(p);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The base fixture supplies the folders: descriptions are written below tmp, and root serves both
// as the tool's output folder and as the place the engine loads from. Paths are appended to root
// directly, so it has to end with a slash.
class GeneratorTest : public restest::ResourceTest {};

TEST_F(GeneratorTest, EveryKindExpansionAndRotatedFrames)
{
    std::string description = tmp / "demo.json";
    // The items cover both forms of "each", a list of values and a from/to range. The panel and
    // the n{i} items carry no size and depend on "defaults".
    restest::writeText(description, R"(
// comments are allowed
{
  "sheet": "DemoRes", "sheetDir": "Demo", "files": false,
  "defaults": { "size": [40, 30] },
  "items": [
    { "name": "Demo/chip_{v}.png", "kind": "chip", "value": "{v}", "color": "#2070c0",
      "each": { "v": [5, 100, 1000] }, "size": [48, 48] },
    { "name": "Demo/btn.png", "kind": "button", "label": "确定", "color": [220, 120, 20], "size": [120, 44],
      "file": true },
    { "name": "Demo/panel.png", "kind": "panel", "fill": "#10203080", "border": { "width": 3, "color": "#ffcc00" },
      "label": "Panel" },
    { "name": "Demo/bg.png", "kind": "background", "size": [64, 36],
      "fill": { "gradient": ["#000000", "#ffffff"], "direction": "horizontal" }, "file": "Demo/files/bg.png" },
    { "name": "Demo/tall.png", "kind": "image", "size": [10, 40], "rotated": true,
      "layers": [ { "shape": "rect", "rect": [0, 0, 10, 5], "fill": "#ff0000" },
                  { "shape": "star", "rect": [0, 10, 10, 10], "fill": "#00ff00" },
                  { "text": "A", "size": 10, "color": "#0000ff", "pos": [5, 30] } ] },
    { "name": "Demo/n{i}.png", "each": { "i": { "from": 0, "to": 2 } },
      "layers": [ { "shape": "circle", "fill": "#ffffff" } ] }
  ]
})");
    ASSERT_EQ(runGenerator("--out " + root + " " + description), 0);

    // Loose files only where asked for.
    EXPECT_TRUE(std::filesystem::exists(root + "Demo/btn.png"));
    // "file" overrides the sheet-wide "files": false. With true the image goes out under the
    // item's own name, with a string under that path instead, and the panel, which has no such
    // key, exists in the sheet only.
    EXPECT_TRUE(std::filesystem::exists(root + "Demo/files/bg.png"));
    EXPECT_FALSE(std::filesystem::exists(root + "Demo/panel.png"));

    auto* sfc = SpriteFrameCache::getInstance();
    sfc->addSpriteFramesWithFile("Demo/DemoRes.plist");
    for (const char* name : {"Demo/chip_5.png", "Demo/chip_100.png", "Demo/chip_1000.png", "Demo/btn.png",
             "Demo/panel.png", "Demo/bg.png", "Demo/tall.png", "Demo/n0.png", "Demo/n2.png"}) {
        EXPECT_NE(sfc->findSpriteFrame(name), nullptr) << name;
    }
    // 3 chips, 3 circles (the range 0 to 2 includes both ends), and button, panel, background and
    // tall make 10. The list above leaves out n1, so the count is what catches its absence or an
    // extra frame.
    EXPECT_EQ(sfc->getSpriteFrameCount(), 10u);

    // The tall frame is stored turned clockwise: its red top band is the
    // right-hand column of its region in the sheet.
    SpriteFrame* tall = sfc->findSpriteFrame("Demo/tall.png");
    ASSERT_NE(tall, nullptr);
    EXPECT_TRUE(tall->isRotated());
    // The rect keeps the upright size, 10 x 40, although the pixels occupy 40 x 10 in the sheet.
    EXPECT_TRUE(tall->getRect().size.equals(Size(10, 40)));
    Texture2D* sheet = tall->getTexture();
    int x = static_cast<int>(tall->getRect().origin.x);
    int y = static_cast<int>(tall->getRect().origin.y);
    const unsigned char* px = sheet->getData();
    int stride = sheet->getPixelsWide();
    // Turned clockwise, upright pixel (px, py) lands in column 39 - py of row px. The red band, py
    // 0 to 4, therefore fills columns 35 to 39; the check takes 36 to 39 over 10 rows, which is 40
    // pixels.
    EXPECT_EQ(redPixels(px, stride, x + 36, y, 4, 10), 40) << "top band on the right";
    // The first 30 columns hold the lower part of the upright frame, where the layers are green
    // and blue. A turn in the other direction would put the red band here.
    EXPECT_EQ(redPixels(px, stride, x, y, 30, 10), 0);

    // The horizontal gradient runs dark to light.
    Image bg;
    ASSERT_TRUE(bg.initWithImageFile("Demo/files/bg.png"));
    // Both samples are on row 18 of the 64 x 36 image. A linear ramp gives about 255 * 2.5 / 64 =
    // 10 at column 2 and about 245 at column 61, which leaves a margin to either bound.
    EXPECT_LT(bg.getData()[(18 * 64 + 2) * 4], 20);
    EXPECT_GT(bg.getData()[(18 * 64 + 61) * 4], 235);
}

TEST_F(GeneratorTest, ASheetTakesTheWidthThatLeavesTheFewestPixelsEmpty)
{
    // Seven wide frames, five small ones and a turned one: at a power-of-two
    // width two wide frames fit a shelf and a strip as wide as half a frame
    // stays empty down the whole sheet.
    std::string description = tmp / "packed.json";
    restest::writeText(description, R"({
  "sheet": "PackedRes", "sheetDir": "Packed", "files": false,
  "items": [
    { "name": "Packed/wide{i}.png", "each": { "i": { "from": 0, "to": 6 } }, "size": [100, 60],
      "layers": [ { "shape": "rect", "fill": "#3060c0" } ] },
    { "name": "Packed/small{i}.png", "each": { "i": { "from": 0, "to": 4 } }, "size": [30, 20],
      "layers": [ { "shape": "circle", "fill": "#c03060" } ] },
    { "name": "Packed/tall.png", "size": [10, 40], "rotated": true,
      "layers": [ { "shape": "rect", "fill": "#30c060" } ] }
  ]
})");
    ASSERT_EQ(runGenerator("--out " + root + " " + description), 0);
    auto* sfc = SpriteFrameCache::getInstance();
    sfc->addSpriteFramesWithFile("Packed/PackedRes.plist");

    // Width and height are those in the sheet, so for a turned frame they are swapped against the
    // frame's own rect.
    struct Placed {
        std::string name;
        int x, y, w, h; // as stored in the sheet
    };
    std::vector<Placed> placed;
    std::vector<std::string> names = {"Packed/tall.png"};
    for (int i = 0; i < 7; ++i) {
        names.push_back("Packed/wide" + std::to_string(i) + ".png");
    }
    for (int i = 0; i < 5; ++i) {
        names.push_back("Packed/small" + std::to_string(i) + ".png");
    }
    Texture2D* sheet = nullptr;
    long framePixels = 0;
    for (const std::string& name : names) {
        SpriteFrame* frame = sfc->findSpriteFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        sheet = frame->getTexture();
        const Rect r = frame->getRect();
        int w = static_cast<int>(r.size.width);
        int h = static_cast<int>(r.size.height);
        // Overlap and bounds are judged in sheet space, where the 10 x 40 frame covers 40 x 10.
        // Without the swap it would be tested against pixels it does not own.
        if (frame->isRotated()) {
            std::swap(w, h);
        }
        placed.push_back({name, static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), w, h});
        // The gap is charged to each frame once: 7 * 102 * 62 + 5 * 32 * 22 + 42 * 12 = 44268 +
        // 3520 + 504 = 48292.
        framePixels += static_cast<long>(w + 2) * (h + 2); // with the 2 pixels between frames
    }
    ASSERT_NE(sheet, nullptr);
    const int sheetW = sheet->getPixelsWide();
    const int sheetH = sheet->getPixelsHigh();
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= sheetW && a.y + a.h <= sheetH) << a.name;
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            // Two rectangles are disjoint exactly when one ends at or before the start of the
            // other along x or y. Starting j at i + 1 tests each pair once.
            const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
    // Allows a fifth more than the frames need: 48292 * 12 / 10 = 57950 pixels. A sheet 256 wide
    // would hold two wide frames per shelf and need four shelves, about 256 * 248 = 63488 pixels,
    // and fail.
    EXPECT_LE(static_cast<long>(sheetW) * sheetH, framePixels * 12 / 10) << sheetW << "x" << sheetH;
}

TEST_F(GeneratorTest, BadDescriptionsStopTheBuild)
{
    // The mistakes range from JSON that breaks off to well-formed JSON with impossible content,
    // such as an unknown suit, a zero width or two items of one name.
    const char* bad[] = {
        R"({"items": [ {"name": "x.png", "size": [10, 10], "kind": "card", "suit": "cup", "rank": 3} ]})",
        R"({"items": [ {"name": "x.png", "size": [10, 10], "fill": "#12"}, ]})",
        R"({"items": [ {"name": "../escape.png", "size": [10, 10]} ]})",
        R"({"items": [ {"name": "x.png", "size": [0, 10]} ]})",
        R"({"items": [ {"name": "x.png", "size": [10, 10]}, {"name": "x.png", "size": [10, 10]} ]})",
        R"({"items": [ {"name": "x.png", "size": [10, 10], "layers": [ {"shape": "blob"} ]} ]})",
        R"({"items": [ {"name": "x.png", "size": [10, 10], "kind": "chip", "color": "red"} ]})",
        R"({"items": [ )",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        restest::writeText(tmp / "bad.json", text);
        // Exactly 1, not just any failure: a crash gives -1 and a tool the shell cannot find gives
        // 127, and neither may pass for a proper refusal.
        EXPECT_EQ(runGenerator("--out " + root + " " + (tmp / "bad.json")), 1);
    }
    // The exit status alone would not show whether an image had already been written outside the
    // output folder.
    EXPECT_FALSE(std::filesystem::exists(tmp / "escape.png"));
}

TEST_F(GeneratorTest, SvgLayersFillTheItemOrTheirRectAndComposeInOrder)
{
    // Red left half, blue right half; the picture is square, so in a wide
    // rect it is centred (the SVG's own aspect rule).
    restest::writeText(tmp / "art/svg/demo/halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">
  <rect x="0" y="0" width="5" height="10" fill="#ff0000"/><rect x="5" y="0" width="5" height="10" fill="#0000ff"/>
</svg>)");
    // Drawings are looked up from the description's own folder: "svg/demo/halves.svg" in
    // art/Svg.json means art/svg/demo/halves.svg.
    std::string description = tmp / "art/Svg.json";
    // With no "sheet" and no "files" key the items come out as loose images, which the test then
    // opens by name.
    restest::writeText(description, R"({
  "items": [
    { "name": "Svg/whole.png", "size": [20, 20], "layers": [ { "svg": "svg/demo/halves.svg" } ] },
    { "name": "Svg/placed.png", "size": [60, 20], "layers": [
        { "shape": "rect", "fill": "#00ff00" },
        { "svg": "svg/demo/halves.svg", "rect": [20, 0, 20, 20] },
        { "shape": "rect", "rect": [36, 16, 4, 4], "fill": "#ffffff" } ] },
    { "name": "Svg/wide.png", "size": [40, 20], "layers": [ { "svg": "svg/demo/halves.svg" } ] },
    { "name": "Svg/grey.png", "size": [20, 20], "layers": [ { "svg": "svg/demo/halves.svg", "grey": true } ] },
    { "name": "Svg/faded.png", "size": [20, 20], "layers": [ { "svg": "svg/demo/halves.svg", "opacity": 0.5 } ] },
    { "name": "Svg/blurred.png", "size": [20, 40], "blur": [0, 5], "layers": [ { "svg": "svg/demo/halves.svg", "rect": [0, 0, 20, 20] } ] }
  ]
})");
    std::string out;
    ASSERT_EQ(
        runGenerator(
            "--out " + root + " --stamp " + (tmp / "s.stamp") + " --depfile " + (tmp / "s.d") + " " + description, out),
        0)
        << out;

    // Returns all four channels together so that a failed comparison prints the whole pixel. The
    // coordinates are not checked against the image.
    auto pixel = [](const Image& img, int x, int y) {
        const unsigned char* p = img.getData() + (static_cast<size_t>(y) * img.getWidth() + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    using Px = std::vector<int>;
    const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    Image whole, placed, wide;
    ASSERT_TRUE(whole.initWithImageFile("Svg/whole.png"));
    ASSERT_TRUE(placed.initWithImageFile("Svg/placed.png"));
    ASSERT_TRUE(wide.initWithImageFile("Svg/wide.png"));
    // The 10-unit drawing is scaled by 2, so red meets blue at x = 10. The samples at 2 and 17
    // stay clear of that seam, where the colours may blend.
    EXPECT_EQ(pixel(whole, 2, 10), red);
    EXPECT_EQ(pixel(whole, 17, 10), blue);
    // Over the green layer inside its rect only, and under the white square.
    EXPECT_EQ(pixel(placed, 10, 10), green);
    // The drawing covers x 20 to 39 with its seam at 30, hence red at 22 and blue at 37. The white
    // square, listed last, covers x 36 to 39 and y 16 to 19.
    EXPECT_EQ(pixel(placed, 22, 3), red);
    EXPECT_EQ(pixel(placed, 37, 3), blue);
    EXPECT_EQ(pixel(placed, 38, 18), white);
    EXPECT_EQ(pixel(placed, 50, 10), green);
    // In 40 x 20 the height sets the scale: min(40 / 10, 20 / 10) = 2. That gives a 20 x 20
    // picture over x 10 to 29, with 10 transparent columns on each side.
    EXPECT_EQ(pixel(wide, 5, 10)[3], 0);
    EXPECT_EQ(pixel(wide, 12, 10), red);
    EXPECT_EQ(pixel(wide, 27, 10), blue);
    EXPECT_EQ(pixel(wide, 35, 10)[3], 0);

    // Grey keeps the shapes and drops the colour; opacity fades the whole drawing.
    Image grey, faded, blurred;
    ASSERT_TRUE(grey.initWithImageFile("Svg/grey.png"));
    ASSERT_TRUE(faded.initWithImageFile("Svg/faded.png"));
    ASSERT_TRUE(blurred.initWithImageFile("Svg/blurred.png"));
    for (int x : {2, 17}) {
        Px p = pixel(grey, x, 10);
        EXPECT_EQ(p[0], p[1]);
        EXPECT_EQ(p[1], p[2]);
        EXPECT_EQ(p[3], 255);
    }
    EXPECT_GT(pixel(grey, 2, 10)[0], pixel(grey, 17, 10)[0]) << "red is lighter than blue";
    // Half of 255 is 127.5, so the tolerance absorbs the rounding. Red staying at 255 below shows
    // that the fade is in the alpha alone.
    EXPECT_NEAR(pixel(faded, 2, 10)[3], 128, 2);
    EXPECT_EQ(pixel(faded, 2, 10)[0], 255);
    // The blur runs along y only: sharp between red and blue, soft at the
    // drawing's lower edge.
    EXPECT_EQ(pixel(blurred, 2, 10), red);
    EXPECT_EQ(pixel(blurred, 17, 10), blue);
    EXPECT_EQ(pixel(blurred, 2, 14), red);
    // Row 20 is the first below the 20-row drawing, where a blur of the edge leaves roughly half
    // the alpha. Row 14 is still solid and row 30 already empty, which bounds how far the blur may
    // reach.
    int edge = pixel(blurred, 2, 20)[3];
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 200);
    EXPECT_EQ(pixel(blurred, 2, 30)[3], 0);

    // The build learns which drawings the stamp depends on.
    std::string deps = restest::readText(tmp / "s.d");
    // rfind with position 0 can only match at the very start, so this is a prefix test. The colon
    // belongs to the text looked for: a make-style dependency file opens with the target and a
    // colon.
    EXPECT_EQ(deps.rfind(tmp / "s.stamp:", 0), 0u) << deps;
    EXPECT_NE(deps.find("/art/svg/demo/halves.svg"), std::string::npos) << deps;
    EXPECT_NE(deps.find("/art/Svg.json"), std::string::npos) << deps;
}

TEST_F(GeneratorTest, AMissingOrBrokenSvgStopsTheBuildNamingTheFile)
{
    // Two different failures: the first text ends inside a tag and cannot be parsed, the second
    // parses but gives no dimensions to scale from.
    restest::writeText(
        tmp / "art/svg/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect");
    restest::writeText(
        tmp / "art/svg/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\"/></svg>");
    struct Case {
        const char* layer;
        const char* message;
    } cases[] = {
        {R"({"svg": "svg/absent.svg"})", "/art/svg/absent.svg: SVG file not found"},
        {R"({"svg": "svg/broken.svg"})", "/art/svg/broken.svg: not a readable SVG"},
        {R"({"svg": "svg/nosize.svg"})", "/art/svg/nosize.svg: the SVG has neither a size nor a viewBox"},
        {R"({"svg": "../outside.svg"})", "\"svg\" needs a path under the description's folder"},
        {R"({"svg": 7})", "\"svg\" needs a path"},
        {R"({"text": "x"}], "blur": [0, -3], "unused": [)", "\"blur\" needs [x, y]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        std::string description = tmp / "art/Bad.json";
        // The layer text is pasted inside the "layers" array. The last case closes that array
        // itself, adds "blur" as a key of the item, and opens a dummy array so that the closing
        // brackets appended here still match.
        restest::writeText(description,
            std::string(R"({"items": [ {"name": "x.png", "size": [10, 10], "layers": [)") + c.layer + "]} ]}");
        std::string out;
        EXPECT_EQ(runGenerator("--out " + root + " --stamp " + (tmp / "bad.stamp") + " " + description, out), 1);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_NE(out.find("item \"x.png\""), std::string::npos) << out;
        // A stamp left by a failed run would let the build take the art as up to date and not run
        // the tool again.
        EXPECT_FALSE(std::filesystem::exists(tmp / "bad.stamp"));
        EXPECT_FALSE(std::filesystem::exists(root + "x.png"));
    }
}

} // namespace
