#pragma once
// The strip of double-up results (small, tie, big) above the table; it starts
// with ten invented results and slides left by one for every new one.
#include <vector>

#include "cocos2d.h"

class BibeiResultNode : public cocos2d::Node {
public:
    static constexpr float kStep = 80.0f;

    CREATE_FUNC(BibeiResultNode);
    bool init() override;

    void addResult(int result);
    const std::vector<int>& getResults() const { return _results; }
    cocos2d::Node* getInner() const { return _inner; }

protected:
    void fillRandom();
    void addResultSprite(int index, int result);

    std::vector<int> _results;
    cocos2d::Node* _inner = nullptr;
};
