#include "games/fish/FISHBackGround.h"

#include <cstdio>
#include <new>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/RandomHelper.h"
#include "cocostudio/CocoStudio.h"
#include "common/AudioManager.h"

USING_NS_CC;

namespace {

Node* loadBackground(int index)
{
    char name[64];
    std::snprintf(name, sizeof(name), "FISHBackGround%dNode.csb", index);
    return CSLoader::createNode(name);
}

} // namespace

FISHBackGround* FISHBackGround::create()
{
    FISHBackGround* layer = new (std::nothrow) FISHBackGround();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool FISHBackGround::init()
{
    if (!Layer::init()) {
        return false;
    }
    _index = RandomHelper::random_int(1, 6);
    _current = loadBackground(_index);
    _current->setPosition(0, 0);
    addChild(_current);
    return true;
}

void FISHBackGround::change()
{
    if (_next) {
        log("FISHBackGround: a change is already sliding in");
        return;
    }
    _index = _index % 6 + 1;
    _next = loadBackground(_index);

    float frontWidth = 0.0f;
    if (Node* front = LayoutLookup::find(_next, "Sprite_connect")) {
        frontWidth = front->getContentSize().width;
    }
    const float w = Director::getInstance()->getWinSize().width;
    const Vec2 slide(-(w + frontWidth), 0.0f);
    _next->setPosition(w + frontWidth, 0.0f);
    addChild(_next);

    _current->runAction(MoveBy::create(kSlideSeconds, slide));
    _next->runAction(
        Sequence::create(MoveBy::create(kSlideSeconds, slide), CallFunc::create([this] { onSlideEnd(); })));
    AudioManager::getInstance()->playEffect("Sound/fishing/FISHWaveEnter.mp3");
}

void FISHBackGround::onSlideEnd()
{
    _current->removeFromParentAndCleanup(true);
    _current = _next;
    _next = nullptr;
    if (_onChanged) {
        _onChanged();
    } else {
        log("FISHBackGround: a change ended with nobody to tell");
    }
}
