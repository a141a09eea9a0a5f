/*
 * Keeps one picture's pixels in one of three states: owned in _data, lent and read through _lent,
 * or released with just _alpha kept. Each init function ends in the initWithPixels that takes
 * PixelBytes&&, which resets all three states and sets defaults that its callers then correct.
 * Memory lent by a renderer goes with that renderer's object, so _lent is either copied back or
 * forgotten before dropRendererTexture runs.
 */
#include "renderer/Texture2D.h"

#include "base/FrameActivity.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Image.h"

namespace cocos2d {

namespace {
// At this limit a picture takes 16384 * 16384 * 4 = 2^30 bytes, so the byte counts below cannot
// overflow.
constexpr int kMaxSide = 16384;
}

Texture2D::Texture2D()
    : _lent(nullptr)
    , _pixelsWide(0)
    , _pixelsHigh(0)
    , _pixelFormat(PixelFormat::RGBA8888)
    , _hasAlpha(false)
    , _antialias(true)
    , _rendererTexture(nullptr)
    , _rendererTextureDestroy(nullptr)
    , _released(false)
    , _reloadFailed(false)
{
}

Texture2D::~Texture2D() { dropRendererTexture(); }

void Texture2D::dropRendererTexture()
{
    // A texture without a renderer object was not on screen, so dropping it is no activity.
    if (_rendererTexture) {
        // New content, or a texture that was drawn has gone.
        noteFrameActivity();
    }
    if (_rendererTexture && _rendererTextureDestroy) {
        _rendererTextureDestroy(_rendererTexture);
    }
    // Cleared so that a second drop, such as the destructor's after a new init, does not destroy
    // the object twice.
    _rendererTexture = nullptr;
    _rendererTextureDestroy = nullptr;
}

void Texture2D::setRendererTexture(void* tex, void (*destroy)(void*))
{
    // Going on with the same object would destroy the very one being set.
    if (tex == _rendererTexture) {
        _rendererTextureDestroy = destroy;
        return;
    }
    // The pixels lent to the old object's renderers come home before it goes.
    reclaimPixels();
    dropRendererTexture();
    _rendererTexture = tex;
    _rendererTextureDestroy = destroy;
}

bool Texture2D::initWithImage(Image* image)
{
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        log("Texture2D: initWithImage with an empty image");
        return false;
    }
    PixelBytes copy(image->getData(), image->getData() + image->getDataLen());
    if (!initWithPixels(std::move(copy), image->getWidth(), image->getHeight())) {
        return false;
    }
    // Has to follow initWithPixels, which sets _hasAlpha to true.
    _hasAlpha = image->hasAlpha();
    if (_path.empty()) {
        _path = image->getFilePath();
    }
    return true;
}

bool Texture2D::initWithPixels(const std::vector<unsigned char>& rgba, int pixelsWide, int pixelsHigh)
{
    // The temporary selects the moving overload, so this does not call itself.
    return initWithPixels(PixelBytes(rgba.begin(), rgba.end()), pixelsWide, pixelsHigh);
}

bool Texture2D::initWithPixels(PixelBytes&& rgba, int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxSide || pixelsHigh > kMaxSide
        || rgba.size() < static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * 4) {
        log("Texture2D: pixels of size %dx%d refused", pixelsWide, pixelsHigh);
        return false;
    }
    // The old pixels go with the renderers' copies of them.
    _lent = nullptr;
    // _lent is nulled before this because destroying the object may free the memory it points to.
    dropRendererTexture();
    _alpha.clear();
    _alpha.shrink_to_fit();
    _released = false;
    _reloadFailed = false;
    // The new pixels are not known to match the old file, so setSourceFile must be called after an
    // init for releasePixels to work.
    _sourceFile.clear();
    _data = std::move(rgba);
    // Surplus bytes are accepted and cut off: a 2x2 picture given 20 bytes keeps 16.
    _data.resize(static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * 4);
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    _pixelFormat = PixelFormat::RGBA8888;
    _hasAlpha = true;
    return true;
}

bool Texture2D::initWithData(
    const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh, const Size& contentSize)
{
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaxSide || pixelsHigh > kMaxSide) {
        log("Texture2D: initWithData of size %dx%d refused", pixelsWide, pixelsHigh);
        return false;
    }
    bool rgb = pixelFormat == PixelFormat::RGB888;
    size_t pixels = static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh);
    // Any format but RGB888, AUTO included, is read as four bytes a texel: 2x2 needs 12 bytes as
    // RGB888, otherwise 16.
    size_t need = pixels * (rgb ? 3 : 4);
    // The sign is tested first, since a negative length cast to size_t would become huge and pass.
    if (dataLen < 0 || static_cast<size_t>(dataLen) < need) {
        log("Texture2D: initWithData needs %zu bytes, got %zd", need, dataLen);
        return false;
    }
    const auto* src = static_cast<const unsigned char*>(data);
    PixelBytes rgba(pixels * 4);
    if (rgb) {
        for (size_t i = 0; i < pixels; ++i) {
            rgba[i * 4 + 0] = src[i * 3 + 0];
            rgba[i * 4 + 1] = src[i * 3 + 1];
            rgba[i * 4 + 2] = src[i * 3 + 2];
            rgba[i * 4 + 3] = 255;
        }
    } else {
        std::memcpy(rgba.data(), src, pixels * 4);
    }
    if (!initWithPixels(std::move(rgba), pixelsWide, pixelsHigh)) {
        return false;
    }
    // Records the format of the source; the stored pixels are RGBA8888 either way.
    _pixelFormat = rgb ? PixelFormat::RGB888 : PixelFormat::RGBA8888;
    _hasAlpha = !rgb;
    _contentSize = contentSize;
    return true;
}

void Texture2D::releasePixels()
{
    // Lent pixels leave _data empty, so they end here too.
    if (_released || _sourceFile.empty() || _data.empty()) {
        return;
    }
    const size_t texels = static_cast<size_t>(_pixelsWide) * static_cast<size_t>(_pixelsHigh);
    bool opaque = true;
    for (size_t i = 0; i < texels && opaque; ++i) {
        opaque = _data[i * 4 + 3] == 255;
    }
    _alpha.clear();
    // For 100x100 texels the 40000 bytes of colour shrink to 10000 of alpha, or to none when
    // opaque.
    if (!opaque) {
        _alpha.resize(texels);
        for (size_t i = 0; i < texels; ++i) {
            _alpha[i] = _data[i * 4 + 3];
        }
    }
    _alpha.shrink_to_fit();
    // Swapping with an empty temporary gives the memory back, which clear() need not do.
    PixelBytes().swap(_data);
    _released = true;
}

bool Texture2D::readPixelsAgain()
{
    if (!_released || !_data.empty()) {
        return getData() != nullptr;
    }
    // A failed read is not tried again until new pixels are set.
    if (_reloadFailed) {
        return false;
    }
    Image image;
    // A file whose picture now has another size counts as failed, because the sizes stored here
    // stay as they are.
    if (!image.initWithImageFile(_sourceFile) || image.getWidth() != _pixelsWide || image.getHeight() != _pixelsHigh) {
        log("Texture2D: the pixels of %s cannot be read again", _sourceFile.c_str());
        _reloadFailed = true;
        return false;
    }
    _data = image.takeData();
    std::vector<unsigned char>().swap(_alpha);
    _released = false;
    return true;
}

ssize_t Texture2D::getDataLen() const { return getData() ? static_cast<ssize_t>(_pixelsWide) * _pixelsHigh * 4 : 0; }

bool Texture2D::lendPixels(const unsigned char* keeper)
{
    if (!keeper || !getData()) {
        return false;
    }
    _lent = keeper;
    // getData() prefers _data, so it must be empty for the lent pixels to be read.
    PixelBytes().swap(_data);
    return true;
}

void Texture2D::reclaimPixels()
{
    if (!_lent) {
        return;
    }
    const size_t bytes = static_cast<size_t>(_pixelsWide) * static_cast<size_t>(_pixelsHigh) * 4;
    // The keeper's memory must still be alive here, with its rows packed at _pixelsWide * 4 bytes.
    _data.assign(_lent, _lent + bytes);
    _lent = nullptr;
}

GLubyte Texture2D::getAlphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _pixelsWide || y >= _pixelsHigh) {
        return 0;
    }
    const size_t at = static_cast<size_t>(y) * _pixelsWide + x;
    if (const unsigned char* pixels = getData()) {
        return pixels[at * 4 + 3];
    }
    if (_released) {
        // No kept alpha after a release means that every texel was opaque.
        return _alpha.empty() ? 255 : _alpha[at];
    }
    return 0;
}

GLubyte Texture2D::getAlphaAtPoint(float x, float y) const
{
    if (_contentSize.width <= 0.0f || _contentSize.height <= 0.0f || x < 0.0f || y < 0.0f || x >= _contentSize.width
        || y >= _contentSize.height) {
        return 0;
    }
    int px = static_cast<int>(std::floor(x * _pixelsWide / _contentSize.width));
    // Flips y, as rows count from the top: with 4 pixel rows over a content height of 2, y = 0.5
    // gives 4 - 1 - 1 = row 2, and y = 0 gives row 3.
    int py = _pixelsHigh - 1 - static_cast<int>(std::floor(y * _pixelsHigh / _contentSize.height));
    return getAlphaAt(px, py);
}

std::string Texture2D::getDescription() const
{
    char buf[512];
    snprintf(buf, sizeof(buf), "<Texture2D | %dx%d | %s>", _pixelsWide, _pixelsHigh, _path.c_str());
    return buf;
}

} // namespace cocos2d
