#pragma once
// The room's player list, a popup the player-list button opens and closes (rows "id  text").
// The popup's workings are those shared by the banker games (BankerPlayerListNode).
#include "games/shared/BankerPlayerListNode.h"

class NN2PlayerListNode : public BankerPlayerListNode {
public:
    static constexpr const char* kLayoutFile = "NN2PlayerListNode.csb";

    static NN2PlayerListNode* create();
    bool init() override;

protected:
    NN2PlayerListNode() = default;
    ~NN2PlayerListNode() override = default;
};
