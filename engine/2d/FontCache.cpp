#include "2d/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace cocos2d {

namespace {

// The game's font under its resource name, then fonts the system installs.
const char* const kDefaultFontName = "Fnt/MicrosoftYaHeiGB.ttf";
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

using FontKey = std::tuple<std::string, int, int>;

// A font file's bytes: mapped, or read into memory where it cannot be mapped.
struct FontFile {
    const char* bytes = nullptr;
    size_t size = 0;
    void* mapped = nullptr;
    std::vector<char> read;

    explicit FontFile(const std::string& path)
    {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
            void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (m != MAP_FAILED) {
                mapped = m;
                bytes = static_cast<const char*>(m);
                size = static_cast<size_t>(st.st_size);
            }
        }
        if (fd >= 0) {
            close(fd);
        }
        if (!mapped) {
            std::ifstream in(path, std::ios::binary | std::ios::ate);
            const std::streamoff n = in ? static_cast<std::streamoff>(in.tellg()) : -1;
            if (n > 0 && n <= INT32_MAX) {
                read.resize(static_cast<size_t>(n));
                in.seekg(0);
                if (in.read(read.data(), n)) {
                    bytes = read.data();
                    size = read.size();
                }
            }
        }
    }
    ~FontFile()
    {
        if (mapped) {
            munmap(mapped, size);
        }
    }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
};

// Font names come from layouts and texts: the table of resolved names stays small.
constexpr size_t kMaxResolvedFonts = 256;

struct FontState {
    bool ttfReady = false;
    std::map<FontKey, TTF_Font*> fonts;
    // Glyph advances by font, then by code point.
    std::unordered_map<TTF_Font*, std::unordered_map<uint32_t, int>> advances;
    std::set<std::string> loggedMissing;
    std::set<std::string> failedPaths;
    // Font files mapped whole, by path: glyphs are read from memory, not
    // with a seek and a read of the file each (a CJK text loads many
    // glyphs), and only the pages of the tables and glyphs used are read.
    std::map<std::string, std::shared_ptr<FontFile>> files;
    std::string defaultPath;
    bool defaultResolved = false;
    // Font names resolved to files (or to none) while the file lookups stay
    // as they were: every label asks for its font whenever its text changes.
    std::map<std::string, std::string> resolved;
    unsigned long resolvedGeneration = 0;

    ~FontState()
    {
        for (auto& kv : fonts) {
            TTF_CloseFont(kv.second);
        }
        if (ttfReady) {
            TTF_Quit();
        }
    }
};

FontState& state()
{
    static FontState s;
    return s;
}

bool ensureTTF()
{
    FontState& s = state();
    if (!s.ttfReady) {
        if (TTF_Init() != 0) {
            log("FontCache: SDL_ttf does not start: %s", TTF_GetError());
            return false;
        }
        s.ttfReady = true;
    }
    return true;
}

TTF_Font* openPath(const std::string& path, int size, int outline)
{
    FontState& s = state();
    FontKey key(path, size, outline);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) {
        return it->second;
    }
    if (s.failedPaths.count(path)) {
        return nullptr;
    }
    std::shared_ptr<FontFile>& file = s.files[path];
    if (!file) {
        // A CJK font is megabytes, of which a screen of text reads little.
        file = std::make_shared<FontFile>(path);
    }
    TTF_Font* f = nullptr;
    if (file->bytes) {
        // The bytes stay in the table until every font is closed (purge, exit).
        SDL_RWops* rw = SDL_RWFromConstMem(file->bytes, static_cast<int>(file->size));
        f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    }
    if (!f) {
        s.failedPaths.insert(path);
        log("FontCache: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    s.fonts[key] = f;
    return f;
}

int clampSize(int size) { return std::max(1, std::min(size, 512)); }

std::string resolveFont(FontState& s, const std::string& fontFile)
{
    FileUtils* files = FileUtils::getInstance();
    const unsigned long generation = files->lookupGeneration();
    if (generation != s.resolvedGeneration || s.resolved.size() >= kMaxResolvedFonts) {
        s.resolved.clear();
        s.resolvedGeneration = generation;
    }
    auto it = s.resolved.find(fontFile);
    if (it != s.resolved.end()) {
        return it->second;
    }
    // A name that is no file (a system font's name) is remembered as well:
    // looking for it again means a stat in every search path.
    std::string path = files->fullPathForFilename(fontFile);
    s.resolved.emplace(fontFile, path);
    return path;
}

} // namespace

const std::string& FontCache::getDefaultFontPath()
{
    FontState& s = state();
    if (!s.defaultResolved) {
        s.defaultResolved = true;
        s.defaultPath = FileUtils::getInstance()->fullPathForFilename(kDefaultFontName);
        if (s.defaultPath.empty()) {
            for (const char* p : kSystemFonts) {
                if (access(p, R_OK) == 0) {
                    s.defaultPath = p;
                    break;
                }
            }
        }
        if (s.defaultPath.empty()) {
            log("FontCache: no font found (%s nor a system font)", kDefaultFontName);
        }
    }
    return s.defaultPath;
}

bool FontCache::isFontFile(const std::string& fontName)
{
    if (fontName.empty()) {
        return false;
    }
    return !resolveFont(state(), fontName).empty();
}

_TTF_Font* FontCache::getDefaultFont(int size, int outline)
{
    if (!ensureTTF()) {
        return nullptr;
    }
    const std::string& path = getDefaultFontPath();
    if (path.empty()) {
        return nullptr;
    }
    TTF_Font* f = openPath(path, clampSize(size), std::max(0, outline));
    if (!f) {
        // The resource copy may be broken; try the system fonts directly.
        for (const char* p : kSystemFonts) {
            f = openPath(p, clampSize(size), std::max(0, outline));
            if (f) {
                break;
            }
        }
    }
    return f;
}

_TTF_Font* FontCache::getFont(const std::string& fontFile, int size, int outline)
{
    if (!ensureTTF()) {
        return nullptr;
    }
    FontState& s = state();
    std::string path = fontFile.empty() ? std::string() : resolveFont(s, fontFile);
    if (path.empty()) {
        if (!fontFile.empty() && s.loggedMissing.insert(fontFile).second) {
            log("FontCache: font %s not found, using the default font", fontFile.c_str());
        }
        return getDefaultFont(size, outline);
    }
    TTF_Font* f = openPath(path, clampSize(size), std::max(0, outline));
    return f ? f : getDefaultFont(size, outline);
}

void FontCache::purge()
{
    FontState& s = state();
    for (auto& kv : s.fonts) {
        TTF_CloseFont(kv.second);
    }
    s.fonts.clear();
    s.files.clear();
    s.advances.clear();
    s.failedPaths.clear();
    s.defaultResolved = false;
    s.defaultPath.clear();
    s.resolved.clear();
}

size_t FontCache::openFontCount() { return state().fonts.size(); }

int FontCache::measureWidth(_TTF_Font* font, const std::string& utf8)
{
    if (!font || utf8.empty()) {
        return 0;
    }
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int FontCache::glyphAdvance(_TTF_Font* font, uint32_t codepoint)
{
    if (!font) {
        return 0;
    }
    auto& perFont = state().advances[font];
    auto it = perFont.find(codepoint);
    if (it != perFont.end()) {
        return it->second;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        advance = 0;
    }
    perFont.emplace(codepoint, advance);
    return advance;
}

namespace {

// Byte length of the first n characters of a UTF-8 text.
size_t bytesOfChars(const std::string& s, size_t from, int n)
{
    size_t i = from;
    while (n > 0 && i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        i = std::min(s.size(), i + len);
        --n;
    }
    return i - from;
}

} // namespace

std::vector<std::string> FontCache::wrap(_TTF_Font* font, const std::string& paragraph, int maxWidth)
{
    std::vector<std::string> lines;
    if (!font || maxWidth <= 0 || paragraph.empty()) {
        lines.push_back(paragraph);
        return lines;
    }
    size_t pos = 0;
    while (pos < paragraph.size()) {
        std::string rest = paragraph.substr(pos);
        int extent = 0, count = 0;
        if (TTF_MeasureUTF8(font, rest.c_str(), maxWidth, &extent, &count) != 0) {
            lines.push_back(rest);
            break;
        }
        size_t fit = bytesOfChars(paragraph, pos, count);
        if (fit >= rest.size()) {
            lines.push_back(rest);
            break;
        }
        if (fit == 0) {
            // Not even one character fits: it gets a line of its own.
            fit = bytesOfChars(paragraph, pos, 1);
        }
        // Prefer the last space inside the part that fits.
        size_t breakAt = fit;
        size_t space = rest.rfind(' ', fit);
        bool atSpace = space != std::string::npos && space > 0 && space <= fit;
        if (atSpace) {
            breakAt = space;
        }
        lines.push_back(rest.substr(0, breakAt));
        pos += breakAt;
        // The space that broke the line is not carried to the next one.
        while (pos < paragraph.size() && paragraph[pos] == ' ' && atSpace) {
            ++pos;
        }
    }
    return lines;
}

} // namespace cocos2d
