#pragma once
// The room-limits popup of the banker betting tables: the least gold of a
// banker, the limit of one area and the limit of one player, in the texts
// "Text_bankerlimit", "Text_arealimit" and "Text_playerlimit". Each game
// gives its own layout file.
#include <string>

#include "widgets/PopupPanel.h"

class BankerRoomInfoNode : public PopupPanel {
public:
    static BankerRoomInfoNode* create(const std::string& layoutFile);

    // Each text takes toString of its value (six significant digits).
    void setLimits(float bankerLimit, float areaLimit, float playerLimit);

protected:
    BankerRoomInfoNode() = default;
    ~BankerRoomInfoNode() override = default;

    using cocos2d::Node::init;
    bool init(const std::string& layoutFile);
};
