#pragma once
// The seated niuniu table: the banker-grab table (games/shared/GrabTableScene.h)
// with seated niuniu's files and sounds, five cards a seat, and a second
// hand node at every seat that shows an opened hand with niu together with
// its type's picture (a hand without niu keeps the plain node and its own
// picture).
#include "games/nn/NNGameDelegate.h"
#include "games/nn/NNHandCardNode.h"
#include "games/nn/NNHandCardNode2.h"
#include "games/nn/NNUIOutCardLayer.h"
#include "games/nn/NNUIPlayerNode.h"
#include "games/nn/NNUIResultLayer.h"
#include "games/shared/GrabTableScene.h"

class NNGameScene : public GrabTableScene {
public:
    // Null (the layer deleted) when init fails.
    static NNGameScene* create();
    bool init() override;

    NNHandCardNode2* getHandNode2(int v) const { return validView(v) ? _hands2[v] : nullptr; }

    // The table's nodes as this game made them.
    NNGameDelegate* getDelegate() const { return static_cast<NNGameDelegate*>(_delegate); }
    NNUIPlayerNode* getPlayerNode(int v) const
    {
        return static_cast<NNUIPlayerNode*>(GrabTableScene::getPlayerNode(v));
    }
    NNHandCardNode* getHandNode(int v) const { return static_cast<NNHandCardNode*>(GrabTableScene::getHandNode(v)); }
    NNUIOutCardLayer* getDealLayer() const { return static_cast<NNUIOutCardLayer*>(_dealLayer); }
    NNUIResultLayer* getResultLayer() const { return static_cast<NNUIResultLayer*>(_result); }

protected:
    NNGameScene();
    ~NNGameScene() override = default;

    std::unique_ptr<GrabTableDelegate> createDelegate() override;
    GrabTablePlayerNode* createPlayerNode() override;
    GrabTableHandNode* createHandNode() override;
    GrabTableDealLayer* createDealLayer() override;
    GrabTableResultLayer* createResultLayer() override;
    // The voice of a hand type (0 to 11); null for any other type.
    const char* cardTypeSound(int type) const override;
    void addSeatNodes(int v) override;
    void resetHands(int v) override;
    void takeCards(int v, const GrabTablePlayerInfo& p) override;
    // A type 0 keeps the plain hand and its picture; any other type shows the
    // second node with the type's picture. Cards face up, the type's voice.
    void showHandType(int v, const GrabTablePlayerInfo& p) override;
    void showOpenedType(int v, const GrabTablePlayerInfo& p) override;
    void showClosedHand(int v) override;

private:
    NNHandCardNode2* _hands2[NN_SEAT_COUNT];
};
