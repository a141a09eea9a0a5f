#pragma once
// The director's cache of textures, keyed by the full path of their file.
//
// addImage loads at once on the calling (main) thread. addImageAsync decodes
// on a worker thread and calls back on the main thread, through the
// scheduler's main-thread queue, exactly once per request and in request
// order: a file asked for twice gets two callbacks, a file already cached
// still waits its turn, and a file that is missing or does not decode gets a
// null texture. A missing file is logged once per name. addImage of a file
// the worker is decoding waits for that decode and uses it.
//
// Removing textures only drops the cache's reference: a texture that a
// sprite or a sprite frame still holds lives on until they let it go.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"

namespace cocos2d {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // The cached texture, loaded first when needed; null (logged once) when
    // the file is missing or does not decode.
    Texture2D* addImage(const std::string& filepath);
    // A texture made from the image and cached under key; an existing entry
    // of that key is returned unchanged.
    Texture2D* addImage(Image* image, const std::string& key);
    void addImageAsync(const std::string& filepath, const std::function<void(Texture2D*)>& callback);
    // Pending requests for the file (or all) complete without calling back.
    void unbindImageAsync(const std::string& filepath);
    void unbindAllImageAsync();
    // Blocks until the worker has decoded every pending request and queued
    // its completion; the completions then run with the next frame.
    void waitForAsyncLoads();

    // By the key it was cached under or by a file name that resolves to it.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }
    std::string getCachedTextureInfo() const;

    struct AsyncState;

private:
    struct AsyncRequest;
    friend struct AsyncState;

    std::string keyFor(const std::string& nameOrKey) const;
    Texture2D* findTexture(const std::string& key) const;
    Texture2D* insertTexture(const std::string& key, Texture2D* texture);
    void logMissingOnce(const std::string& name, const char* why);
    void deliver(const std::shared_ptr<AsyncRequest>& request);
    Texture2D* adoptAsyncDecode(const std::string& fullPath);
    // A texture of the decoded pixels (taken from image) that reads them
    // again from fullPath when they are released; not yet in the cache.
    static Texture2D* textureFromImage(Image& image, const std::string& fullPath);
    void startWorker();

    std::unordered_map<std::string, Texture2D*> _textures;
    std::set<std::string> _loggedMissing;
    std::shared_ptr<AsyncState> _async;
    std::vector<std::shared_ptr<AsyncRequest>> _pending;
    std::thread _worker;
};

} // namespace cocos2d
