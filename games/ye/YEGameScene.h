#pragma once
// The san gong table: the banker-grab table (games/shared/GrabTableScene.h) with
// san gong's files and sounds and three cards a seat; each seat's one hand
// node also shows the hand's type.
#include "games/shared/GrabTableScene.h"
#include "games/ye/YEGameDelegate.h"
#include "games/ye/YEHandCardNode.h"
#include "games/ye/YEUIOutCardLayer.h"
#include "games/ye/YEUIPlayerNode.h"
#include "games/ye/YEUIResultLayer.h"

class YEGameScene : public GrabTableScene {
public:
    // The two tunes; startMusic draws one of them.
    static constexpr const char* kMusic = "Sound/yeyeye/ye_bg1.mp3";
    static constexpr const char* kMusic2 = "Sound/yeyeye/ye_bg2.mp3";

    // Null (the layer deleted) when init fails.
    static YEGameScene* create();
    bool init() override;

    // The tune drawn at the last entry (kMusic or kMusic2).
    const char* getMusic() const { return _music; }

    // The table's nodes as this game made them.
    YEGameDelegate* getDelegate() const { return static_cast<YEGameDelegate*>(_delegate); }
    YEUIPlayerNode* getPlayerNode(int v) const
    {
        return static_cast<YEUIPlayerNode*>(GrabTableScene::getPlayerNode(v));
    }
    YEHandCardNode* getHandNode(int v) const { return static_cast<YEHandCardNode*>(GrabTableScene::getHandNode(v)); }
    YEUIOutCardLayer* getDealLayer() const { return static_cast<YEUIOutCardLayer*>(_dealLayer); }
    YEUIResultLayer* getResultLayer() const { return static_cast<YEUIResultLayer*>(_result); }

protected:
    YEGameScene();
    ~YEGameScene() override = default;

    std::unique_ptr<GrabTableDelegate> createDelegate() override;
    GrabTablePlayerNode* createPlayerNode() override;
    GrabTableHandNode* createHandNode() override;
    GrabTableDealLayer* createDealLayer() override;
    GrabTableResultLayer* createResultLayer() override;
    // The voice of a hand type (1 to 12); null for any other type.
    const char* cardTypeSound(int type) const override;
    // The seat's one hand node shows the type, the cards face up, the voice.
    void showHandType(int v, const GrabTablePlayerInfo& p) override;
    // The type's picture only.
    void showOpenedType(int v, const GrabTablePlayerInfo& p) override;
    // "Sound/yeyeye/ye_bg1.mp3" or "Sound/yeyeye/ye_bg2.mp3", drawn by the
    // engine's random generator, looping.
    void startMusic() override;

private:
    const char* _music = nullptr;
};
