#pragma once
// The hall: the scene after the login and whenever a game is left. It owns
// the hall screen and is the hall's only client of the web back end: the
// balances, the hall notice and the room list of a game, all posted to the
// current web host's "data/client_data.ashx?".
#include <string>

#include "2d/Layer.h"
#include "common/FNHttpDelegate.h"

namespace cocos2d {
class Scene;
}

class HALLMainSceneLayer;

// The hall's request tags: [0] balances, [1] room list, [2] hall notice.
extern const char* const HALLPostNames[3];

// The code the back end knows a game type by ("gid", the game list's web
// code); empty for any other type.
std::string getGameCode(int type);

// The three request bodies, values percent-encoded.
std::string buildUserInfoBody(const std::string& account, const std::string& key);
std::string buildRoomsBody(int type, const std::string& account, const std::string& key);

class GameHallScene : public cocos2d::Layer, public FNHttpDelegate {
public:
    // Times the hall notice crosses the marquee.
    static constexpr int kNoticePasses = 10;

    static GameHallScene* create();
    // A new scene holding a new hall.
    static cocos2d::Scene* createScene();

    bool init() override;
    void onEnter() override;

    void addMainLayer();
    void requestRooms(int type);
    void requestUserInfo();
    void requestNotice();

    void onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body) override;

    HALLMainSceneLayer* getMainLayer() const { return _mainLayer; }

protected:
    GameHallScene();
    ~GameHallScene() override;

private:
    void post(const char* tag, const std::string& body);
    void onRoomsReply(bool isSucceed, const std::string& body);
    void onUserInfoReply(bool isSucceed, const std::string& body);
    // The balances last read in this session, when there are any.
    void showKnownBalances();
    // A message box with the text of the key on the hall screen.
    void warn(const char* key);

    HALLMainSceneLayer* _mainLayer;
};
