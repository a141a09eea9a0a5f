/*
 * Wires the shared result box to the scene: init loads the layout through the base class and hooks
 * up the continue button, and user ids are turned into text for the base to show.
 */
#include "games/sh/SHUIResultLayer.h"

#include <string>

#include "games/sh/ISHUISceneCallback.h"

SHUIResultLayer::SHUIResultLayer() : _callback(nullptr) {}

SHUIResultLayer* SHUIResultLayer::create()
{
    auto* layer = new (std::nothrow) SHUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SHUIResultLayer::init()
{
    if (!PokerResultLayer::init(kLayoutFile, kShadeOpacity)) {
        return false;
    }
    // _callback is read at the press, so it may be set after create.
    setContinueAction([this] {
        if (_callback) {
            _callback->onContinue();
        }
    });
    return true;
}

void SHUIResultLayer::fillNicknames(const std::vector<int>& userIds)
{
    std::vector<std::string> texts;
    texts.reserve(userIds.size());
    for (int id : userIds) {
        texts.push_back(std::to_string(id));
    }
    PokerResultLayer::fillNicknames(texts);
}
