#pragma once
// Shared by the offscreen pixel tests: a scene to draw into, textures made
// from colours, and pixel checks on captured frames.
#include <functional>
#include <vector>

#include "support/EngineTest.h"

namespace qeltest {

class RenderTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame so that the scene is entered, then captures at the
    // design size (1136 x 640, one design point per pixel).
    cocos2d::CapturedFrame capture(bool transparent = false);

    // A texture of w x h pixels whose colour at (x, y from the top) is
    // f(x, y); it lives until the end of the test.
    cocos2d::Texture2D* makeTexture(int w, int h, const std::function<cocos2d::Color4B(int, int)>& f);
    cocos2d::Texture2D* solidTexture(int w, int h, const cocos2d::Color4B& c);

    cocos2d::Scene* scene = nullptr;
    std::vector<cocos2d::Texture2D*> ownedTextures;
};

// Channel-wise comparison with a tolerance.
::testing::AssertionResult colorNear(const cocos2d::Color4B& actual, const cocos2d::Color4B& expected, int tol = 2);

// Pixels of the frame (rows from the bottom, as design points) inside the
// given rectangle that differ from the background colour.
int countNonBackground(const cocos2d::CapturedFrame& f, int x0, int y0, int x1, int y1,
    const cocos2d::Color4B& background = cocos2d::Color4B(0, 0, 0, 255));

} // namespace qeltest
