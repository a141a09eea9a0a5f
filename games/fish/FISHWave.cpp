#include "games/fish/FISHWave.h"

#include <algorithm>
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
    // Late by more than an image after a stall, the water would rush
    // through the ones it missed; it picks up from the next one instead.
    _elapsed = std::min(_elapsed + dt, 2 * kFrameSeconds);
    if (_elapsed < kFrameSeconds || (!_next && !_nextMissing)) {
        return;
    }
    _elapsed -= kFrameSeconds;
    showNext();
}

void FISHWave::showNext()
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const int n = _nextFrame;
    if (_next) {
        const Size size = _next->getContentSize();
        _water->setSpriteFrame(SpriteFrame::createWithTexture(_next, Rect(0, 0, size.width, size.height)));
        if (_shown != n) {
            // The sprite now holds the new image alone; the one it showed
            // goes with the cache's reference.
            cache->removeTextureForKey(waterImage(_shown));
            _shown = n;
        }
    }
    _frame = n;
    dropNext();
    prefetch(n % kFrames + 1);
}

void FISHWave::prefetch(int n)
{
    _nextFrame = n;
    _nextMissing = false;
    std::weak_ptr<bool> alive = _alive;
    Director::getInstance()->getTextureCache()->addImageAsync(waterImage(n), [this, alive, n](Texture2D* texture) {
        auto token = alive.lock();
        if (!token || !*token || n != _nextFrame || _next) {
            return;
        }
        if (texture) {
            _next = texture;
            _next->retain();
        } else {
            _nextMissing = true;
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
