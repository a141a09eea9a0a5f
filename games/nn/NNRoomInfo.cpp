/*
 * Adds no state of its own to the shared room record.
 */
#include "games/nn/NNRoomInfo.h"

NNRoomInfo::NNRoomInfo() = default;
