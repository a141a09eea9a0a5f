#include <benchmark/benchmark.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

// One physics step of a busy fishing screen: fish and bullets moved by their
// nodes every frame (as actions move them), contact masks of the game, and
// no collisions. Arg: the number of fish; a third as many bullets fly.
void BM_PhysicsStepFishingScreen(benchmark::State& state)
{
    const int fishCount = static_cast<int>(state.range(0));
    const int bulletCount = fishCount / 3;
    Scene* scene = Scene::createWithPhysics();
    scene->retain();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity(Vec2::ZERO);
    world->setAutoStep(false);
    Layer* layer = Layer::create();
    scene->addChild(layer);
    // Bodies join the world when their nodes enter a running scene.
    scene->onEnter();

    const Vec2 polygon[] = {Vec2(-29, 20), Vec2(19, 28), Vec2(30, 3), Vec2(19, -27), Vec2(-29, -20)};
    std::vector<Node*> movers;
    for (int i = 0; i < fishCount + bulletCount; ++i) {
        bool bullet = i >= fishCount;
        PhysicsBody* body = bullet ? PhysicsBody::createBox(Size(10, 20)) : PhysicsBody::createPolygon(polygon, 5);
        body->setCategoryBitmask(bullet ? 16 : 1);
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(bullet ? 1 : 16);
        Node* node = Node::create();
        node->setContentSize(Size(60, 56));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(static_cast<float>((i * 97) % 800), static_cast<float>((i * 53) % 450));
        node->setPhysicsBody(body);
        layer->addChild(node);
        movers.push_back(node);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();

    int contacts = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&contacts](PhysicsContact&) {
        ++contacts;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    for (auto _ : state) {
        t += dt;
        for (size_t i = 0; i < movers.size(); ++i) {
            Node* node = movers[i];
            // Across the screen and round again, as paths come and go.
            const Vec2& p = node->getPosition();
            float x = p.x + (i % 2 ? 1.0f : -1.0f);
            float y = p.y + 0.5f;
            node->setPosition(x < 0.0f ? 800.0f : (x > 800.0f ? 0.0f : x), y > 450.0f ? 0.0f : y);
            node->setRotation(t * 10.0f + static_cast<float>(i * 37 % 360));
        }
        world->step(dt);
    }
    state.counters["contacts"] = contacts;

    Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    scene->onExit();
    scene->release();
}
BENCHMARK(BM_PhysicsStepFishingScreen)->Arg(30)->Arg(120)->Unit(benchmark::kMicrosecond);

} // namespace
