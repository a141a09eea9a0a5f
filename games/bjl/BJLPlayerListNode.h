#pragma once
// The baccarat room's player list: a popup of the table, one row per player
// ("id  text"), shown and hidden by the players button.
#include "games/shared/BankerPlayerListNode.h"

class BJLPlayerListNode : public BankerPlayerListNode {
public:
    static constexpr const char* kLayoutFile = "BaccaratPlayerListNode.csb";

    static BJLPlayerListNode* create();
    bool init() override;

protected:
    BJLPlayerListNode() = default;
    ~BJLPlayerListNode() override = default;
};
