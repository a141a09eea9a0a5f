// The floor for the client's start-up: a bare SDL program that opens the
// client's window (the same size, flags and renderer choice) and presents one
// window-sized picture decoded from a PNG, then logs the moment the way the
// client does. scripts/measure-startup launches it and the client in turns.
//
//   qel_barewindow PICTURE.png
//
// It quits once the frame is out. Nothing of the engine is linked: only SDL
// and SDL_image, as a program written from scratch would be.
#include <SDL.h>
#include <SDL_image.h>

#include <dirent.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

// The client's window: 0.8 of the screen's width at its design's aspect.
constexpr double kDesignWidth = 1136.0;
constexpr double kDesignHeight = 640.0;
constexpr double kScreenShare = 0.8;

bool hasNode(const char* dir, std::initializer_list<const char*> prefixes)
{
    DIR* d = opendir(dir);
    if (!d) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(d)) {
        for (const char* prefix : prefixes) {
            found = found || std::strncmp(entry->d_name, prefix, std::strlen(prefix)) == 0;
        }
    }
    closedir(d);
    return found;
}

// The client's rule: a hardware renderer only where a GPU node is, unless
// SDL_RENDER_DRIVER or LIBGL_ALWAYS_SOFTWARE says otherwise.
bool hardwareWorthTrying()
{
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        if (*driver) {
            return SDL_strcasecmp(driver, "software") != 0;
        }
    }
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced && *forced && std::strcmp(forced, "0") != 0) {
        return false;
    }
    return hasNode("/dev/dri", {"card", "renderD"}) || hasNode("/dev", {"nvidia"});
}

// OpenGL rasterised on the CPU: the client falls back to SDL's software
// renderer there, and so does this program.
bool softwareOpenGL(SDL_Renderer* r)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) {
        return false;
    }
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "lavapipe"}) {
        if (std::strstr(reinterpret_cast<const char*>(name), soft)) {
            return true;
        }
    }
    return false;
}

SDL_Renderer* makeRenderer(SDL_Window* window, bool tryHardware)
{
    SDL_Renderer* r = nullptr;
    if (tryHardware) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (r && softwareOpenGL(r)) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (!r) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

void logPresented(const char* rendererName)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("barewindow: first frame presented at %lld.%09ld (wall clock) after %lld ms of CPU, %ld minor page "
                "faults, renderer %s\n",
        static_cast<long long>(now.tv_sec), static_cast<long>(now.tv_nsec),
        static_cast<long long>(cpu.tv_sec) * 1000 + cpu.tv_nsec / 1000000, usage.ru_minflt, rendererName);
    std::fflush(stdout);
}

int fail(const char* what)
{
    std::fprintf(stderr, "barewindow: %s: %s\n", what, SDL_GetError());
    SDL_Quit();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PICTURE.png\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("cannot start the video system");
    }
    SDL_DisplayMode mode;
    int screenWidth = 1920;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0) {
        screenWidth = mode.w;
    }
    const int w = static_cast<int>(std::lround(screenWidth * kScreenShare));
    const int h = static_cast<int>(std::lround(screenWidth * kScreenShare * kDesignHeight / kDesignWidth));

    const bool tryHardware = hardwareWorthTrying();
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | (tryHardware ? SDL_WINDOW_OPENGL : 0);
    SDL_Window* window = SDL_CreateWindow("QelGame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        return fail("cannot open the window");
    }
    SDL_Renderer* renderer = makeRenderer(window, tryHardware);
    if (!renderer) {
        return fail("cannot draw on the window");
    }
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (!picture) {
        std::fprintf(stderr, "barewindow: cannot read %s: %s\n", argv[1], IMG_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    if (!texture) {
        return fail("cannot make a texture of the picture");
    }
    SDL_ShowWindow(window);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_RendererInfo info;
    logPresented(SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "?");

    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
