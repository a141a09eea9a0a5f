#include "audio/include/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "audio/OutputLimiter.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/SharedLibrary.h"

namespace cocos2d {
namespace experimental {

namespace {

// The mixer is opened on a worker thread rather than at launch: with its
// decoders and synthesiser it pulls in a dozen libraries the first frame
// does not need. Its calls are taken from the library into this table.
#define QEL_MIX_CALLS(X)                                                                                               \
    X(OpenAudioDevice)                                                                                                 \
    X(Init)                                                                                                            \
    X(Quit)                                                                                                            \
    X(QuerySpec)                                                                                                       \
    X(AllocateChannels)                                                                                                \
    X(ChannelFinished)                                                                                                 \
    X(FreeChunk)                                                                                                       \
    X(LoadWAV)                                                                                                         \
    X(PlayChannel)                                                                                                     \
    X(Volume)                                                                                                          \
    X(Pause)                                                                                                           \
    X(Resume)                                                                                                          \
    X(HaltChannel)                                                                                                     \
    X(ExpireChannel)                                                                                                   \
    X(SetPostMix)                                                                                                      \
    X(CloseAudio)

struct MixCalls {
#define QEL_MIX_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
    QEL_MIX_CALLS(QEL_MIX_MEMBER)
#undef QEL_MIX_MEMBER
};

SharedLibrary& mixerLibrary()
{
    // Never destroyed: its loading thread may outlive static destruction.
    static auto* library = new SharedLibrary("libSDL2_mixer-2.0.so.0");
    return *library;
}

MixCalls g_mix;

// Loads the mixer (waiting for the worker that opens it) and fills the
// table, once; false when the library is not there.
bool loadMixer()
{
    static bool tried = false;
    static bool loaded = false;
    if (tried) {
        return loaded;
    }
    tried = true;
#define QEL_MIX_NAME(name) "Mix_" #name,
    const char* const names[] = {QEL_MIX_CALLS(QEL_MIX_NAME)};
#undef QEL_MIX_NAME
    constexpr size_t count = sizeof(names) / sizeof(names[0]);
    void* slots[count] = {};
    if (!mixerLibrary().resolve(names, slots, count)) {
        return false;
    }
    size_t i = 0;
#define QEL_MIX_TAKE(name) g_mix.name = reinterpret_cast<decltype(g_mix.name)>(slots[i++]);
    QEL_MIX_CALLS(QEL_MIX_TAKE)
#undef QEL_MIX_TAKE
    loaded = true;
    return true;
}

// Only called once loadMixer() has succeeded (the mixer is open, or a
// chunk or a channel exists).
const MixCalls& mix() { return g_mix; }

constexpr int kMaxChannels = 256;
constexpr size_t kMaxRecordedEvents = 1024;
// Decoded sounds are kept for replay; past this total, the least recently
// used ones that are not playing are freed.
constexpr size_t kCacheBudgetBytes = 64u * 1024u * 1024u;

struct Instance {
    std::string path;     // as the caller gave it
    std::string fullPath; // the resolved file, the cache key
    int channel = -1;     // mixer channel; -1 without a mixer
    bool loop = false;
    bool channelLoops = false; // how the channel was started
    float volume = 1.0f;
    AudioState state = AudioState::PLAYING;
    std::function<void(int, const std::string&)> finishCallback;
    // Play time of the current start, paused spans left out, for the end of a loop pass.
    Uint32 startTicks = 0;
    Uint32 pausedTicks = 0;
    Uint32 pausedAt = 0;
};

struct CacheEntry {
    Mix_Chunk* chunk = nullptr;
    unsigned long long lastUse = 0;
};

struct Engine {
    bool initialised = false;
    bool mixerOpen = false;
    bool sdlAudioStarted = false;
    std::string driver;
    int frequency = 44100;
    int outputChannels = 2;
    int bytesPerSample = 2;
    unsigned short format = 0; // SDL's code of the output's samples; 0 without a mixer
    int maxInstances = AudioEngine::DEFAULT_MAX_INSTANCES;
    int nextId = 0;
    unsigned long long useCounter = 0;
    std::map<int, Instance> instances;
    std::unordered_map<std::string, CacheEntry> cache;
    size_t cacheBytes = 0;
    std::set<std::string> reportedPaths;
    std::deque<AudioEvent> events;
};

// Heap-held and never destroyed: the audio thread may still call back while
// static objects are torn down at exit.
Engine& engine()
{
    static Engine* e = new Engine();
    return *e;
}

// The mixer's output, touched only on the audio thread once the mixer is open.
OutputLimiter& limiter()
{
    static OutputLimiter* l = new OutputLimiter();
    return *l;
}
std::atomic<int> g_limitedChannels{2};

// Runs on the audio thread after the mixer has added up its channels.
void limitOutput(void* /*unused*/, Uint8* stream, int len)
{
    const int channels = g_limitedChannels.load();
    const int frames = len / static_cast<int>(sizeof(float)) / channels;
    limiter().process(reinterpret_cast<float*>(stream), frames, channels);
}

// Which sound owns each channel, read by the mixer's finish hook on the audio thread.
std::atomic<int> g_channelOwner[kMaxChannels];
std::atomic<Scheduler*> g_scheduler{nullptr};

void record(AudioEvent::Type type, int id, const std::string& path, bool loop, float volume)
{
    Engine& e = engine();
    e.events.push_back(AudioEvent{type, id, path, loop, volume});
    while (e.events.size() > kMaxRecordedEvents) {
        e.events.pop_front();
    }
}

void recordFor(AudioEvent::Type type, int id)
{
    Engine& e = engine();
    auto it = e.instances.find(id);
    if (it == e.instances.end()) {
        record(type, id, std::string(), false, 0.0f);
    } else {
        record(type, id, it->second.path, it->second.loop, it->second.volume);
    }
}

void logOncePerPath(const std::string& path, const char* what)
{
    Engine& e = engine();
    if (e.reportedPaths.insert(path).second) {
        log("AudioEngine: %s: \"%s\"", what, path.c_str());
    }
}

// The file through the search paths; "" when there is no such file.
std::string resolvePath(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

float clampVolume(float volume)
{
    if (!(volume >= 0.0f)) {
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

int mixVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

void scheduleOnMainThread(std::function<void()> fn)
{
    Scheduler* scheduler = g_scheduler.load();
    if (scheduler) {
        scheduler->performFunctionInCocosThread(std::move(fn));
    }
}

// A sound that ended: reported by the mixer's hook (on the audio thread), or
// queued by play2d for a single sound when there is no mixer. Each notice is
// normally handled by a function queued for the next frame; if the Director
// drops its queue (end, restart), the next call into the engine handles it,
// so that an ended sound never keeps its channel and its place in the count.
struct FinishNotice {
    int channel; // -1 without a mixer
    int id;
    unsigned int frame; // Director frame when queued, for notices without a mixer
    Uint32 ticks;       // when queued, for notices of the mixer
};

// A frame function older than this has evidently been dropped.
constexpr Uint32 kLostNoticeTicks = 250;

std::mutex& noticeMutex()
{
    static std::mutex* m = new std::mutex();
    return *m;
}

std::vector<FinishNotice>& notices()
{
    static std::vector<FinishNotice>* n = new std::vector<FinishNotice>();
    return *n;
}

void handleFinished(int channel, int id, bool inFrame);

constexpr int kAnySilent = -2;

// inFrame: called from the frame's queue, where finish callbacks run at once;
// otherwise from an engine call, where they are queued for the next frame.
// Without a mixer, the queued function of a sound handles that sound only (so
// that it ends exactly one frame later). Engine calls pick up only notices
// whose function plainly got lost, so that a callback set right after play2d
// is never skipped.
void processNotices(bool inFrame, int silentId)
{
    std::vector<FinishNotice> ready;
    unsigned int frameNow = Director::getInstance()->getTotalFrames();
    Uint32 ticksNow = SDL_GetTicks();
    {
        std::lock_guard<std::mutex> lock(noticeMutex());
        auto& all = notices();
        for (auto it = all.begin(); it != all.end();) {
            bool take;
            if (inFrame) {
                take = it->channel >= 0 || it->id == silentId;
            } else {
                take = it->channel >= 0 ? ticksNow - it->ticks >= kLostNoticeTicks : it->frame + 2 <= frameNow;
            }
            if (take) {
                ready.push_back(*it);
                it = all.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& n : ready) {
        handleFinished(n.channel, n.id, inFrame);
    }
}

void catchUp()
{
    bool pending;
    {
        std::lock_guard<std::mutex> lock(noticeMutex());
        pending = !notices().empty();
    }
    if (pending) {
        processNotices(false, kAnySilent);
    }
}

// Runs on the audio thread (or inside Mix_HaltChannel): only hands over.
void onChannelFinished(int channel)
{
    if (channel < 0 || channel >= kMaxChannels) {
        return;
    }
    int id = g_channelOwner[channel].load();
    if (id < 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(noticeMutex());
        notices().push_back(FinishNotice{channel, id, 0, SDL_GetTicks()});
    }
    scheduleOnMainThread([]() { processNotices(true, kAnySilent); });
}

bool tryOpenMixer(Engine& e)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // Floating point, so that sounds that start together add up without
    // clipping and the limiter can bring the sum under full scale.
    if (mix().OpenAudioDevice(
            44100, AUDIO_F32SYS, 2, 2048, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
        != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    e.sdlAudioStarted = true;
    return true;
}

void openMixer(Engine& e)
{
    if (!loadMixer()) {
        log("AudioEngine: the sound library is missing; keeping sound state only");
        return;
    }
    mix().Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    bool open = tryOpenMixer(e);
    if (!open) {
        log("AudioEngine: no audio device (%s); trying the silent driver", SDL_GetError());
        // An explicit SDL_AUDIODRIVER still wins over this default.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        open = tryOpenMixer(e);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!open) {
            log("AudioEngine: no silent audio driver either (%s); keeping sound state only", SDL_GetError());
            mix().Quit();
            return;
        }
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (mix().QuerySpec(&frequency, &format, &channels) != 0) {
        e.frequency = frequency;
        e.outputChannels = channels;
        e.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
        e.format = format;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    e.driver = driver ? driver : "";
    mix().AllocateChannels(e.maxInstances);
    mix().ChannelFinished(onChannelFinished);
    if (format == AUDIO_F32SYS && channels > 0) {
        limiter().reset(frequency);
        g_limitedChannels.store(channels);
        mix().SetPostMix(limitOutput, nullptr);
    } else {
        log("AudioEngine: the output is not in floating point (format 0x%x); sounds that start together may clip",
            static_cast<unsigned>(format));
    }
    e.mixerOpen = true;
}

void freeEntry(Engine& e, CacheEntry& entry)
{
    if (entry.chunk) {
        e.cacheBytes -= entry.chunk->alen;
        mix().FreeChunk(entry.chunk);
        entry.chunk = nullptr;
    }
}

bool isInUse(const Engine& e, const std::string& fullPath)
{
    for (const auto& kv : e.instances) {
        if (kv.second.fullPath == fullPath) {
            return true;
        }
    }
    return false;
}

void trimCache(Engine& e, const std::string& keep)
{
    while (e.cacheBytes > kCacheBudgetBytes) {
        auto victim = e.cache.end();
        for (auto it = e.cache.begin(); it != e.cache.end(); ++it) {
            if (it->first == keep || isInUse(e, it->first)) {
                continue;
            }
            if (victim == e.cache.end() || it->second.lastUse < victim->second.lastUse) {
                victim = it;
            }
        }
        if (victim == e.cache.end()) {
            return;
        }
        freeEntry(e, victim->second);
        e.cache.erase(victim);
    }
}

Mix_Chunk* loadChunk(Engine& e, const std::string& path, const std::string& fullPath)
{
    auto it = e.cache.find(fullPath);
    if (it != e.cache.end()) {
        it->second.lastUse = ++e.useCounter;
        return it->second.chunk;
    }
    Mix_Chunk* chunk = mix().LoadWAV(fullPath.c_str());
    if (!chunk) {
        logOncePerPath(path, (std::string("cannot decode sound (") + Mix_GetError() + ")").c_str());
        return nullptr;
    }
    CacheEntry entry;
    entry.chunk = chunk;
    entry.lastUse = ++e.useCounter;
    e.cache[fullPath] = entry;
    e.cacheBytes += chunk->alen;
    trimCache(e, fullPath);
    return chunk;
}

int freeChannel(const Engine& e)
{
    std::vector<bool> used(static_cast<size_t>(e.maxInstances), false);
    for (const auto& kv : e.instances) {
        int c = kv.second.channel;
        if (c >= 0 && c < e.maxInstances) {
            used[static_cast<size_t>(c)] = true;
        }
    }
    for (int c = 0; c < e.maxInstances; ++c) {
        if (!used[static_cast<size_t>(c)]) {
            return c;
        }
    }
    return -1;
}

bool startChannel(Instance& in, int id, Mix_Chunk* chunk)
{
    g_channelOwner[in.channel].store(id);
    mix().Volume(in.channel, mixVolume(in.volume));
    if (mix().PlayChannel(in.channel, chunk, in.loop ? -1 : 0) < 0) {
        g_channelOwner[in.channel].store(-1);
        return false;
    }
    in.channelLoops = in.loop;
    in.startTicks = SDL_GetTicks();
    in.pausedTicks = 0;
    return true;
}

// The mixer marks a paused channel with SDL's tick count and reads a count of 0
// as "not paused", so a pause in the first millisecond after SDL started
// would be lost and the sound would play on: wait for the clock to move.
void pauseChannel(int channel)
{
    while (SDL_GetTicks() == 0) {
        SDL_Delay(1);
    }
    mix().Pause(channel);
}

// Silences the channel of a sound that is being forgotten; its finish hook
// sees no owner and reports nothing.
void haltChannel(Instance& in)
{
    if (in.channel < 0) {
        return;
    }
    g_channelOwner[in.channel].store(-1);
    mix().HaltChannel(in.channel);
    in.channel = -1;
}

void queueSilentFinish(int id)
{
    {
        std::lock_guard<std::mutex> lock(noticeMutex());
        notices().push_back(FinishNotice{-1, id, Director::getInstance()->getTotalFrames(), 0});
    }
    scheduleOnMainThread([id]() { processNotices(true, id); });
}

void handleFinished(int channel, int id, bool inFrame)
{
    Engine& e = engine();
    auto it = e.instances.find(id);
    if (it == e.instances.end() || it->second.channel != channel) {
        return;
    }
    Instance& in = it->second;
    if (channel < 0) {
        // No mixer: a sound that does not loop ends at the first frame it plays in.
        if (in.loop || in.state != AudioState::PLAYING) {
            return;
        }
    } else if (in.loop) {
        // Looping was switched on during a single pass: go round again.
        auto cached = e.cache.find(in.fullPath);
        if (cached != e.cache.end() && cached->second.chunk && startChannel(in, id, cached->second.chunk)) {
            return;
        }
    }
    if (channel >= 0) {
        g_channelOwner[channel].store(-1);
    }
    std::string path = in.path;
    bool loop = in.loop;
    float volume = in.volume;
    auto callback = std::move(in.finishCallback);
    e.instances.erase(it);
    record(AudioEvent::Type::FINISH, id, path, loop, volume);
    if (callback) {
        if (inFrame) {
            callback(id, path);
        } else {
            scheduleOnMainThread([callback, id, path]() { callback(id, path); });
        }
    }
}

Instance* findInstance(int id)
{
    Engine& e = engine();
    auto it = e.instances.find(id);
    return it == e.instances.end() ? nullptr : &it->second;
}

Uint32 playedTicks(const Instance& in)
{
    Uint32 now = SDL_GetTicks();
    Uint32 paused = in.pausedTicks;
    if (in.state == AudioState::PAUSED) {
        paused += now - in.pausedAt;
    }
    return now - in.startTicks - paused;
}

float chunkSeconds(const Engine& e, const Mix_Chunk* chunk)
{
    double bytesPerSecond = static_cast<double>(e.frequency) * e.outputChannels * e.bytesPerSample;
    if (!chunk || bytesPerSecond <= 0.0) {
        return AudioEngine::TIME_UNKNOWN;
    }
    return static_cast<float>(chunk->alen / bytesPerSecond);
}

} // namespace

void AudioEngine::preloadLibrary() { mixerLibrary().startLoading(); }

bool AudioEngine::lazyInit()
{
    Engine& e = engine();
    if (e.initialised) {
        return true;
    }
    g_scheduler.store(Director::getInstance()->getScheduler());
    for (auto& owner : g_channelOwner) {
        owner.store(-1);
    }
    e.initialised = true;
    openMixer(e);
    return true;
}

void AudioEngine::end()
{
    Engine& e = engine();
    if (!e.initialised) {
        return;
    }
    for (auto& kv : e.instances) {
        haltChannel(kv.second);
    }
    e.instances.clear();
    for (auto& kv : e.cache) {
        freeEntry(e, kv.second);
    }
    e.cache.clear();
    e.cacheBytes = 0;
    if (e.mixerOpen) {
        mix().ChannelFinished(nullptr);
        mix().SetPostMix(nullptr, nullptr);
        mix().CloseAudio();
        mix().Quit();
    }
    if (e.sdlAudioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    {
        std::lock_guard<std::mutex> lock(noticeMutex());
        notices().clear();
    }
    e.mixerOpen = false;
    e.sdlAudioStarted = false;
    e.driver.clear();
    e.format = 0;
    e.reportedPaths.clear();
    e.initialised = false;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile* /*profile*/)
{
    lazyInit();
    catchUp();
    Engine& e = engine();
    volume = clampVolume(volume);
    int id = INVALID_AUDIO_ID;
    std::string fullPath = resolvePath(filePath);
    if (fullPath.empty()) {
        logOncePerPath(filePath, "sound file not found");
    } else if (static_cast<int>(e.instances.size()) >= e.maxInstances) {
        log("AudioEngine: %d sounds already playing, not playing \"%s\"", e.maxInstances, filePath.c_str());
    } else {
        Instance in;
        in.path = filePath;
        in.fullPath = fullPath;
        in.loop = loop;
        in.volume = volume;
        int newId = e.nextId;
        bool started = true;
        if (e.mixerOpen) {
            Mix_Chunk* chunk = loadChunk(e, filePath, fullPath);
            in.channel = chunk ? freeChannel(e) : -1;
            started = chunk && in.channel >= 0 && startChannel(in, newId, chunk);
            if (chunk && !started) {
                log("AudioEngine: cannot play \"%s\" (%s)", filePath.c_str(), Mix_GetError());
            }
        }
        if (started) {
            id = newId;
            ++e.nextId;
            if (e.nextId < 0) {
                e.nextId = 0;
            }
            e.instances[id] = std::move(in);
            if (!e.mixerOpen && !loop) {
                queueSilentFinish(id);
            }
        }
    }
    record(AudioEvent::Type::PLAY, id, filePath, loop, volume);
    return id;
}

void AudioEngine::setLoop(int audioID, bool loop)
{
    catchUp();
    Instance* in = findInstance(audioID);
    if (in) {
        bool wasLooping = in->loop;
        in->loop = loop;
        if (in->channel >= 0 && in->channelLoops && wasLooping != loop) {
            if (!loop) {
                // Let the pass under way finish, then end as a single play would.
                auto cached = engine().cache.find(in->fullPath);
                float pass
                    = cached == engine().cache.end() ? TIME_UNKNOWN : chunkSeconds(engine(), cached->second.chunk);
                Uint32 passTicks = pass > 0.0f ? static_cast<Uint32>(pass * 1000.0f) : 0;
                Uint32 remaining = passTicks > 0 ? passTicks - playedTicks(*in) % passTicks : 1;
                mix().ExpireChannel(in->channel, static_cast<int>(remaining > 0 ? remaining : 1));
            } else {
                mix().ExpireChannel(in->channel, -1);
            }
        } else if (in->channel < 0 && !loop && wasLooping && in->state == AudioState::PLAYING) {
            queueSilentFinish(audioID);
        }
    }
    recordFor(AudioEvent::Type::SET_LOOP, audioID);
}

bool AudioEngine::isLoop(int audioID)
{
    catchUp();
    Instance* in = findInstance(audioID);
    return in && in->loop;
}

void AudioEngine::setVolume(int audioID, float volume)
{
    catchUp();
    Instance* in = findInstance(audioID);
    if (in) {
        in->volume = clampVolume(volume);
        if (in->channel >= 0) {
            mix().Volume(in->channel, mixVolume(in->volume));
        }
    }
    recordFor(AudioEvent::Type::SET_VOLUME, audioID);
}

float AudioEngine::getVolume(int audioID)
{
    catchUp();
    Instance* in = findInstance(audioID);
    return in ? in->volume : 0.0f;
}

void AudioEngine::pause(int audioID)
{
    catchUp();
    Instance* in = findInstance(audioID);
    if (in && in->state == AudioState::PLAYING) {
        if (in->channel >= 0) {
            pauseChannel(in->channel);
        }
        in->state = AudioState::PAUSED;
        in->pausedAt = SDL_GetTicks();
    }
    recordFor(AudioEvent::Type::PAUSE, audioID);
}

void AudioEngine::pauseAll()
{
    catchUp();
    for (auto& kv : engine().instances) {
        Instance& in = kv.second;
        if (in.state == AudioState::PLAYING) {
            if (in.channel >= 0) {
                pauseChannel(in.channel);
            }
            in.state = AudioState::PAUSED;
            in.pausedAt = SDL_GetTicks();
        }
    }
    record(AudioEvent::Type::PAUSE_ALL, INVALID_AUDIO_ID, std::string(), false, 0.0f);
}

namespace {
void resumeInstance(int id, Instance& in)
{
    if (in.state != AudioState::PAUSED) {
        return;
    }
    if (in.channel >= 0) {
        mix().Resume(in.channel);
    }
    in.state = AudioState::PLAYING;
    in.pausedTicks += SDL_GetTicks() - in.pausedAt;
    if (in.channel < 0 && !in.loop) {
        queueSilentFinish(id);
    }
}
} // namespace

void AudioEngine::resume(int audioID)
{
    catchUp();
    Instance* in = findInstance(audioID);
    if (in) {
        resumeInstance(audioID, *in);
    }
    recordFor(AudioEvent::Type::RESUME, audioID);
}

void AudioEngine::resumeAll()
{
    catchUp();
    for (auto& kv : engine().instances) {
        resumeInstance(kv.first, kv.second);
    }
    record(AudioEvent::Type::RESUME_ALL, INVALID_AUDIO_ID, std::string(), false, 0.0f);
}

void AudioEngine::stop(int audioID)
{
    catchUp();
    recordFor(AudioEvent::Type::STOP, audioID);
    Engine& e = engine();
    auto it = e.instances.find(audioID);
    if (it != e.instances.end()) {
        haltChannel(it->second);
        e.instances.erase(it);
    }
}

void AudioEngine::stopAll()
{
    catchUp();
    record(AudioEvent::Type::STOP_ALL, INVALID_AUDIO_ID, std::string(), false, 0.0f);
    Engine& e = engine();
    for (auto& kv : e.instances) {
        haltChannel(kv.second);
    }
    e.instances.clear();
}

float AudioEngine::getDuration(int audioID)
{
    catchUp();
    Engine& e = engine();
    Instance* in = findInstance(audioID);
    if (!in || !e.mixerOpen) {
        return TIME_UNKNOWN;
    }
    auto cached = e.cache.find(in->fullPath);
    return cached == e.cache.end() ? TIME_UNKNOWN : chunkSeconds(e, cached->second.chunk);
}

AudioState AudioEngine::getState(int audioID)
{
    catchUp();
    Instance* in = findInstance(audioID);
    return in ? in->state : AudioState::ERROR;
}

void AudioEngine::setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback)
{
    Instance* in = findInstance(audioID);
    if (in) {
        in->finishCallback = callback;
    }
}

int AudioEngine::getMaxAudioInstance() { return engine().maxInstances; }

bool AudioEngine::setMaxAudioInstance(int maxInstances)
{
    catchUp();
    if (maxInstances < 1 || maxInstances > kMaxChannels) {
        log("AudioEngine: %d sounds at once is out of range (1..%d)", maxInstances, kMaxChannels);
        return false;
    }
    Engine& e = engine();
    // Sounds beyond the new limit, on a channel or not, are stopped first so
    // that the mixer never drops a channel the bookkeeping still uses.
    int kept = 0;
    for (auto it = e.instances.begin(); it != e.instances.end();) {
        Instance& in = it->second;
        bool beyond = in.channel >= maxInstances || (in.channel < 0 && kept >= maxInstances);
        if (beyond) {
            haltChannel(in);
            it = e.instances.erase(it);
        } else {
            ++kept;
            ++it;
        }
    }
    e.maxInstances = maxInstances;
    if (e.mixerOpen) {
        mix().AllocateChannels(maxInstances);
    }
    return true;
}

int AudioEngine::getPlayingAudioCount()
{
    catchUp();
    return static_cast<int>(engine().instances.size());
}

void AudioEngine::preload(const std::string& filePath, std::function<void(bool isSuccess)> callback)
{
    lazyInit();
    Engine& e = engine();
    record(AudioEvent::Type::PRELOAD, INVALID_AUDIO_ID, filePath, false, 0.0f);
    std::string fullPath = resolvePath(filePath);
    bool ok = false;
    if (fullPath.empty()) {
        logOncePerPath(filePath, "sound file not found");
    } else if (e.mixerOpen) {
        ok = loadChunk(e, filePath, fullPath) != nullptr;
    } else {
        ok = true;
    }
    if (callback) {
        scheduleOnMainThread([callback, ok]() { callback(ok); });
    }
}

void AudioEngine::uncache(const std::string& filePath)
{
    catchUp();
    record(AudioEvent::Type::UNCACHE, INVALID_AUDIO_ID, filePath, false, 0.0f);
    Engine& e = engine();
    std::string fullPath = resolvePath(filePath);
    if (fullPath.empty()) {
        return;
    }
    for (auto it = e.instances.begin(); it != e.instances.end();) {
        if (it->second.fullPath == fullPath) {
            haltChannel(it->second);
            it = e.instances.erase(it);
        } else {
            ++it;
        }
    }
    auto cached = e.cache.find(fullPath);
    if (cached != e.cache.end()) {
        freeEntry(e, cached->second);
        e.cache.erase(cached);
    }
}

void AudioEngine::uncacheAll()
{
    catchUp();
    record(AudioEvent::Type::UNCACHE_ALL, INVALID_AUDIO_ID, std::string(), false, 0.0f);
    Engine& e = engine();
    for (auto& kv : e.instances) {
        haltChannel(kv.second);
    }
    e.instances.clear();
    for (auto& kv : e.cache) {
        freeEntry(e, kv.second);
    }
    e.cache.clear();
    e.cacheBytes = 0;
}

bool AudioEngine::isMixerOpen() { return engine().mixerOpen; }

std::string AudioEngine::getAudioDriverName() { return engine().driver; }

unsigned short AudioEngine::getOutputFormat() { return engine().format; }

std::vector<AudioEvent> AudioEngine::getRecordedEvents()
{
    const auto& events = engine().events;
    return std::vector<AudioEvent>(events.begin(), events.end());
}

void AudioEngine::clearRecordedEvents() { engine().events.clear(); }

} // namespace experimental
} // namespace cocos2d
