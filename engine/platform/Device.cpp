/*
 * Reports the desktop size and a stable 32-bit machine number, keeping no state, so each call asks
 * SDL or the system again. The two size getters start from the fallback size and let one shared
 * helper overwrite it only on success. The machine number comes from a chain of sources that stops
 * at the first usable one, and id text is trimmed before it is hashed, so a trailing newline does
 * not change the result.
 */
#include "platform/Device.h"

#include <SDL.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "base/Log.h"

namespace cocos2d {

namespace {

// Reads the desktop mode of display 0, starting SDL's video only for the
// question when nobody has started it yet.
bool readDesktopMode(int* width, int* height)
{
    bool startedHere = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("Device: no video (%s), using a %dx%d screen", SDL_GetError(), Device::kFallbackScreenWidth,
                Device::kFallbackScreenHeight);
            return false;
        }
        startedHere = true;
    }
    SDL_DisplayMode mode;
    // The order matters: mode is filled only when the call returns 0, so its fields are read after
    // that test. On failure the outputs stay untouched and the callers keep their fallbacks.
    bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
    if (ok) {
        *width = mode.w;
        *height = mode.h;
    } else {
        log("Device: no desktop mode (%s), using a %dx%d screen", SDL_GetError(), Device::kFallbackScreenWidth,
            Device::kFallbackScreenHeight);
    }
    // Undoes only a start made here; video that was already running stays up for its user.
    if (startedHere) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return ok;
}

// The file's text without surrounding white space; empty when unreadable.
std::string readTrimmed(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) {
        return std::string();
    }
    std::string text;
    char buf[256];
    size_t n;
    // An id file is one short line; anything past 4 KiB is not one.
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0 && text.size() < 4096) {
        text.append(buf, n);
    }
    fclose(f);
    size_t begin = 0;
    while (begin < text.size() && isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    size_t end = text.size();
    while (end > begin && isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

int Device::getScreenWidth()
{
    int w = kFallbackScreenWidth;
    int h = kFallbackScreenHeight;
    readDesktopMode(&w, &h);
    return w;
}

int Device::getScreenHeight()
{
    int w = kFallbackScreenWidth;
    int h = kFallbackScreenHeight;
    readDesktopMode(&w, &h);
    return h;
}

uint32_t Device::digest32(const std::string& text)
{
    // The unsigned product wraps at 32 bits. Empty text returns this starting value; "a" gives
    // 0xE40C292C.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

uint32_t Device::machineSerialFrom(const std::vector<std::string>& idFiles, const std::string& fileSystemPath)
{
    for (const auto& path : idFiles) {
        std::string id = readTrimmed(path);
        if (!id.empty()) {
            return digest32(id);
        }
    }
    // An id of 0 counts as no id and falls through to gethostid().
    struct statvfs fs;
    if (!fileSystemPath.empty() && statvfs(fileSystemPath.c_str(), &fs) == 0 && fs.f_fsid != 0) {
        unsigned long long fsid = fs.f_fsid;
        // Folds the upper half into the lower so that both count: 0x0000000200000005 becomes 2 ^ 5
        // = 7.
        return static_cast<uint32_t>(fsid ^ (fsid >> 32));
    }
    return static_cast<uint32_t>(gethostid());
}

uint32_t Device::getMachineSerial() { return machineSerialFrom({"/etc/machine-id", "/var/lib/dbus/machine-id"}, "/"); }

} // namespace cocos2d
