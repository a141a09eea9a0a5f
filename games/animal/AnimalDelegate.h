#pragma once
// Birds and beasts' network side: the wheel games' delegate (games/shared/WheelDelegateBase.h)
// with AnimalData as its record and IAnimalSceneCallback as its scene. The base
// reads every frame; this class stores the values in AnimalData and then calls
// the scene. The bet list holds the totals of areas 1 to 11.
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
    explicit AnimalDelegate(IAnimalSceneCallback* scene = nullptr);
    ~AnimalDelegate() override;

    void setCallback(IAnimalSceneCallback* scene) { _scene = scene; }
    IAnimalSceneCallback* getCallback() const { return _scene; }

    // The record the scene and the table read and bet through.
    AnimalData* getData() { return &_data; }
    const AnimalData* getData() const { return &_data; }

protected:
    std::map<int, float>& areaTotals() override { return _data.areaTotals; }
    int areaCount() const override { return ANIMAL_AREA_COUNT; }
    void storeEnterRoom(const EnterRoom& reply) override;
    void storeRoomSettings(const RoomSettings& settings) override;
    void storeRoundResult(const RoundResult& result) override;
    void showText(const std::string& text, bool leave) override;

private:
    IAnimalSceneCallback* _scene;
    AnimalData _data;
};

} // namespace Animal
