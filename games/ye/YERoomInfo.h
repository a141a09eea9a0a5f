#pragma once
// The san gong room and running round: the grab table's room record
// (limits, own seat, banker, the five bet values). YEGameDelegate is its only
// writer; the scene reads copies.
#include "games/shared/GrabTableRoomInfo.h"

class YERoomInfo : public GrabTableRoomInfo {
public:
    YERoomInfo();
    ~YERoomInfo() override = default;
    YERoomInfo(const YERoomInfo&) = default;
    YERoomInfo& operator=(const YERoomInfo&) = default;
};
