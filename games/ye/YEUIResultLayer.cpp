#include "games/ye/YEUIResultLayer.h"

#include <new>

#include "common/TextTable.h"
#include "games/ye/YETables.h"

namespace {

// The text-table text of the type's key; empty for a type without one.
std::string typeName(int type)
{
    const char* key = YECardTypeKey(type);
    if (key[0] == '\0') {
        return std::string();
    }
    return TextTable::getInstance()->getString(key);
}

} // namespace

YEUIResultLayer* YEUIResultLayer::create()
{
    auto* layer = new (std::nothrow) YEUIResultLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool YEUIResultLayer::init()
{
    return initResult(GrabTableResultSkin{kLayoutFile, kClickSound, kNullFlag, false, &typeName});
}
