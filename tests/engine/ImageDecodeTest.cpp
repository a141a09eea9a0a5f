// PNG decoding: the direct path for plain files must give the same pixels
// as SDL_image does for every colour type, and anything it cannot take
// (16 bits, colour conversions, broken or hostile files) must either go
// the general way or fail with a log line.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "support/EngineTest.h"

// Builds small PNG files in memory, byte by byte, and feeds them to the engine's Image. A PngSpec
// gives the size, the colour type and any extra chunks, and makePng wraps a fixed pattern in them
// with correct lengths and checksums. One test decodes each file with both SDL_image and Image and
// compares the pixels, four bytes each. The other damages a good file or picks a size that is
// refused, and expects failure, no pixels and a log line.
USING_NS_CC;

namespace {

// Standard reflected CRC-32, one bit at a time, as PNG chunks need. The complement on entry undoes
// the one on exit, so passing an earlier result as crc continues it over more bytes; with the
// default 0 the register starts as all ones.
uint32_t crc32Of(const unsigned char* p, size_t n, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends v with its highest byte first, the order PNG and the zlib checksum use: 20000 (0x4E20)
// becomes 00 00 4E 20.
void put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back(static_cast<unsigned char>(v >> s));
    }
}

// The length counts the body alone, while the CRC covers the type and the body; that is why the
// two are joined in typed first. type must have at least four characters, as exactly four are
// read.
void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body)
{
    put32(out, static_cast<uint32_t>(body.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crc32Of(typed.data(), typed.size()));
}

// A zlib stream of stored blocks: no compressor needed to make test files.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw)
{
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t at = 0;
    // The length field of a stored block has 16 bits, hence pieces of at most 65535 bytes. The
    // 80001 raw bytes of the 20000 pixel wide file become blocks of 65535 and 14466. Testing at
    // the end means empty input still gets one block, marked final.
    do {
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

// The cases below fill this by position, so the order of the fields matters. depth is bits per
// sample, not per pixel; the defaults give a valid 4 by 3 RGBA file.
struct PngSpec {
    int width = 4;
    int height = 3;
    int depth = 8;
    int colourType = 6;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> extra; // chunks before IDAT
};

int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;  // RGB
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 1; // grey, palette index
    }
}

// Rows of a varied pattern in the given layout (filter byte 0 per row).
std::vector<unsigned char> makePng(const PngSpec& spec)
{
    const int channels = channelsOf(spec.colourType);
    const int bitsPerPixel = channels * spec.depth;
    // Rounded up, since a row ends on a whole byte: 13 pixels of 1 bit take 2 bytes, 7 pixels of 4
    // bits take 4.
    const size_t rowBytes = (static_cast<size_t>(spec.width) * bitsPerPixel + 7) / 8;
    std::vector<unsigned char> raw;
    for (int y = 0; y < spec.height; ++y) {
        raw.push_back(0);
        for (size_t i = 0; i < rowBytes; ++i) {
            unsigned v = static_cast<unsigned>(y * 71 + static_cast<int>(i) * 37 + 11);
            if (spec.colourType == 3) {
                v %= 4; // palette of four below (8 bits per index)
            }
            raw.push_back(static_cast<unsigned char>(v));
        }
    }
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    put32(ihdr, static_cast<uint32_t>(spec.width));
    put32(ihdr, static_cast<uint32_t>(spec.height));
    ihdr.push_back(static_cast<unsigned char>(spec.depth));
    ihdr.push_back(static_cast<unsigned char>(spec.colourType));
    ihdr.insert(ihdr.end(), {0, 0, 0});
    chunk(png, "IHDR", ihdr);
    for (const auto& c : spec.extra) {
        chunk(png, c.first.c_str(), c.second);
    }
    chunk(png, "IDAT", storedZlib(raw));
    chunk(png, "IEND", {});
    return png;
}

// What SDL_image makes of the bytes, as straight RGBA8888 rows.
std::vector<unsigned char> sdlImagePixels(const std::vector<unsigned char>& png, int* w, int* h)
{
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    // The 1 hands the stream to the loader, which closes it even on failure; png itself is only
    // borrowed for the call.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<unsigned char> out;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because pitch may be larger than four bytes times the width.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * y;
        out.insert(out.end(), row, row + static_cast<size_t>(rgba->w) * 4);
    }
    *w = rgba->w;
    *h = rgba->h;
    SDL_FreeSurface(rgba);
    return out;
}

class ImageDecodeTest : public qeltest::EngineTest {};

TEST_F(ImageDecodeTest, EveryColourTypeDecodesAsTheGeneralLoaderDoes)
{
    const std::vector<unsigned char> palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 99, 199};
    const std::vector<unsigned char> onePaletteAlpha = {255, 128, 0}; // the fourth entry stays opaque
    const std::vector<unsigned char> soleTransparent = {0, 255, 255, 255};
    // A grey key is a 16-bit sample, high byte first: 11, which the pattern gives to the top left
    // pixel alone in a 5 by 3 picture.
    const std::vector<unsigned char> greyKey = {0, 11};
    const std::vector<unsigned char> gammaHalf = {0, 0, 0xC3, 0x50};
    const std::vector<unsigned char> srgb = {0};
    const struct {
        const char* what;
        PngSpec spec;
    } cases[] = {
        {"RGBA, 8 bits", {5, 3, 8, 6, {}}},
        {"RGB, 8 bits", {5, 3, 8, 2, {}}},
        {"grey, 8 bits", {5, 3, 8, 0, {}}},
        {"grey with a transparent key", {5, 3, 8, 0, {{"tRNS", greyKey}}}},
        {"grey and alpha", {5, 3, 8, 4, {}}},
        {"grey, 1 bit", {13, 3, 1, 0, {}}},
        {"grey, 4 bits", {7, 3, 4, 0, {}}},
        {"palette", {6, 4, 8, 3, {{"PLTE", palette}}}},
        {"palette with partial alpha", {6, 4, 8, 3, {{"PLTE", palette}, {"tRNS", onePaletteAlpha}}}},
        {"palette with one transparent entry", {6, 4, 8, 3, {{"PLTE", palette}, {"tRNS", soleTransparent}}}},
        {"sRGB chunk", {5, 3, 8, 6, {{"sRGB", srgb}}}},
        {"RGBA, 16 bits (general loader)", {5, 3, 16, 6, {}}},
        {"a gamma to apply (general loader)", {5, 3, 8, 2, {{"gAMA", gammaHalf}}}},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> png = makePng(c.spec);
        int w = 0, h = 0;
        std::vector<unsigned char> expected = sdlImagePixels(png, &w, &h);
        ASSERT_FALSE(expected.empty()) << c.what << ": " << IMG_GetError();
        if (c.spec.colourType == 0 && !c.spec.extra.empty()) {
            // SDL_image turns a grey picture with a transparent grey into
            // wrong colours; the pixels are the pattern's greys, the one
            // named transparent.
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // The formula of makePng again; x can stand for its byte index because these
                    // files have one byte per pixel.
                    const auto grey = static_cast<unsigned char>(y * 71 + x * 37 + 11);
                    unsigned char* p = &expected[(static_cast<size_t>(y) * w + x) * 4];
                    p[0] = p[1] = p[2] = grey;
                    p[3] = grey == greyKey[1] ? 0 : 255;
                }
            }
        }
        Image image;
        ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size()))) << c.what;
        EXPECT_EQ(image.getWidth(), w) << c.what;
        EXPECT_EQ(image.getHeight(), h) << c.what;
        // Must hold before the comparison below, which reads as many bytes from the image as
        // expected holds.
        ASSERT_EQ(image.getDataLen(), static_cast<ssize_t>(expected.size())) << c.what;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image.getData())) << c.what;
        bool anyAlpha = false;
        // hasAlpha must follow the pixels: the palette file without tRNS expects false, the ones
        // whose entries are partly or fully transparent expect true.
        for (size_t i = 3; i < expected.size(); i += 4) {
            anyAlpha = anyAlpha || expected[i] != 255;
        }
        EXPECT_EQ(image.hasAlpha(), anyAlpha) << c.what;
    }
}

TEST_F(ImageDecodeTest, BrokenAndHostileFilesFailWithALogLine)
{
    const std::vector<unsigned char> good = makePng(PngSpec{});
    std::vector<unsigned char> badCrc = good;
    // good is 119 bytes: 8 signature, 25 IHDR, 74 IDAT, 12 IEND. Index 99 is the first byte of the
    // Adler-32 that ends the IDAT data, so the chunk's CRC no longer matches.
    badCrc[good.size() - 20] ^= 0x5a; // inside the IDAT's data
    std::vector<unsigned char> cut(good.begin(), good.begin() + static_cast<long>(good.size()) - 30);
    std::vector<unsigned char> hugeLength = good;
    // Signature and IHDR take 33 bytes, so this is the top byte of the IDAT length, which was 62.
    hugeLength[33] = 0xff; // the first chunk after IHDR claims ~4 GB
    PngSpec wide;
    wide.width = 20000; // over the engine's limit; the rows themselves are never read
    wide.height = 1;
    const std::vector<unsigned char> tooWide = makePng(wide);
    PngSpec zero;
    zero.width = 0;
    const std::vector<unsigned char> noWidth = makePng(zero);
    const struct {
        const char* what;
        const std::vector<unsigned char>& bytes;
    } cases[] = {
        {"a corrupted data chunk", badCrc},
        {"a file cut short", cut},
        {"a chunk longer than the file", hugeLength},
        {"wider than a texture may be", tooWide},
        {"no width", noWidth},
    };
    for (const auto& c : cases) {
        qeltest::LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageData(c.bytes.data(), static_cast<ssize_t>(c.bytes.size()))) << c.what;
        EXPECT_EQ(image.getData(), nullptr) << c.what;
        EXPECT_EQ(image.getWidth(), 0) << c.what;
        EXPECT_FALSE(logs.lines().empty()) << c.what;
    }
    Image image;
    EXPECT_TRUE(image.initWithImageData(good.data(), static_cast<ssize_t>(good.size())));
}

} // namespace
