#pragma once
// A decoded picture in memory. Whatever the source (a PNG or JPEG file, the
// bytes of one, or raw RGB888/RGBA8888 pixels), the pixels are kept as
// RGBA8888 with straight (not premultiplied) alpha, rows from top to bottom,
// no padding between rows. Decoding is safe on a worker thread.
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/BigBlocks.h"
#include "base/Ref.h"

namespace cocos2d {

class Image : public Ref {
public:
    // Layout of raw pixel data given to initWithRawData.
    enum class Format { RGB888, RGBA8888 };

    Image();
    ~Image() override;

    // Loads a file found through FileUtils. Fails (false, one log line) when
    // the file is missing or does not decode.
    bool initWithImageFile(const std::string& path);
    // Decodes the bytes of an encoded picture (PNG or JPEG).
    bool initWithImageData(const unsigned char* data, ssize_t dataLen);
    // Takes raw pixels: width * height * 3 (RGB888) or * 4 (RGBA8888) bytes,
    // rows from top to bottom. Fails when dataLen is shorter than that.
    bool initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, Format format);
    // The usual signature: 8 bits per component, four components (RGBA8888).
    bool initWithRawData(
        const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent, bool preMulti = false);

    // RGBA8888 pixels, straight alpha; null before a successful init.
    unsigned char* getData() { return _data.empty() ? nullptr : _data.data(); }
    const unsigned char* getData() const { return _data.empty() ? nullptr : _data.data(); }
    ssize_t getDataLen() const { return static_cast<ssize_t>(_data.size()); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasAlpha() const { return _hasAlpha; }
    bool hasPremultipliedAlpha() const { return false; }
    int getBitPerPixel() const { return 32; }
    // The full path the picture was read from; empty for data.
    const std::string& getFilePath() const { return _filePath; }

    // Alpha at a pixel (x to the right, y down from the top row); 0 outside.
    unsigned char getAlphaAt(int x, int y) const;

    // Writes a PNG (the only format written). isToRGB drops the alpha channel.
    bool saveToFile(const std::string& filename, bool isToRGB = false) const;

    // Moves the pixels out (the image is empty afterwards).
    PixelBytes takeData();

private:
    bool decode(const unsigned char* data, ssize_t dataLen, const char* what);
    enum class PngResult { Decoded, Failed, Declined };
    PngResult decodePng(const unsigned char* data, size_t size, const char* what);
    bool scanAlpha() const;

    PixelBytes _data;
    int _width;
    int _height;
    bool _hasAlpha;
    std::string _filePath;
};

} // namespace cocos2d
