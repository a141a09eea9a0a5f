/*
 * Builds the result box by handing the shared result layer this game's skin: layout, click sound,
 * flag picture and a function that turns hand types into names.
 */
#include "games/nn/NNUIResultLayer.h"

#include <new>

#include "games/nn/NNTables.h"

namespace {

std::string typeName(int type) { return NNCardTypeName(type); }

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
