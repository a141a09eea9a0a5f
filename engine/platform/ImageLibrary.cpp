#include "platform/ImageLibrary.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include <mutex>

#include "platform/SharedLibrary.h"

namespace cocos2d {
namespace imagelib {

namespace {

constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

struct Calls {
    decltype(&::IMG_Init) init = nullptr;
    decltype(&::IMG_Load_RW) loadRW = nullptr;
    decltype(&::IMG_SavePNG) savePNG = nullptr;
};

SharedLibrary& library()
{
    // Never destroyed: its loading thread may outlive static destruction.
    static auto* lib = new SharedLibrary(kSoname);
    return *lib;
}

// The table, filled once; null when the library or a name is missing. The
// decoders load lazily inside the library: starting them here, once, keeps
// worker threads from racing on that first load.
const Calls* calls()
{
    static Calls table;
    static const Calls* ready = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        const char* const names[] = {"IMG_Init", "IMG_Load_RW", "IMG_SavePNG"};
        void* slots[3] = {nullptr, nullptr, nullptr};
        if (!library().resolve(names, slots, 3)) {
            return;
        }
        table.init = reinterpret_cast<decltype(table.init)>(slots[0]);
        table.loadRW = reinterpret_cast<decltype(table.loadRW)>(slots[1]);
        table.savePNG = reinterpret_cast<decltype(table.savePNG)>(slots[2]);
        table.init(IMG_INIT_PNG | IMG_INIT_JPG);
        ready = &table;
    });
    return ready;
}

} // namespace

void preload() { library().startLoading(); }

bool isLoaded()
{
    void* h = dlopen(kSoname, RTLD_LAZY | RTLD_NOLOAD);
    if (h) {
        dlclose(h);
    }
    return h != nullptr;
}

SDL_Surface* load(SDL_RWops* rw)
{
    const Calls* c = calls();
    if (!c) {
        if (rw) {
            SDL_RWclose(rw);
        }
        SDL_SetError("%s is not available", kSoname);
        return nullptr;
    }
    return c->loadRW(rw, 1);
}

int savePng(SDL_Surface* surface, const char* path)
{
    const Calls* c = calls();
    if (!c) {
        SDL_SetError("%s is not available", kSoname);
        return -1;
    }
    return c->savePNG(surface, path);
}

} // namespace imagelib
} // namespace cocos2d
