#pragma once
// The room's banker, area and player limits, a popup the room button opens and closes.
// The popup's workings are those shared by the banker games (BankerRoomInfoNode).
#include "games/shared/BankerRoomInfoNode.h"

class NN2RoomInfoNode : public BankerRoomInfoNode {
public:
    static constexpr const char* kLayoutFile = "NN2RoomNode.csb";

    static NN2RoomInfoNode* create();
    bool init() override;

protected:
    NN2RoomInfoNode() = default;
    ~NN2RoomInfoNode() override = default;
};
