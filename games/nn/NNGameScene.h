#pragma once
// The seated niuniu table: the banker-grab table (games/shared/GrabTableScene.h)
// with seated niuniu's files and sounds, five cards a seat, and a second
// hand node at every seat that shows an opened hand with niu together with
// its type's picture (a hand without niu keeps the plain node and its own
// picture).
#include "games/shared/GrabTableScene.h"
#include "games/nn/INNUISceneCallback.h"
#include "games/nn/NNGameDelegate.h"
#include "games/nn/NNHandCardNode.h"
#include "games/nn/NNHandCardNode2.h"
#include "games/nn/NNUIOutCardLayer.h"
#include "games/nn/NNUIPlayerNode.h"
#include "games/nn/NNUIResultLayer.h"
#include "protocol/GameList.h"

struct NNGame {
    using Callback = INNUISceneCallback;
    using Delegate = NNGameDelegate;
    using PlayerInfo = NNPlayerInfo;
    using RoomInfo = NNRoomInfo;
    using PlayerNode = NNUIPlayerNode;
    using HandNode = NNHandCardNode;
    using DealLayer = NNUIOutCardLayer;
    using ResultLayer = NNUIResultLayer;

    static constexpr const char* kName = "NNGameScene";
    static constexpr int kCards = NN_HAND_CARDS;
    static constexpr float kHeartbeatPeriod = gameHeartbeatPeriod(GAME_NN);

    static constexpr const char* kSceneLayout = "NNGameScene.csb";
    static constexpr const char* kGrabPanelLayout = "NNMainOperatorNode.csb";
    static constexpr const char* kBetPanelLayout = "NNMainOperatorNode2.csb";
    static constexpr const char* kBankerFrame = "Niuniu/niuniu_zhuang.png";
    static constexpr const char* kGrabTip = "Niuniu/niuniu_tsqiangzhuang.png";
    static constexpr const char* kDeclineTip = "Niuniu/niuniu_tsbuqiang.png";
    static constexpr const char* kBetBanner = "Niuniu/niuniu_xiazhu.png";
    static constexpr const char* kOpenBanner = "Niuniu/niuniu_kaishipinniu.png";
    static constexpr const char* kMusic = "Sound/niuniu/nn_bg.mp3";
    static constexpr const char* kClickSound = "Sound/niuniu/nn_btn_click.mp3";
    static constexpr const char* kStartSound = "Sound/niuniu/nn_game_start.mp3";
    static constexpr const char* kGrabSound = "Sound/niuniu/nn_qiangzhuang_femal.mp3";
    static constexpr const char* kDeclineSound = "Sound/niuniu/nn_buqiang_femal.mp3";
    static constexpr const char* kChipSound = "Sound/niuniu/nn_chip.mp3";
    static constexpr const char* kWinSound = "Sound/niuniu/nn_win.mp3";
    static constexpr const char* kLoseSound = "Sound/niuniu/nn_lose.mp3";

    // The voice of a hand type (0 to 11); null for any other type.
    static const char* cardTypeSound(int type);
};

class NNGameScene : public GrabTableScene<NNGame> {
public:
    // Null (the layer deleted) when init fails.
    static NNGameScene* create();
    bool init() override;

    NNHandCardNode2* getHandNode2(int v) const { return validView(v) ? _hands2[v] : nullptr; }

protected:
    NNGameScene();
    ~NNGameScene() override = default;

    void addSeatNodes(int v) override;
    void resetHands(int v) override;
    void takeCards(int v, const NNPlayerInfo& p) override;
    // A type 0 keeps the plain hand and its picture; any other type shows the
    // second node with the type's picture. Cards face up, the type's voice.
    void showHandType(int v, const NNPlayerInfo& p) override;
    void showOpenedType(int v, const NNPlayerInfo& p) override;
    void showClosedHand(int v) override;

private:
    NNHandCardNode2* _hands2[NN_SEAT_COUNT];
};
