#pragma once
// The baccarat room's limits (banker, area, player): a popup of the table,
// shown and hidden by the room button.
#include "games/shared/BankerRoomInfoNode.h"

class BJLRoomInfoNode : public BankerRoomInfoNode {
public:
    static constexpr const char* kLayoutFile = "BaccaratRoomNode.csb";

    static BJLRoomInfoNode* create();
    bool init() override;

protected:
    BJLRoomInfoNode() = default;
    ~BJLRoomInfoNode() override = default;
};
