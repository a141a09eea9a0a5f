/*
 * Builds a node that carries one retained texture and a blend function. Both factories allocate,
 * run the matching init and return an autoreleased node, or null when that init fails. The file
 * route looks the image up in the director's texture cache and then joins the texture route, where
 * a null texture is accepted and stored.
 */
#include "2d/SpriteBatchNode.h"

#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

SpriteBatchNode::SpriteBatchNode() : _texture(nullptr), _blendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED) {}

SpriteBatchNode::~SpriteBatchNode() { CC_SAFE_RELEASE(_texture); }

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity)
{
    auto* ret = new (std::nothrow) SpriteBatchNode();
    if (ret && ret->initWithFile(fileImage, capacity)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* tex, ssize_t capacity)
{
    auto* ret = new (std::nothrow) SpriteBatchNode();
    if (ret && ret->initWithTexture(tex, capacity)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity)
{
    // A missing file still gives a working parent (the cache logged it).
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(fileImage), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* tex, ssize_t capacity)
{
    (void)capacity;
    if (!Node::init()) {
        return false;
    }
    setTexture(tex);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    // Retaining before releasing keeps the texture alive when the same pointer is set again and
    // this node holds its last reference.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(_texture);
    _texture = texture;
}

} // namespace cocos2d
