#pragma once
// What the server tells about the landlord table as a whole.

#include <string>

#include "rules/DDZCardDefs.h"

namespace DDZ {

class DDZRoomInfo {
public:
    DDZRoomInfo();

    virtual std::string getRoomName() const;
    virtual void setRoomName(std::string value);
    virtual float getCommissionRate() const;
    virtual void setCommissionRate(float value);
    virtual int getSpareValue() const;
    virtual void setSpareValue(int value);
    virtual float getEnterValue() const;
    virtual void setEnterValue(float value);
    virtual std::string getSnapshotTitle() const;
    virtual void setSnapshotTitle(std::string value);
    virtual std::string getSnapshotName() const;
    virtual void setSnapshotName(std::string value);
    virtual int getOwnSeat() const;
    virtual void setOwnSeat(int value);
    virtual int getGameState() const;
    virtual void setGameState(int value);
    virtual int getLandlordSeat() const;
    virtual void setLandlordSeat(int value);
    virtual int getCallScore() const;
    virtual void setCallScore(int value);
    virtual float getCallPromptValue() const;
    virtual void setCallPromptValue(float value);
    virtual float getMultiple() const;
    virtual void setMultiple(float value);
    virtual float getBaseScore() const;
    virtual void setBaseScore(float value);
    virtual int getSnapshotValue() const;
    virtual void setSnapshotValue(int value);
    virtual int getSnapshotNumber() const;
    virtual void setSnapshotNumber(int value);
    virtual int getStartValue() const;
    virtual void setStartValue(int value);
    virtual DDZCardByte getFirstCard() const;
    virtual void setFirstCard(DDZCardByte value);
    virtual unsigned char getFirstCardSeat() const;
    virtual void setFirstCardSeat(unsigned char value);
    virtual bool getOwnWin() const;
    virtual void setOwnWin(bool value);

    virtual ~DDZRoomInfo();

    // Back to the reset values; the room's name, rates and the values the
    // game never reads are kept.
    void reset();

    // The three cards the landlord takes, 0x00 while not shown; the delegate
    // writes them and the scene reads them.
    DDZCardByte bottomCards[3];

private:
    std::string _roomName;
    float _commissionRate;
    int _spareValue;
    float _enterValue;
    std::string _snapshotTitle;
    std::string _snapshotName;
    int _ownSeat;
    int _gameState;
    int _landlordSeat;
    int _callScore;
    float _callPromptValue;
    float _multiple;
    float _baseScore;
    int _snapshotValue;
    int _snapshotNumber;
    int _startValue;
    DDZCardByte _firstCard;
    unsigned char _firstCardSeat;
    bool _ownWin;
};

} // namespace DDZ
