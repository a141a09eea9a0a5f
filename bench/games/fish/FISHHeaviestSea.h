#pragma once
// The heaviest sea of the fishing game, for its benchmarks: the whirlpool
// shoal's 195 fish at the moment all five rings show, 300 bullets of the four
// seats bouncing through them, the background and the water, in the design
// size the game takes in a window of the given size.
#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cocos2d.h"
#include "games/fish/FISHBackGround.h"
#include "games/fish/FISHBullet.h"
#include "games/fish/FISHBulletLayer.h"
#include "games/fish/FISHFishes.h"
#include "games/fish/FISHFishesLayer.h"
#include "games/fish/FISHRules.h"
#include "games/fish/FISHWave.h"
#include "rules/FISHKindTable.h"
#include "support/BenchView.h"

namespace fishbench {

using namespace cocos2d;

constexpr int kBullets = 300;
constexpr float kFrame = 1.0f / 60.0f;
// 16.5 s into the whirlpool every ring is on screen.
constexpr float kIntoTheWhirlpool = 16.5f;

// A view of the given frame size with the design size the game takes in it.
inline void installView(int frameWidth, int frameHeight)
{
    Director* director = Director::getInstance();
    qelbench::installView(frameWidth, frameHeight);
    director->getOpenGLView()->setFrameSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
    FISHDesignSize d = fishDesignSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight), true);
    director->getOpenGLView()->setDesignResolutionSize(d.width, d.height, ResolutionPolicy::SHOW_ALL);
}

struct Sea {
    Scene* scene = nullptr;
    FISHFishesLayer* fishes = nullptr;
    FISHBulletLayer* bullets = nullptr;
    EventListenerPhysicsContact* listener = nullptr;
    long contacts = 0;
};

// The whirlpool with every ring showing and 300 bullets in flight.
inline std::unique_ptr<Sea> buildSea(int frameWidth, int frameHeight)
{
    installView(frameWidth, frameHeight);
    RandomHelper::seed(42);
    Director* director = Director::getInstance();
    FISHFishes::loadSheets();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fishing/tools/bullet/bullet.plist");

    auto sea = std::make_unique<Sea>();
    sea->scene = Scene::createWithPhysics();
    sea->scene->getPhysicsWorld()->setGravity(Vec2::ZERO);
    sea->scene->addChild(FISHBackGround::create());
    sea->scene->addChild(FISHWave::create());
    sea->fishes = FISHFishesLayer::create();
    sea->scene->addChild(sea->fishes);
    sea->bullets = FISHBulletLayer::create();
    sea->scene->addChild(sea->bullets);
    director->runWithScene(sea->scene);
    director->mainLoop(kFrame);

    // The scene's contact rule without its removals, so the load stays.
    Sea* raw = sea.get();
    sea->listener = EventListenerPhysicsContact::create();
    sea->listener->onContactBegin = [raw](PhysicsContact& contact) {
        Node* a = contact.getShapeA()->getBody()->getNode();
        Node* b = contact.getShapeB()->getBody()->getNode();
        if (!a || !b) {
            return false;
        }
        Node* fish = a->getTag() == FISH_TAG_FISH ? a : b;
        Node* bullet = fish == a ? b : a;
        if (fish->getTag() != FISH_TAG_FISH || bullet->getTag() != FISH_TAG_BULLET) {
            return false;
        }
        raw->contacts += static_cast<FISHFishes*>(fish)->getKind() + static_cast<FISHBullet*>(bullet)->getLevel();
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(sea->listener, 1);

    sea->fishes->setCurrentShoal(5);
    sea->fishes->nextShoal();
    Size win = director->getWinSize();
    const Vec2 seats[4] = {Vec2(0.3f * win.width, 20), Vec2(0.7f * win.width, 20),
        Vec2(0.3f * win.width, win.height - 20), Vec2(0.7f * win.width, win.height - 20)};
    for (int i = 0; i < kBullets; ++i) {
        int seat = i % 4;
        float angle = (seat < 2 ? -80.0f : 100.0f) + 160.0f * static_cast<float>(i / 4) / (kBullets / 4);
        sea->bullets->addBullet(1 + i % 10, seat, seats[seat], angle);
    }
    const int frames = static_cast<int>(kIntoTheWhirlpool / kFrame);
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(kFrame);
    }
    return sea;
}

inline void endSea(std::unique_ptr<Sea>& sea)
{
    Director* director = Director::getInstance();
    director->getEventDispatcher()->removeEventListener(sea->listener);
    director->end();
    director->mainLoop(kFrame);
    director->restart();
    PoolManager::getInstance()->getCurrentPool()->clear();
    sea.reset();
}

// One drawn sprite as a bare SDL program would keep it.
struct BareSprite {
    Texture2D* texture;
    SDL_Rect src;
    SDL_FRect dst;
    double angle;
    Uint8 alpha;
};

// Every sprite the engine draws in the sea's frame, in drawing order, with
// its place on a target frameHeight pixels high (scale: target pixels a
// design point).
inline void collect(Node* node, float scale, float frameHeight, std::vector<BareSprite>& out)
{
    if (!node->isVisible()) {
        return;
    }
    node->sortAllChildren();
    auto& children = node->getChildren();
    size_t i = 0;
    for (; i < static_cast<size_t>(children.size()) && children.at(static_cast<ssize_t>(i))->getLocalZOrder() < 0;
         ++i) {
        collect(children.at(static_cast<ssize_t>(i)), scale, frameHeight, out);
    }
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && sprite->getTexture() && sprite->getDisplayedOpacity() > 0) {
        const Rect& r = sprite->getTextureRect();
        AffineTransform t = sprite->getNodeToWorldAffineTransform();
        Size size = sprite->getContentSize();
        Vec2 centre(
            t.a * size.width / 2 + t.c * size.height / 2 + t.tx, t.b * size.width / 2 + t.d * size.height / 2 + t.ty);
        float sx = std::sqrt(t.a * t.a + t.b * t.b);
        float sy = std::sqrt(t.c * t.c + t.d * t.d);
        BareSprite s;
        s.texture = sprite->getTexture();
        s.src = SDL_Rect{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
            static_cast<int>(r.size.height)};
        float w = size.width * sx * scale;
        float h = size.height * sy * scale;
        s.dst = SDL_FRect{centre.x * scale - w / 2, frameHeight - centre.y * scale - h / 2, w, h};
        // Clockwise degrees on screen, as SDL turns.
        s.angle = -std::atan2(t.b, t.a) * 180.0 / M_PI;
        s.alpha = sprite->getDisplayedOpacity();
        out.push_back(s);
    }
    for (; i < static_cast<size_t>(children.size()); ++i) {
        collect(children.at(static_cast<ssize_t>(i)), scale, frameHeight, out);
    }
}

} // namespace fishbench
