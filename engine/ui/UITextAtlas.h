/*
 * Declares a widget that keeps the five settings of its char map text in members of its own,
 * beside a pointer to the LabelAtlas that draws them. The getters for the map file, the cell size
 * and the first character read those members, not the renderer. The renderer, size and clone hooks
 * are overrides that the Widget base calls.
 */
#pragma once
// Digits (or any characters) drawn from a char map image: cells of
// itemWidth x itemHeight, the first showing startCharMap. A missing char map
// shows the placeholder box.
#include <string>

#include "ui/UIWidget.h"

namespace cocos2d {

class LabelAtlas;

namespace ui {

class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& stringValue, const std::string& charMapFile, int itemWidth,
        int itemHeight, const std::string& startCharMap);

    bool init() override;

    void setProperty(const std::string& stringValue, const std::string& charMapFile, int itemWidth, int itemHeight,
        const std::string& startCharMap);
    void setString(const std::string& value);
    const std::string& getString() const;
    ssize_t getStringLength() const;
    void setStringValue(const std::string& value) { setString(value); }
    const std::string& getStringValue() const { return getString(); }

    const std::string& getCharMapFile() const { return _charMapFileName; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    const std::string& getStartCharMap() const { return _startCharMap; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    LabelAtlas* getLabelAtlasRenderer() const { return _labelAtlasRenderer; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    // Differs from the class name: code that compares descriptions has to look for "LabelAtlas".
    std::string getDescription() const override { return "LabelAtlas"; }

protected:
    TextAtlas();
    ~TextAtlas() override;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;

    Widget* createCloneInstance() override;
    // Widget::copyProperties runs this before it sets the clone's size, because the size may
    // follow the picture.
    void copySpecialProperties(Widget* model) override;

    // getLabelAtlasRenderer hands this out without a retain.
    LabelAtlas* _labelAtlasRenderer;
    std::string _stringValue;
    std::string _charMapFileName;
    int _itemWidth;
    int _itemHeight;
    std::string _startCharMap;
};

} // namespace ui
} // namespace cocos2d
