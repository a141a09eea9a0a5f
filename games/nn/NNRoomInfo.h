#pragma once
// The seated niuniu room and running round: the grab table's room record
// (limits, own seat, banker, the five bet values). NNGameDelegate is its only
// writer; the scene reads copies.
#include "games/shared/GrabTableRoomInfo.h"

class NNRoomInfo : public GrabTableRoomInfo {
public:
    NNRoomInfo();
    ~NNRoomInfo() override = default;
    NNRoomInfo(const NNRoomInfo&) = default;
    NNRoomInfo& operator=(const NNRoomInfo&) = default;
};
