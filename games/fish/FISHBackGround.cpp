#include "games/fish/FISHBackGround.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "2d/Sprite.h"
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

// The front is foam over open water, and what shows through it is the sea
// it brings: the incoming picture's edge, mirrored so that it runs on
// without a seam, laid under the front's whole width. Without it the front
// had nothing behind it, and a dark stripe crossed the screen.
void laySeaUnderFront(Node* background, Node* front)
{
    // The seas are whole pictures; a frame turned in a sheet would need its
    // edge cut the other way.
    auto* sea = dynamic_cast<Sprite*>(LayoutLookup::find(background, "Sprite_bg"));
    if (!sea || !front || !sea->getTexture() || sea->isTextureRectRotated()) {
        return;
    }
    const Rect edge = sea->getTextureRect();
    const float width
        = std::min(front->getContentSize().width * front->getScaleX() / sea->getScaleX(), edge.size.width);
    Sprite* under
        = Sprite::createWithTexture(sea->getTexture(), Rect(edge.origin.x, edge.origin.y, width, edge.size.height));
    if (!under) {
        return;
    }
    under->setFlippedX(true);
    under->setScale(sea->getScaleX(), sea->getScaleY());
    under->setAnchorPoint(Vec2(1.0f, 0.0f));
    const Size seaSize(sea->getContentSize().width * sea->getScaleX(), sea->getContentSize().height * sea->getScaleY());
    const Vec2 anchor = sea->getAnchorPoint();
    under->setPosition(sea->getPosition() - Vec2(anchor.x * seaSize.width, anchor.y * seaSize.height));
    under->setName("Sprite_under");
    sea->getParent()->addChild(under, front->getLocalZOrder() - 1);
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
        laySeaUnderFront(_next, front);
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
