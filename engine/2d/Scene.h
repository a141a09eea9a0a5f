#pragma once
#include "2d/Node.h"

namespace cocos2d {

// The root of a running scene graph; it covers the whole design area.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);

    bool init() override;
    virtual bool initWithSize(const Size& size);

protected:
    Scene();
    ~Scene() override;
};

} // namespace cocos2d
