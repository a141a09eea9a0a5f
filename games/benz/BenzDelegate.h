#pragma once
// The car wheel's network side: the wheel games' delegate (games/shared/WheelDelegateBase.h)
// with BenzData as its record and IBenzSceneCallback as its scene. The base
// reads every frame; this class stores the values in BenzData and then calls
// the scene. The bet list holds the totals of areas 1 to 8.
//
// The server is trusted for the rules, not for memory: a chip list of the
// wrong length and a result type no table knows are logged and handled.
#include "games/benz/BenzData.h"
#include "games/benz/IBenzSceneCallback.h"
#include "games/shared/WheelDelegateBase.h"

namespace Benz {

class BenzDelegate : public WheelDelegateBase {
public:
    // The scene is not owned and may be null (nothing is called then). The
    // record is the delegate's own.
    explicit BenzDelegate(IBenzSceneCallback* scene = nullptr);
    ~BenzDelegate() override;

    void setCallback(IBenzSceneCallback* scene) { _scene = scene; }
    IBenzSceneCallback* getCallback() const { return _scene; }

    // The record the scene and the table read and bet through.
    BenzData* getData() { return &_data; }
    const BenzData* getData() const { return &_data; }

protected:
    std::map<int, float>& areaTotals() override { return _data.areaTotals; }
    int areaCount() const override { return BENZ_AREA_COUNT; }
    void storeEnterRoom(const EnterRoom& reply) override;
    void storeRoomSettings(const RoomSettings& settings) override;
    void storeRoundResult(const RoundResult& result) override;
    void showText(const std::string& text, bool leave) override;

private:
    IBenzSceneCallback* _scene;
    BenzData _data;
};

} // namespace Benz
