/*
 * Draws each result as a picture at its index times kStep inside an inner node, and moves that
 * node, not the pictures, to slide the strip.
 */
#include "games/shuihu/BibeiResultNode.h"

#include <cstdio>
#include <cstdlib>

using namespace cocos2d;

bool BibeiResultNode::init()
{
    if (!Node::init()) {
        return false;
    }
    _inner = Node::create();
    addChild(_inner);
    fillRandom();
    for (size_t i = 0; i < _results.size(); ++i) {
        addResultSprite(static_cast<int>(i), _results[i]);
    }
    return true;
}

void BibeiResultNode::fillRandom()
{
    for (int i = 0; i < 10; ++i) {
        _results.push_back(rand() % 3);
    }
}

void BibeiResultNode::addResultSprite(int index, int result)
{
    // Only the picture is clamped; addResult stores the value as given.
    if (result < 0 || result > 2) {
        result = 2;
    }
    char name[48];
    snprintf(name, sizeof(name), "Shuihu/SecondPart/Result_%02d.png", result + 1);
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(name)) {
        sprite->setAnchorPoint(Vec2(0, 0.5f));
        sprite->setPosition(Vec2(static_cast<float>(index) * kStep, 0));
        _inner->addChild(sprite);
    }
}

void BibeiResultNode::addResult(int result)
{
    // The size before the push is the new index: the eleventh result lands at x = 10 * 80 = 800,
    // and the relative move then shifts the strip by -80.
    addResultSprite(static_cast<int>(_results.size()), result);
    _results.push_back(result);
    _inner->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(0.5f, Vec2(-kStep, 0)), nullptr));
}
