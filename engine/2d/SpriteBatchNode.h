#pragma once
// A parent for sprites of one texture. The renderer batches consecutive
// sprites of the same texture by itself, so this node only keeps the texture
// and the blend function for code that asks for them.
#include <string>
#include <sys/types.h>

#include "2d/Node.h"

namespace cocos2d {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static const int DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* tex, ssize_t capacity = DEFAULT_CAPACITY);
    bool initWithFile(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);
    bool initWithTexture(Texture2D* tex, ssize_t capacity = DEFAULT_CAPACITY);

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    SpriteBatchNode();
    ~SpriteBatchNode() override;

    Texture2D* _texture;
    BlendFunc _blendFunc;
};

} // namespace cocos2d
