#pragma once
// A picture ready to draw, held once. Its pixels (RGBA8888, straight alpha,
// rows from the top) live in one place at a time:
//  - in the texture's own memory, from its making until a renderer draws it;
//  - in a software renderer's texture, which is pixels in memory too: that
//    renderer takes them over when it first draws the texture (lendPixels),
//    the texture reads them there, and a renderer that goes before the
//    texture hands them back (reclaimPixels);
//  - on a GPU, which cannot be read: once a GPU renderer has its copy, a
//    picture read from a file keeps only its alpha (one byte a texel,
//    nothing at all for a wholly opaque picture) for pixel-exact hit tests
//    and alpha clips (releasePixels); the colours are read from the file
//    again only when asked for by name (readPixelsAgain).
// getData() hands out the one copy wherever it lives; it never decodes.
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
    // bytes a row: the texture's own or those a software renderer holds for
    // it. Null while only a GPU has the colours.
    const unsigned char* getData() const { return _data.empty() ? _lent : _data.data(); }
    // Bytes getData() gives (0 while only a GPU has the colours).
    ssize_t getDataLen() const;
    // Bytes of pixel data the texture holds itself: its own colours, or the
    // alpha kept in their place; none while a renderer holds them.
    size_t getHeldBytes() const { return _data.size() + _alpha.size(); }

    // For the renderers. A software renderer whose texture holds the same
    // pixels, in the same layout, at keeper takes them over: the texture's
    // own are freed and getData() reads them there until reclaimPixels(). A
    // texture already lent is pointed at the new keeper. False (nothing
    // done) when the texture has no pixels to lend.
    bool lendPixels(const unsigned char* keeper);
    // Copies the lent pixels back into the texture's own memory; the keeper
    // calls it before it goes.
    void reclaimPixels();
    bool arePixelsLent() const { return _lent != nullptr; }

    // The file the pixels were decoded from, which lets releasePixels() drop
    // them; the loader sets it.
    void setSourceFile(const std::string& fullPath) { _sourceFile = fullPath; }
    // Drops the colours of a texture read from a file, keeping its alpha,
    // once a GPU holds them; does nothing for a texture made from data in
    // memory or one whose pixels a renderer holds.
    void releasePixels();
    bool arePixelsReleased() const { return _released; }
    // Reads released colours from the file again and keeps them (a second
    // renderer needs them: an offscreen capture beside a GPU window). True
    // when getData() gives pixels afterwards; false, logged once, when the
    // file no longer gives the same picture.
    bool readPixelsAgain();
    // Whether getAlphaAt reads real alpha (the pixels or the alpha kept
    // after a release) rather than nothing.
    bool canReadAlpha() const { return getData() != nullptr || _released; }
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
    // destroys it. Setting a new object takes back the pixels lent and
    // destroys the previous one; the destructor destroys the last one.
    void* getRendererTexture() const { return _rendererTexture; }
    void setRendererTexture(void* tex, void (*destroy)(void*));

    std::string getDescription() const;

private:
    void dropRendererTexture();

    // Colours and alpha; empty while lent or released.
    PixelBytes _data;
    // The pixels a software renderer holds for the texture, or null.
    const unsigned char* _lent;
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
    std::vector<unsigned char> _alpha;
    bool _released;
    bool _reloadFailed;
    std::string _sourceFile;
};

} // namespace cocos2d
