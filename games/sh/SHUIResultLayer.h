#pragma once
// The showhand result box: the shared poker result box on
// "SHResultLayer.csb" over a lightly dimmed table; its continue button
// (tag 1600) asks the scene to continue.
#include <vector>

#include "games/shared/PokerResultLayer.h"

class ISHUISceneCallback;

class SHUIResultLayer : public PokerResultLayer {
public:
    static constexpr const char* kLayoutFile = "SHResultLayer.csb";
    static constexpr uint8_t kShadeOpacity = 70;

    static SHUIResultLayer* create();
    bool init() override;
    using PokerResultLayer::init;

    void setCallback(ISHUISceneCallback* callback) { _callback = callback; }
    // The user ids as decimal numbers.
    void fillNicknames(const std::vector<int>& userIds);
    using PokerResultLayer::fillNicknames;

protected:
    SHUIResultLayer();

private:
    ISHUISceneCallback* _callback;
};
