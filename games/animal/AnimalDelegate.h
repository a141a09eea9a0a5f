#pragma once
// Birds and beasts' network side: the wheel games' delegate (games/shared/WheelDelegateBase.h)
// with AnimalData as its record and IAnimalSceneCallback as its scene. The base
// reads every frame into the record and calls the scene; this class adds the
// enter-room gold. The bet list holds the totals of areas 1 to 11.
//
// The server is trusted for the rules, not for memory: a chip list of the
// wrong length and a result type no table knows are logged and handled.
#include "games/animal/AnimalData.h"
#include "games/animal/IAnimalSceneCallback.h"
#include "games/shared/WheelDelegateBase.h"

namespace Animal {

class AnimalDelegate : public WheelDelegateBase {
public:
    // The scene is not owned and may be null (nothing is called then). The
    // record is the delegate's own.
    explicit AnimalDelegate(IWheelSceneCallback* scene = nullptr);
    ~AnimalDelegate() override;

    // The record the scene and the table read and bet through.
    AnimalData* getData() { return &_data; }
    const AnimalData* getData() const { return &_data; }

protected:
    WheelData& record() override { return _data; }
    void storeEnterRoomExtras(const EnterRoom& reply) override;

private:
    AnimalData _data;
};

} // namespace Animal
