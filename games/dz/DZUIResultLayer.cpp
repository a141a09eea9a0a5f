/*
 * Creates the result box, links its continue button to the scene and turns user ids into row
 * names.
 */
#include "games/dz/DZUIResultLayer.h"

#include <new>
#include <string>

#include "games/dz/IDZUISceneCallback.h"

DZUIResultLayer* DZUIResultLayer::create()
{
    auto* layer = new (std::nothrow) DZUIResultLayer();
    if (layer && layer->init(kLayoutFile, kShadeOpacity)) {
        layer->setContinueAction([layer] {
            // The scene is read at each press, so setScene may come after create; with a null
            // scene a press does nothing.
            if (layer->_scene) {
                layer->_scene->onContinue();
            }
        });
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void DZUIResultLayer::fillNicknames(const std::vector<int>& userIds)
{
    std::vector<std::string> ids;
    ids.reserve(userIds.size());
    for (int id : userIds) {
        char text[16];
        // An id of -1 becomes "4294967295", whose ten digits fit the buffer.
        snprintf(text, sizeof(text), "%u", static_cast<unsigned int>(id));
        ids.push_back(text);
    }
    PokerResultLayer::fillNicknames(ids);
}
