#pragma once
// What the server tells about one seat of the landlord table.

#include <string>

#include "rules/DDZCardDefs.h"

namespace DDZ {

class DDZPlayerInfo {
public:
    DDZPlayerInfo();

    virtual std::string getNickName() const;
    virtual void setNickName(std::string value);
    virtual std::string getIdText() const;
    virtual void setIdText(std::string value);
    virtual int getUserId() const;
    virtual void setUserId(int value);
    virtual bool getHosting() const;
    virtual void setHosting(bool value);
    virtual bool getHostButton() const;
    virtual void setHostButton(bool value);
    virtual int getCardNumber() const;
    virtual void setCardNumber(int value);
    virtual float getSnapshotFloat() const;
    virtual void setSnapshotFloat(float value);
    virtual bool getDoubled() const;
    virtual void setDoubled(bool value);
    virtual int getSnapshotInt() const;
    virtual void setSnapshotInt(int value);
    virtual std::string getAddress() const;
    virtual void setAddress(std::string value);
    virtual int getSpareIndex() const;
    virtual void setSpareIndex(int value);
    virtual double getGold() const;
    virtual void setGold(double value);
    virtual int getStartSeatValue() const;
    virtual void setStartSeatValue(int value);
    virtual int getDealValue() const;
    virtual void setDealValue(int value);

    virtual ~DDZPlayerInfo();

    // Back to the reset values; names, texts, the card number and the values
    // the game never reads are kept, and so are the table cards (their count governs).
    void reset();

    // The cards the seat has on the table; the delegate writes them and the scene reads them.
    DDZCardByte tableCards[DDZ_MAX_PLAY_CARDS];
    int tableCardCount;

private:
    std::string _nickName;
    std::string _idText;
    int _userId;
    bool _hosting;
    bool _hostButton;
    int _cardNumber;
    float _snapshotFloat;
    bool _doubled;
    int _snapshotInt;
    std::string _address;
    int _spareIndex;
    double _gold;
    int _startSeatValue;
    int _dealValue;
};

} // namespace DDZ
