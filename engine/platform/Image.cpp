/*
 * Turns picture files, encoded bytes or raw pixels into one tightly packed RGBA8888 buffer, and
 * writes that buffer out as PNG. Both encoded entry points meet in decode, which gives eligible
 * PNGs to libpng directly and sends the rest, or what libpng declines, through SDL surfaces.
 * Pixels, size, alpha flag and path are stored only once a load can no longer fail, so a refused
 * load leaves the previous picture in place. Decoding clears the path, so the file loader sets it
 * last.
 */
#include "platform/Image.h"

#include <SDL.h>
#include <png.h>

#include <cstring>

#include "platform/FileUtils.h"
#include "platform/ImageLibrary.h"

namespace cocos2d {

namespace {

// Larger pictures are refused rather than risking size overflows.
constexpr int kMaxEdge = 16384;

// With both edges at the limit, 16384 * 16384 * 4 is 1073741824 bytes, which still fits a 32-bit
// size_t.
bool sizeIsSane(int width, int height) { return width > 0 && height > 0 && width <= kMaxEdge && height <= kMaxEdge; }

// Whether libpng can decode the bytes straight into RGBA8888 with the same
// result as the general loader: 8 bits or fewer per sample, and no chunk
// that would make it convert colours (a gamma, primaries or a colour
// profile), which the general loader leaves alone.
bool pngDecodesPlainly(const unsigned char* data, size_t size)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) plus a whole IHDR chunk: length 4, type 4, payload 13,
    // checksum 4. This makes the fixed offsets read below valid.
    if (size < 33 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    // Byte 24 is the bit depth, after the width at 16 and the height at 20.
    if (data[24] > 8) {
        return false;
    }
    size_t at = 8;
    while (at + 8 <= size) {
        const size_t length = (static_cast<size_t>(data[at]) << 24) | (static_cast<size_t>(data[at + 1]) << 16)
            | (static_cast<size_t>(data[at + 2]) << 8) | data[at + 3];
        const unsigned char* type = data + at + 4;
        // The colour chunks tested below must come before the pixel data in a PNG, so reaching
        // IDAT settles the question.
        if (std::memcmp(type, "IDAT", 4) == 0) {
            return true;
        }
        if (std::memcmp(type, "gAMA", 4) == 0 || std::memcmp(type, "cHRM", 4) == 0
            || std::memcmp(type, "iCCP", 4) == 0) {
            return false;
        }
        // Compares by subtraction because at + 12 + length could wrap where size_t is 32 bits. The
        // loop condition guarantees that size - at - 8 does not go below zero.
        if (length > size - at - 8 || size - at - 8 - length < 4) {
            return false;
        }
        // Skips length, type, payload and checksum: from IHDR at 8 with 13 payload bytes, the next
        // chunk is at 33.
        at += 12 + length;
    }
    return false;
}

} // namespace

// Decodes a plain PNG into the image's own buffer: the general loader
// would decode into a zeroed surface of its own first, and a large sheet's
// second buffer (its fresh pages, its copy) costs more than inflating it.
// Returns Declined, with the image untouched, when libpng refuses the
// bytes: the general loader then tries and reports.
Image::PngResult Image::decodePng(const unsigned char* data, size_t size, const char* what)
{
    png_image png;
    // libpng requires the structure zeroed and its version set before reading begins.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        return PngResult::Declined;
    }
    const int width = static_cast<int>(png.width);
    const int height = static_cast<int>(png.height);
    // The unsigned comparisons catch a value too large for int, whatever the casts above made of
    // it.
    if (png.width > static_cast<png_uint_32>(kMaxEdge) || png.height > static_cast<png_uint_32>(kMaxEdge)
        || !sizeIsSane(width, height)) {
        log("Image: %s has an unusable size %ux%u", what, static_cast<unsigned>(png.width),
            static_cast<unsigned>(png.height));
        // Reading has begun but will not be finished, so libpng's state must be released here.
        png_image_free(&png);
        return PngResult::Failed;
    }
    // Set between the two read calls: libpng expands grey, palette and RGB pictures to four bytes
    // per pixel, with alpha 255 where the file has none.
    png.format = PNG_FORMAT_RGBA;
    // A local buffer, so that a failure halfway through the pixel data does not damage the picture
    // already held.
    PixelBytes pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    if (!png_image_finish_read(&png, nullptr, pixels.data(), static_cast<png_int_32>(width) * 4, nullptr)) {
        png_image_free(&png);
        return PngResult::Declined;
    }
    // Swapping avoids a copy; the old pixels are freed with the local. The alpha flag is left for
    // decode to set.
    _data.swap(pixels);
    _width = width;
    _height = height;
    return PngResult::Decoded;
}

Image::Image() : _width(0), _height(0), _hasAlpha(false) {}

Image::~Image() = default;

bool Image::initWithImageFile(const std::string& path)
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Image: file not found: %s", path.c_str());
        return false;
    }
    Data data = FileUtils::getInstance()->getDataFromFile(fullPath);
    if (data.isNull()) {
        log("Image: cannot read %s", fullPath.c_str());
        return false;
    }
    if (!decode(data.getBytes(), data.getSize(), fullPath.c_str())) {
        return false;
    }
    // Must follow decode, which clears the path on success.
    _filePath = fullPath;
    return true;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t dataLen) { return decode(data, dataLen, "data"); }

bool Image::decode(const unsigned char* data, ssize_t dataLen, const char* what)
{
    // The upper limit is there because SDL takes the length as an int.
    if (!data || dataLen <= 0 || dataLen > INT32_MAX) {
        log("Image: no data to decode (%s)", what);
        return false;
    }
    if (pngDecodesPlainly(data, static_cast<size_t>(dataLen))) {
        const PngResult png = decodePng(data, static_cast<size_t>(dataLen), what);
        // An unusable size has been logged already and would be refused again by the general
        // loader, so only Declined falls through.
        if (png == PngResult::Failed) {
            return false;
        }
        if (png == PngResult::Decoded) {
            _hasAlpha = scanAlpha();
            _filePath.clear();
            return true;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(dataLen));
    if (!rw) {
        log("Image: cannot open %s: %s", what, SDL_GetError());
        return false;
    }
    // load closes the stream whether it succeeds or not, so no path here may close it again.
    SDL_Surface* loaded = imagelib::load(rw);
    if (!loaded) {
        log("Image: cannot decode %s: %s", what, SDL_GetError());
        return false;
    }
    if (!sizeIsSane(loaded->w, loaded->h)) {
        log("Image: %s has an unusable size %dx%d", what, loaded->w, loaded->h);
        SDL_FreeSurface(loaded);
        return false;
    }
    // PNGs with alpha usually arrive in our layout already; every other
    // picture is converted. Large sheets make each extra full-size buffer
    // (and its fresh pages) count at start-up.
    SDL_Surface* rgba = loaded;
    // RGBA32 names the byte order in memory (R, G, B, A) on little and big endian machines alike.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freed before the result is checked, so both outcomes release the source surface.
        SDL_FreeSurface(loaded);
        if (!rgba) {
            log("Image: cannot convert %s: %s", what, SDL_GetError());
            return false;
        }
    }
    _width = rgba->w;
    _height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    // A surface's rows may be padded. At width 10 a row holds 40 bytes; with a pitch of 64, a
    // single block copy would carry 24 stray bytes per row into the packed buffer.
    if (static_cast<size_t>(rgba->pitch) == rowBytes) {
        _data.assign(src, src + rowBytes * static_cast<size_t>(_height));
    } else {
        _data.clear();
        _data.reserve(rowBytes * static_cast<size_t>(_height));
        for (int y = 0; y < _height; ++y) {
            const unsigned char* row = src + static_cast<size_t>(rgba->pitch) * y;
            _data.insert(_data.end(), row, row + rowBytes);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    _hasAlpha = scanAlpha();
    _filePath.clear();
    return true;
}

// Looks at bytes 3, 7, 11 and so on, stopping at the first that is not 255. An opaque picture is
// scanned to its end, and an empty buffer gives false.
bool Image::scanAlpha() const
{
    for (size_t i = 3; i < _data.size(); i += 4) {
        if (_data[i] != 255) {
            return true;
        }
    }
    return false;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t dataLen, int width, int height, Format format)
{
    if (!data || !sizeIsSane(width, height)) {
        log("Image: raw data of size %dx%d refused", width, height);
        return false;
    }
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t bpp = format == Format::RGB888 ? 3 : 4;
    // The sign is tested before the cast, which would turn -1 into a huge length. Bytes beyond the
    // needed amount are ignored.
    if (dataLen < 0 || static_cast<size_t>(dataLen) < pixels * bpp) {
        log("Image: raw data too short: %zd bytes for %dx%d", dataLen, width, height);
        return false;
    }
    _data.resize(pixels * 4);
    if (format == Format::RGBA8888) {
        std::memcpy(_data.data(), data, pixels * 4);
        // Set without a scan, so it is true even if every pixel is opaque, unlike after decoding.
        _hasAlpha = true;
    } else {
        // Pixel 2, for example, is read from bytes 6 to 8 and written to bytes 8 to 10, with 255
        // in byte 11.
        for (size_t i = 0; i < pixels; ++i) {
            _data[i * 4 + 0] = data[i * 3 + 0];
            _data[i * 4 + 1] = data[i * 3 + 1];
            _data[i * 4 + 2] = data[i * 3 + 2];
            _data[i * 4 + 3] = 255;
        }
        _hasAlpha = false;
    }
    _width = width;
    _height = height;
    _filePath.clear();
    return true;
}

bool Image::initWithRawData(
    const unsigned char* data, ssize_t dataLen, int width, int height, int bitsPerComponent, bool preMulti)
{
    if (bitsPerComponent != 8) {
        log("Image: %d bits per component not supported", bitsPerComponent);
        return false;
    }
    if (!initWithRawData(data, dataLen, width, height, Format::RGBA8888)) {
        return false;
    }
    if (preMulti) {
        // Keep straight alpha inside: undo the premultiplication.
        for (size_t i = 0; i < _data.size(); i += 4) {
            unsigned a = _data[i + 3];
            // At alpha 0 the colour cannot be recovered, and at 255 it is already straight;
            // skipping 0 also avoids dividing by it.
            if (a == 0 || a == 255) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128
                // = 128. A colour above its alpha, such as 200 at 128, gives 398 and is clamped to
                // 255.
                unsigned v = (_data[i + c] * 255u + a / 2) / a;
                _data[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
            }
        }
    }
    return true;
}

unsigned char Image::getAlphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height || _data.empty()) {
        return 0;
    }
    return _data[(static_cast<size_t>(y) * _width + x) * 4 + 3];
}

bool Image::saveToFile(const std::string& filename, bool isToRGB) const
{
    if (_data.empty()) {
        log("Image: nothing to save to %s", filename.c_str());
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so _data must stay unchanged
    // until it is freed; freeing it leaves the pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(_data.data()), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot save %s: %s", filename.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* toSave = surface;
    if (isToRGB) {
        toSave = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        if (!toSave) {
            SDL_FreeSurface(surface);
            log("Image: cannot convert for %s: %s", filename.c_str(), SDL_GetError());
            return false;
        }
    }
    bool ok = imagelib::savePng(toSave, filename.c_str()) == 0;
    if (!ok) {
        log("Image: cannot write %s: %s", filename.c_str(), SDL_GetError());
    }
    // Without conversion both pointers name one surface, which must be freed once.
    if (toSave != surface) {
        SDL_FreeSurface(toSave);
    }
    SDL_FreeSurface(surface);
    return ok;
}

PixelBytes Image::takeData()
{
    PixelBytes out = std::move(_data);
    // A moved-from container has no guaranteed contents; clearing it makes getData return null.
    _data.clear();
    _width = 0;
    _height = 0;
    return out;
}

} // namespace cocos2d
