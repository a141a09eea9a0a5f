#include "games/fish/FISHWave.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

USING_NS_CC;

FISHWave* FISHWave::create()
{
    FISHWave* layer = new (std::nothrow) FISHWave();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

FISHWave::FISHWave() : _alive(std::make_shared<bool>(true)) {}

FISHWave::~FISHWave()
{
    *_alive = false;
    dropNext();
}

std::string FISHWave::waterImage(int n)
{
    char name[64];
    std::snprintf(name, sizeof(name), "fishing/wave/water_0%d.png", n);
    return name;
}

bool FISHWave::init()
{
    if (!Layer::init()) {
        return false;
    }
    _water = Sprite::create(waterImage(1));
    if (!_water) {
        return true; // no water: the sea shows without it
    }
    Size win = Director::getInstance()->getWinSize();
    _water->setPosition(win.width / 2, win.height / 2);
    addChild(_water);
    scheduleUpdate();
    prefetch(2);
    return true;
}

void FISHWave::update(float dt)
{
    if (!_water || !(dt > 0.0f)) {
        return;
    }
    const float loop = kFrames * kFrameSeconds;
    _elapsed = std::fmod(_elapsed + dt, loop);
    int n = static_cast<int>(_elapsed / kFrameSeconds) + 1;
    if (n > kFrames) {
        n = kFrames;
    }
    if (n != _frame) {
        show(n);
    }
}

void FISHWave::show(int n)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture2D* texture = _nextFrame == n ? _next : nullptr;
    if (!texture) {
        // Not decoded yet (or a frame skipped over): decoded now, or taken
        // from the worker when it is decoding it.
        texture = cache->addImage(waterImage(n));
    }
    if (texture) {
        const Size size = texture->getContentSize();
        _water->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
        if (_shown != n) {
            // The sprite now holds the new image alone; the one it showed
            // goes with the cache's reference.
            cache->removeTextureForKey(waterImage(_shown));
            _shown = n;
        }
    }
    if (_nextFrame != n && _nextFrame != _shown) {
        cache->removeTextureForKey(waterImage(_nextFrame));
    }
    _frame = n;
    dropNext();
    prefetch(n % kFrames + 1);
}

void FISHWave::prefetch(int n)
{
    _nextFrame = n;
    std::weak_ptr<bool> alive = _alive;
    Director::getInstance()->getTextureCache()->addImageAsync(waterImage(n), [this, alive, n](Texture2D* texture) {
        auto token = alive.lock();
        if (!token || !*token || !texture) {
            return;
        }
        if (n == _nextFrame && !_next) {
            _next = texture;
            _next->retain();
        } else if (n != _shown && n != _nextFrame) {
            // Passed over while it was decoding (a long frame).
            Director::getInstance()->getTextureCache()->removeTextureForKey(waterImage(n));
        }
    });
}

void FISHWave::dropNext()
{
    if (_next) {
        _next->release();
        _next = nullptr;
    }
}
