#pragma once
// The room and the round as the two banker betting games (baccarat and
// hundred-player niuniu) know them: the room's configuration, the banker,
// the phase, the last round's amounts, the history string, the player list,
// the banker queue and the chip denominations. Each game's room record
// derives from it and adds its per-area values (and hundred-player niuniu one
// more accessor pair after these). A value type: copying copies every text,
// list and array.
//
// Only the game's delegate writes it; scenes read a copy.
#include <string>
#include <vector>

#include "protocol/BankerProtocol.h"

// The most chips of one kind the client keeps on one area. The scene draws a
// sprite per chip, so a count from the server is held to this.
constexpr int BANKER_MAX_CHIPS_PER_KIND = 500;

// The most entries the client keeps in the player list and in the banker
// queue, however many messages add to them.
constexpr int BANKER_MAX_LIST_ENTRIES = 500;

// The text-table key shown as the banker id while the system is the banker.
constexpr const char* BANKER_SYSTEM_TEXT_KEY = "bjl_system_is_banker";

class BankerRoomInfo {
public:
    BankerRoomInfo();
    virtual ~BankerRoomInfo();
    BankerRoomInfo(const BankerRoomInfo&) = default;
    BankerRoomInfo& operator=(const BankerRoomInfo&) = default;

    // The full state follows a reconnection.
    virtual bool isReconnect() const;
    virtual void setReconnect(bool value);
    // A BJLGameState (12, 15, 17 or 20 as the server sends it).
    virtual int getGameState() const;
    virtual void setGameState(int value);
    // Room configuration fields the client stores and does not use.
    virtual std::string getRoomParam0() const;
    virtual void setRoomParam0(std::string value);
    virtual float getRoomParam1() const;
    virtual void setRoomParam1(float value);
    virtual float getRoomParam2() const;
    virtual void setRoomParam2(float value);
    virtual float getRoomParam3() const;
    virtual void setRoomParam3(float value);
    virtual int getRoomParam4() const;
    virtual void setRoomParam4(int value);
    virtual int getRoomParam5() const;
    virtual void setRoomParam5(int value);
    virtual int getRoomParam6() const;
    virtual void setRoomParam6(int value);
    // The least gold with which a player may apply for banker.
    virtual double getBankerLimit() const;
    virtual void setBankerLimit(double value);
    // The player limit and the area limit shown in the room panel.
    virtual double getPlayerLimit() const;
    virtual void setPlayerLimit(double value);
    virtual double getAreaLimit() const;
    virtual void setAreaLimit(double value);
    virtual int getRoomParam11() const;
    virtual void setRoomParam11(int value);
    // Least milliseconds between two banker applications, and between two
    // player-list requests.
    virtual float getApplyBankerInterval() const;
    virtual void setApplyBankerInterval(float value);
    virtual float getPlayerListInterval() const;
    virtual void setPlayerListInterval(float value);
    // The banker's user id, or the text of "bjl_system_is_banker" while the
    // system is the banker; "-9" until the first banker record.
    virtual std::string getBankerId() const;
    virtual void setBankerId(std::string value);
    virtual double getBankerGold() const;
    virtual void setBankerGold(double value);
    // Rounds the current banker has played.
    virtual int getBankerRounds() const;
    virtual void setBankerRounds(int value);
    virtual double getBankerScore() const;
    virtual void setBankerScore(double value);
    // The last banker record named another banker than the one stored.
    virtual bool isBankerChanged() const;
    virtual void setBankerChanged(bool value);
    // The last round's amounts: the banker's win and fee, mine (a loss is negative).
    virtual double getBankerWin() const;
    virtual void setBankerWin(double value);
    virtual double getBankerFee() const;
    virtual void setBankerFee(double value);
    virtual double getMyWin() const;
    virtual void setMyWin(double value);
    virtual double getMyFee() const;
    virtual void setMyFee(double value);
    // Seconds left in the current phase.
    virtual int getTime() const;
    virtual void setTime(int value);
    // The round id, echoed in every bet request.
    virtual std::string getRoundId() const;
    virtual void setRoundId(std::string value);
    // The history of past rounds, oldest first (each game says what an entry is).
    virtual std::string getRoad() const;
    virtual void setRoad(std::string value);
    // The history entry of the last result; "" when the server sent none
    // that fits.
    virtual std::string getLastEntry() const;
    virtual void setLastEntry(std::string value);
    // Entries the history held at the last full state.
    virtual int getRoadCapacity() const;
    virtual void setRoadCapacity(int value);
    // The winner of the last result (baccarat's BJLWinner).
    virtual int getWinner() const;
    virtual void setWinner(int value);

    // Empties playerIds and playerTexts.
    void clearPlayerList();
    void addPlayerId(std::string id);
    void addPlayerText(std::string text);
    void addApplicantId(std::string id);
    // Empties the banker queue.
    void clearApplicants();

    // The room's player list; the same length.
    std::vector<std::string> playerIds;
    std::vector<std::string> playerTexts;
    // The banker queue: ids, and either their gold (queue flag 1) or their
    // texts (any other flag), whichever the last queue carried. The other
    // list is empty, except that my own accepted application appends my gold.
    std::vector<std::string> applicantIds;
    std::vector<double> applicantGold;
    std::vector<std::string> applicantTexts;
    // The room's six chip denominations, by chip index.
    float chipValues[BANKER_CHIP_KINDS];

private:
    bool _reconnect;
    int _gameState;
    std::string _roomParam0;
    float _roomParam1;
    float _roomParam2;
    float _roomParam3;
    int _roomParam4;
    int _roomParam5;
    int _roomParam6;
    double _bankerLimit;
    double _playerLimit;
    double _areaLimit;
    int _roomParam11;
    float _applyBankerInterval;
    float _playerListInterval;
    std::string _bankerId;
    double _bankerGold;
    int _bankerRounds;
    double _bankerScore;
    bool _bankerChanged;
    double _bankerWin;
    double _bankerFee;
    double _myWin;
    double _myFee;
    int _time;
    std::string _roundId;
    std::string _road;
    std::string _lastEntry;
    int _roadCapacity;
    int _winner;
};
