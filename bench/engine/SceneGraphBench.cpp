#include <benchmark/benchmark.h>

#include "cocos2d.h"
#include "support/BenchView.h"

USING_NS_CC;

namespace {

// One frame's visit of a 10,000-node tree (100 branches of 100 leaves) in the
// headless loop; reported per node.
void BM_VisitTenThousandNodes(benchmark::State& state)
{
    qelbench::installView(1136, 640);
    Scene* scene = Scene::create();
    scene->retain();
    const int branches = 100;
    const int leaves = 100;
    int i = 0;
    for (int b = 0; b < branches; ++b) {
        Node* branch = Node::create();
        branch->setPosition(static_cast<float>(b), 0.0f);
        scene->addChild(branch, b % 7);
        for (int l = 0; l < leaves; ++l) {
            Node* leaf = Node::create();
            leaf->setPosition(static_cast<float>(l), static_cast<float>(b));
            leaf->setRotation(static_cast<float>(l));
            branch->addChild(leaf, l % 5);
            ++i;
        }
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    int frame = 0;
    for (auto _ : state) {
        // Moving every branch dirties every leaf's world transform, as a busy frame would.
        for (Node* branch : scene->getChildren()) {
            branch->setPositionY(static_cast<float>(frame & 1));
        }
        scene->visit(nullptr, AffineTransform::IDENTITY, 0);
        ++frame;
    }
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * (i + branches),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scene->release();
}
BENCHMARK(BM_VisitTenThousandNodes)->Unit(benchmark::kMicrosecond);

// Filling a fading layer (cascading colour and opacity, as a table's chip
// layer) with n chips of two nodes each; reported per chip, which should not
// grow with n.
void BM_FillCascadingLayer(benchmark::State& state)
{
    const int chips = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Node* layer = Node::create();
        layer->setCascadeOpacityEnabled(true);
        layer->setCascadeColorEnabled(true);
        layer->setOpacity(200);
        for (int i = 0; i < chips; ++i) {
            Node* chip = Node::create();
            chip->setCascadeOpacityEnabled(true);
            chip->addChild(Node::create());
            layer->addChild(chip);
        }
        benchmark::DoNotOptimize(layer);
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.counters["ns_per_chip"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * chips, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillCascadingLayer)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
