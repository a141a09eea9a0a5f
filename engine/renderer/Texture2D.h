#pragma once
// A picture ready to draw. The texture keeps its decoded pixels (RGBA8888,
// straight alpha, rows from the top) in memory: the renderer makes its own GPU
// object from them the first time it draws the texture, storing it in the
// renderer slot. That object is destroyed with the texture.
//
// A picture read from a file need not be held twice: once the renderer has
// its own copy it may release the texture's colours. The alpha stays (one byte
// a texel, nothing at all for a wholly opaque picture) for pixel-exact hit
// tests and alpha clips; anything that asks for the colours afterwards gets
// them decoded from the file again, and they are kept from then on.
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/BigBlocks.h"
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
    bool initWithPixels(PixelBytes&& rgba, int pixelsWide, int pixelsHigh);
    bool initWithPixels(const std::vector<unsigned char>& rgba, int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // Size in points (equal to pixels: the content scale factor is 1).
    const Size& getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return _contentSize; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    bool hasPremultipliedAlpha() const { return false; }
    bool hasAlpha() const { return _hasAlpha; }

    // RGBA8888 pixels, straight alpha, rows from the top; getPixelsWide() * 4
    // bytes a row. Released colours are decoded from the file again; null
    // (logged once) when that fails.
    const unsigned char* getData() const;
    // Bytes of colours held now (0 while released).
    ssize_t getDataLen() const { return static_cast<ssize_t>(_data.size()); }
    // Bytes of pixel data held now: the colours, or the alpha kept in their place.
    size_t getHeldBytes() const { return _data.size() + _alpha.size(); }

    // The file the pixels were decoded from, which lets releasePixels() drop
    // them; the loader sets it.
    void setSourceFile(const std::string& fullPath) { _sourceFile = fullPath; }
    // Drops the colours of a texture read from a file, keeping its alpha;
    // does nothing for a texture made from data in memory.
    void releasePixels();
    bool arePixelsReleased() const { return _released; }
    // Whether getAlphaAt reads real alpha (the colours or the alpha kept
    // after a release) rather than nothing.
    bool canReadAlpha() const { return !_data.empty() || _released; }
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
    bool reloadPixels() const;

    // Colours and alpha; empty while released. The reload after a release
    // refills it from a const reader.
    mutable PixelBytes _data;
    int _pixelsWide;
    int _pixelsHigh;
    Size _contentSize;
    PixelFormat _pixelFormat;
    bool _hasAlpha;
    bool _antialias;
    std::string _path;
    void* _rendererTexture;
    void (*_rendererTextureDestroy)(void*);
    // The alpha while the colours are released; empty when all is opaque.
    mutable std::vector<unsigned char> _alpha;
    mutable bool _released;
    mutable bool _reloadFailed;
    std::string _sourceFile;
};

} // namespace cocos2d
