/*
 * Checks the life of a picture from PNG file to Image, to Texture2D, to the renderer and back. The
 * first tests cover pixel data, hit-test alpha and the renderer slot on textures made by hand. The
 * next go through TextureCache: loads on the spot, loads on a worker whose callbacks arrive in a
 * later frame, and removal while others still hold a texture. The last ones follow who holds the
 * pixels when colours are released, lent to a software renderer or read again from the file. In
 * the async tests waitForAsyncLoads finishes the decoding and runFrames then delivers the
 * callbacks, in that order.
 */
#include "ResourceTestUtil.h"

#include <algorithm>

USING_NS_CC;

namespace {

class TextureTest : public restest::ResourceTest {
protected:
    // The director's shared cache. The fixture's TearDown empties it, so the texture counts in
    // these tests start from zero.
    TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
};

// Counts calls of the renderer-slot destroy function.
int g_destroyed = 0;
// The slot takes a plain function, so the count lives in a global; a test using it must set it to
// zero first.
void countDestroy(void*) { ++g_destroyed; }

TEST_F(TextureTest, RawDataKeepsStraightAlphaForHitTests)
{
    // 2 x 2 RGB888: every texel opaque.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithData(rgb, sizeof(rgb), Texture2D::PixelFormat::RGB888, 2, 2, Size(2, 20)));
    EXPECT_EQ(t->getPixelsWide(), 2);
    EXPECT_EQ(t->getContentSize().height, 20.0f) << "the content size given, not the pixel size";
    // RGB input is widened to four bytes a texel. Texel 1 then starts at byte 4 with 0, 255, 0; in
    // the packed input bytes 4 and 5 would read 255 and 0.
    EXPECT_EQ(t->getData()[4], 0);
    EXPECT_EQ(t->getData()[5], 255);
    EXPECT_EQ(t->getAlphaAt(1, 1), 255);

    // RGBA8888 with a transparent column on the left.
    const unsigned char rgba[] = {1, 2, 3, 0, 4, 5, 6, 200, 7, 8, 9, 0, 10, 11, 12, 255};
    // The same object takes new pixels of another format and size in place of the old ones.
    ASSERT_TRUE(t->initWithData(rgba, sizeof(rgba), Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    EXPECT_EQ(t->getData()[4], 4) << "colour is not premultiplied";
    struct Probe {
        int x, y, alpha;
    } texels[] = {{0, 0, 0}, {1, 0, 200}, {0, 1, 0}, {1, 1, 255}, {-1, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    // Rows count from the top here: (1, 0) reads byte 7, which is 200, and (1, 1) reads byte 15,
    // which is 255. The last three probes lie just outside the picture and must give 0, not a
    // neighbour's alpha.
    for (const auto& p : texels) {
        EXPECT_EQ(t->getAlphaAt(p.x, p.y), p.alpha) << p.x << "," << p.y;
    }
    // Points have their origin at the bottom left: (1.5, 1.5) is the top-right texel.
    EXPECT_EQ(t->getAlphaAtPoint(1.5f, 1.5f), 200);
    // y = 0.5 is in the lower row, which is row 1 of the data.
    EXPECT_EQ(t->getAlphaAtPoint(1.5f, 0.5f), 255);
    // The right edge is not part of the picture: x must be below the width of 2.
    EXPECT_EQ(t->getAlphaAtPoint(2.0f, 0.5f), 0);

    // Too little data is refused, and the texture keeps what it had.
    qeltest::LogCapture logs;
    // 2 x 2 texels of four bytes need 16 bytes, so 15 is one short. The next call has enough data
    // but a width of 0. Each refusal logs one line.
    EXPECT_FALSE(t->initWithData(rgba, 15, Texture2D::PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    EXPECT_FALSE(t->initWithData(rgb, sizeof(rgb), Texture2D::PixelFormat::RGB888, 0, 2, Size(2, 2)));
    EXPECT_EQ(logs.lines().size(), 2u);
    EXPECT_EQ(t->getAlphaAt(1, 0), 200);
    t->release();
}

// The texture owns whatever is in its renderer slot and must call the destroy function exactly
// once for each object: on replacement, on new pixels and on its own end.
TEST_F(TextureTest, RendererObjectIsDestroyedWithTheTextureOrNewPixels)
{
    g_destroyed = 0;
    const unsigned char px[4] = {1, 2, 3, 4};
    auto* t = new Texture2D();
    ASSERT_TRUE(t->initWithData(px, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    int a = 0, b = 0;
    t->setRendererTexture(&a, countDestroy);
    EXPECT_EQ(t->getRendererTexture(), &a);
    t->setRendererTexture(&b, countDestroy);
    EXPECT_EQ(g_destroyed, 1) << "replacing the object destroys the old one";
    ASSERT_TRUE(t->initWithData(px, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_EQ(g_destroyed, 2) << "new pixels need a new upload";
    EXPECT_EQ(t->getRendererTexture(), nullptr);
    // The slot was emptied by the new pixels, so filling it again destroys nothing; the third call
    // comes from the release.
    t->setRendererTexture(&a, countDestroy);
    t->release();
    EXPECT_EQ(g_destroyed, 3);
}

TEST_F(TextureTest, PngRoundTripAndBadFiles)
{
    ASSERT_TRUE(restest::writePng(root + "Public/a.png", 8, 4, Color4B(10, 20, 30, 255), 0));
    Image image;
    // The name is relative to the resource root, while getFilePath below gives the full path it
    // was found under.
    ASSERT_TRUE(image.initWithImageFile("Public/a.png"));
    EXPECT_EQ(image.getWidth(), 8);
    EXPECT_EQ(image.getHeight(), 4);
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_EQ(image.getAlphaAt(0, 0), 0);
    EXPECT_EQ(image.getAlphaAt(7, 3), 255);
    // Blue of the bottom-right texel: row 3, column 7 is texel 31, and 31 x 4 + 2 is byte 126.
    EXPECT_EQ(image.getData()[(3 * 8 + 7) * 4 + 2], 30);
    EXPECT_EQ(image.getFilePath(), root + "Public/a.png");

    // The PNG signature is right but no valid chunk follows, so the decoder itself has to fail,
    // not just the check of the file type.
    restest::writeText(root + "broken.png", "\x89PNG\r\n\x1a\nnot really");
    restest::writeText(root + "empty.png", "");
    qeltest::LogCapture logs;
    Image bad;
    EXPECT_FALSE(bad.initWithImageFile("broken.png"));
    EXPECT_FALSE(bad.initWithImageFile("empty.png"));
    EXPECT_FALSE(bad.initWithImageFile("missing.png"));
    EXPECT_FALSE(bad.initWithImageData(nullptr, 0));
    // The same Image went through all four failures and must not be left with half-decoded data.
    EXPECT_EQ(bad.getData(), nullptr);
    EXPECT_GE(logs.lines().size(), 4u);
}

TEST_F(TextureTest, SynchronousLoadsAreCachedAndMissingFilesLoggedOnce)
{
    ASSERT_TRUE(restest::writePng(root + "a.png", 4, 4, Color4B::RED));
    qeltest::LogCapture logs;
    Texture2D* a = cache()->addImage("a.png");
    ASSERT_NE(a, nullptr);
    // Short name and full path must end at one entry, otherwise the same picture would be decoded
    // and held twice.
    EXPECT_EQ(cache()->addImage("a.png"), a);
    EXPECT_EQ(cache()->addImage(root + "a.png"), a) << "keyed by the full path";
    EXPECT_EQ(cache()->getTextureForKey("a.png"), a);
    EXPECT_EQ(a->getPath(), root + "a.png");
    EXPECT_EQ(cache()->addImage("nope.png"), nullptr);
    EXPECT_EQ(cache()->addImage("nope.png"), nullptr);
    // The second miss is silent, so a name asked for again and again does not fill the log.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("nope.png"));

    cache()->removeTextureForKey("a.png");
    EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// Seven requests of mixed kinds. Results become ready at different times, but the callbacks must
// follow the order of the requests, one for each, with null for a failed load.
TEST_F(TextureTest, AsyncCallbacksComeOnceEachInRequestOrder)
{
    ASSERT_TRUE(restest::writePng(root + "a.png", 4, 4, Color4B::RED));
    ASSERT_TRUE(restest::writePng(root + "b.png", 6, 2, Color4B::GREEN));
    ASSERT_TRUE(restest::writePng(root + "cached.png", 2, 2, Color4B::BLUE));
    restest::writeText(root + "corrupt.png", "garbage");
    Texture2D* cached = cache()->addImage("cached.png");
    ASSERT_NE(cached, nullptr);

    std::vector<std::pair<std::string, Texture2D*>> got;
    auto request = [&](const std::string& name) {
        // The callback runs after this lambda has returned, so name is captured by value; got
        // outlives the frame and can be a reference.
        cache()->addImageAsync(name, [&got, name](Texture2D* t) { got.emplace_back(name, t); });
    };
    // A duplicate, a missing file, a corrupt file, and a cached file behind
    // files still being decoded.
    const std::vector<std::string> order
        = {"a.png", "missing.png", "a.png", "b.png", "cached.png", "corrupt.png", "b.png"};
    qeltest::LogCapture logs;
    for (const auto& name : order) {
        request(name);
    }
    // Waits for the worker only. If it ran the callbacks as well, got would no longer be empty on
    // the next line.
    cache()->waitForAsyncLoads();
    EXPECT_TRUE(got.empty()) << "callbacks run on the main thread, in a frame";
    qeltest::runFrames(1);

    // An ASSERT, because the checks below index got up to 6.
    ASSERT_EQ(got.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(got[i].first, order[i]) << i;
    }
    EXPECT_NE(got[0].second, nullptr);
    EXPECT_EQ(got[0].second, got[2].second) << "the same file gives the same texture";
    EXPECT_EQ(got[1].second, nullptr);
    EXPECT_EQ(got[3].second->getPixelsWide(), 6);
    EXPECT_EQ(got[3].second, got[6].second);
    // This texture was ready when asked for, yet its callback waits its turn behind the decodes in
    // front of it.
    EXPECT_EQ(got[4].second, cached);
    EXPECT_EQ(got[5].second, nullptr);
    // a.png, b.png and cached.png; the failed loads leave no entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 3u);
    EXPECT_TRUE(logs.contains("image not found: missing.png"));
    qeltest::runFrames(2);
    EXPECT_EQ(got.size(), order.size()) << "no second callback";
}

// Both requests wait for one file, and the first callback throws the shared result away. The
// second must still get a usable texture and not a pointer to the one removed.
TEST_F(TextureTest, AsyncDuplicateSurvivesACallbackThatEmptiesTheCache)
{
    ASSERT_TRUE(restest::writePng(root + "a.png", 4, 4, Color4B::RED));
    std::vector<Texture2D*> got;
    cache()->addImageAsync("a.png", [&](Texture2D* t) {
        got.push_back(t);
        // The loading screen empties the cache between scenes.
        cache()->removeAllTextures();
        EXPECT_EQ(t->getPixelsWide(), 4) << "still alive during its callback";
    });
    cache()->addImageAsync("a.png", [&](Texture2D* t) { got.push_back(t); });
    cache()->waitForAsyncLoads();
    qeltest::runFrames(1);
    ASSERT_EQ(got.size(), 2u);
    // Only got[1] is looked into from here on: got[0] may have been freed once its callback
    // returned.
    ASSERT_NE(got[1], nullptr) << "the second request loads the file again";
    EXPECT_EQ(got[1]->getPixelsWide(), 4);
}

TEST_F(TextureTest, UnboundRequestsCompleteSilentlyAndADeadCacheIsSafe)
{
    ASSERT_TRUE(restest::writePng(root + "a.png", 4, 4, Color4B::RED));
    int calls = 0;
    cache()->addImageAsync("a.png", [&](Texture2D*) { ++calls; });
    // Unbinding drops the callback but not the load, so the decoded texture still reaches the
    // cache.
    cache()->unbindImageAsync("a.png");
    cache()->waitForAsyncLoads();
    qeltest::runFrames(1);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(cache()->getTextureForKey("a.png"), nullptr) << "the texture is still cached";

    // A cache released with work queued: the queued completions find it gone.
    auto* own = new TextureCache();
    own->addImageAsync("a.png", [&](Texture2D*) { ++calls; });
    // Makes sure the decode is done before the cache goes, so that what is left is a completion
    // waiting for the next frame.
    own->waitForAsyncLoads();
    own->release();
    qeltest::runFrames(1);
    EXPECT_EQ(calls, 0);
}

// The cache gives up its own reference and nothing more. What is still held elsewhere lives on,
// with its pixels, outside the cache.
TEST_F(TextureTest, RemovingTexturesNeverFreesOneStillHeld)
{
    ASSERT_TRUE(restest::writePng(root + "held.png", 4, 4, Color4B::RED));
    ASSERT_TRUE(restest::writePng(root + "free.png", 4, 4, Color4B::GREEN));
    Texture2D* held = cache()->addImage("held.png");
    ASSERT_NE(cache()->addImage("free.png"), nullptr);
    // A sprite frame holds its texture the way a sprite does.
    SpriteFrame* holder = SpriteFrame::createWithTexture(held, Rect(0, 0, 4, 4));
    holder->retain();

    // Unused means that the cache holds the only reference, which is true of free.png; the sprite
    // frame adds a second one to held.png.
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("held.png"), held);

    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(holder->getTexture(), held);
    // The one reference left is the sprite frame's.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getAlphaAt(3, 3), 255) << "pixels still readable";
    Texture2D* reloaded = cache()->addImage("held.png");
    // The old texture is alive but no longer in the cache, so the name leads to a new load and two
    // textures of one file exist side by side.
    EXPECT_NE(reloaded, held);
    holder->release();
}

TEST_F(TextureTest, ReleasedColoursKeepTheAlphaAndComeBackFromTheFile)
{
    // A left half of alpha 0 beside opaque red, and a wholly opaque picture.
    ASSERT_TRUE(restest::writePng(root + "edge.png", 4, 2, Color4B::RED, 0));
    ASSERT_TRUE(restest::writePng(root + "solid.png", 3, 3, Color4B::GREEN));
    struct Case {
        const char* file;
        // At one byte a texel edge.png keeps 4 x 2 = 8 bytes; solid.png needs none, as its alpha
        // is 255 wherever there is a texel.
        int wide, high;
        size_t heldAfterRelease; // one byte a texel, none when all is opaque
    } cases[] = {{"edge.png", 4, 2, 8}, {"solid.png", 3, 3, 0}};
    for (const auto& c : cases) {
        Texture2D* t = cache()->addImage(c.file);
        ASSERT_NE(t, nullptr) << c.file;
        // A copy, since the texture's own buffer goes away with releasePixels.
        const std::vector<unsigned char> before(t->getData(), t->getData() + t->getDataLen());
        std::vector<int> alphas;
        // Runs from -1 up to and including the size, a ring of one texel around the picture, so
        // the kept alpha is also checked to give the same answers outside it.
        for (int y = -1; y <= c.high; ++y) {
            for (int x = -1; x <= c.wide; ++x) {
                alphas.push_back(t->getAlphaAt(x, y));
            }
        }
        t->releasePixels();
        EXPECT_TRUE(t->arePixelsReleased()) << c.file;
        EXPECT_EQ(t->getDataLen(), 0) << c.file;
        EXPECT_EQ(t->getHeldBytes(), c.heldAfterRelease) << c.file;
        std::vector<int> alphasAfter;
        for (int y = -1; y <= c.high; ++y) {
            for (int x = -1; x <= c.wide; ++x) {
                alphasAfter.push_back(t->getAlphaAt(x, y));
            }
        }
        EXPECT_EQ(alphasAfter, alphas) << c.file << ": hit tests read the same alpha";
        EXPECT_EQ(t->getData(), nullptr) << c.file << ": not decoded again behind the caller's back";
        // Colours return only when asked for by this call; getData on its own did not bring them
        // back.
        ASSERT_TRUE(t->readPixelsAgain()) << c.file;
        ASSERT_NE(t->getData(), nullptr) << c.file;
        EXPECT_EQ(std::vector<unsigned char>(t->getData(), t->getData() + t->getDataLen()), before) << c.file;
        EXPECT_FALSE(t->arePixelsReleased());
        // Only the full pixels are held now: 32 bytes for edge.png and 36 for solid.png.
        EXPECT_EQ(t->getHeldBytes(), before.size()) << c.file << ": the alpha goes when the colours come back";
    }

    // Pixels made in memory have nowhere to come back from: they stay.
    const unsigned char px[4] = {1, 2, 3, 4};
    auto* made = new Texture2D();
    ASSERT_TRUE(made->initWithData(px, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    // With no file to read again, releasing would lose the picture for good, so the call changes
    // nothing.
    made->releasePixels();
    EXPECT_FALSE(made->arePixelsReleased());
    EXPECT_EQ(made->getData()[3], 4);
    made->release();

    // The file gone or changed since: one line, no colours, the alpha still there.
    Texture2D* edge = cache()->getTextureForKey("edge.png");
    edge->releasePixels();
    // Now 5 x 2 instead of 4 x 2. Its pixels would not fit the texture's size, so they must not be
    // taken.
    ASSERT_TRUE(restest::writePng(root + "edge.png", 5, 2, Color4B::RED, 0));
    qeltest::LogCapture logs;
    EXPECT_FALSE(edge->readPixelsAgain());
    // Fails again but logs nothing more, as the count of 1 below shows.
    EXPECT_FALSE(edge->readPixelsAgain());
    EXPECT_EQ(edge->getData(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(edge->getAlphaAt(0, 0), 0);
    // Still the answer for the old 4 x 2 picture: x = 3 is in its opaque half.
    EXPECT_EQ(edge->getAlphaAt(3, 1), 255);
}

// Follows one copy of the pixels as it moves between texture and renderer. At each stop three
// things must stay the same: the bytes read through getData, the answers of the hit tests and the
// picture drawn.
TEST_F(TextureTest, ASoftwareRendererHoldsThePictureOnceAndHandsItBackWhenItGoes)
{
    // Opaque-ish red on the right, see-through on the left: hit tests tell the halves apart.
    ASSERT_TRUE(restest::writePng(root + "half.png", 8, 4, Color4B(220, 30, 30, 200), 0));
    Texture2D* texture = cache()->addImage("half.png");
    ASSERT_NE(texture, nullptr);
    const std::vector<unsigned char> pixels(texture->getData(), texture->getData() + texture->getDataLen());
    ASSERT_EQ(pixels.size(), 8u * 4u * 4u);
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Scaled by 10 and centred on (100, 100), the 8 x 4 picture covers x from 60 to 140 and y from
    // 80 to 120.
    sprite->setScale(10.0f);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);
    const Size win = Director::getInstance()->getWinSize();
    // Runs a frame and captures it at the window's size divided by shrink. Another size means
    // another renderer.
    auto frame = [&](int shrink) {
        qeltest::runFrames(1);
        return Director::getInstance()->captureFrame(
            static_cast<int>(win.width) / shrink, static_cast<int>(win.height) / shrink);
    };
    auto hits = [&] {
        std::vector<bool> out;
        // A grid of 37 x 37 points that reaches past the sprite on every side, so it holds points
        // outside as well as in both halves.
        for (float x = 55.0f; x <= 145.0f; x += 2.5f) {
            for (float y = 55.0f; y <= 145.0f; y += 2.5f) {
                out.push_back(hitTestPixel(sprite, Vec2(x, y)));
            }
        }
        return out;
    };
    // Copies through getData, which has to work whether the texture or the renderer holds the
    // pixels.
    auto held
        = [&] { return std::vector<unsigned char>(texture->getData(), texture->getData() + texture->getDataLen()); };
    const std::vector<bool> hitsBefore = hits();
    // The later comparisons would prove little if every point gave the same answer, so both must
    // occur.
    ASSERT_NE(std::count(hitsBefore.begin(), hitsBefore.end(), true), 0);
    ASSERT_NE(std::count(hitsBefore.begin(), hitsBefore.end(), false), 0);

    // Drawn: the capture's software renderer holds the pixels, the texture none.
    const CapturedFrame before = frame(1);
    ASSERT_FALSE(before.empty());
    // Lent is a state apart from released: the texture holds no bytes but can still read them from
    // the renderer.
    EXPECT_TRUE(texture->arePixelsLent());
    EXPECT_EQ(texture->getHeldBytes(), 0u) << "the picture is held once, in the renderer's texture";
    EXPECT_EQ(held(), pixels);
    EXPECT_EQ(hits(), hitsBefore);
    // Nothing to release: the renderer's copy is the only one, and it stays readable.
    texture->releasePixels();
    EXPECT_FALSE(texture->arePixelsReleased());
    EXPECT_EQ(held(), pixels);
    EXPECT_EQ(frame(1).pixels, before.pixels);

    // A capture of another size replaces that renderer: the pixels come home first.
    const CapturedFrame small = frame(2);
    ASSERT_FALSE(small.empty());
    // The first renderer is gone, so these bytes can only be right if they were handed back before
    // it went.
    EXPECT_EQ(held(), pixels);
    EXPECT_EQ(hits(), hitsBefore);
    // And back at the first size, the picture drawn is the same.
    EXPECT_EQ(frame(1).pixels, before.pixels);

    // Released before a renderer ever saw it: the renderer reads the file again.
    ASSERT_TRUE(restest::writePng(root + "twin.png", 8, 4, Color4B(220, 30, 30, 200), 0));
    // The same picture under another name, so the earlier capture, grid and bytes still serve as
    // the expected results.
    Texture2D* twin = cache()->addImage("twin.png");
    ASSERT_NE(twin, nullptr);
    // The texture now has its alpha but no colours, and no renderer has a copy either.
    twin->releasePixels();
    ASSERT_TRUE(twin->arePixelsReleased());
    sprite->setTexture(twin);
    EXPECT_EQ(hits(), hitsBefore) << "the alpha kept answers hit tests";
    EXPECT_EQ(frame(1).pixels, before.pixels);
    // Drawing needed the colours, so they were read from the file and then lent; the texture
    // itself again holds 0 bytes.
    EXPECT_FALSE(twin->arePixelsReleased());
    EXPECT_EQ(twin->getHeldBytes(), 0u);
    EXPECT_EQ(std::vector<unsigned char>(twin->getData(), twin->getData() + twin->getDataLen()), pixels);
    EXPECT_EQ(hits(), hitsBefore);
}

TEST_F(TextureTest, AFileAskedForWhileTheWorkerDecodesItIsDecodedOnce)
{
    ASSERT_TRUE(restest::writePng(root + "first.png", 6, 4, Color4B::RED));
    std::vector<Texture2D*> got;
    cache()->addImageAsync("first.png", [&](Texture2D* t) { got.push_back(t); });
    // The decode is finished, but no frame has run, so its result has not been delivered to the
    // cache yet.
    cache()->waitForAsyncLoads();
    // Spoilt on the disk: only the worker's decode can give the texture now.
    std::remove((root + "first.png").c_str());
    restest::writeText(root + "first.png", "garbage");
    // Has to take over the worker's result; reading the file now would give garbage and a null
    // texture.
    Texture2D* now = cache()->addImage("first.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getPixelsWide(), 6);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    qeltest::runFrames(1);
    EXPECT_EQ(got, std::vector<Texture2D*>{now}) << "the request still completes, with the same texture";

    // A decode that failed on the worker fails the waiting load the usual way.
    restest::writeText(root + "bad.png", "garbage");
    qeltest::LogCapture logs;
    // A null callback is allowed: the file is just loaded. The load below must come back with null
    // and not wait for ever.
    cache()->addImageAsync("bad.png", nullptr);
    EXPECT_EQ(cache()->addImage("bad.png"), nullptr);
    qeltest::runFrames(1);
    EXPECT_TRUE(logs.contains("bad.png"));
}

} // namespace
