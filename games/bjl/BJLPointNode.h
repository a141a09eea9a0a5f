#pragma once
// One bead of the baccarat road board: the outcome picture (banker, player,
// tie) and the markers of a player pair and a banker pair.
//
// "BaccaratPointNode.csb": "Sprite_main", "Sprite_xiandui" (player pair),
// "Sprite_zhuangdui" (banker pair) under the root.
#include "cocos2d.h"

// The outcome pictures by BJLWinner (banker, player, tie).
static const char* const BJLBeadImages[3] = {
    "baccarat/baijia_zhuang.png",
    "baccarat/baijia_xian.png",
    "baccarat/baijia_ping.png",
};

class BJLPointNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "BaccaratPointNode.csb";

    static BJLPointNode* create();
    bool init() override;

    // The BJLWinner shown; another value keeps the picture.
    void setOutcome(int outcome);
    int getOutcome() const { return _outcome; }

    // The pairs the bead shows (markers and flags together).
    void setPairs(bool playerPair, bool bankerPair);
    bool hasPlayerPair() const { return _playerPair; }
    bool hasBankerPair() const { return _bankerPair; }

    cocos2d::Sprite* getMainSprite() const { return _mainSprite; }
    cocos2d::Sprite* getPlayerPairMarker() const { return _playerPairMarker; }
    cocos2d::Sprite* getBankerPairMarker() const { return _bankerPairMarker; }

protected:
    BJLPointNode();
    ~BJLPointNode() override = default;

    cocos2d::Node* _root;
    cocos2d::Sprite* _mainSprite;
    cocos2d::Sprite* _playerPairMarker;
    cocos2d::Sprite* _bankerPairMarker;
    int _outcome;
    bool _bankerPair;
    bool _playerPair;
};
