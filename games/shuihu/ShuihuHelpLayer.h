#pragma once
// The help pages over the slot scene; the exit button closes them and the
// pages' textures go with them.
#include "cocos2d.h"

class ShuihuHelpLayer : public cocos2d::Layer {
public:
    static constexpr const char* kLayoutFile = "ShuihuHelpLayer.csb";

    static ShuihuHelpLayer* create();
    bool init() override;

protected:
    ShuihuHelpLayer() = default;
    ~ShuihuHelpLayer() override;
};
