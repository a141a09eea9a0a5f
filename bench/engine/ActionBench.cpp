#include <benchmark/benchmark.h>

#include "cocos2d.h"

USING_NS_CC;

namespace {

const int kNodes = 5000;

// One frame's action update for 5,000 nodes, each running a Sequence of a
// move and a fade; reported per action. Arg 0 measures frames inside the
// move, arg 1 frames inside the fade (the sequence has passed its first part).
void BM_ActionUpdateMoveThenFade(benchmark::State& state)
{
    const bool inFade = state.range(0) != 0;
    ActionManager* manager = Director::getInstance()->getActionManager();
    Vector<Node*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 100), static_cast<float>(i / 100));
        nodes.pushBack(node);
        // Long enough that no sequence ends while the benchmark runs.
        float moveTime = inFade ? 0.001f : 1.0e6f;
        auto* seq = Sequence::create(MoveBy::create(moveTime, Vec2(500, 300)), FadeOut::create(1.0e6f), nullptr);
        manager->addAction(seq, node, false);
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    const float dt = 1.0f / 60.0f;
    manager->update(dt);
    for (auto _ : state) {
        manager->update(dt);
    }
    state.counters["ns_per_action"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (Node* node : nodes) {
        manager->removeAllActionsFromTarget(node);
    }
}
BENCHMARK(BM_ActionUpdateMoveThenFade)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
