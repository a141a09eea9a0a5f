#pragma once
// The baccarat round result: the banker's win and fee and the player's own
// win and fee, over the table, modal while shown, the panel draggable.
#include "games/shared/BankerResultLayer.h"

class BJLResultLayer : public BankerResultLayer {
public:
    static constexpr const char* kLayoutFile = "BaccaratResultLayer.csb";
    static constexpr uint8_t kShadeOpacity = 70;

    static BJLResultLayer* create();
    bool init() override;

protected:
    BJLResultLayer() = default;
    ~BJLResultLayer() override = default;
};
