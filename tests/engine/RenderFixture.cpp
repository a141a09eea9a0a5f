/*
 * Gives each test a fresh running scene, builds textures from colour functions and reads drawn
 * frames back. A test adds nodes to the scene, captures, then checks the pixels with the two free
 * functions. Textures made here share one list, emptied at teardown.
 */
#include "RenderFixture.h"

#include <cstdlib>

USING_NS_CC;

namespace qeltest {

void RenderTest::SetUp()
{
    EngineTest::SetUp();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
}

void RenderTest::TearDown()
{
    EngineTest::TearDown();
    for (auto* t : ownedTextures) {
        t->release();
    }
    ownedTextures.clear();
}

CapturedFrame RenderTest::capture(bool transparent)
{
    runFrames(1);
    Size design = Director::getInstance()->getWinSize();
    return Director::getInstance()->captureFrame(
        static_cast<int>(design.width), static_cast<int>(design.height), transparent);
}

Texture2D* RenderTest::makeTexture(int w, int h, const std::function<Color4B(int, int)>& f)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color4B c = f(x, y);
            // Rows run from the top, four bytes a pixel: with w = 4, pixel (1, 2) starts at byte
            // (2 * 4 + 1) * 4 = 36.
            unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    auto* t = new Texture2D();
    t->initWithPixels(std::move(px), w, h);
    // The list holds the reference that new gave, so a caller must not release the texture.
    ownedTextures.push_back(t);
    return t;
}

Texture2D* RenderTest::solidTexture(int w, int h, const Color4B& c)
{
    return makeTexture(w, h, [c](int, int) { return c; });
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tol)
{
    // Bytes widen to int before subtracting, so 3 - 5 is -2, not 254.
    if (std::abs(a.r - e.r) <= tol && std::abs(a.g - e.g) <= tol && std::abs(a.b - e.b) <= tol
        && std::abs(a.a - e.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    // Without int() the channels would print as characters.
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "," << int(a.a)
                                         << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ","
                                         << int(e.a) << ") within " << tol;
}

// x1 and y1 are exclusive; an empty rectangle counts 0.
int countNonBackground(const CapturedFrame& f, int x0, int y0, int x1, int y1, const Color4B& background)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (f.getPixelFromBottom(x, y) != background) {
                ++n;
            }
        }
    }
    return n;
}

} // namespace qeltest
