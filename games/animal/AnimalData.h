#pragma once
// The one record of a stay in the birds-and-beasts room: the wheel record
// (games/shared/WheelData.h) and the gold of the enter-room reply. Written by
// AnimalDelegate (server values) and by the table through the three betting
// rules; read by the scene and its layers.
//
// Gold is the server's value: pending bets are not taken off it (the table
// shows gold - round bet while bets are pending), so the gold check compares
// the chip with what is left of the gold after the round bet.
#include "games/animal/AnimalTypes.h"
#include "games/shared/WheelData.h"

namespace Animal {

class AnimalData : public WheelData {
public:
    AnimalData();
    ~AnimalData() override;
    AnimalData(const AnimalData&) = default;
    AnimalData& operator=(const AnimalData&) = default;

    virtual double getEnterRoomGold() const { return _enterRoomGold; }
    virtual void setEnterRoomGold(double v) { _enterRoomGold = v; }

protected:
    bool exceedsGold(float chip) const override;
    bool exceedsTotalLimit(float chip) const override;

private:
    double _enterRoomGold;
};

} // namespace Animal
