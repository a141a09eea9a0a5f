#pragma once
// The san gong table: the banker-grab table (games/shared/GrabTableScene.h) with
// san gong's files and sounds and three cards a seat; each seat's one hand
// node also shows the hand's type.
#include "games/shared/GrabTableScene.h"
#include "games/ye/IYEUISceneCallback.h"
#include "games/ye/YEGameDelegate.h"
#include "games/ye/YEHandCardNode.h"
#include "games/ye/YEUIOutCardLayer.h"
#include "games/ye/YEUIPlayerNode.h"
#include "games/ye/YEUIResultLayer.h"
#include "protocol/GameList.h"

struct YEGame {
    using Callback = IYEUISceneCallback;
    using Delegate = YEGameDelegate;
    using PlayerInfo = YEPlayerInfo;
    using RoomInfo = YERoomInfo;
    using PlayerNode = YEUIPlayerNode;
    using HandNode = YEHandCardNode;
    using DealLayer = YEUIOutCardLayer;
    using ResultLayer = YEUIResultLayer;

    static constexpr const char* kName = "YEGameScene";
    static constexpr int kCards = YE_HAND_CARDS;
    static constexpr float kHeartbeatPeriod = gameHeartbeatPeriod(GAME_YE);

    static constexpr const char* kSceneLayout = "YEGameScene.csb";
    static constexpr const char* kGrabPanelLayout = "YEMainOperatorNode.csb";
    static constexpr const char* kBetPanelLayout = "YEMainOperatorNode2.csb";
    static constexpr const char* kBankerFrame = "Yeyeye/sangong_zhuang.png";
    static constexpr const char* kGrabTip = "Yeyeye/sangong_tsqiangzhuang.png";
    static constexpr const char* kDeclineTip = "Yeyeye/sangong_tsbuqiang.png";
    static constexpr const char* kBetBanner = "Yeyeye/sangong_xiazhu.png";
    static constexpr const char* kOpenBanner = "Yeyeye/sangong_ts_kaipai.png";
    // The first of the two tunes; startMusic draws one of them.
    static constexpr const char* kMusic = "Sound/yeyeye/ye_bg1.mp3";
    static constexpr const char* kMusic2 = "Sound/yeyeye/ye_bg2.mp3";
    static constexpr const char* kClickSound = "Sound/yeyeye/ye_btn_click.mp3";
    static constexpr const char* kStartSound = "Sound/yeyeye/ye_game_start.mp3";
    static constexpr const char* kGrabSound = "Sound/yeyeye/ye_qiangzhuang_femal.mp3";
    static constexpr const char* kDeclineSound = "Sound/yeyeye/ye_buqiang_femal.mp3";
    static constexpr const char* kChipSound = "Sound/yeyeye/ye_chip.mp3";
    static constexpr const char* kWinSound = "Sound/yeyeye/ye_win.mp3";
    static constexpr const char* kLoseSound = "Sound/yeyeye/ye_lose.mp3";

    // The voice of a hand type (1 to 12); null for any other type.
    static const char* cardTypeSound(int type);
};

class YEGameScene : public GrabTableScene<YEGame> {
public:
    // Null (the layer deleted) when init fails.
    static YEGameScene* create();
    bool init() override;

    // The tune drawn at the last entry (kMusic or kMusic2).
    const char* getMusic() const { return _music; }

protected:
    YEGameScene() = default;
    ~YEGameScene() override = default;

    // The seat's one hand node shows the type, the cards face up, the voice.
    void showHandType(int v, const YEPlayerInfo& p) override;
    // The type's picture only.
    void showOpenedType(int v, const YEPlayerInfo& p) override;
    // "Sound/yeyeye/ye_bg1.mp3" or "Sound/yeyeye/ye_bg2.mp3", drawn by the
    // engine's random generator, looping.
    void startMusic() override;

private:
    const char* _music = nullptr;
};
