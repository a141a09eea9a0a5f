#pragma once
// The session: who is logged in, which game and room the player chose and
// where that room's game server is. One process-wide instance.
//
// It also receives the web back end's replies: a "Get_GameIP" reply (a JSON
// array of the server's IP text and port text) assigns the game server.
#include <string>
#include <utility>

#include "common/FNHttpDelegate.h"
#include "protocol/GameList.h"

// The player's number id and balances as the hall read them.
struct PlayerBalances {
    int nick = 0;
    double bank = 0.0;
    double qpcoin = 0.0; // card-game coins
    double dwcoin = 0.0; // arcade coins
};

class PlatformInfo : public FNHttpDelegate {
public:
    // Made on first use, then reset to the defaults.
    static PlatformInfo* getInstance();
    // Null when no instance exists.
    static PlatformInfo* getExistingInstance();
    // Deleted by the application on shutdown.
    static void destroyInstance();

    // The game server's default port for a game type (the game list's); 0 for
    // any other value.
    static int getDefaultPort(int gameType);

    // Writes the defaults: server IP, port, room id, session key, account,
    // password and game type; forgets the balances. Always true.
    bool reset();

    // Handles "Get_GameIP" only: a body that is a JSON array whose elements
    // 0 and 1 are texts sets the server IP and the port (decimal text); any
    // other body is logged and leaves the session unchanged.
    void onHttpResponse(const std::string& tag, bool isSucceed, const std::string& body) override;

    virtual void setGameType(PLATFORM_GAMELIST gameType) { _gameType = gameType; }
    virtual int getPort() const { return _port; }
    virtual std::string getKey() const { return _key; }
    virtual void setKey(std::string key) { _key = std::move(key); }
    virtual std::string getAccount() const { return _account; }
    virtual void setAccount(std::string account) { _account = std::move(account); }
    virtual std::string getPassword() const { return _password; }
    virtual void setPassword(std::string password) { _password = std::move(password); }
    virtual std::string getServerIp() const { return _serverIp; }
    virtual void setServerIp(std::string serverIp) { _serverIp = std::move(serverIp); }
    virtual void setPort(int port) { _port = port; }
    virtual std::string getRoomId() const { return _roomId; }
    virtual void setRoomId(std::string roomId) { _roomId = std::move(roomId); }
    virtual PLATFORM_GAMELIST getGameType() const { return _gameType; }
    virtual std::string getSpareText1() const { return _spareText1; }
    virtual void setSpareText1(std::string text) { _spareText1 = std::move(text); }
    virtual std::string getNotice() const { return _notice; }
    virtual void setNotice(std::string notice) { _notice = std::move(notice); }
    virtual float getSpareNumber1() const { return _spareNumber1; }
    virtual void setSpareNumber1(float value) { _spareNumber1 = value; }
    virtual float getSpareNumber2() const { return _spareNumber2; }
    virtual void setSpareNumber2(float value) { _spareNumber2 = value; }
    virtual float getSpareNumber3() const { return _spareNumber3; }
    virtual void setSpareNumber3(float value) { _spareNumber3 = value; }
    virtual std::string getSpareText2() const { return _spareText2; }
    virtual void setSpareText2(std::string text) { _spareText2 = std::move(text); }

    // The balances last read in this session: a hall shown again shows them
    // at once, and keeps them when a later request fails. False, and out
    // untouched, before the first.
    void setBalances(const PlayerBalances& balances);
    bool getBalances(PlayerBalances* out) const;

    // Unregisters from the HTTP request hub.
    ~PlatformInfo() override;

protected:
    // Registers with the HTTP request hub, making the hub when needed.
    PlatformInfo();

private:
    PlatformInfo(const PlatformInfo&) = delete;
    PlatformInfo& operator=(const PlatformInfo&) = delete;

    std::string _key;
    std::string _account;
    std::string _password;
    std::string _serverIp;
    int _port;
    std::string _roomId;
    PLATFORM_GAMELIST _gameType;
    std::string _spareText1;
    std::string _notice;
    float _spareNumber1;
    float _spareNumber2;
    float _spareNumber3;
    std::string _spareText2;
    PlayerBalances _balances;
    bool _balancesKnown;
};
