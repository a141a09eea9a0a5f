#include "games/fish/FISHWave.h"

#include <cstdio>
#include <new>

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "actions/ActionInterval.h"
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

    Vector<SpriteFrame*> frames;
    for (int n = 1; n <= kFrames; ++n) {
        Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(waterImage(n));
        if (texture) {
            Size size = texture->getContentSize();
            frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height)));
        }
    }
    if (frames.size() > 1) {
        _water->runAction(
            RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, kFrameSeconds))));
    }
    return true;
}
