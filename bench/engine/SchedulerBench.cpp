#include <benchmark/benchmark.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

// Taking down a scene whose every node has a timer and an update, as leaving
// a table does; reported per node. The cost per node should not grow with
// the number of nodes (compare the two sizes).
void BM_TakeDownScheduledNodes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state) {
        state.PauseTiming();
        Node* root = Node::create();
        root->retain();
        for (int i = 0; i < count; ++i) {
            Node* node = Node::create();
            root->addChild(node);
            scheduler->schedule([](float) {}, node, 0.5f, false, "tick");
            scheduler->scheduleUpdateFunc([](float) {}, node, 0, false);
        }
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
        root->cleanup();
        root->release();
    }
    state.counters["ns_per_node"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TakeDownScheduledNodes)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace
