#pragma once
// The slot machine's network side: every frame becomes writes on the four
// records and then one call on the scene. It owns the records and the line
// evaluator; the views read them through it.
#include <string>
#include <vector>

#include "games/shuihu/BibeiGameInfo.h"
#include "games/shuihu/IShuihuSceneCallback.h"
#include "games/shuihu/MaliGameInfo.h"
#include "games/shuihu/ShuihuPlayerInfo.h"
#include "games/shuihu/ShuihuRoomInfo.h"
#include "net/INetDelegate.h"
#include "protocol/ShuihuProtocol.h"
#include "rules/ShuihuLineLogic.h"

// The prize text is composed in a buffer of this many bytes.
constexpr int SHUIHU_PRIZE_TEXT_BYTES = 64;

class SHuGameDelegate : public cocos2d::INetDelegate {
public:
    // The scene is not owned; it may be null (nothing is called then).
    explicit SHuGameDelegate(IShuihuSceneCallback* scene);
    ~SHuGameDelegate() override;

    SHuGameDelegate(const SHuGameDelegate&) = delete;
    SHuGameDelegate& operator=(const SHuGameDelegate&) = delete;

    void setCallback(IShuihuSceneCallback* scene) { _scene = scene; }

    void onMessage(cocos2d::CCMessage* message) override;
    void onConnectTimeout() override;
    void onDisconnected() override;
    void onConnectError(int error) override;

    // Disconnects on the player's own leaving: the disconnection that follows
    // shows nothing.
    void disconnectForLeave();

    // Command 10: the bet per line ("%d", held to 1..5) and "9" lines.
    static void sendSpin(int betPerLine);
    // Command 7 with "bibei".
    static void sendEnterBibei();
    // Command 20: the stake in coins (formatMoneyFixed) and the choice 0 small, 1 tie, 2 big.
    static void sendBibeiBet(float stake, int choice);
    // Command 11 without fields.
    static void sendMaliStep();
    // Command 30 without fields.
    static void sendRankRequest();

    MaliGameInfo* getMaliInfo() { return _mali; }
    BibeiGameInfo* getBibeiInfo() { return _bibei; }
    ShuihuRoomInfo* getRoomInfo() { return _room; }
    ShuihuPlayerInfo* getPlayerInfo() { return _player; }
    ShuihuLineLogic* getLineLogic() { return _logic; }

private:
    void onEnterRoomReply(cocos2d::CCMessage* m);
    void onRoomInfoMessage(cocos2d::CCMessage* m);
    void onModeMessage(cocos2d::CCMessage* m);
    void onSpinMessage(cocos2d::CCMessage* m);
    void onBonusStepMessage(cocos2d::CCMessage* m);
    void onOpenBonusMessage(cocos2d::CCMessage* m);
    void onDoubleMessage(cocos2d::CCMessage* m);
    void onRankMessage(cocos2d::CCMessage* m);
    void onPrizeMessage(cocos2d::CCMessage* m);
    void onNoticeMessage(cocos2d::CCMessage* m);
    void recomputeCredit();
    void leaveWith(const char* key);

    IShuihuSceneCallback* _scene;
    MaliGameInfo* _mali;
    BibeiGameInfo* _bibei;
    ShuihuRoomInfo* _room;
    ShuihuPlayerInfo* _player;
    ShuihuLineLogic* _logic;
    bool _leaving = false;
};

// "%d-%d-%d %02d:%02d" of a time in seconds since 1970 in local time; the
// empty text for a time the conversion rejects.
std::string shuihuRankTime(double seconds);
// The rank list of message 30: records split at ';', items at '#'.
void parseShuihuRankList(const std::string& text, std::vector<std::string>* names, std::vector<std::string>* golds,
    std::vector<std::string>* times);
