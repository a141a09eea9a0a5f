#pragma once
// The local player as the two banker betting games (baccarat and
// hundred-player niuniu) know it: what both keep of the enter-room reply.
// Each game's own player record derives from it and adds its fields after
// these, so their accessors keep this order. A value type: copying copies
// every field.
#include <string>

class BankerPlayerInfo {
public:
    BankerPlayerInfo();
    virtual ~BankerPlayerInfo();
    BankerPlayerInfo(const BankerPlayerInfo&) = default;
    BankerPlayerInfo& operator=(const BankerPlayerInfo&) = default;

    // Field 0 of the enter-room reply; stored, not shown.
    virtual std::string getName() const;
    virtual void setName(std::string value);
    // Field 1 of the enter-room reply: my id, compared with the banker id and
    // the banker queue.
    virtual std::string getUserId() const;
    virtual void setUserId(std::string value);
    // My balance.
    virtual double getGold() const;
    virtual void setGold(double value);

private:
    std::string _name;
    std::string _userId;
    double _gold;
};
