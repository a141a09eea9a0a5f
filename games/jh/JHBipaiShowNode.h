#pragma once
// The compare show of the zha jin hua table: the two hands fly from their
// seats to the middle, lightning strikes, and the loser's cards turn to the
// lose picture. It decides nothing: the scene tells it who lost.
#include "2d/Node.h"
#include "math/Vec2.h"

namespace cocos2d {
class Sprite;
}

class JHBipaiShowNode : public cocos2d::Node {
public:
    static constexpr const char* kLayoutFile = "JinhuaBipaiShowNode.csb";
    static constexpr const char* kMiddleCard = "Jinhua/jinhua_winmpai.png";
    static constexpr const char* kLoseCard = "Jinhua/jinhua_losepai.png";
    static constexpr const char* kFightSound = "Sound/Jinhua/jinhua_Fight.mp3";
    static constexpr int kChallengerHandTag = 1000;
    static constexpr int kTargetHandTag = 1001;
    static constexpr float kFlight = 0.8f;
    static constexpr float kLightningFrame = 0.17f;
    static constexpr float kLightningWait = 1.7f;
    static constexpr float kHideWait = 1.0f;

    static JHBipaiShowNode* create();
    bool init() override;

    // The six middle cards back to the plain picture and hidden, the
    // lightning hidden, the flying hands removed, pending steps cancelled.
    void reset();
    // Positions in the parent's space (the seats' hand markers).
    void setup(bool targetLoses, const cocos2d::Vec2& challengerPosition, const cocos2d::Vec2& targetPosition);
    // Starts the show; a show still running is cut short first.
    void play();
    void onHandsMet();
    void onLightningDone(float dt);

    float getDuration() const { return _duration; }
    bool isTargetLoser() const { return _targetLoses; }
    cocos2d::Sprite* getMiddleCard(int tag) const;
    cocos2d::Sprite* getLeftLightning() const { return _leftLightning; }
    cocos2d::Sprite* getRightLightning() const { return _rightLightning; }
    cocos2d::Vec2 getChallengerStart() const { return _challengerStart; }
    cocos2d::Vec2 getTargetStart() const { return _targetStart; }

protected:
    JHBipaiShowNode();
    ~JHBipaiShowNode() override;

    void playLightning(cocos2d::Sprite* sprite, const char* format, int frames);
    void finish();

    cocos2d::Node* _layout;
    bool _targetLoses;
    cocos2d::Vec2 _challengerStart;
    cocos2d::Vec2 _targetStart;
    float _duration;
    cocos2d::Sprite* _leftLightning;
    cocos2d::Sprite* _rightLightning;
};
