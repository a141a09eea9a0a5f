#pragma once
// A picture ready to draw. The texture keeps its decoded pixels (RGBA8888,
// straight alpha, rows from the top) in memory: pixel-exact hit tests read the
// alpha from there, and the renderer makes its own GPU object from them the
// first time it draws the texture, storing it in the renderer slot. That
// object is destroyed with the texture.
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"

namespace cocos2d {

class Image;

class Texture2D : public Ref {
public:
    enum class PixelFormat {
        AUTO,
        RGBA8888,
        RGB888,
        DEFAULT = AUTO,
    };

    Texture2D();
    ~Texture2D() override;

    // Copies the image's pixels. Fails on an empty image.
    bool initWithImage(Image* image);
    // Raw pixels: pixelsWide * pixelsHigh * 3 (RGB888) or * 4 (RGBA8888)
    // bytes, rows from top to bottom. contentSize is the size in points the
    // texture reports (it may differ from the pixel size).
    bool initWithData(const void* data, ssize_t dataLen, PixelFormat pixelFormat, int pixelsWide, int pixelsHigh,
        const Size& contentSize);
    // Takes RGBA8888 pixels without copying (the loader's path).
    bool initWithPixels(std::vector<unsigned char>&& rgba, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // Size in points (equal to pixels: the content scale factor is 1).
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return _contentSize; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    bool hasPremultipliedAlpha() const { return false; }
    bool hasAlpha() const { return _hasAlpha; }

    // RGBA8888 pixels, straight alpha, rows from the top; getPixelsWide() * 4 bytes a row.
    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    ssize_t getDataLen() const { return static_cast<ssize_t>(_data.size()); }
    // Alpha at a texel (x to the right, y down from the top row); 0 outside.
    GLubyte getAlphaAt(int x, int y) const;
    // Alpha at a point given in the texture's own points with the origin at
    // the bottom left (node space of an unscaled sprite showing the whole
    // texture); 0 outside.
    GLubyte getAlphaAtPoint(float x, float y) const;

    // Full path of the file it was loaded from (the cache key); empty for data.
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    // Filtering wish for the renderer: smooth (default) or nearest texel.
    void setAntiAliasTexParameters() { _antialias = true; }
    void setAliasTexParameters() { _antialias = false; }
    bool isAntialiased() const { return _antialias; }

    // The renderer's own object for this texture and the function that
    // destroys it. Setting a new object destroys the previous one; the
    // destructor destroys the last one.
    void* getRendererTexture() const { return _rendererTexture; }
    void setRendererTexture(void* tex, void (*destroy)(void*));

    std::string getDescription() const;

private:
    void dropRendererTexture();

    std::vector<unsigned char> _data;
    int _pixelsWide;
    int _pixelsHigh;
    Size _contentSize;
    PixelFormat _pixelFormat;
    bool _hasAlpha;
    bool _antialias;
    std::string _path;
    void* _rendererTexture;
    void (*_rendererTextureDestroy)(void*);
};

} // namespace cocos2d
