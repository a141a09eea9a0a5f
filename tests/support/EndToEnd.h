#pragma once
// Pieces every end-to-end test of a table shares: an application that starts
// nothing by itself, the singletons a run through the login leaves behind,
// and finding and clicking nodes on the running scene.
#include "cocos2d.h"
#include "common/AudioManager.h"
#include "common/FNHttpRequest.h"
#include "common/GameConfig.h"
#include "common/HostConfig.h"
#include "common/PlatformInfo.h"
#include "common/TextTable.h"

namespace qeltest {

class EndToEndApplication : public cocos2d::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// The services the login and the hall fill, so that each test starts from a
// fresh program.
inline void destroyHallServices()
{
    PlatformInfo::destroyInstance();
    FNHttpRequest::destroyInstance();
    GameConfig::destroyInstance();
    TextTable::destroyInstance();
    HostConfig::destroyInstance();
    AudioManager::destroyInstance();
}

// The first node of type T under root, depth first.
template <typename T>
T* findNode(cocos2d::Node* root)
{
    if (!root) {
        return nullptr;
    }
    if (auto* t = dynamic_cast<T*>(root)) {
        return t;
    }
    for (cocos2d::Node* child : root->getChildren()) {
        if (T* found = findNode<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The centre of a node's box in world (design) points, where a click lands.
inline cocos2d::Vec2 worldCentreOf(cocos2d::Node* node)
{
    const cocos2d::Size& s = node->getContentSize();
    return node->convertToWorldSpace(cocos2d::Vec2(s.width / 2, s.height / 2));
}

} // namespace qeltest
