#include "games/nn/NNUIResultLayer.h"

#include <new>

#include "games/nn/INNUISceneCallback.h"
#include "games/nn/NNProtocol.h"
#include "net/GameConnection.h"

namespace {

std::string typeName(int type)
{
    return NNCardTypeName(type);
}

} // namespace

NNUIResultLayer* NNUIResultLayer::create()
{
    auto* layer = new (std::nothrow) NNUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool NNUIResultLayer::init()
{
    return initResult(GrabTableResultSkin{kLayoutFile, kClickSound, kNullFlag, true, &typeName});
}

void NNUIResultLayer::continueRound()
{
    // 101, or a new connect when the connection was dropped after the result.
    sendReady();
    if (_callback) {
        _callback->onContinue();
    }
}
