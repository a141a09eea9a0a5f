#pragma once
// The hand's result box of the hold'em table (the shared poker result box):
// one row per player with the user id, a winner flag, the rank and the
// amount won or lost, the own row first. The box can be dragged; its
// continue button asks the scene for the next hand.
#include <vector>

#include "games/shared/PokerResultLayer.h"

class IDZUISceneCallback;

class DZUIResultLayer : public PokerResultLayer {
public:
    static constexpr const char* kLayoutFile = "DZResultLayer.csb";
    static constexpr uint8_t kShadeOpacity = 100;

    static DZUIResultLayer* create();

    // The scene whose onContinue the continue button calls; not owned.
    void setScene(IDZUISceneCallback* scene) { _scene = scene; }
    // The user ids as unsigned decimal numbers.
    void fillNicknames(const std::vector<int>& userIds);
    using PokerResultLayer::fillNicknames;

protected:
    DZUIResultLayer() = default;

private:
    IDZUISceneCallback* _scene = nullptr;
};
