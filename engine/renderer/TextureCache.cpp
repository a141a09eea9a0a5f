/*
 * Maps keys to textures, holding one reference to each, and fills the map either at once or
 * through a single worker thread. An asynchronous request is listed in _pending, which belongs to
 * the main thread, and in the worker's queue, which the mutex guards. The worker decodes the file
 * and posts a completion to the scheduler; deliver then runs on the main thread, makes the
 * texture, caches it and calls back. A direct addImage can step in between and take the worker's
 * image for itself. The worker touches just AsyncState and the requests, never the map.
 */
#include "renderer/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

#include "base/Director.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"

namespace cocos2d {

// Shared by _pending, the queue, the worker and the posted completion; the last of them to let go
// frees it.
struct TextureCache::AsyncRequest {
    std::string name;
    std::string fullPath;
    std::function<void(Texture2D*)> callback; // main thread only
    // Set before the request is queued; changed afterwards only under the mutex while the request
    // is still in the queue.
    bool decode = false;
    // Used on the main thread only, so it needs no lock.
    bool delivered = false;
    bool decoded = false;   // under the state's mutex: the worker is done with image
    Image* image = nullptr; // written by the worker, read on the main thread after the hand-over
    // Fetched on the main thread when the request is made, so the worker need not ask the
    // Director.
    Scheduler* scheduler = nullptr;

    // Frees an image that was decoded but not handed on, as when the cache goes before the
    // completion runs.
    ~AsyncRequest() { CC_SAFE_RELEASE(image); }
};

// The worker and each posted completion hold this through a shared_ptr, so it can outlive the
// cache.
struct TextureCache::AsyncState {
    std::mutex mutex;
    std::condition_variable wake;
    // Signalled after a decode and again after a request is finished; the two kinds of waiter each
    // test their own condition.
    std::condition_variable idle;
    std::deque<std::shared_ptr<AsyncRequest>> queue;
    // True from taking a request until its completion is posted; an empty queue alone does not
    // mean that the work is done.
    bool busy = false;
    bool quit = false;
    TextureCache* owner = nullptr; // main thread only; null once the cache is gone

    void run()
    {
        for (;;) {
            std::shared_ptr<AsyncRequest> request;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return quit || !queue.empty(); });
                // Tested before the queue is touched, so quitting drops whatever is still waiting.
                if (quit) {
                    return;
                }
                // Taking the request and setting busy share one lock; otherwise waitForAsyncLoads
                // could see an empty queue and an idle worker in between.
                request = queue.front();
                queue.pop_front();
                busy = true;
            }
            // Decoding runs without the lock, so the main thread can go on queueing meanwhile.
            if (request->decode) {
                auto* image = new (std::nothrow) Image();
                if (image && image->initWithImageFile(request->fullPath)) {
                    request->image = image;
                } else {
                    CC_SAFE_RELEASE(image);
                }
                {
                    // Set after a failed decode too, with image left null, or adoptAsyncDecode
                    // would wait forever. The lock also makes the image written above visible to
                    // the main thread.
                    std::lock_guard<std::mutex> lock(mutex);
                    request->decoded = true;
                }
                idle.notify_all();
            }
            // The scheduler's queue keeps the order in which completions are
            // posted, and this single worker posts them in request order.
            std::shared_ptr<AsyncState> self = selfRef.lock();
            // Requests with nothing to decode are posted as well, which keeps their callbacks in
            // order. The owner is looked at when the function runs, not now.
            request->scheduler->performFunctionInCocosThread([self, request] {
                if (self && self->owner) {
                    self->owner->deliver(request);
                }
            });
            {
                // Cleared only after posting, so whoever waits for idle finds the completion
                // already in the scheduler's queue.
                std::lock_guard<std::mutex> lock(mutex);
                busy = false;
            }
            idle.notify_all();
        }
    }

    // Weak, because a strong pointer to itself would keep the state alive for good.
    std::weak_ptr<AsyncState> selfRef;
};

TextureCache::TextureCache() : _async(std::make_shared<AsyncState>())
{
    _async->owner = this;
    _async->selfRef = _async;
}

// The worker finishes the file in hand before the join returns. Completions posted by then find a
// null owner and do nothing, so their callbacks are not called.
TextureCache::~TextureCache()
{
    {
        std::lock_guard<std::mutex> lock(_async->mutex);
        _async->quit = true;
        _async->queue.clear();
    }
    _async->wake.notify_all();
    if (_worker.joinable()) {
        _worker.join();
    }
    _async->owner = nullptr;
    _pending.clear();
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
}

void TextureCache::startWorker()
{
    // The thread starts with the first asynchronous request and then serves all later ones until
    // the cache goes.
    if (!_worker.joinable()) {
        std::shared_ptr<AsyncState> state = _async;
        _worker = std::thread([state] { state->run(); });
    }
}

std::string TextureCache::keyFor(const std::string& nameOrKey) const
{
    // A key given to addImage with an image need not be a file name, so it is tried as it stands
    // before being resolved.
    if (_textures.count(nameOrKey)) {
        return nameOrKey;
    }
    return FileUtils::getInstance()->fullPathForFilename(nameOrKey);
}

Texture2D* TextureCache::findTexture(const std::string& key) const
{
    // An empty key stands for a name that did not resolve to a file.
    if (key.empty()) {
        return nullptr;
    }
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second;
}

// Takes over the reference the new texture was born with and adds none. Callers look the key up
// first, since an entry already there would be overwritten without a release.
Texture2D* TextureCache::insertTexture(const std::string& key, Texture2D* texture)
{
    // The cache holds the texture's first reference.
    _textures[key] = texture;
    if (texture->getPath().empty()) {
        texture->setPath(key);
    }
    return texture;
}

void TextureCache::logMissingOnce(const std::string& name, const char* why)
{
    // insert reports true only for a name not seen before; names stay in the set for the life of
    // the cache.
    if (_loggedMissing.insert(name).second) {
        log("TextureCache: %s: %s", why, name.c_str());
    }
}

// Tries the cache, then the worker's decode, then decodes here. A failure is not remembered beyond
// its log line, so a later call tries the file again. The returned texture belongs to the cache;
// callers that keep it must retain it.
Texture2D* TextureCache::addImage(const std::string& filepath)
{
    if (filepath.empty()) {
        logMissingOnce(filepath, "no image name given");
        return nullptr;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filepath);
    if (fullPath.empty()) {
        logMissingOnce(filepath, "image not found");
        return nullptr;
    }
    if (Texture2D* cached = findTexture(fullPath)) {
        return cached;
    }
    if (Texture2D* adopted = adoptAsyncDecode(fullPath)) {
        return adopted;
    }
    Image image;
    if (!image.initWithImageFile(fullPath)) {
        logMissingOnce(filepath, "image does not load");
        return nullptr;
    }
    Texture2D* texture = textureFromImage(image, fullPath);
    if (!texture) {
        logMissingOnce(filepath, "image does not load");
        return nullptr;
    }
    return insertTexture(fullPath, texture);
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image || key.empty()) {
        log("TextureCache: addImage needs an image and a key");
        return nullptr;
    }
    if (Texture2D* cached = findTexture(key)) {
        return cached;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithImage(image)) {
        // Nobody else holds the texture yet, so it is deleted directly; deleting null does
        // nothing.
        delete texture;
        log("TextureCache: image for key %s is empty", key.c_str());
        return nullptr;
    }
    return insertTexture(key, texture);
}

void TextureCache::addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback)
{
    auto request = std::make_shared<AsyncRequest>();
    request->name = filepath;
    request->fullPath = FileUtils::getInstance()->fullPathForFilename(filepath);
    request->callback = callback;
    request->scheduler = Director::getInstance()->getScheduler();
    // Decode only what is neither cached nor already on its way: an earlier
    // request for the same file completes first and fills the cache.
    bool onItsWay = std::any_of(_pending.begin(), _pending.end(),
        [&](const std::shared_ptr<AsyncRequest>& p) { return p->decode && p->fullPath == request->fullPath; });
    // For two requests for one uncached file, the first gets decode = true and the second false,
    // and the second finds the texture in the cache at its turn. A missing file is queued too, so
    // that its null callback comes in order.
    request->decode = !request->fullPath.empty() && !findTexture(request->fullPath) && !onItsWay;
    _pending.push_back(request);
    startWorker();
    {
        std::lock_guard<std::mutex> lock(_async->mutex);
        _async->queue.push_back(request);
    }
    _async->wake.notify_one();
}

Texture2D* TextureCache::textureFromImage(Image& image, const std::string& fullPath)
{
    // The size before the pixels: taking them empties the image, and the
    // order in which arguments are evaluated is the compiler's.
    const int width = image.getWidth();
    const int height = image.getHeight();
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture || !texture->initWithPixels(image.takeData(), width, height)) {
        delete texture;
        return nullptr;
    }
    texture->setPath(fullPath);
    // Must follow initWithPixels, which clears the source file.
    texture->setSourceFile(fullPath);
    return texture;
}

// Returns null when addImage has to decode the file itself: no request is under way, the worker
// has not started it, or its decode failed.
Texture2D* TextureCache::adoptAsyncDecode(const std::string& fullPath)
{
    // A file asked for at once while the worker has it (the first screen's
    // pictures, started before the window opens): one decode, not two. One
    // the worker has not reached yet is taken back and decoded here, rather
    // than waiting behind the files queued before it.
    auto it = std::find_if(_pending.begin(), _pending.end(),
        [&](const std::shared_ptr<AsyncRequest>& p) { return p->decode && !p->delivered && p->fullPath == fullPath; });
    if (it == _pending.end()) {
        return nullptr;
    }
    std::shared_ptr<AsyncRequest> request = *it;
    Image* image = nullptr;
    {
        std::unique_lock<std::mutex> lock(_async->mutex);
        // Still in the queue means the worker has not seen it. The request stays there and is
        // later delivered from the cache.
        if (std::find(_async->queue.begin(), _async->queue.end(), request) != _async->queue.end()) {
            // The worker reads the flag only after taking the request from
            // the queue under this lock.
            request->decode = false;
            return nullptr;
        }
        // Returns at once when the decode is done and only the delivery is outstanding.
        _async->idle.wait(lock, [&] { return request->decoded; });
        image = request->image;
        // Ownership of the image moves here, so deliver finds none and uses the cached texture;
        // the release below balances it.
        request->image = nullptr;
    }
    if (!image) {
        return nullptr; // it failed there: fail (and log) here the usual way
    }
    Texture2D* texture = textureFromImage(*image, fullPath);
    image->release();
    return texture ? insertTexture(fullPath, texture) : nullptr;
}

void TextureCache::deliver(const std::shared_ptr<AsyncRequest>& request)
{
    // Guards the promise of one callback per request.
    if (request->delivered) {
        return;
    }
    request->delivered = true;
    // Removed before the callback runs, because the callback may add requests and so change
    // _pending.
    _pending.erase(std::remove(_pending.begin(), _pending.end(), request), _pending.end());

    // A texture cached since the request was made wins, and the worker's image is then thrown
    // away.
    Texture2D* texture = findTexture(request->fullPath);
    if (!texture && request->image) {
        if (Texture2D* fresh = textureFromImage(*request->image, request->fullPath)) {
            texture = insertTexture(request->fullPath, fresh);
        }
    } else if (!texture && !request->decode && !request->fullPath.empty()) {
        // Its twin failed or was removed from the cache since: try here.
        texture = addImage(request->fullPath);
    }
    if (!texture) {
        logMissingOnce(request->name, request->fullPath.empty() ? "image not found" : "image does not load");
    }
    // Freed before the callback, so an unused decode does not take up memory while it runs.
    CC_SAFE_RELEASE_NULL(request->image);
    if (request->callback) {
        // The callback may start new requests or drop this texture from the
        // cache; keep it alive for the call.
        auto callback = std::move(request->callback);
        request->callback = nullptr;
        CC_SAFE_RETAIN(texture);
        callback(texture);
        CC_SAFE_RELEASE(texture);
    }
}

// Only the callback is dropped: the file is still decoded and its texture still cached. Matching
// the full path also catches requests made under another name for the same file.
void TextureCache::unbindImageAsync(const std::string& filepath)
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filepath);
    for (auto& request : _pending) {
        if (request->name == filepath || (!fullPath.empty() && request->fullPath == fullPath)) {
            request->callback = nullptr;
        }
    }
}

void TextureCache::unbindAllImageAsync()
{
    for (auto& request : _pending) {
        request->callback = nullptr;
    }
}

// Does not run the completions itself, so textures are not in the cache yet when it returns. With
// no worker started the condition already holds and it returns at once.
void TextureCache::waitForAsyncLoads()
{
    std::unique_lock<std::mutex> lock(_async->mutex);
    _async->idle.wait(lock, [this] { return _async->queue.empty() && !_async->busy; });
}

// Only looks up and never loads; null means the texture is not cached.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    if (Texture2D* direct = findTexture(key)) {
        return direct;
    }
    return findTexture(FileUtils::getInstance()->fullPathForFilename(key));
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture) {
        return;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            // erase gives the next entry, as the erased iterator can no longer be advanced.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    std::string k = keyFor(key);
    auto it = _textures.find(k);
    if (it != _textures.end()) {
        it->second->release();
        _textures.erase(it);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference; at 2 or more something else holds the texture
        // and it stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// A texture still held elsewhere lives on, but the next addImage of its file loads a second copy.
void TextureCache::removeAllTextures()
{
    for (auto& entry : _textures) {
        entry.second->release();
    }
    _textures.clear();
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string info;
    size_t bytes = 0;
    for (const auto& entry : _textures) {
        char line[640];
        snprintf(line, sizeof(line), "\"%s\" rc=%u %dx%d\n", entry.first.c_str(), entry.second->getReferenceCount(),
            entry.second->getPixelsWide(), entry.second->getPixelsHigh());
        info += line;
        // Lent pixels add nothing to the sum: a 100x100 texture counts 40000 bytes (39 KB) while
        // it owns its colours and 0 once they are lent.
        bytes += entry.second->getHeldBytes();
    }
    char total[128];
    snprintf(total, sizeof(total), "TextureCache: %zu textures, %zu KB\n", _textures.size(), bytes / 1024);
    return info + total;
}

} // namespace cocos2d
