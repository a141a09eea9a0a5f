// The widget types of the layout format (cocos2d::ui).
#include "cocostudio/LayoutReader.h"

namespace cocos2d {
namespace layoutreader {

const std::vector<NodeType>& widgetTypes()
{
    static const std::vector<NodeType> types;
    return types;
}

const std::vector<KeyDef>& widgetKeys()
{
    static const std::vector<KeyDef> keys;
    return keys;
}

} // namespace layoutreader
} // namespace cocos2d
