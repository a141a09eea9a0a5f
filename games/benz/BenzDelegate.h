#pragma once
// The car wheel's network side: the wheel games' delegate (games/shared/WheelDelegateBase.h)
// with BenzData as its record and IBenzSceneCallback as its scene. The base
// reads every frame into the record and calls the scene; the car wheel reads
// the win as a float. The bet list holds the totals of areas 1 to 8.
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
    explicit BenzDelegate(IWheelSceneCallback* scene = nullptr);
    ~BenzDelegate() override;

    // The record the scene and the table read and bet through.
    BenzData* getData() { return &_data; }
    const BenzData* getData() const { return &_data; }

protected:
    WheelData& record() override { return _data; }
    double roundWin(const RoundResult& result) const override;

private:
    BenzData _data;
};

} // namespace Benz
