#pragma once
// Text drawn from a char map: one PNG holding equally sized character cells
// left to right, then top to bottom, the first cell showing startCharMap.
// Characters outside the map leave their cell empty.
#include <string>

#include "2d/Node.h"

namespace cocos2d {

class Sprite;
class Texture2D;

class LabelAtlas : public Node {
public:
    static LabelAtlas* create();
    static LabelAtlas* create(
        const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    bool initWithString(
        const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    bool initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    virtual void setString(const std::string& label);
    virtual const std::string& getString() const { return _string; }

    Texture2D* getTexture() const { return _texture; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _mapStartChar; }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LabelAtlas();
    ~LabelAtlas() override;

    std::string _string;
    Texture2D* _texture;
    // Stands in for a missing char map.
    Sprite* _placeholder;
    int _itemWidth;
    int _itemHeight;
    int _mapStartChar;
    BlendFunc _blendFunc;
};

} // namespace cocos2d
